/*
 * Parses JSON by events: the library's parser calls BoundedSax, which passes them on to the tree
 * builder while a stack of frames mirrors the open objects and lists. That stack limits the depth
 * and, after a failure, spells out the path of the field. ReadJson builds into a local tree, hands
 * it over only on success, and otherwise turns the byte position and the frames into a
 * JsonReadError. Since the frames are read after the failure, a failed event must leave them as
 * they are.
 */
#include "engine/data/JsonRead.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <vector>

#include "engine/core/Printable.h"

namespace zk {
namespace {

using json = nlohmann::json;

constexpr size_t kMaxShownKey = 64;

// Builds the tree through the library's own builder and keeps track of where
// it is, so that a failure can name the field.
class BoundedSax {
 public:
  BoundedSax(json& out, size_t maxDepth) : dom_(out, false), maxDepth_(maxDepth) {}

  bool null() { return Value(dom_.null()); }
  bool boolean(bool v) { return Value(dom_.boolean(v)); }
  bool number_integer(json::number_integer_t v) { return Value(dom_.number_integer(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return Value(dom_.number_unsigned(v)); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return Value(dom_.number_float(v, s)); }
  bool string(json::string_t& v) { return Value(dom_.string(v)); }
  bool binary(json::binary_t& v) { return Value(dom_.binary(v)); }
  bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
  bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
  bool key(json::string_t& k) {
    // The key stays after its value is read, so an error before the next key still names this
    // field.
    if (!frames_.empty()) frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() { return Close() && dom_.end_object(); }
  bool end_array() { return Close() && dom_.end_array(); }

  template <typename Exception>
  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& ex) {
    position_ = position;
    std::string reason = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: x" -> "x"
    const size_t colon = reason.find(": ");
    // A number too large for a double arrives as another kind of exception, without a "parse
    // error" place, so only its bracketed prefix is cut.
    if (reason.rfind("[json.exception.", 0) == 0) {
      const size_t bracket = reason.find("] ");
      reason = colon != std::string::npos && reason.find("parse error") != std::string::npos
                   ? reason.substr(colon + 2)
                   : reason.substr(bracket == std::string::npos ? 0 : bracket + 2);
    }
    reason_ = Printable(reason);
    return false;
  }

  // The text {"a":{"b":[1,2,x fails with the frames a, b and index 2, giving "a.b[2]".
  std::string Field() const {
    std::string path;
    for (const Frame& f : frames_) {
      if (f.array) {
        path += fmt::format("[{}]", f.index);
      } else if (f.key) {
        if (!path.empty()) path += '.';
        path += Printable(*f.key, kMaxShownKey);
      }
      if (path.size() > kMaxShownText) return path.substr(0, kMaxShownText) + "...";
    }
    return path;
  }

  size_t position_ = 0;
  std::string reason_;

 private:
  struct Frame {
    bool array = false;
    size_t index = 0;  // the element being read, in a list
    std::optional<std::string> key;
  };

  // Counts an element once it has been read, so during a read the index is that of the current
  // one, from 0.
  bool Value(bool ok) {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return ok;
  }
  bool Open(bool array) {
    // With a limit of 64 the 65th level is refused. No parse_error call follows, so position_
    // stays 0 and the error has no line.
    if (frames_.size() >= maxDepth_) {
      reason_ = fmt::format("nested deeper than {} levels", maxDepth_);
      return false;
    }
    frames_.push_back({array, 0, std::nullopt});
    return true;
  }
  bool Close() {
    // A closed object or list is itself one value of the frame around it.
    frames_.pop_back();
    return Value(true);
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  size_t maxDepth_;
  std::vector<Frame> frames_;
};

}  // namespace

std::string JsonReadError::Describe() const {
  std::string out;
  if (line > 0) out = fmt::format("line {}, column {}", line, column);
  if (!field.empty()) out += fmt::format("{}field \"{}\"", out.empty() ? "" : ", ", field);
  return out.empty() ? reason : out + ": " + reason;
}

std::pair<size_t, size_t> LineColumn(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  const auto until = text.begin() + static_cast<ptrdiff_t>(offset);
  const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), until, '\n'));
  const size_t lastBreak = offset == 0 ? std::string_view::npos : text.rfind('\n', offset - 1);
  const size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  return {line, offset - lineStart + 1};
}

bool ReadJson(std::string_view text, json& out, JsonReadError& error, size_t maxDepth) {
  json root;
  BoundedSax sax(root, maxDepth);
  const bool ok = json::sax_parse(text, &sax, json::input_format_t::json, true, false);
  if (ok && sax.reason_.empty()) {
    out = std::move(root);
    return true;
  }
  error = {};
  if (sax.position_ > 0) {
    // The position counts from 1 and points at the character that broke the parse.
    std::tie(error.line, error.column) = LineColumn(text, sax.position_ - 1);
  }
  error.field = sax.Field();
  error.reason = sax.reason_.empty() ? "not valid JSON" : sax.reason_;
  return false;
}

std::string ShowJson(const json& value, size_t maxBytes) {
  // Replace bad UTF-8 rather than throw: this text only goes into a message.
  return Printable(value.dump(-1, ' ', false, json::error_handler_t::replace), maxBytes);
}

}  // namespace zk
