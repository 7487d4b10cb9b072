/*
 * Replays a recorded match by feeding its stream frame by frame into a scene. Step reads one
 * frame's input, Apply hands it to the scene, and the scene then ticks with the recorded delta, so
 * everything from outside must be in place before the tick. Where the stream carries a checksum,
 * it is compared with the state after that tick. Each way of stopping sets done_, and error_ tells
 * an early stop from a full playback.
 */
#include "game/replay/ReplayPlayer.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "game/replay/MatchRecorder.h"

namespace zk {
namespace {

// Whole seconds, rounded down and never negative: 75.9 gives "1:15", and -3 gives "0:00".
std::string GameTime(double seconds) {
  const auto s = static_cast<int64_t>(std::floor(std::max(0.0, seconds)));
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

}  // namespace

// The replay and the scene are held by reference, so both must outlive the player.
ReplayPlayer::ReplayPlayer(const ReplayFile& replay, Scene& scene)
    : replay_(replay), scene_(scene), reader_(replay.stream) {
  input_.pointers.reserve(64);
}

// Returns false so that a caller can stop and report in one return statement.
bool ReplayPlayer::Fail(std::string message) {
  error_ = std::move(message);
  done_ = true;
  return false;
}

bool ReplayPlayer::Apply() {
  // input_ is reused for each frame, so actCount, not the size of acts, says how many entries
  // belong to this one.
  for (size_t i = 0; i < input_.actCount; ++i) {
    const FrameAct& a = input_.acts[i];
    if (a.act == FrameTap::Act::Operation) {
      // A missing argument stays apart from an empty one: the operation gets nullopt, not "".
      const std::optional<std::string_view> argument =
          a.argument ? std::optional<std::string_view>(*a.argument) : std::nullopt;
      scene_.operations().Call(a.text, argument);
      continue;
    }
    // Into the replay's own saved data, which lives in memory only.
    PreferenceStore& prefs = scene_.prefs();
    if (a.act == FrameTap::Act::PrefInt) {
      // Integers travel as text. A missing argument reads as "", which does not parse, so it ends
      // the replay, while a missing text value below is stored as empty.
      int32_t v = 0;
      const std::string& t = a.argument.value_or("");
      if (std::from_chars(t.data(), t.data() + t.size(), v).ec != std::errc()) return Fail("the recording is damaged (a saved value does not read)");
      prefs.SetInt(a.text, v);
      continue;
    }
    if (a.act == FrameTap::Act::PrefFloat) {
      prefs.SetFloat(a.text, a.value);
      continue;
    }
    if (a.act == FrameTap::Act::PrefText) {
      prefs.SetString(a.text, a.argument.value_or(""));
      continue;
    }
    if (a.act == FrameTap::Act::PrefDelete) {
      prefs.DeleteKey(a.text);
      continue;
    }
    Component* target = scene_.ComponentByOrder(a.target);
    // A cast from null gives null, so a control that is gone and one of another kind both end in
    // the failure after the switch.
    auto* button = dynamic_cast<Button*>(target);
    auto* field = dynamic_cast<InputField*>(target);
    auto* slider = dynamic_cast<Slider*>(target);
    switch (a.act) {
      case FrameTap::Act::ButtonDown:
        if (button) button->PointerDown();
        break;
      case FrameTap::Act::ButtonUp:
        if (button) button->PointerUp();
        break;
      case FrameTap::Act::ButtonClick:
        if (button) button->Click();
        break;
      case FrameTap::Act::FieldType:
        if (field) field->Type(a.text);
        break;
      case FrameTap::Act::FieldBackspace:
        if (field) field->Backspace();
        break;
      case FrameTap::Act::FieldSubmit:
        if (field) field->Submit();
        break;
      case FrameTap::Act::FieldFocus:
      case FrameTap::Act::FieldBlur:
        if (field) field->SetFocused(a.act == FrameTap::Act::FieldFocus);
        break;
      case FrameTap::Act::SliderValue:
        if (slider) slider->SetValue(a.value);
        break;
      default:
        break;
    }
    if (!button && !field && !slider) {
      return Fail(fmt::format("the replay no longer matches the recording: at frame {} ({}) the control it "
                              "acted on is not there",
                              reader_.frame(), GameTime(scene_.time().time)));
    }
  }
  InputAxes& axes = scene_.input();
  if (axes.DeviceAxis("Horizontal") != input_.horizontal) axes.SetAxis("Horizontal", input_.horizontal);
  if (axes.DeviceAxis("Vertical") != input_.vertical) axes.SetAxis("Vertical", input_.vertical);
  if (Camera* camera = FindCamera(scene_, camera_)) camera->screenSize = input_.cameraScreen;
  const vec2 canvas = Canvas::ScreenSizeOf(scene_);
  if (canvas != input_.canvasScreen) Canvas::SetScreenSize(scene_, input_.canvasScreen);
  // Events left from elsewhere would mix with the recorded ones, so the queue is emptied first.
  axes.ClearPointerEvents();
  for (const PointerEvent& e : input_.pointers) axes.PushPointer(e);
  if (input_.pressed) axes.NotePress(input_.pressAt);
  return true;
}

bool ReplayPlayer::Step() {
  if (done_) return false;
  if (!reader_.Next(input_, error_)) {
    done_ = true;
    // An empty error_ here means the stream simply ran out. With 900 frames promised and 850 read,
    // the recording counts as cut short.
    if (error_.empty() && reader_.frame() < replay_.header.frameCount) {
      error_ = fmt::format("the recording is cut short at frame {} of {}", reader_.frame(),
                           replay_.header.frameCount);
    }
    return false;
  }
  if (!Apply()) return false;
  scene_.Tick(input_.delta);
  scene_.input().ClearPointerEvents();
  if (const std::optional<uint64_t> sum = reader_.TakeChecksum(error_)) {
    if (*sum != checksum_.Of(scene_)) {
      return Fail(fmt::format("the replay no longer matches the recording at frame {} ({} of game time): it "
                              "stops here rather than play a match that did not happen",
                              reader_.frame(), GameTime(scene_.time().time)));
    }
  }
  // Catches a checksum that failed to read. Fail takes its text by value, so passing error_ itself
  // is fine.
  if (!error_.empty()) return Fail(error_);
  // The last frame is played in full and still returns false, so a caller must not take false to
  // mean nothing happened.
  if (reader_.frame() >= replay_.header.frameCount) done_ = true;
  return !done_;
}

// Goes forward only: a frame already passed plays nothing, and the result tells just whether an
// error was met.
bool ReplayPlayer::RunTo(uint64_t frame) {
  while (!done_ && reader_.frame() < frame) Step();
  return error_.empty();
}

}  // namespace zk
