/*
 * Reads typed values out of a JSON tree by path, turning a mismatch into a SceneDataError.
 * LoadFile reads the text and Parse makes the tree; the getters then go through Require, which
 * uses Find to walk the path and Fail to report. The list getters check the list first and then
 * call the single getters with paths such as "names[3]", so an error names the element. Child and
 * Elements return further views that share the tree and keep a prefix, so that their errors give
 * the full path.
 */
#include "engine/data/SceneData.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Printable.h"
#include "engine/core/SafeFile.h"
#include "engine/data/JsonRead.h"

namespace zk {
namespace {

using json = nlohmann::json;

std::string Show(const json& value) { return ShowJson(value); }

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
        // The limit keeps index * 10 + 9 within size_t, so an overlong index is malformed rather
        // than wrapped to a small one. For "[12]" the index goes 0, 1, 12.
        if (path[k] < '0' || path[k] > '9' || index > (SIZE_MAX - 9) / 10) return false;
        index = index * 10 + static_cast<size_t>(path[k] - '0');
      }
      steps.push_back({{}, index, true});
      i = close + 1;
    } else {
      const size_t end = std::min(path.find_first_of(".[]", i), path.size());
      // Refuses an empty name, as in ".a", and a stray bracket, as in "a]".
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

std::string Range(float min, float max) { return fmt::format("between {} and {}", min, max); }

}  // namespace

SceneData SceneData::LoadFile(const std::filesystem::path& file) {
  const std::string name = Printable(file.string());
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    throw SceneDataError(fmt::format("{}: the scene data file was not found", name));
  }
  if (std::filesystem::is_directory(file, ec)) {
    throw SceneDataError(fmt::format("{}: is a folder, not a scene data file", name));
  }
  std::string text;
  // The error texts of ReadRegularFile start with a verb, as in "is not a regular file", which
  // lets them follow "it" here.
  if (const std::string error = ReadRegularFile(file, kMaxSceneDataBytes, text); !error.empty()) {
    throw SceneDataError(fmt::format("{}: cannot read the scene data file: it {}", name, error));
  }
  return Parse(text, name);
}

SceneData SceneData::Parse(std::string_view text, std::string source) {
  json root;
  JsonReadError error;
  if (!ReadJson(text, root, error)) {
    std::string where = error.line > 0 ? fmt::format(" at line {}, column {}", error.line, error.column) : "";
    // A syntax error's place says enough; a value that does not read (too large, too deep) also gets its field.
    const bool syntax = error.reason.rfind("syntax error", 0) == 0;
    // The test depends on ReadJson having cut the library's prefix, so that "syntax error" comes
    // first in the reason.
    if (!syntax && !error.field.empty()) {
      where += fmt::format("{} field \"{}\"", where.empty() ? " at" : ",", error.field);
    }
    throw SceneDataError(fmt::format("{}: not valid JSON{}: {}", source, where, error.reason));
  }
  if (!root.is_object()) {
    throw SceneDataError(fmt::format("{}: expected a JSON object at the top level, got {}", source, Show(root)));
  }
  return SceneData(std::move(root), std::move(source));
}

// root_ is declared before node_ and so is set first; node_ then points into the shared tree. The
// tree is const, so that pointer stays good while root_ is held. Parse checks that the top level
// is an object; this constructor does not.
SceneData::SceneData(nlohmann::json root, std::string source)
    : root_(std::make_shared<const json>(std::move(root))), node_(root_.get()), source_(std::move(source)) {}

// A view of one node: sharing `root` keeps the tree alive even when the parent SceneData is gone.
SceneData::SceneData(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string source,
                     std::string prefix)
    : root_(std::move(root)), node_(node), source_(std::move(source)), prefix_(std::move(prefix)) {}

// An empty path has no steps and gives this view's own node. A malformed path throws, while a
// missing field, an index past the end or a step into the wrong kind of value gives null.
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

// Under the prefix "rivals", "speed" becomes "rivals.speed" and "[0]" becomes "rivals[0]".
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

// The wanted text is built first so that a missing list and one of the wrong length are told
// alike, as "a list of 3 texts".
const nlohmann::json& SceneData::RequireArray(std::string_view path, std::string_view expected, size_t count) const {
  const std::string what =
      count == kAnyCount ? fmt::format("a list of {}", expected) : fmt::format("a list of {} {}", count, expected);
  const json& node = Require(path, what);
  // kAnyCount lets a list of any length through, an empty one included.
  if (!node.is_array() || (count != kAnyCount && node.size() != count)) Fail(path, what, &node);
  return node;
}

// A field set to null counts as present, and a malformed path throws rather than giving false.
bool SceneData::Has(std::string_view path) const { return Find(path) != nullptr; }

// The reference points into the shared tree and is good only while a SceneData of that tree lives.
const nlohmann::json& SceneData::Node(std::string_view path) const { return Require(path, "a value"); }

float SceneData::GetFloat(std::string_view path, float min, float max) const {
  const std::string expected = "a number " + Range(min, max);
  const json& node = Require(path, expected);
  if (!node.is_number()) Fail(path, expected, &node);
  // Compare as the value will be stored: 0.1 read as a float is the float limit 0.1.
  // A value beyond float range is refused before it can become inf.
  const double wide = node.get<double>();
  // Written as a negated test so that NaN, for which <= is false, is refused as well.
  if (!(std::fabs(wide) <= static_cast<double>(std::numeric_limits<float>::max()))) Fail(path, expected, &node);
  const float value = static_cast<float>(wide);
  if (!(value >= min && value <= max)) Fail(path, expected, &node);
  return value;
}

int SceneData::GetInt(std::string_view path, int min, int max) const {
  const std::string expected = fmt::format("a whole number between {} and {}", min, max);
  const json& node = Require(path, expected);
  bool ok = false;
  int64_t value = 0;
  // Tested first, because is_number_integer is true for unsigned values too. One above INT64_MAX
  // does not fit `value` and is refused.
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
    // The range is tested before the cast, which is undefined for a double too large for int64_t.
    // 60.5 fails the first test, as its floor is 60.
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
  // Child throws on an element that is not an object, so one bad element fails the whole call.
  for (size_t i = 0; i < node.size(); ++i) elements.push_back(Child(fmt::format("{}[{}]", path, i)));
  return elements;
}

}  // namespace zk
