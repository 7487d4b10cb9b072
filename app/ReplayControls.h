#pragma once
// The replay viewer's controls, laid out for the screen they are drawn on, at
// the bottom left over the timeline: the speeds and PAUSE/PLAY, above them the
// camera's choice (YOU, LEADER, KILLER) and BACK. Every
// button is at least a finger (44 CSS pixels) on its short side and its label
// at least 12 CSS pixels high, so the same layout serves a phone and a desktop.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace zk {

struct ReplayHeader;
class UITextCache;

enum class ReplayCamera { You, Leader, Killer };

struct ReplayControls {
  static constexpr size_t kSpeedCount = 5;
  static constexpr size_t kCameraCount = 3;
  SDL_Rect back{};
  std::array<SDL_Rect, kSpeedCount> speeds{};
  SDL_Rect pause{};
  std::array<SDL_Rect, kCameraCount> cameras{};
  int timelineTop = 0;  // the bar's top
  int tapTop = 0;       // presses from here down seek
  float scale = 1.0f;   // screen pixels per CSS pixel
};

// `pixelRatio` is screen pixels per CSS pixel (a point); a broken one reads as 1. The
// controls keep to the left: the width is taken for a screen a phone wide or more.
ReplayControls LayOutReplayControls(int width, int height, float pixelRatio);

// What a press at (x, y), in screen pixels, does.
struct ReplayPress {
  enum class Kind { Back, Speed, Pause, Camera, Seek, None };
  Kind kind = Kind::None;
  size_t index = 0;       // the speed or the camera
  double share = 0.0;     // where on the timeline, 0 to 1
};
ReplayPress ReplayPressAt(const ReplayControls& c, int width, float x, float y);

// The state the controls show.
struct ReplayControlsState {
  uint64_t frame = 0;
  size_t speed = 1;  // 0 is ½× … 4 is 8×
  bool paused = false;
  ReplayCamera camera = ReplayCamera::You;
  bool killerKnown = false;  // the run has passed the death, or learned it on an earlier pass
};

// The timeline with its marks (kills gold, the death red, the times on top
// green), the buttons and their labels, a paused sign.
void DrawReplayControls(SDL_Renderer* renderer, UITextCache& texts, int width, int height, float pixelRatio,
                        const ReplayHeader& header, const ReplayControlsState& state);

}  // namespace zk
