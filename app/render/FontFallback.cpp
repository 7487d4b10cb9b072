/*
 * Decides whether a text must be set in the fallback font, and finds that font's file. The text is
 * decoded one code point at a time, and each one beyond ASCII is looked up in both fonts until one
 * settles it.
 */
#include "app/render/FontFallback.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>

namespace zk {
namespace {

// The next code point of UTF-8 text at `i`, moving `i` past it; a broken
// sequence counts as one byte of U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xe ? 2 : (b >> 3) == 0x1e ? 3 : -1;
  // Covers a stray continuation byte and a sequence cut off by the end of the text.
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xfffd;
  }
  // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one to three further bytes. C3
  // A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  uint32_t cp = extra == 0 ? b : b & (0x3fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xc0) != 0x80) {
      ++i;
      return 0xfffd;
    }
    cp = (cp << 6) | (c & 0x3fu);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace

const char* FallbackFontPath() {
  // Searched once, on the first call; a null result is kept too.
  static const char* const found = [] () -> const char* {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    };
    for (const char* path : kCandidates) {
      std::error_code ec;
      if (std::filesystem::exists(path, ec)) return path;
    }
    return nullptr;
  }();
  return found;
}

bool NeedsFallback(TTF_Font* font, TTF_Font* fallback, std::string_view text) {
  if (!font || !fallback) return false;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodePoint(text, i);
    if (cp < 0x80) continue;  // every font here has ASCII
    // A character that neither font has is no reason to switch.
    if (!TTF_GlyphIsProvided32(font, cp) && TTF_GlyphIsProvided32(fallback, cp)) return true;
  }
  return false;
}

}  // namespace zk
