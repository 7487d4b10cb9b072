/*
 * Shows the stored replays a page at a time and carries out what the row buttons ask. Refresh
 * reads the folder into entries_, keeps page_ within range and fills the rows; the row actions
 * then find their replay through At, which combines page_ with the row number. Starring and
 * deleting change the files and refresh afterwards, while playing, saving and opening are passed
 * to the platform's replay service when there is one.
 */
#include "game/replay/ReplaysScreen.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ReplayService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace zk {

std::string ReplaysScreen::Line(const ReplayHeader& h, bool narrow) {
  // recordedAt counts ten million to the second, so the division leaves whole seconds for
  // localtime_r, which turns them into the viewer's local time.
  const std::time_t seconds = static_cast<std::time_t>(h.recordedAt / 10'000'000);
  std::tm local{};
  localtime_r(&seconds, &local);
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const auto s = static_cast<int64_t>(std::floor(std::max(0.0, h.seconds)));
  // A best rank of zero or less means the player was never placed.
  const std::string rank = h.bestRank > 0 ? (narrow ? "#" : "best #") + std::to_string(h.bestRank) : "unranked";
  const std::string_view gap = narrow ? " " : "  ";
  return fmt::format("{:02} {} {:02}:{:02}{}{}{}{}:{:02}{}{} {}{}{} kill{}{}{}", local.tm_mday,
                     kMonths[std::clamp(local.tm_mon, 0, 11)], local.tm_hour, local.tm_min, gap,
                     h.kind == MatchKind::Duel ? "duel" : "arena", gap, s / 60, s % 60, gap,
                     narrow ? "len" : "length", h.points, gap, h.kills, h.kills == 1 ? "" : "s", gap, rank);
}

void ReplaysScreen::Open() {
  page_ = 0;
  Refresh();
  if (SceneObject* s = screen.get()) s->SetActive(true);
}

void ReplaysScreen::Close() {
  if (SceneObject* s = screen.get()) s->SetActive(false);
}

const ReplayEntry* ReplaysScreen::At(int row) const {
  if (row < 0 || row >= kRows) {
    Log::Warning("REPLAYS: no row {}", row);
    return nullptr;
  }
  // Row 3 on page_ 2 is entry 2 * 5 + 3 = 13, which exists only when at least 14 are listed. On a
  // short last page the rows beyond the list give null, and the actions then do nothing.
  const size_t i = static_cast<size_t>(page_ * kRows + row);
  return i < entries_.size() ? &entries_[i] : nullptr;
}

void ReplaysScreen::Play(int row) {
  const ReplayEntry* e = At(row);
  if (!e) return;
  if (ReplayService* replays = scene().platform().replays) {
    replays->WatchFile(e->file);
  } else {
    Log::Info("REPLAYS: no replay viewer here (headless or a replay)");
  }
}

void ReplaysScreen::Star(int row) {
  const ReplayEntry* e = At(row);
  if (!e) return;
  const std::filesystem::path folder = scene().prefs().file().parent_path();
  if (const std::string error = ReplayLibrary(folder).SetStarred(*e, !e->starred); !error.empty()) {
    Log::Error("REPLAYS: {}", error);
  }
  // Refresh replaces entries_, which e points into, so e must not be used after it. It also runs
  // after a failure, so the rows show what the folder really holds.
  Refresh();
}

void ReplaysScreen::Delete(int row) {
  const ReplayEntry* e = At(row);
  if (!e) return;
  const std::filesystem::path folder = scene().prefs().file().parent_path();
  if (const std::string error = ReplayLibrary(folder).Remove(*e); !error.empty()) Log::Error("REPLAYS: {}", error);
  Refresh();
}

void ReplaysScreen::Save(int row) {
  const ReplayEntry* e = At(row);
  if (!e) return;
  if (ReplayService* replays = scene().platform().replays) replays->SaveToDevice(e->file);
}

void ReplaysScreen::OpenFile() {
  Say("");
  if (ReplayService* replays = scene().platform().replays) replays->OpenFromDevice();
}

void ReplaysScreen::Say(const std::string& text) {
  if (Text* t = message.get()) t->text = text;
}

void ReplaysScreen::NextPage() {
  // Moves on only if the next page has a first entry: 5 replays stay on one page, 6 allow a
  // second.
  if (static_cast<size_t>((page_ + 1) * kRows) < entries_.size()) ++page_;
  Refresh();
}

void ReplaysScreen::PreviousPage() {
  page_ = std::max(0, page_ - 1);
  Refresh();
}

void ReplaysScreen::Refresh() {
  Say("");
  // The store's folder is the data folder; a store in memory has none, and no replays.
  const std::filesystem::path folder = scene().prefs().file().parent_path();
  entries_ = folder.empty() ? std::vector<ReplayEntry>{} : ReplayLibrary(folder).List();
  // Rounds up, with one page even for an empty list: 11 entries give (11 + 4) / 5 = 3 pages.
  const int pages = std::max(1, static_cast<int>((entries_.size() + kRows - 1) / kRows));
  // Deleting the only replay on the last page leaves page_ past the end; this brings it back to
  // the page before.
  page_ = std::clamp(page_, 0, pages - 1);
  for (int r = 0; r < kRows; ++r) {
    const ReplayEntry* e = At(r);
    if (SceneObject* row = rows[static_cast<size_t>(r)].get()) row->SetActive(e != nullptr);
    if (!e) continue;
    if (Text* t = lines[static_cast<size_t>(r)].get()) t->text = Line(e->header, narrowLines);
    if (Text* t = starLabels[static_cast<size_t>(r)].get()) t->text = e->starred ? "★" : "☆";
  }
  if (Text* t = pageText.get()) {
    t->text = entries_.empty() ? "No replays yet: play a match" : fmt::format("{} of {}", page_ + 1, pages);
  }
}

}  // namespace zk
