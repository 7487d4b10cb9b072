#pragma once
// The music holder, made with the first scene and kept for the whole run.
namespace zk {

class Scene;

// The clip name of the game's own tune: the app's mixer plays it.
inline constexpr const char* kMusicClip = "theme";

// "AudioScript" with its "bgMusic" source, kept across scene loads. A second
// call (the first scene loaded again) makes a copy that removes itself.
void BuildAudioObjects(Scene& scene);

}  // namespace zk
