/*
 * Shows a filtered, scrollable window over a copy of the log ring. Update watches the log's
 * written count and has Refresh copy the ring when it moved; Filter then lists the passing lines
 * and Fill writes rows and captions. Level and search changes filter the copy already held, and
 * scrolling only fills the rows again. matches_ holds indices into lines_, so Filter must run
 * after each change of lines_ and before Fill.
 */
#include "game/devtools/LogViewer.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

namespace zk {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The needle must be in lower case already, as only the text is folded here. Folding covers A to
// Z, so other letters must match byte for byte.
bool ContainsLower(std::string_view text, std::string_view lowerNeedle) {
  if (lowerNeedle.empty()) return true;
  if (text.size() < lowerNeedle.size()) return false;
  for (size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < lowerNeedle.size() && Lower(text[i + k]) == lowerNeedle[k]) ++k;
    if (k == lowerNeedle.size()) return true;
  }
  return false;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "ALL";
    case LogLevel::Warning: return "WARN+";
    case LogLevel::Error: return "ERRORS";
  }
  return "?";
}

// Cut at a character boundary, never inside a UTF-8 sequence.
void CutTo(std::string& text, size_t limit) {
  if (text.size() <= limit) return;
  // Steps back over UTF-8 continuation bytes: if a two-byte character fills bytes 149 and 150, a
  // limit of 150 cuts at 149 and drops it whole.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  text += "...";
}

}  // namespace

void LogViewer::Update() {
  // A chatty frame loop must not make the viewer copy the ring every frame.
  const double now = time().realtimeSinceStartup;
  if (paused_ || Log::Written() == seen_ || now - lastRead_ < kReadInterval) return;
  lastRead_ = now;
  Refresh(true);
}

// Without a read, or while paused, the copy stays as it is, so a new search during a pause works
// on the frozen lines.
void LogViewer::Refresh(bool read) {
  uint64_t fresh = 0;
  if (read && !paused_) {
    const uint64_t written = Log::Written();
    // The first read, or a count that went backwards, gives no base to count from, so nothing is
    // fresh. seen_ stands still during a pause, so the first read after it counts all that came
    // meanwhile.
    fresh = seen_ == UINT64_MAX || written < seen_ ? 0 : written - seen_;
    seen_ = written;
    lines_ = Log::Recent();
  }
  Filter();
  // Scrolled back, the rows stay on the lines they show while new ones come in below.
  if (scroll_ > 0 && fresh > 0) {
    // Fresh lines are the tail of the copy, capped at its size. Only those that pass move the
    // view: at scroll 4, three fresh lines of which two pass give 6.
    int below = 0;
    for (size_t k = lines_.size() - std::min<size_t>(lines_.size(), fresh); k < lines_.size(); ++k) {
      below += Passes(lines_[k]) ? 1 : 0;
    }
    scroll_ = std::min(MaxScroll(), scroll_ + below);
  }
  Fill();
}

bool LogViewer::Passes(const LogLine& line) const {
  // Needs level values that rise with severity, as the 0 to 2 of SetLevel do.
  return static_cast<int>(line.level) >= static_cast<int>(level_) && ContainsLower(line.text, searchLower_);
}

void LogViewer::Filter() {
  matches_.clear();
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (Passes(lines_[i])) matches_.push_back(i);
  }
  scroll_ = std::clamp(scroll_, 0, MaxScroll());
}

int LogViewer::MaxScroll() const {
  const int shown = static_cast<int>(rows.size());
  return std::max(0, static_cast<int>(matches_.size()) - shown);
}

void LogViewer::Fill() {
  const size_t n = rows.size();
  // The last row holds the newest line that passes, scroll_ lines back.
  const int newest = static_cast<int>(matches_.size()) - 1 - scroll_;
  for (size_t r = 0; r < n; ++r) {
    Text* row = rows[r].get();
    if (!row) continue;
    // With 10 rows, 25 matches and scroll 3, newest is 21, so the bottom row shows match 21 and
    // the top row match 12. A negative index means too few matches, and the upper rows stay blank.
    const int m = newest - static_cast<int>(n - 1 - r);
    if (m < 0) {
      row->text.clear();
      continue;
    }
    const LogLine& line = lines_[matches_[static_cast<size_t>(m)]];
    row->text = fmt::format("{} {}", LevelTag(line.level), line.text);
    CutTo(row->text, kMaxRowChars);
    row->color = line.level == LogLevel::Error ? errorColor : line.level == LogLevel::Warning ? warningColor : infoColor;
  }
  if (Text* s = status.get()) {
    s->text = fmt::format("{} of {} lines{}{} | {} dropped from the ring of {}{}", matches_.size(), lines_.size(),
                          level_ == LogLevel::Info ? "" : fmt::format(", {} and above", LevelName(level_)),
                          search_.empty() ? "" : fmt::format(", with \"{}\"", search_), Log::Dropped(),
                          Log::RingCapacity(), paused_ ? " | PAUSED" : scroll_ > 0 ? " | scrolled back" : "");
  }
  if (Text* l = levelLabel.get()) l->text = LevelName(level_);
  if (Text* p = pauseLabel.get()) p->text = paused_ ? "RESUME" : "PAUSE";
}

void LogViewer::SetLevel(int level) {
  level_ = static_cast<LogLevel>(std::clamp(level, 0, 2));
  Refresh(false);
}

void LogViewer::CycleLevel() { SetLevel((static_cast<int>(level_) + 1) % 3); }

void LogViewer::SetSearch(std::string_view text) {
  search_ = text;
  searchLower_.clear();
  for (char c : search_) searchLower_ += Lower(c);
  Refresh(false);
}

void LogViewer::TogglePause() {
  paused_ = !paused_;
  // Resuming catches up with what came meanwhile.
  Refresh(!paused_);
}

void LogViewer::ScrollUp() {
  // Half a page, but at least one line, so that a single row still moves.
  scroll_ = std::min(MaxScroll(), scroll_ + std::max<int>(1, static_cast<int>(rows.size()) / 2));
  Fill();
}

void LogViewer::ScrollDown() {
  scroll_ = std::max(0, scroll_ - std::max<int>(1, static_cast<int>(rows.size()) / 2));
  Fill();
}

void LogViewer::ScrollToNewest() {
  scroll_ = 0;
  Fill();
}

std::vector<std::string> LogViewer::ShownTexts() const {
  std::vector<std::string> out;
  for (const Ref<Text>& row : rows) {
    if (const Text* t = row.get(); t && !t->text.empty()) out.push_back(t->text);
  }
  return out;
}

}  // namespace zk
