/*
 * Drives a log viewer in a bare scene, writing lines to the process-wide log and checking which
 * texts its rows show. The fixture builds the viewer, opens it and ticks the scene so that it
 * reads the log's ring again. The tests then compare the shown rows after new lines, filtering,
 * pausing, scrolling and cutting. Because the ring is shared by the whole process, it is emptied
 * before and after each test.
 */
#include "game/devtools/LogViewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRows = 4;

class LogViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
    // Created inactive so that the rows and the status text are in place before Open() activates
    // the viewer.
    SceneObject* o = scene_.CreateObject("LogViewerTab", nullptr, false);
    viewer_ = o->AddComponent<LogViewer>();
    for (int i = 0; i < kRows; ++i) viewer_->rows.emplace_back(scene_.CreateObject("Row", o)->AddComponent<Text>());
    viewer_->status = o->AddComponent<Text>();
  }
  void TearDown() override {
    Log::ClearRecent();
    Log::SetStderr(true);
  }
  void Open() {
    viewer_->gameObject().SetActive(true);
    scene_.Tick(kFrame);
  }
  // Long enough for the viewer's next read of the ring.
  void Later() {
    // Whole frames are ticked until their sum passes the interval, so a read falls due whatever
    // the interval is.
    for (double t = 0.0; t <= LogViewer::kReadInterval; t += kFrame) scene_.Tick(kFrame);
  }
  std::vector<std::string> Shown() const { return viewer_->ShownTexts(); }
  std::string Last() const {
    const std::vector<std::string> shown = Shown();
    return shown.empty() ? std::string() : shown.back();
  }

  Scene scene_{1};
  LogViewer* viewer_ = nullptr;
};

TEST_F(LogViewerTest, ALineLoggedAfterOpeningShowsLastInItsLevelsColour) {
  Log::Info("before");
  Open();
  EXPECT_EQ(Last(), "I before");
  Log::Error("after {}", 1);
  Later();
  EXPECT_EQ(Last(), "E after 1");
  EXPECT_EQ(viewer_->rows.back()->color, viewer_->errorColor);
  // Two of the four rows are filled; ShownTexts() leaves the empty ones out.
  EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(LogViewerTest, LevelFilterAndSearchNarrowTheRows) {
  Log::Info("alpha info");
  Log::Warning("Alpha warning");
  Log::Error("beta error");
  Open();
  // The level is a minimum: 1 keeps warnings and errors, 2 errors alone.
  viewer_->SetLevel(1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"W Alpha warning", "E beta error"}));
  viewer_->SetLevel(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"E beta error"}));
  viewer_->SetLevel(0);
  viewer_->SetSearch("ALPHA");  // any case
  EXPECT_EQ(Shown(), (std::vector<std::string>{"I alpha info", "W Alpha warning"}));
  viewer_->SetSearch("nothing like it");
  EXPECT_TRUE(Shown().empty());
  viewer_->SetLevel(7);  // out of range: kept to errors
  EXPECT_EQ(viewer_->level(), LogLevel::Error);
}

TEST_F(LogViewerTest, PauseHoldsTheRowsAndResumeCatchesUp) {
  Log::Info("one");
  Open();
  viewer_->TogglePause();
  Log::Info("two");
  Later();
  EXPECT_EQ(Last(), "I one");
  viewer_->TogglePause();
  // No tick comes between the toggle and this check, so resuming has to refresh the rows by
  // itself.
  EXPECT_EQ(Last(), "I two");
}

TEST_F(LogViewerTest, ScrollsBackAndStaysBoundedWhenTheRingWraps) {
  Open();
  const size_t written = Log::RingCapacity() + 100;
  for (size_t i = 0; i < written; ++i) Log::Info("line {}", i);
  Later();
  EXPECT_EQ(viewer_->lines().size(), Log::RingCapacity());
  EXPECT_EQ(Log::Dropped(), 100u);
  EXPECT_EQ(Last(), "I line " + std::to_string(written - 1));
  EXPECT_NE(viewer_->status->text.find("100 dropped"), std::string::npos) << viewer_->status->text;
  // Back as far as the oldest line the ring still holds, and no further.
  for (int i = 0; i < 1000; ++i) viewer_->ScrollUp();
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().front(), "I line 100");
  // The furthest scroll leaves the oldest line in the top row with all four rows filled, hence
  // capacity minus kRows.
  EXPECT_EQ(viewer_->scroll(), static_cast<int>(Log::RingCapacity()) - kRows);
  viewer_->ScrollToNewest();
  EXPECT_EQ(Last(), "I line " + std::to_string(written - 1));
  // Scrolled back, new lines do not move the rows.
  viewer_->ScrollUp();
  const std::vector<std::string> held = Shown();
  Log::Info("newer");
  Later();
  EXPECT_EQ(Shown(), held);
}

TEST_F(LogViewerTest, ALongLineIsCutAtACharacterBoundary) {
  std::string text(LogViewer::kMaxRowChars, 'x');
  text += "\xC3\xA9\xC3\xA9 tail";  // two-byte characters across the cut
  Log::Info("{}", text);
  Open();
  const std::string shown = Last();
  ASSERT_GT(shown.size(), 4u) << "the line shows";
  EXPECT_LE(shown.size(), LogViewer::kMaxRowChars + 3);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  // 0xC3 is the first byte of the two-byte character; directly before the dots it would mean a
  // character was split.
  EXPECT_NE(static_cast<unsigned char>(shown[shown.size() - 4]), 0xC3);
}

}  // namespace
}  // namespace zk
