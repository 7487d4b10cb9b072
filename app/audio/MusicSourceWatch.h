#pragma once
// Keeps track of the scene's music source (the clip the app's mixer plays)
// and tells the volume it should be heard at. A source that went away is
// looked for again at most twice a second, so a scene without one costs
// nothing per frame.
#include "engine/scene/Handle.h"

namespace zk {

class AudioSource;
class Scene;

class MusicSourceWatch {
 public:
  // The playing music source's volume; 0 while none plays.
  float Volume(Scene& scene);

 private:
  Ref<AudioSource> source_;
  double nextSearch_ = 0.0;
};

}  // namespace zk
