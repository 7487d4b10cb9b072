#pragma once
// The replay viewer, one screen frame at a time, so that a loop of its own
// (the desktop's window) and the page's animation frames both drive it:
// events in, then a frame drawn at the time given. The viewer keeps its own
// copy of the replay and runs it in a second scene of its own.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ReplayControls.h"
#include "app/render/UIRenderer.h"
#include "app/render/UITextCache.h"
#include "app/render/WorldRenderer.h"
#include "game/replay/ReplayFile.h"

namespace zk {

class ReplayRun;
class Scene;
class Snake;
class Window;
struct SceneConfig;

class ReplayViewer {
 public:
  ReplayViewer(Window& window, const SceneConfig& config, ReplayFile replay, std::string name);
  ~ReplayViewer();
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  // Keys, gamepad buttons and presses (a touch comes as a press too).
  void Handle(const SDL_Event& e);
  // The recorded frames due by `now` (seconds, any steady clock) played and the
  // last drawn; false once the player left or the replay went astray.
  bool Frame(double now);

  bool open() const { return open_; }
  // Why the replay stopped short; empty while it matches its recording.
  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }
  const ReplayHeader& header() const { return replay_.header; }
  uint64_t frame() const;
  bool done() const;
  Scene& scene();  // the replay's

 private:
  void SeekTo(uint64_t frame);
  void SeekBy(int64_t frames);
  void SeekToShare(double share);
  void Press(float x, float y);
  void Draw();

  Window& window_;
  const SceneConfig& config_;
  ReplayFile replay_;  // before the run, which reads it
  std::string name_;
  std::unique_ptr<ReplayRun> run_;
  size_t speed_ = 1;
  bool paused_ = false;
  ReplayCamera camera_ = ReplayCamera::You;
  // The killer's name, once a pass of the run has seen the death: a seek back still knows whom to follow.
  std::string killerName_;
  bool open_ = true;
  std::string error_;
  double owed_ = 0.0;  // recorded seconds due on the screen
  double last_ = -1.0;
  bool draw_ = false;
  WorldRenderer world_;
  WorldRenderer::Style style_;
  UIRenderer ui_;
  UITextCache controlTexts_;
  std::vector<Snake*> snakes_;
};

}  // namespace zk
