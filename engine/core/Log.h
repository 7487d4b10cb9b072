#pragma once
// The engine log: info, warning and error lines with a timestamp, to stderr and
// to a ring buffer that the in-game log viewer reads.
#include <spdlog/fmt/fmt.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;  // the message as formatted, without timestamp
};

namespace Log {

void Write(LogLevel level, std::string_view message);
void SetEnabled(bool enabled);  // the game controller switches logging on at start-up
void SetStderr(bool on);        // tests keep stderr quiet
// The most recent lines, oldest first (at most RingCapacity()).
std::vector<LogLine> Recent();
size_t RingCapacity();
void ClearRecent();
// How many lines of a level were written since the last ClearRecent().
size_t Count(LogLevel level);
// Lines written since the last ClearRecent(), and those of them the ring no
// longer holds; a reader that saw Written() change knows new lines came.
uint64_t Written();
uint64_t Dropped();

// A line without arguments or braces goes out as it stands, without building a string.
template <typename... Args>
void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
  if constexpr (sizeof...(Args) == 0) {
    const fmt::string_view f = format;
    const std::string_view text(f.data(), f.size());
    if (text.find_first_of("{}") == std::string_view::npos) {
      Write(level, text);
      return;
    }
  }
  // Formatted in the buffer's own room (500 bytes): a line in play allocates nothing.
  fmt::memory_buffer text;
  fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
  Write(level, std::string_view(text.data(), text.size()));
}
template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Format(LogLevel::Info, format, std::forward<Args>(args)...);
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Format(LogLevel::Warning, format, std::forward<Args>(args)...);
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Format(LogLevel::Error, format, std::forward<Args>(args)...);
}

}  // namespace Log
}  // namespace zk
