/*
 * Turns a script's text into a list of checked commands, then plays that list out between the
 * frames of a headless run. Parse refuses the whole script at its first bad line, so mistakes in
 * form show before the game starts; what depends on the live scene, such as a missing object or an
 * unbound operation, can fail only in Execute. BeforeFrame is the link to the runner: it executes
 * commands until one leaves frames to wait for, then lets one frame through per call. A false from
 * it ends the run, and error_ tells a failure from a normal end.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/Printable.h"
#include "engine/core/SafeFile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "scene/Operations.h"
#include "scene/StateDump.h"

namespace zk {
namespace {

// The carriage return counts as a blank because getline leaves it at the end of a line from a CRLF
// file.
constexpr std::string_view kSpaces = " \t\r";

// Splits off the next word; `rest` keeps what follows, leading blanks removed.
std::string_view NextWord(std::string_view& rest) {
  const size_t start = rest.find_first_not_of(kSpaces);
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const size_t end = rest.find_first_of(kSpaces);
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  // Blanks after the word go too, so that an empty `rest` means there are no more arguments. After
  // "wait" is taken from "wait 2  ", `rest` is "2  "; taking "2" leaves it empty, and the callers'
  // checks for surplus words rely on that.
  const size_t next = rest.find_first_not_of(kSpaces);
  rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next);
  return word;
}

// The whole word must be a number: "1.5x" stops at the x and is refused. from_chars also reads
// "inf" and "nan", hence the isfinite check. It ignores the locale, so the decimal sign is a point
// on each machine.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The range is that of Int: 2147483648 is refused as int32_t but fits int64_t. "2.5" is refused
// because reading stops at the point.
template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
  Int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Frames that `seconds` of game time take; bounded so the count cannot overflow.
constexpr double kMaxWaitSeconds = 1.0e7;

}  // namespace

ScriptDriver::ScriptDriver(std::string file, std::vector<Command> commands)
    : file_(std::move(file)), commands_(std::move(commands)) {}

// ReadRegularFile answers with an empty string on success, otherwise with words that complete "it
// ...". The file name goes to Parse as it is, since Parse escapes it when it builds an error.
std::optional<ScriptDriver> ScriptDriver::Load(const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (const std::string why = ReadRegularFile(file, kMaxScriptBytes, text); !why.empty()) {
    error = "script " + Printable(file.string()) + ": cannot be read: it " + why;
    return std::nullopt;
  }
  return Parse(text, file.string(), error);
}

std::optional<ScriptDriver> ScriptDriver::Parse(const std::string& text, const std::string& file,
                                                std::string& error) {
  std::vector<Command> commands;
  std::istringstream lines(text);
  std::string lineText;
  int lineNo = 0;
  // Gives back nullopt so that `return fail(...)` both sets the error and ends Parse. It reads
  // lineNo by reference and so names the line being parsed.
  auto fail = [&](const std::string& what) {
    // The script's own words are outside input: shown escaped and cut.
    error = "script " + Printable(file) + ":" + std::to_string(lineNo) + ": " + Printable(what, 400);
    return std::nullopt;
  };
  while (std::getline(lines, lineText)) {
    ++lineNo;
    std::string_view rest = lineText;
    const std::string_view word = NextWord(rest);
    // A # starts a comment only as the first thing on a line, after blanks or not. In "wait 1 #
    // pause" it is a surplus word and the line is refused; after click it would be part of the
    // name. Skipped lines have been counted already, so numbers in errors match the file.
    if (word.empty() || word.front() == '#') continue;
    Command c{};
    c.line = lineNo;
    const std::string verb(word);
    if (verb == "wait") {
      const std::string_view arg = NextWord(rest);
      const std::optional<double> seconds = ParseNumber(arg);
      if (!seconds || *seconds < 0.0 || *seconds > kMaxWaitSeconds || !rest.empty())
        return fail("'wait' takes a number of seconds, 0 or more");
      c.op = Op::Wait;
      // Rounded to the nearest frame: at 1/60 s a frame, 0.5 s is 30 frames, 0.01 s is 1 and 0.005
      // s is 0, which waits for nothing.
      c.frames = std::llround(*seconds / kHeadlessFrameDelta);
    } else if (verb == "frames") {
      const std::optional<int64_t> n = ParseInteger<int64_t>(NextWord(rest));
      if (!n || *n < 0 || !rest.empty()) return fail("'frames' takes a whole number of frames, 0 or more");
      c.op = Op::Frames;
      c.frames = *n;
    } else if (verb == "call") {
      const std::string_view name = NextWord(rest);
      if (name.empty()) return fail("'call' needs an operation, as Component.Operation");
      // Stays without a value when no argument is written, so the check below can tell a missing
      // argument from a given one.
      std::optional<std::string_view> arg;
      if (!rest.empty()) arg = NextWord(rest);
      if (!rest.empty()) return fail("'call' takes at most one argument");
      // Checked against the operations known to the game, not those bound in a scene, because no
      // scene is at hand here. Execute looks for the binding when the command's turn comes.
      const std::optional<OperationArgument> kind = BoundOperationArgument(name);
      if (!kind) return fail("unknown operation '" + std::string(name) + "'");
      const std::string complaint = CheckOperationArgument(name, *kind, arg);
      if (!complaint.empty()) return fail(complaint);
      c.op = Op::Call;
      c.name = name;
      if (arg) c.text = std::string(*arg);
    } else if (verb == "click") {
      // Object names may hold spaces: the rest of the line, trailing blanks dropped.
      const size_t last = rest.find_last_not_of(kSpaces);
      if (last == std::string_view::npos) return fail("'click' needs the name of a UI object");
      c.op = Op::Click;
      c.name = rest.substr(0, last + 1);
    } else if (verb == "axis") {
      const std::string_view name = NextWord(rest);
      const std::optional<double> value = ParseNumber(NextWord(rest));
      if (name.empty() || !value || !rest.empty()) return fail("'axis' takes a name and a number");
      c.op = Op::Axis;
      c.name = name;
      c.floatValue = static_cast<float>(*value);
    } else if (verb == "pref") {
      const std::string_view action = NextWord(rest);
      if (action == "del") {
        const std::string_view key = NextWord(rest);
        if (key.empty() || !rest.empty()) return fail("'pref del' takes one key");
        c.op = Op::PrefDel;
        c.name = key;
      } else if (action == "set") {
        const std::string_view type = NextWord(rest);
        const std::string_view key = NextWord(rest);
        if (type != "int" && type != "float" && type != "text")
          return fail("'pref set' takes a type: int, float or text, not '" + std::string(type) + "'");
        if (key.empty()) return fail("'pref set' needs a key and a value");
        c.name = key;
        if (type == "text") {
          // The rest of the line, inner spaces and all; trailing blanks dropped.
          const size_t last = rest.find_last_not_of(kSpaces);
          c.op = Op::PrefText;
          // A missing value is allowed here and becomes an empty text, unlike int and float, where
          // an empty word fails to parse.
          c.text = std::string(last == std::string_view::npos ? std::string_view{} : rest.substr(0, last + 1));
          // The store keeps UTF-8 only; anything else would be saved changed.
          if (!IsValidUtf8(*c.text)) return fail("'pref set text' takes UTF-8 text; this value is not UTF-8");
        } else if (type == "int") {
          const std::optional<int32_t> v = ParseInteger<int32_t>(NextWord(rest));
          if (!v || !rest.empty()) return fail("'pref set int' takes a 32-bit integer");
          c.op = Op::PrefInt;
          c.intValue = *v;
        } else {
          const std::optional<double> v = ParseNumber(NextWord(rest));
          // The bound keeps the cast to float in range: the largest float is about 3.4028e38, so
          // 1e39 could not be converted.
          if (!v || !rest.empty() || std::fabs(*v) > 3.4e38) return fail("'pref set float' takes a number");
          c.op = Op::PrefFloat;
          c.floatValue = static_cast<float>(*v);
        }
      } else {
        return fail("'pref' takes set or del, not '" + std::string(action) + "'");
      }
    } else if (verb == "screen") {
      // The screen's size in pixels from here on, as a window or a phone would
      // give it, and how many of them make one CSS pixel (1 unless told).
      const std::optional<int64_t> w = ParseInteger<int64_t>(NextWord(rest));
      const std::optional<int64_t> h = ParseInteger<int64_t>(NextWord(rest));
      if (!w || !h || *w < 320 || *h < 240 || *w > 4096 || *h > 4096) {
        return fail("'screen' takes a width and a height in pixels, 320x240 to 4096x4096");
      }
      // Set on each screen command, so one without a ratio goes back to 1 even after an earlier
      // one asked for 3.
      c.floatValue = 1.0f;
      if (!rest.empty()) {
        const std::optional<double> ratio = ParseNumber(NextWord(rest));
        if (!ratio || !rest.empty() || !(*ratio >= 0.5 && *ratio <= 4.0)) {
          return fail("'screen' takes a pixel ratio of 0.5 to 4 after the size");
        }
        c.floatValue = static_cast<float>(*ratio);
      }
      // The size borrows general fields: "screen 390 844 3" puts 390 in intValue, 844 in frames
      // and 3 in floatValue. Execute reads them back the same way, so both places must change
      // together.
      c.op = Op::Screen;
      c.intValue = static_cast<int32_t>(*w);
      c.frames = *h;
    } else if (verb == "screenshot") {
      const size_t last = rest.find_last_not_of(kSpaces);
      if (last == std::string_view::npos) return fail("'screenshot' needs a file name");
      c.op = Op::Screenshot;
      c.name = rest.substr(0, last + 1);
    } else if (verb == "watch") {
      static constexpr std::string_view kSpeeds[] = {"½", "1", "2", "4", "8"};
      static constexpr std::string_view kCameras[] = {"you", "leader", "killer"};
      // The declarators are evaluated from left to right, so the words come off in the order
      // written; what is left is the file name, which may hold spaces.
      const std::string_view speed = NextWord(rest), camera = NextWord(rest), at = NextWord(rest);
      const size_t last = rest.find_last_not_of(kSpaces);
      // Positions in these tables are what the command keeps: 0.5 is looked up as ½ and gives 0, 8
      // gives 4. The camera's position is cast to ReplayCamera, so kCameras must stay in the order
      // of its enumerators.
      const auto* sp = std::find(std::begin(kSpeeds), std::end(kSpeeds), speed == "0.5" ? "½" : speed);
      const auto* cam = std::find(std::begin(kCameras), std::end(kCameras), camera);
      const std::optional<double> seconds = ParseNumber(at);
      if (sp == std::end(kSpeeds) || cam == std::end(kCameras) || (!seconds && at != "kill" && at != "death") ||
          (seconds && !(*seconds >= 0.0)) || last == std::string_view::npos) {
        return fail("'watch' takes a speed (0.5 1 2 4 8), you|leader|killer, seconds|kill|death and a file name");
      }
      c.op = Op::Watch;
      c.watch.file = std::string(rest.substr(0, last + 1));
      c.watch.speed = static_cast<size_t>(sp - std::begin(kSpeeds));
      c.watch.camera = static_cast<ReplayCamera>(cam - std::begin(kCameras));
      // Anything but a number, kill or death was refused above, so the last branch can only be
      // death.
      c.watch.at = seconds ? WatchShot::At::Seconds : at == "kill" ? WatchShot::At::Kill : WatchShot::At::Death;
      c.watch.seconds = seconds.value_or(0.0);
    } else if (verb == "dump") {
      const std::string_view detail = NextWord(rest);
      if (!rest.empty() || (!detail.empty() && detail != "pellets" && detail != "player" && detail != "layout")) {
        return fail("'dump' takes nothing, 'pellets', 'player' or 'layout'");
      }
      c.op = Op::Dump;
      c.name = detail;
    } else if (verb == "quit") {
      if (!rest.empty()) return fail("'" + verb + "' takes no argument");
      c.op = Op::Quit;
    } else {
      return fail("unknown command '" + verb + "'");
    }
    commands.push_back(std::move(c));
  }
  return ScriptDriver(file, std::move(commands));
}

std::string ScriptDriver::Where(const Command& command) const {
  return "script " + file_ + ":" + std::to_string(command.line) + ": ";
}

// True lets one frame run. With "frames 3", the first call executes the command and counts down to
// 2, the next two calls reach 0, and the fourth moves on to the following command. Once over_ is
// set, later calls stay false.
bool ScriptDriver::BeforeFrame(Scene& scene) {
  if (over_) return false;
  // Commands that take no game time leave framesLeft_ at 0, so a run of them is executed before
  // the same frame; "frames 0" falls through likewise.
  while (framesLeft_ == 0) {
    if (next_ >= commands_.size()) {
      over_ = true;
      return false;
    }
    const Command& command = commands_[next_++];
    // A false comes from quit as well as from a failure; only a failure fills error_.
    if (!Execute(scene, command)) {
      over_ = true;
      return false;
    }
  }
  --framesLeft_;
  return true;
}

// Each failing case puts Where() before its reason, so errors during the run have the same "script
// FILE:LINE: " form as those from Parse.
bool ScriptDriver::Execute(Scene& scene, const Command& c) {
  switch (c.op) {
    case Op::Wait:
    case Op::Frames:
      framesLeft_ = c.frames;
      return true;
    case Op::Call: {
      std::optional<std::string_view> arg;
      if (c.text) arg = *c.text;
      if (!scene.operations().Has(c.name)) {
        // Known to the game but not bound yet: the arena scene binds its operations as it loads.
        error_ = Where(c) + "'" + c.name + "' is not bound in the scene yet (wait a frame or more first)";
        return false;
      }
      // An empty answer means the call went through; any other text is the reason it did not, and
      // ends the script.
      const std::string complaint = scene.operations().Call(c.name, arg);
      if (!complaint.empty()) {
        error_ = Where(c) + complaint;
        return false;
      }
      return true;
    }
    case Op::Click: {
      SceneObject* target = UIEventSystem::FindIncludingInactive(scene, c.name);
      std::string why;
      if (!target) {
        error_ = Where(c) + "click: no object named '" + c.name + "' in the scene";
        return false;
      }
      if (!ui_.Click(scene, *target, why)) {
        error_ = Where(c) + "click: " + why;
        return false;
      }
      return true;
    }
    case Op::Axis:
      scene.input().SetAxis(c.name, c.floatValue);
      return true;
    // Saved data written from outside is part of a recorded run's input too.
    case Op::PrefInt:
      // The tap is told before the store changes. TapOutside() may give null, and then only the
      // store is written. The other pref commands keep the same order.
      if (FrameTap* tap = scene.TapOutside()) tap->OnAct(FrameTap::Act::PrefInt, 0, c.name, std::to_string(c.intValue));
      scene.prefs().SetInt(c.name, c.intValue);
      return true;
    case Op::PrefFloat:
      if (FrameTap* tap = scene.TapOutside()) tap->OnAct(FrameTap::Act::PrefFloat, 0, c.name, std::nullopt, c.floatValue);
      scene.prefs().SetFloat(c.name, c.floatValue);
      return true;
    case Op::PrefText:
      if (FrameTap* tap = scene.TapOutside()) tap->OnAct(FrameTap::Act::PrefText, 0, c.name, c.text.value_or(""));
      scene.prefs().SetString(c.name, c.text.value_or(""));
      return true;
    case Op::PrefDel:
      if (FrameTap* tap = scene.TapOutside()) tap->OnAct(FrameTap::Act::PrefDelete, 0, c.name);
      scene.prefs().DeleteKey(c.name);
      return true;
    case Op::Dump: {
      // Stored texts are outside input: bytes that are not UTF-8 are replaced, not fatal.
      std::ostream& out = out_ ? *out_ : std::cout;
      if (c.name == "layout") {
        // An indent of -1 keeps the JSON on one line, one line for each dump, and endl flushes it
        // so that a reader on a pipe gets it at once.
        out << DumpLayout(scene).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
        return true;
      }
      // A plain dump has an empty name and lands on Summary; Parse has let no other word through.
      const DumpDetail detail = c.name == "pellets"  ? DumpDetail::Pellets
                                : c.name == "player" ? DumpDetail::Player
                                                     : DumpDetail::Summary;
      out << DumpState(scene, detail).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
      return true;
    }
    case Op::Screen: {
      std::vector<Camera*> cameras;
      scene.FindObjectsOfType(cameras, true);
      const vec2 size{static_cast<float>(c.intValue), static_cast<float>(c.frames)};
      for (Camera* camera : cameras) camera->screenSize = size;
      // The UI follows at once, not only when a frame is drawn: clicks land where a player's would.
      Canvas::SetScreenSize(scene, size);
      // Only the pixel ratio comes from the script; the other metrics return to their defaults
      // with each screen command.
      DisplayMetrics display;
      display.pixelRatio = c.floatValue;
      Canvas::SetDisplay(scene, display);
      return true;
    }
    case Op::Screenshot: {
      std::string why = "drawing is not available in this run";
      // The preset reason stands when no screenshooter was set; one that is set puts its own in
      // `why`. The test comes first because calling an empty std::function throws. Op::Watch works
      // the same way.
      if (!shoot_ || !shoot_(scene, c.name, why)) {
        error_ = Where(c) + "screenshot: " + why;
        return false;
      }
      return true;
    }
    case Op::Watch: {
      std::string why = "no replay viewer in this run";
      if (!watch_ || !watch_(scene, c.watch, why)) {
        error_ = Where(c) + "watch: " + why;
        return false;
      }
      return true;
    }
    // Ends the run with error_ still empty, which makes it a normal end.
    case Op::Quit:
      return false;
  }
  // Reached only if op holds none of the enumerators, since each case above returns.
  return false;
}

}  // namespace zk
