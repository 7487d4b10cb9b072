#pragma once
// The player's saved data in a browser: the data folder lives in the page's
// IndexedDB (emscripten's IDBFS). It is read in before the scene starts, and
// every file the game replaces there (the preference store at each flush, the
// notifications, the games service) is written back at the end of that
// frame, in one IndexedDB transaction committed there, so a reload or a
// closed tab keeps it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace zk {

class WebData {
 public:
  static constexpr const char* kFolder = "/data";

  // Mounts the folder and reads it in from IndexedDB; `ready` runs once that is done
  // (with the folder empty, and an error logged, when the browser refused).
  static void Load(std::function<void()> ready);

  // Notes the files as they were read in, before the game touches them.
  void Baseline();
  // At the end of each frame: when a file in it changed, writes the game's files
  // back at once and then the whole folder in the background.
  void AfterFrame();
  // Writes the folder back, in the background.
  static void Persist();
  // Writes the game's files back at once, for a page that is going away.
  static void PersistNow();

 private:
  struct Stamp {
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modified = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp Read(const std::string& file);

  bool Changed();

  std::array<Stamp, 3> stamps_{};
};

}  // namespace zk
