/*
 * Turns a requested moment into a frame number, plays the replay up to it in a fresh run, aims the
 * camera and shoots one picture with the viewer's controls drawn on top. When the killer's name is
 * needed, an earlier run plays through the death first and is thrown away, since a run here only
 * goes forward to its frame. Both runs live inside one SingletonShelf, which is declared before
 * them and so outlasts them on every return.
 */
#include "app/HeadlessWatch.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <vector>

#include "app/ReplayRun.h"
#include "app/SingletonShelf.h"
#include "app/render/FrameShots.h"
#include "app/render/UITextCache.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/replay/ReplayFile.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

constexpr double kFramesPerSecond = 60.0;

// Dying snakes and those without a head are passed over, as the caller reads the head's position.
// Leader keeps the first snake found among equal points; Killer matches by name and skips the
// player, who could bear the same one. Null means nobody to follow, and the camera then stays
// where the match put it.
const Snake* Followed(Scene& scene, ReplayCamera camera, const std::string& killerName) {
  std::vector<Snake*> snakes;
  scene.FindObjectsOfType(snakes);
  const Snake* best = nullptr;
  for (const Snake* s : snakes) {
    if (s->dieing || !s->snakeHead) continue;
    if (camera == ReplayCamera::Leader && (!best || s->points > best->points)) best = s;
    if (camera == ReplayCamera::Killer && !s->isPlayer && s->snakeName == killerName) return s;
  }
  return best;
}

}  // namespace

bool ShootReplayViewer(const SceneConfig& config, const ReplayFile& replay, const WatchShot& shot, std::string& error) {
  const ReplayHeader& h = replay.header;
  uint64_t frame = h.matchEndFrame;
  if (shot.at == WatchShot::At::Kill) {
    if (h.killFrames.empty()) {
      error = "the match has no kill to seek to";
      return false;
    }
    frame = h.killFrames.front();
  } else if (shot.at == WatchShot::At::Seconds) {
    // Negative seconds count as 0; 12.5 s lands 750 frames after the match's start.
    frame = h.matchStartFrame + static_cast<uint64_t>(std::llround(std::max(0.0, shot.seconds) * kFramesPerSecond));
  }
  // A moment past the recording becomes its last frame, so a late `seconds` still gives a picture.
  frame = std::clamp(frame, h.matchStartFrame, h.frameCount);
  SingletonShelf shelf;
  std::string killerName;
  // The killer is known once the death is played: a picture before it learns the name from a pass to the end.
  if (shot.camera == ReplayCamera::Killer || frame >= h.matchEndFrame) {
    auto pass = std::make_unique<ReplayRun>(config, replay);
    pass->player().RunTo(std::max(frame, h.matchEndFrame));
    const GameManager* game = GameManager::instance.get();
    if (const Snake* killer = game ? game->playerKiller.get() : nullptr) killerName = killer->snakeName;
    pass.reset();
    // The second run must not meet singletons left by the first, so they go once the pass is
    // destroyed and before the next run is built.
    SingletonShelf::Clear();
    if (shot.camera == ReplayCamera::Killer && killerName.empty()) {
      error = "the match names no killer to follow (the player died on no snake)";
      return false;
    }
  }
  auto run = std::make_unique<ReplayRun>(config, replay);
  run->player().RunTo(frame);
  if (!run->player().error().empty()) {
    error = run->player().error();
    return false;
  }
  if (shot.camera != ReplayCamera::You) {
    const Snake* followed = Followed(run->scene(), shot.camera, killerName);
    std::vector<Camera*> cameras;
    run->scene().FindObjectsOfType(cameras);
    if (followed && !cameras.empty()) {
      const vec3 p = followed->snakeHead->transform().position();
      const vec3 at = cameras.front()->transform().position();
      // Only x and z follow the head; the camera keeps its own height, and with it the view's
      // scale or distance.
      cameras.front()->transform().SetPosition({p.x, at.y, p.z});
    }
  }
  WorldRenderer::Style style;
  style.floor = config.backgroundColor;
  FrameShots shots(style, std::nullopt, 0.0, false);
  UITextCache texts;
  ReplayControlsState shown;
  shown.frame = run->player().frame();
  shown.speed = shot.speed;
  shown.camera = shot.camera;
  shown.killerKnown = !killerName.empty();
  shots.SetOverlay([&](SDL_Renderer* renderer, int w, int height) {
    DrawReplayControls(renderer, texts, w, height, 1.0f, h, shown);
  });
  // The viewer's controls stand where the match's own would: those are left out.
  const GameManager* game = GameManager::instance.get();
  // The instance is looked up again because the one read during the pass went with that run.
  shots.LeaveOut(game ? game->InGameJoystickCanvas.get() : nullptr);
  const bool ok = shots.Shoot(run->scene(), shot.file, error);
  run.reset();
  return ok;
}

}  // namespace zk
