#pragma once
// The script driver: one command a line, read whole before the game runs,
// then played out between headless frames.
//
//   wait SECONDS                      game seconds, at 1/60 s a frame
//   frames N                          N frames
//   call Component.Operation [ARG]    an operation a scene button may bind
//   click NAME                        a user's click on the UI object of that name (the rest of the line)
//   axis NAME VALUE                   an input axis, kept in [-1, 1]
//   pref set int|float|text KEY VALUE (text: the rest of the line)
//   pref del KEY
//   dump [pellets|player]             the game's state, one JSON line on stdout; with
//                                     every pellet, or with the player's pieces
//   screenshot FILE                   the frame as the camera sees it, as PNG (the rest of the line)
//   screen W H                        the screen is W x H pixels from here on (320x240 to 4096x4096), as a phone's would be
//   watch SPEED CAMERA AT FILE        the replay viewer WATCH or a REPLAYS row asked for, as PNG: SPEED ½ 1 2 4 8,
//                                     CAMERA you|leader|killer, AT seconds into the match, kill (the first) or death
//   quit
//
// Blank lines and lines starting with # are skipped.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/HeadlessWatch.h"
#include "engine/ui/UIEventSystem.h"

namespace zk {

// A bad script, before or during the run.
inline constexpr int kExitScript = 2;
// Far above any real script; a bigger file (or a device, or a FIFO) is refused unread.
inline constexpr size_t kMaxScriptBytes = 4u << 20;

class ScriptDriver : public HeadlessDriver {
 public:
  enum class Op { Wait, Frames, Call, Click, Axis, PrefInt, PrefFloat, PrefText, PrefDel, Dump, Screenshot, Screen, Watch, Quit };
  struct Command {
    Op op;
    int line = 0;
    std::string name;                 // operation, axis or key
    std::optional<std::string> text;  // the call's argument, the text value
    int64_t frames = 0;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    WatchShot watch;
  };

  // Reads and checks the whole script; on failure `error` says
  // "script FILE:LINE: ..." and nullopt comes back.
  static std::optional<ScriptDriver> Load(const std::filesystem::path& file, std::string& error);
  // The same for script text already in memory; `file` names it in errors.
  static std::optional<ScriptDriver> Parse(const std::string& text, const std::string& file, std::string& error);

  // Runs commands up to the next wait; false once the script is over or failed.
  bool BeforeFrame(Scene& scene) override;

  // Empty unless a command failed while the game ran.
  const std::string& error() const { return error_; }
  const std::vector<Command>& commands() const { return commands_; }
  void SetOutput(std::ostream& out) { out_ = &out; }
  // Draws the frame into a file; false with the reason in `error`.
  using Screenshooter = std::function<bool(Scene&, const std::filesystem::path&, std::string& error)>;
  void SetScreenshooter(Screenshooter shoot) { shoot_ = std::move(shoot); }
  // Draws the replay viewer into a file; false with the reason in `error`.
  using Watcher = std::function<bool(Scene&, const WatchShot&, std::string& error)>;
  void SetWatcher(Watcher watch) { watch_ = std::move(watch); }

 private:
  ScriptDriver(std::string file, std::vector<Command> commands);
  // False when the run must end (quit or an error).
  bool Execute(Scene& scene, const Command& command);
  std::string Where(const Command& command) const;

  std::string file_;
  std::vector<Command> commands_;
  size_t next_ = 0;
  int64_t framesLeft_ = 0;
  bool over_ = false;
  std::string error_;
  std::ostream* out_ = nullptr;
  Screenshooter shoot_;
  Watcher watch_;
  UIEventSystem ui_;
};

}  // namespace zk
