#pragma once
// Parses JSON that comes from outside the program (saved data, scene data) with
// bounds: at most kMaxJsonDepth nested levels, and every failure, numbers too
// large for a double included, told as a position, the field being read and a
// short printable reason rather than an exception.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zk {

inline constexpr size_t kMaxJsonDepth = 64;

struct JsonReadError {
  size_t line = 0;    // 1-based; 0 when not known
  size_t column = 0;  // 1-based
  std::string field;  // the dotted path of the value being read ("" at the top)
  std::string reason;  // printable and short

  // "line 3, column 7, field "a.b[2]": reason" (the parts that are known).
  std::string Describe() const;
};

// False with `error` set when `text` is not JSON within the bounds.
bool ReadJson(std::string_view text, nlohmann::json& out, JsonReadError& error, size_t maxDepth = kMaxJsonDepth);

// The 1-based line and column of a byte offset.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t offset);

// A value as a short printable text for a message (never the whole of a hostile value).
std::string ShowJson(const nlohmann::json& value, size_t maxBytes = 80);

}  // namespace zk
