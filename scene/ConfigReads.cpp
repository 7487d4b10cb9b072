/*
 * Reads vectors, colours and picture names out of the scene data and turns a bad value into a
 * SceneDataError that names the source, the full field path and what was expected. The list
 * readers check the list itself first, then read each element through the single-value reader, so
 * an error inside a list points at its index.
 */
#include "scene/ConfigReads.h"

#include <spdlog/fmt/fmt.h>

#include "engine/data/JsonRead.h"
#include "scene/art/Art.h"

namespace zk {
namespace {

// Joins the node's own path and a relative one for messages: "menu" with "size" gives "menu.size",
// while "menu" with "[2]" gives "menu[2]" without a dot.
std::string FullPath(const SceneData& data, std::string_view path) {
  if (data.path().empty()) return std::string(path);
  if (path.empty()) return data.path();
  return data.path() + (path[0] == '[' ? "" : ".") + std::string(path);
}

// A missing field gets its own wording, and a value that isn't an array goes through FailField.
// Length is left to the caller, so an empty list returns 0 here.
size_t ListSize(const SceneData& data, std::string_view path, std::string_view expected) {
  if (!data.Has(path)) {
    throw SceneDataError(fmt::format("{}: field \"{}\": expected {}, but it is missing", data.source(),
                                     FullPath(data, path), expected));
  }
  const nlohmann::json& node = data.Node(path);
  if (!node.is_array()) FailField(data, path, expected);
  return node.size();
}

}  // namespace

// Looks the node up only when it exists; otherwise the message ends in "got nothing".
void FailField(const SceneData& data, std::string_view path, std::string_view expected) {
  const std::string shown = data.Has(path) ? ShowJson(data.Node(path)) : std::string("nothing");
  throw SceneDataError(
      fmt::format("{}: field \"{}\": expected {}, got {}", data.source(), FullPath(data, path), expected, shown));
}

vec3 ReadVec3(const SceneData& data, std::string_view path, float min, float max) {
  // The count of 3 passed here is what makes the three indexed reads below valid.
  const std::vector<float> v = data.GetFloats(path, min, max, 3);
  return {v[0], v[1], v[2]};
}

Color ReadColor(const SceneData& data, std::string_view path) {
  const std::vector<float> v = data.GetFloats(path, 0.0f, 1.0f, 4);
  return {v[0], v[1], v[2], v[3]};
}

std::vector<Color> ReadColors(const SceneData& data, std::string_view path, size_t minCount) {
  // Built before any check so that a wrong type and a short list report the same expectation. With
  // minCount 2, a list of one colour fails below.
  const std::string expected = fmt::format("a list of at least {} colours [r, g, b, a]", minCount);
  const size_t n = ListSize(data, path, expected);
  if (n < minCount) FailField(data, path, expected);
  std::vector<Color> colors;
  colors.reserve(n);
  for (size_t i = 0; i < n; ++i) colors.push_back(ReadColor(data, fmt::format("{}[{}]", path, i)));
  return colors;
}

std::string ReadSpriteName(const SceneData& data, std::string_view path) {
  std::string name = data.GetString(path);
  if (!art::Has(name)) FailField(data, path, "the name of one of the game's pictures (\"piece\", \"mask_3\", ...)");
  return name;
}

std::vector<std::string> ReadSpriteNames(const SceneData& data, std::string_view path, size_t minCount) {
  const std::string expected = fmt::format("a list of at least {} picture names", minCount);
  const size_t n = ListSize(data, path, expected);
  if (n < minCount) FailField(data, path, expected);
  std::vector<std::string> names;
  names.reserve(n);
  for (size_t i = 0; i < n; ++i) names.push_back(ReadSpriteName(data, fmt::format("{}[{}]", path, i)));
  return names;
}

SpriteLook ReadSpriteLook(const SceneData& data, std::string_view path) {
  // The fields are read relative to the child, which supplies the leading part of the path in
  // error messages.
  const SceneData look = data.Child(path);
  SpriteLook s;
  s.sprite = ReadSpriteName(look, "sprite");
  s.size = look.GetFloat("size", kMinSpriteSize, kMaxSpriteSize);
  s.sortingOrder = look.GetInt("sortingOrder", kMinSortingOrder, kMaxSortingOrder);
  return s;
}

}  // namespace zk
