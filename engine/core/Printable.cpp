/*
 * Escapes text for display and checks UTF-8, both resting on one step that measures the sequence
 * at an index. The escaping loop measures at its index, then escapes or copies what was measured,
 * so the index stays on character boundaries and moves a single byte past a malformed one.
 */
#include "engine/core/Printable.h"

namespace zk {
namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto at = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = at(i);
  if (b < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xbf;  // the allowed range of the second byte
  if (b >= 0xc2 && b <= 0xdf) {
    n = 2;
  } else if (b >= 0xe0 && b <= 0xef) {
    n = 3;
    if (b == 0xe0) lo = 0xa0;  // overlong
    if (b == 0xed) hi = 0x9f;  // surrogates
  } else if (b >= 0xf0 && b <= 0xf4) {
    n = 4;
    if (b == 0xf0) lo = 0x90;  // overlong
    if (b == 0xf4) hi = 0x8f;  // above U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed; this check also keeps the reads
  // below in bounds.
  if (i + n > text.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (size_t k = 2; k < n; ++k) {
    if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
  }
  return n;
}

void AppendHex(std::string& out, unsigned char b) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 0xf];
}

}  // namespace

std::string Printable(std::string_view text, size_t maxBytes) {
  std::string out;
  AppendPrintable(out, text, maxBytes);
  return out;
}

// `maxBytes` counts bytes of `text`, not of output: an escaped byte grows to four characters, as
// 0x0a becomes \x0a.
void AppendPrintable(std::string& out, std::string_view text, size_t maxBytes) {
  size_t i = 0;
  while (i < text.size() && i < maxBytes) {
    const size_t n = SequenceLength(text, i);
    const auto b = static_cast<unsigned char>(text[i]);
    if (n == 0 || b < 0x20 || b == 0x7f) {
      AppendHex(out, b);
      i += 1;
    } else if (n == 2 && b == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
      // U+0080..U+009F: the C1 controls some terminals obey.
      AppendHex(out, b);
      AppendHex(out, static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else {
      // With a limit of 4, "abc" and then a three-byte character stop here at i = 3, since 3 + 3 >
      // 4, giving "abc...".
      if (i + n > maxBytes) break;
      out.append(text.substr(i, n));
      i += n;
    }
  }
  if (i < text.size()) out += "...";
}

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = SequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

}  // namespace zk
