#pragma once
// The replays kept in the data folder: the last kKeptReplays matches in
// "replays/", the oldest removed as new ones come, and any number kept for
// good (starred) in "replays/starred/". The game makes every file name; a
// name from outside is only ever looked up among the files listed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/replay/ReplayFile.h"

namespace zk {

inline constexpr size_t kKeptReplays = 20;

struct ReplayEntry {
  std::filesystem::path file;
  bool starred = false;
  ReplayHeader header;  // its store and stream are not kept here
};

class ReplayLibrary {
 public:
  explicit ReplayLibrary(std::filesystem::path dataDir);

  // Writes the replay under a new name, then removes the oldest unstarred
  // ones past kKeptReplays. Returns an error text, empty on success.
  std::string Save(const ReplayFile& replay, std::filesystem::path* saved = nullptr);
  // Newest first; files that do not read are logged and left out.
  std::vector<ReplayEntry> List() const;
  // Moves a listed replay in or out of the starred folder.
  std::string SetStarred(const ReplayEntry& entry, bool starred);
  std::string Remove(const ReplayEntry& entry);

  // Counts every file written, moved or removed here, by any library: the page writes its folder back then.
  static uint64_t changes() { return changes_; }

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path starredFolder() const { return folder_ / "starred"; }

 private:
  void Prune() const;
  std::filesystem::path folder_;
  static inline uint64_t changes_ = 0;
};

// Reads and checks a replay file given by path (bounded size, regular file only).
bool LoadReplay(const std::filesystem::path& file, ReplayFile& out, std::string& error);

}  // namespace zk
