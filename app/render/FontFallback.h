#pragma once
// Names may be typed in any script, and DejaVu has no Chinese, Japanese or
// Korean. A text with a character the UI font lacks is set whole in a
// fallback font that has it (WenQuanYi Zen Hei or Noto Sans CJK), so it
// reads in one face instead of showing boxes.
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace zk {

// The first fallback font found on this system, or null.
const char* FallbackFontPath();
// Whether `font` lacks a character of the UTF-8 `text` that `fallback` has.
bool NeedsFallback(TTF_Font* font, TTF_Font* fallback, std::string_view text);

}  // namespace zk
