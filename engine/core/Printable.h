#pragma once
// Text from outside the program (saved data, scene data, scripts, links) made
// safe for a log line or a message: control characters and bytes that are not
// UTF-8 become \xNN, and a long text is cut, so no value can forge log lines,
// drive the terminal or flood the log.
#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

inline constexpr size_t kMaxShownText = 200;

// At most `maxBytes` of `text` (whole characters), escaped; "..." marks a cut.
std::string Printable(std::string_view text, size_t maxBytes = kMaxShownText);
// The same, appended to `out`.
void AppendPrintable(std::string& out, std::string_view text, size_t maxBytes = kMaxShownText);

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace zk
