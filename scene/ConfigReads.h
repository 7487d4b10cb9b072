#pragma once
// Reads the scene's own kinds of value (points, colours, picture names) with
// the same checks and messages as SceneData's plain reads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/data/SceneData.h"

namespace zk {

// Throws SceneDataError: "<file>: field "<path>": expected <what>, got <value>".
[[noreturn]] void FailField(const SceneData& data, std::string_view path, std::string_view expected);

vec3 ReadVec3(const SceneData& data, std::string_view path, float min, float max);
// [r, g, b, a], each in 0..1.
Color ReadColor(const SceneData& data, std::string_view path);
// A list of colours; at least `minCount` of them.
std::vector<Color> ReadColors(const SceneData& data, std::string_view path, size_t minCount);
// The name of one of the game's pictures (scene/art/Art.h).
std::string ReadSpriteName(const SceneData& data, std::string_view path);
std::vector<std::string> ReadSpriteNames(const SceneData& data, std::string_view path, size_t minCount);

// A picture with its world size and drawing order.
struct SpriteLook {
  std::string sprite;
  float size = 1.0f;  // world units across, before the object's scale
  int sortingOrder = 0;
};
// Reads {"sprite": name, "size": s, "sortingOrder": n}.
SpriteLook ReadSpriteLook(const SceneData& data, std::string_view path);

inline constexpr int kMinSortingOrder = -100000;
inline constexpr int kMaxSortingOrder = 100000;
inline constexpr float kMinSpriteSize = 0.01f;
inline constexpr float kMaxSpriteSize = 100.0f;

}  // namespace zk
