#pragma once
// The developer tools' overlay and the debug label, built once with the first
// scene and kept across scene loads; nothing at all when the scene data
// switches the tools off.
namespace zk {

class DevTools;
class Scene;
struct SceneConfig;

inline constexpr const char* kColourDemoSceneName = "colourDemo";
inline constexpr const char* kMaskDemoSceneName = "maskDemo";

// Null when the tools are switched off.
DevTools* BuildDevTools(Scene& scene, const SceneConfig& config);

}  // namespace zk
