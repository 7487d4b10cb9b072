#include "engine/data/SceneData.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace zk {
namespace {

using json = nlohmann::json;

constexpr size_t kMaxShownValue = 80;

std::string Show(const json& value) {
  // Replace bad UTF-8 rather than throw: this text only goes into a message.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kMaxShownValue) text = text.substr(0, kMaxShownValue - 3) + "...";
  return text;
}

struct PathStep {
  std::string_view key;  // empty for an index step
  size_t index = 0;
  bool isIndex = false;
};

// "a.b[2].c" -> a, b, [2], c. False when the path is malformed.
bool SplitPath(std::string_view path, std::vector<PathStep>& steps) {
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      if (close == std::string_view::npos || close == i + 1) return false;
      size_t index = 0;
      for (size_t k = i + 1; k < close; ++k) {
        if (path[k] < '0' || path[k] > '9' || index > (SIZE_MAX - 9) / 10) return false;
        index = index * 10 + static_cast<size_t>(path[k] - '0');
      }
      steps.push_back({{}, index, true});
      i = close + 1;
    } else {
      const size_t end = std::min(path.find_first_of(".[]", i), path.size());
      if (end == i || (end < path.size() && path[end] == ']')) return false;
      steps.push_back({path.substr(i, end - i), 0, false});
      i = end;
    }
    if (i == path.size() || path[i] == '[') continue;
    // Only a dot and then a field name may follow a step.
    if (path[i] != '.' || i + 1 == path.size() || path[i + 1] == '.' || path[i + 1] == '[') return false;
    ++i;
  }
  return true;
}

// The 1-based line and column of a byte offset, for parse errors.
std::pair<size_t, size_t> LineColumn(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(offset), '\n'));
  size_t lineStart = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  if (offset == 0 || lineStart == std::string_view::npos) lineStart = 0;
  else lineStart += 1;
  return {line, offset - lineStart + 1};
}

std::string Range(float min, float max) { return fmt::format("between {} and {}", min, max); }

}  // namespace

SceneData SceneData::LoadFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    throw SceneDataError(fmt::format("{}: the scene data file was not found", name));
  }
  if (std::filesystem::is_directory(file, ec)) {
    throw SceneDataError(fmt::format("{}: is a folder, not a scene data file", name));
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneDataError(fmt::format("{}: cannot open the scene data file ({})", name, std::strerror(errno)));
  std::string text;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), size);
  }
  if (!in) throw SceneDataError(fmt::format("{}: cannot read the scene data file", name));
  return Parse(text, name);
}

SceneData SceneData::Parse(std::string_view text, std::string source) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // e.byte counts from 1 and points at the character that broke the parse.
    auto [line, column] = LineColumn(text, e.byte == 0 ? 0 : e.byte - 1);
    std::string reason = e.what();
    size_t colon = reason.find(": ");
    if (colon != std::string::npos) reason = reason.substr(colon + 2);
    throw SceneDataError(fmt::format("{}: not valid JSON at line {}, column {}: {}", source, line, column, reason));
  }
  if (!root.is_object()) {
    throw SceneDataError(fmt::format("{}: expected a JSON object at the top level, got {}", source, Show(root)));
  }
  return SceneData(std::move(root), std::move(source));
}

SceneData::SceneData(nlohmann::json root, std::string source)
    : root_(std::make_shared<const json>(std::move(root))), node_(root_.get()), source_(std::move(source)) {}

SceneData::SceneData(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string source,
                     std::string prefix)
    : root_(std::move(root)), node_(node), source_(std::move(source)), prefix_(std::move(prefix)) {}

const nlohmann::json* SceneData::Find(std::string_view path) const {
  std::vector<PathStep> steps;
  if (!SplitPath(path, steps)) {
    throw SceneDataError(fmt::format("{}: bad field path \"{}\"", source_, FullPath(path)));
  }
  const json* node = node_;
  for (const PathStep& step : steps) {
    if (step.isIndex) {
      if (!node->is_array() || step.index >= node->size()) return nullptr;
      node = &(*node)[step.index];
    } else {
      if (!node->is_object()) return nullptr;
      auto it = node->find(step.key);
      if (it == node->end()) return nullptr;
      node = &*it;
    }
  }
  return node;
}

std::string SceneData::FullPath(std::string_view path) const {
  if (prefix_.empty()) return std::string(path);
  if (path.empty()) return prefix_;
  if (path[0] == '[') return prefix_ + std::string(path);
  return prefix_ + "." + std::string(path);
}

void SceneData::Fail(std::string_view path, std::string_view expected, const nlohmann::json* found) const {
  if (!found) {
    throw SceneDataError(
        fmt::format("{}: field \"{}\": expected {}, but it is missing", source_, FullPath(path), expected));
  }
  throw SceneDataError(
      fmt::format("{}: field \"{}\": expected {}, got {}", source_, FullPath(path), expected, Show(*found)));
}

const nlohmann::json& SceneData::Require(std::string_view path, std::string_view expected) const {
  const json* node = Find(path);
  if (!node) Fail(path, expected, nullptr);
  return *node;
}

const nlohmann::json& SceneData::RequireArray(std::string_view path, std::string_view expected, size_t count) const {
  const std::string what =
      count == kAnyCount ? fmt::format("a list of {}", expected) : fmt::format("a list of {} {}", count, expected);
  const json& node = Require(path, what);
  if (!node.is_array() || (count != kAnyCount && node.size() != count)) Fail(path, what, &node);
  return node;
}

bool SceneData::Has(std::string_view path) const { return Find(path) != nullptr; }

const nlohmann::json& SceneData::Node(std::string_view path) const { return Require(path, "a value"); }

float SceneData::GetFloat(std::string_view path, float min, float max) const {
  const std::string expected = "a number " + Range(min, max);
  const json& node = Require(path, expected);
  if (!node.is_number()) Fail(path, expected, &node);
  // Compare in double so a huge value is refused instead of becoming inf.
  const double value = node.get<double>();
  if (!(value >= static_cast<double>(min) && value <= static_cast<double>(max))) Fail(path, expected, &node);
  return static_cast<float>(value);
}

int SceneData::GetInt(std::string_view path, int min, int max) const {
  const std::string expected = fmt::format("a whole number between {} and {}", min, max);
  const json& node = Require(path, expected);
  bool ok = false;
  int64_t value = 0;
  if (node.is_number_unsigned()) {
    const uint64_t u = node.get<uint64_t>();
    ok = u <= static_cast<uint64_t>(INT64_MAX);
    value = ok ? static_cast<int64_t>(u) : 0;
  } else if (node.is_number_integer()) {
    value = node.get<int64_t>();
    ok = true;
  } else if (node.is_number_float()) {
    // Editors write 60.0 for 60; accept whole values only.
    const double d = node.get<double>();
    ok = std::floor(d) == d && d >= static_cast<double>(min) && d <= static_cast<double>(max);
    value = ok ? static_cast<int64_t>(d) : 0;
  }
  if (!ok || value < min || value > max) Fail(path, expected, &node);
  return static_cast<int>(value);
}

bool SceneData::GetBool(std::string_view path) const {
  const json& node = Require(path, "true or false");
  if (!node.is_boolean()) Fail(path, "true or false", &node);
  return node.get<bool>();
}

std::string SceneData::GetString(std::string_view path) const {
  const json& node = Require(path, "a text");
  if (!node.is_string()) Fail(path, "a text", &node);
  return node.get<std::string>();
}

std::vector<float> SceneData::GetFloats(std::string_view path, float min, float max, size_t count) const {
  const json& node = RequireArray(path, "numbers " + Range(min, max), count);
  std::vector<float> values;
  values.reserve(node.size());
  for (size_t i = 0; i < node.size(); ++i) values.push_back(GetFloat(fmt::format("{}[{}]", path, i), min, max));
  return values;
}

std::vector<std::string> SceneData::GetStrings(std::string_view path, size_t count) const {
  const json& node = RequireArray(path, "texts", count);
  std::vector<std::string> values;
  values.reserve(node.size());
  for (size_t i = 0; i < node.size(); ++i) values.push_back(GetString(fmt::format("{}[{}]", path, i)));
  return values;
}

SceneData SceneData::Child(std::string_view path) const {
  const json& node = Require(path, "a group of fields");
  if (!node.is_object()) Fail(path, "a group of fields", &node);
  return SceneData(root_, &node, source_, FullPath(path));
}

std::vector<SceneData> SceneData::Elements(std::string_view path) const {
  const json& node = RequireArray(path, "groups of fields", kAnyCount);
  std::vector<SceneData> elements;
  elements.reserve(node.size());
  for (size_t i = 0; i < node.size(); ++i) elements.push_back(Child(fmt::format("{}[{}]", path, i)));
  return elements;
}

}  // namespace zk
