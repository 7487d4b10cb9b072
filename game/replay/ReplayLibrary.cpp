/*
 * Keeps replays as files in two folders, one for ordinary replays and one for starred ones. A
 * replay's star is simply the folder it lies in, so starring is a move and no index has to be kept
 * in step. Only the ordinary folder is pruned, after a save or when a star is taken off. Listing
 * decodes the files anew each time.
 */
#include "game/replay/ReplayLibrary.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// 20270102-134501: sorts as it was recorded.
std::string Stamp(int64_t ticks) {
  // Ticks are 100 ns, so ten million make a second.
  const std::time_t seconds = static_cast<std::time_t>(ticks / 10'000'000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // tm_year counts from 1900 and tm_mon from 0. The zero-padded widths make the order of names the
  // order of times.
  return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                     utc.tm_min, utc.tm_sec);
}

void Collect(const fs::path& folder, bool starred, std::vector<ReplayEntry>& out) {
  // A folder that does not exist sets the error code, and the loop then gives no entries.
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (file.extension() != kReplayExtension || !it->is_regular_file(ec)) continue;
    ReplayFile replay;
    std::string error;
    if (!LoadReplay(file, replay, error)) {
      Log::Warning("Replay {} left out: {}", file.string(), error);
      continue;
    }
    // A list needs only the header's facts; the saved data can be megabytes for each replay.
    replay.header.store.clear();
    out.push_back({file, starred, std::move(replay.header)});
  }
}

}  // namespace

bool LoadReplay(const fs::path& file, ReplayFile& out, std::string& error) {
  std::string bytes;
  if (std::string why = ReadRegularFile(file, kMaxReplayBytes, bytes); !why.empty()) {
    error = why;
    return false;
  }
  return DecodeReplay(bytes, out, error);
}

ReplayLibrary::ReplayLibrary(fs::path dataDir) : folder_(std::move(dataDir) / "replays") {}

std::string ReplayLibrary::Save(const ReplayFile& replay, fs::path* saved) {
  const std::string stem = Stamp(replay.header.recordedAt);
  std::error_code ec;
  fs::path file;
  for (int n = 0;; ++n) {
    file = folder_ / (stem + (n ? fmt::format("-{}", n) : "") + std::string(kReplayExtension));
    // Both folders are searched, so a later change of star does not meet a file of the same name.
    // A second replay of the same second gets "-1", the next "-2".
    if (!fs::exists(file, ec) && !fs::exists(starredFolder() / file.filename(), ec)) break;
  }
  if (std::string error = ReplaceFileAtomically(file, EncodeReplay(replay)); !error.empty()) return error;
  if (saved) *saved = file;
  ++changes_;
  Prune();
  return {};
}

void ReplayLibrary::Prune() const {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == kReplayExtension && it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (files.size() <= kKeptReplays) return;
  // Names are the recording's time: the smallest are the oldest.
  std::sort(files.begin(), files.end());
  // Written as a sum so nothing goes below zero: with two files too many, i takes 0 and 1 and the
  // two first in order go.
  for (size_t i = 0; i + kKeptReplays < files.size(); ++i) {
    ++changes_;
    if (!fs::remove(files[i], ec)) Log::Warning("Old replay {} not removed: {}", files[i].string(), ec.message());
  }
}

std::vector<ReplayEntry> ReplayLibrary::List() const {
  std::vector<ReplayEntry> out;
  Collect(folder_, false, out);
  Collect(starredFolder(), true, out);
  // Newest first across both folders; equal times fall back to the file name, so the order stays
  // fixed.
  std::sort(out.begin(), out.end(), [](const ReplayEntry& a, const ReplayEntry& b) {
    return a.header.recordedAt != b.header.recordedAt ? a.header.recordedAt > b.header.recordedAt
                                                      : a.file.filename() > b.file.filename();
  });
  return out;
}

std::string ReplayLibrary::SetStarred(const ReplayEntry& entry, bool starred) {
  if (entry.starred == starred) return {};
  const fs::path to = (starred ? starredFolder() : folder_) / entry.file.filename();
  std::error_code ec;
  // The target folder may not exist yet, and the rename would fail without it.
  fs::create_directories(to.parent_path(), ec);
  fs::rename(entry.file, to, ec);
  ++changes_;
  if (ec) return fmt::format("the replay could not be moved: {}", ec.message());
  // The move back can put the ordinary folder over its limit. If the returned replay is the oldest
  // there, it is the one removed.
  if (!starred) Prune();
  return {};
}

std::string ReplayLibrary::Remove(const ReplayEntry& entry) {
  std::error_code ec;
  // Counted before the attempt, so a failed removal counts as a change too.
  ++changes_;
  if (!fs::remove(entry.file, ec)) return fmt::format("the replay could not be removed: {}", ec.message());
  return {};
}

}  // namespace zk
