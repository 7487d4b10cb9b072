/*
 * Feeds each frame's input and acts into one stream running from the start of the run, and cuts
 * the player's matches out of it. BeforeTick must run before the scene ticks, AfterTick once after
 * it, since the frame count and the match marks rest on that pairing. AfterTick opens a match,
 * updates its header while the player is active, and hands it over after a tail.
 */
#include "game/replay/MatchRecorder.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameManager.h"
#include "game/flow/LocalClock.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"

namespace zk {

Camera* FindCamera(Scene& scene, Ref<Camera>& cached) {
  if (Camera* c = cached.get()) return c;
  constexpr int64_t kLookEvery = 64;  // frames
  // Between tries the caller gets null and keeps the screen size it already had.
  if (scene.time().frameCount % kLookEvery != 0) return nullptr;
  cached = scene.FindObjectOfType<Camera>(true);
  return cached.get();
}

MatchRecorder::MatchRecorder(ReplayHeader start, Finished finished)
    : start_(std::move(start)), finished_(std::move(finished)) {
  input_.pointers.reserve(64);
}

void MatchRecorder::OnAct(Act act, uint64_t target, std::string_view text, std::optional<std::string_view> argument,
                          float value) {
  writer_.Act(act, target, text, argument, value);
}

void MatchRecorder::BeforeTick(Scene& scene, double realDelta) {
  InputAxes& axes = scene.input();
  input_.delta = realDelta;
  input_.horizontal = axes.DeviceAxis("Horizontal");
  input_.vertical = axes.DeviceAxis("Vertical");
  input_.pressed = axes.pointerWentDown();
  // A press position counts only on the frame of the press; zero otherwise keeps an old one from
  // lingering in the input.
  input_.pressAt = input_.pressed ? axes.lastPressPosition() : vec2{0.0f};
  input_.pointers.assign(axes.pointerEvents().begin(), axes.pointerEvents().end());
  if (const Camera* camera = FindCamera(scene, camera_)) input_.cameraScreen = camera->screenSize;
  input_.canvasScreen = Canvas::ScreenSizeOf(scene);
  writer_.Frame(input_);
}

void MatchRecorder::AfterTick(Scene& scene) {
  ++frame_;
  // The sum follows its frame in the stream, after frames 180, 360 and so on.
  if (frame_ % kChecksumFrames == 0) writer_.Checksum(checksum_.Of(scene));
  const GameManager* game = GameManager::instance.get();
  const bool active = game && game->IsPlayerActive();
  if (active && !inMatch_) {
    // A match that starts in the tail of the last one: the last one is handed over first.
    if (match_) HandOver();
    match_ = start_;
    match_->kind = game->isDuelModeOn ? MatchKind::Duel : MatchKind::Arena;
    // frame_ already counts the tick just done, so its zero-based index is one less: a match first
    // seen after tick 10 starts at frame 9.
    match_->matchStartFrame = frame_ - 1;
    match_->recordedAt = LocalClockTicks();
    match_->kills = game->PlayerKills;
    // Room made here, at the match's start, so that a kill or a change of place in play allocates nothing.
    match_->killFrames.reserve(kMarkRoom);
    match_->topFrames.reserve(kMarkRoom);
    matchStartTime_ = scene.time().time;
    onTop_ = false;
  }
  if (active && match_) {
    if (const Snake* player = Snake::player.get()) match_->points = std::max(match_->points, player->points);
    // Marks only as they come: a steady frame adds nothing.
    if (game->PlayerKills > match_->kills && match_->killFrames.size() < kMaxReplayMarks) {
      match_->killFrames.push_back(frame_);
    }
    match_->kills = game->PlayerKills;
    if (const Population* population = Population::instance.get()) {
      match_->bestRank = population->playerBestRank;
      const bool top = population->playerRank == 1;
      if (top != onTop_ && match_->topFrames.size() < kMaxReplayMarks) match_->topFrames.push_back(frame_);
      onTop_ = top;
    }
    match_->seconds = scene.time().time - matchStartTime_;
    match_->matchEndFrame = frame_;
  }
  inMatch_ = active;
  // With the last active frame at 1000, the match is handed over at 1150.
  if (match_ && !active && frame_ >= match_->matchEndFrame + kReplayTailFrames) HandOver();
}

void MatchRecorder::HandOver() {
  ReplayFile file;
  file.header = std::move(*match_);
  // Moving the header out leaves the optional engaged, so it is emptied by hand.
  match_.reset();
  // A time on top still running ends with the recording.
  if (file.header.topFrames.size() % 2 == 1) file.header.topFrames.push_back(frame_);
  if (file.header.matchEndFrame == 0) file.header.matchEndFrame = frame_;
  file.header.frameCount = frame_;
  file.stream = writer_.Snapshot();
  // Copied before the callback takes the file away.
  last_ = file;
  if (finished_) finished_(std::move(file));
}

void MatchRecorder::Finish() {
  if (match_) HandOver();
}

// The pointer leads into last_, which the next handover overwrites.
const ReplayFile* MatchRecorder::LastMatch() {
  if (match_) HandOver();
  return last_ ? &*last_ : nullptr;
}

}  // namespace zk
