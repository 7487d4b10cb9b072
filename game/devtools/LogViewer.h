#pragma once
// The log viewer: the engine log's ring, newest line last, one row per line,
// coloured by level. It can keep to warnings or errors, to lines holding a
// search text (any case), stop following (pause) and scroll back; its status
// line counts what the ring has already let go. It reads the ring only when
// new lines came, and only while it is shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace zk {

class Text;

class LogViewer : public Component {
 public:
  static inline Ref<LogViewer> instance;

  static constexpr size_t kMaxRowChars = 150;  // a longer line is cut, marked with "..."
  static constexpr double kReadInterval = 0.1;  // real seconds between reads of the ring, at most

  std::vector<Ref<Text>> rows;  // top to bottom
  Ref<Text> status;
  Ref<Text> levelLabel;  // the level button's caption
  Ref<Text> pauseLabel;
  Color infoColor{0.86f, 0.89f, 0.97f, 1.0f};
  Color warningColor{1.0f, 0.84f, 0.30f, 1.0f};
  Color errorColor{1.0f, 0.42f, 0.42f, 1.0f};

  void Awake() override { instance = this; }
  void OnEnable() override { Refresh(true); }
  void Update() override;

  // The lowest level shown: Info shows every line.
  void SetLevel(int level);  // 0 info, 1 warning, 2 error; others are clamped
  void CycleLevel();
  LogLevel level() const { return level_; }
  void SetSearch(std::string_view text);
  const std::string& search() const { return search_; }
  void TogglePause();
  bool paused() const { return paused_; }
  // By half a page; back (up) stops at the oldest line that passes.
  void ScrollUp();
  void ScrollDown();
  void ScrollToNewest();
  int scroll() const { return scroll_; }

  // The lines kept at the last read, oldest first, and which of them pass the filter.
  const std::vector<LogLine>& lines() const { return lines_; }
  size_t matchCount() const { return matches_.size(); }
  // What the rows show now, top to bottom (empty rows left out).
  std::vector<std::string> ShownTexts() const;

 private:
  void Refresh(bool read);
  void Filter();
  void Fill();
  bool Passes(const LogLine& line) const;
  int MaxScroll() const;

  LogLevel level_ = LogLevel::Info;
  std::string search_;
  std::string searchLower_;
  bool paused_ = false;
  int scroll_ = 0;  // lines back from the newest that passes
  uint64_t seen_ = UINT64_MAX;
  double lastRead_ = -1.0;
  std::vector<LogLine> lines_;
  std::vector<size_t> matches_;
};

}  // namespace zk
