// The developer tools in the shipped scene: over the menu and a match without
// touching either, the debug label from the menu's sign-in failures, the
// inspector on the real tree, and the demo scenes there and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "game/customization/MaskManager.h"
#include "game/customization/MaskScript.h"
#include "game/devtools/DebugLabel.h"
#include "game/devtools/DemoLabel.h"
#include "game/devtools/DemoScene.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/ObjectInspector.h"
#include "game/flow/GameManager.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "scene/SceneBuilder.h"
#include "scene/art/Art.h"
#include "scene/devtools/DevToolsScreen.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

// Builds the whole scene from its shipped data and moves it on by hand at a fixed 60 frames a
// second, so time passes only when a test ticks. The tests act through named operations, then read
// the result from the static instance pointers and from the objects in the tree. Each one has to
// call Start first, since the fixture's set-up only reads the data and connects the games service.
// Expected values come from the loaded config where there is one.
constexpr double kFrame = 1.0 / 60.0;

class DevToolsSceneTest : public ::testing::Test {
 protected:
  // The log switch and the debug label's text are static and outlive a test's scene, so they are
  // set here and undone in TearDown.
  void SetUp() override {
    Log::SetStderr(false);
    DebugLabel::Clear();
    config_ = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
    scene_.platform().games = &games_;
  }
  // A failed ASSERT in this helper returns from the helper alone; the calling test carries on.
  void Start() {
    RegisterScenes(scene_, config_);
    StartScenes(scene_);
    ASSERT_TRUE(test::TickThroughLoading(scene_, kFrame));
    Run(2.0);  // a fresh install's factory has no rivals to make: the menu comes soon
  }
  void TearDown() override {
    DebugLabel::Clear();
    Log::SetStderr(true);
  }
  // Part frames round up: Run(0.04) ticks at t = 0, 0.0167 and 0.0333, so three frames. Adding up
  // kFrame is inexact, so checks on elapsed time need some slack.
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) scene_.Tick(kFrame);
  }
  // EXPECT lets the test go on after a mismatch, and the operation's name is printed because the
  // reported line is this one, not the caller's.
  void Call(const char* operation, std::optional<std::string_view> arg = std::nullopt) {
    EXPECT_EQ(scene_.operations().Call(operation, arg), "") << operation;
  }
  // Answers false when there is no game manager or canvas. A canvas that is on under an inactive
  // parent also counts as hidden.
  bool MenuShown() {
    GameManager* game = GameManager::instance.get();
    return game && game->mainMenuCanvas && game->mainMenuCanvas->activeInHierarchy();
  }
  // Dereferences without a check, so the scene must have started and the instance must exist.
  DevTools& Tools() { return *DevTools::instance.get(); }

  SceneConfig config_;
  Scene scene_{3};
  LocalGamesService games_;
};

TEST_F(DevToolsSceneTest, OpenAndCloseOverTheMenuAndAMatchTouchNeither) {
  Start();
  ASSERT_NE(DevTools::instance.get(), nullptr);
  EXPECT_FALSE(Tools().isOpen()) << "closed at start";
  ASSERT_TRUE(MenuShown());
  Call("DevTools.Toggle");
  Run(0.5);
  EXPECT_TRUE(Tools().isOpen());
  EXPECT_TRUE(MenuShown());
  EXPECT_FALSE(GameManager::instance->isPlayerActive) << "opening the tools starts nothing";
  // No frame runs between this call and the check, so the state has to change within the call
  // itself.
  Call("DevTools.Toggle");
  EXPECT_FALSE(Tools().isOpen());

  Call("GameManager.OnPlayButton");
  Run(1.0);
  ASSERT_TRUE(GameManager::instance->isPlayerActive);
  SnakeHead* head = Snake::player->snakeHead.get();
  ASSERT_NE(head, nullptr);
  const vec3 before = head->transform().position();
  const double time = scene_.time().time;
  Call("DevTools.Open");
  Call("DevTools.ShowInspector");
  Run(1.0);
  EXPECT_TRUE(GameManager::instance->isPlayerActive) << "the match goes on under the tools";
  // One second was run; the tenth left over absorbs frame rounding while still catching a paused
  // or slowed clock.
  EXPECT_GT(scene_.time().time, time + 0.9);
  EXPECT_GT(glm::length(head->transform().position() - before), 1.0f) << "the snake still moves";
  Call("DevTools.Close");
  Run(0.2);
  EXPECT_TRUE(GameManager::instance->isPlayerActive) << "closing them ends nothing";
}

TEST_F(DevToolsSceneTest, TheMenusSignInFailuresWriteTheDebugLabel) {
  Start();
  Call("MainMenuGUI.OnAchievementButtonClicked");
  // The service is ticked by hand and no scene frame runs before the label's text is read.
  games_.Tick();
  EXPECT_EQ(DebugLabel::text(), "") << "a sign-in that works writes nothing";
  EXPECT_TRUE(games_.IsSignedIn());

  LocalGamesService failing({}, LocalGamesSettings{true, true});
  scene_.platform().games = &failing;
  for (const char* button : {"MainMenuGUI.OnAchievementButtonClicked", "MainMenuGUI.OnLeaderboardClick"}) {
    SCOPED_TRACE(button);
    // Without this, the second button would pass on the text the first one left.
    DebugLabel::Clear();
    Call(button);
    failing.Tick();
    EXPECT_EQ(DebugLabel::text(), "Authentication failed");
    ASSERT_NE(DebugLabel::instance.get(), nullptr);
    // The text is checked at once, but whether the label shows is checked only after a few frames.
    Run(0.1);
    EXPECT_TRUE(DebugLabel::instance->shown());
  }
  Run(config_.devtools.debugLabelSeconds + 0.5);
  EXPECT_FALSE(DebugLabel::instance->shown());
  // The platform holds a plain pointer and the scene outlives the local service, so the fixture's
  // own service goes back before this scope ends.
  scene_.platform().games = &games_;
}

TEST_F(DevToolsSceneTest, TheInspectorListsTheTreeAndTheChosenObjectsFields) {
  Start();
  Call("DevTools.Open");
  Call("DevTools.ShowInspector");
  Run(0.1);
  ObjectInspector* inspector = ObjectInspector::instance.get();
  ASSERT_NE(inspector, nullptr);
  Call("ObjectInspector.SelectObject", "GameManager");
  ASSERT_NE(inspector->selected(), nullptr);
  const std::vector<std::string>& details = inspector->details();
  // Compares whole lines, so the indent counts: a component's type stands flush left and its
  // fields are indented by two spaces.
  auto has = [&details](const std::string& line) {
    return std::find(details.begin(), details.end(), line) != details.end();
  };
  EXPECT_TRUE(has("GameManager")) << "the component by its type";
  EXPECT_TRUE(has("  isPlayerActive = false"));
  // Every root is listed with its state; the player waits inactive for a match.
  bool player = false, tools = false;
  for (const ObjectInspector::Entry& e : inspector->tree()) {
    const SceneObject* o = e.object.get();
    // Entries whose object is gone are skipped, and so are children, so that only a root can
    // satisfy the names below.
    if (!o || e.depth != 0) continue;
    player = player || (o->name() == "Player" && !o->activeSelf());
    tools = tools || (o->name() == "DevTools" && o->activeSelf());
  }
  EXPECT_TRUE(player);
  EXPECT_TRUE(tools);
  ASSERT_NE(inspector->stats.get(), nullptr);
  // The count is taken from the scene at the time of the check, so it must still equal the one in
  // the panel's text.
  EXPECT_NE(inspector->stats->text.find("objects " + std::to_string(scene_.objectCount())), std::string::npos)
      << inspector->stats->text;
  // A click on a row chooses its object.
  Call("ObjectInspector.SelectRow", "0");
  EXPECT_EQ(inspector->selected(), inspector->tree().front().object.get());

  // The player's points can be stepped from their row, and only such rows have the buttons.
  Call("ObjectInspector.SelectObject", "Player");
  const std::vector<std::string>& shown = inspector->details();
  // rfind from position 0 is a "starts with" test; the value after the equals sign is not known
  // here.
  const auto points = std::find_if(shown.begin(), shown.end(),
                                   [](const std::string& l) { return l.rfind("  points = ", 0) == 0; });
  ASSERT_NE(points, shown.end());
  // Detail lines and step buttons share one index. The bound is asserted before the button is
  // used, as there may be more lines than buttons.
  const int row = static_cast<int>(points - shown.begin());
  ASSERT_LT(row, static_cast<int>(inspector->nudgeButtons.size()));
  EXPECT_TRUE(inspector->nudgeButtons[static_cast<size_t>(row)]->activeSelf());
  EXPECT_FALSE(inspector->nudgeButtons[0]->activeSelf()) << "the object's own line";
  Snake* snake = inspector->selected()->GetComponent<Snake>();
  ASSERT_NE(snake, nullptr);
  const int32_t before = snake->points;
  Call("ObjectInspector.NudgeUp", std::to_string(row));
  EXPECT_EQ(snake->points, before + 500);
  EXPECT_EQ(inspector->details()[static_cast<size_t>(row)], "  points = " + std::to_string(before + 500));
  // Two steps down from one step up end below the start, which tests the floor: 250 goes to 750,
  // back to 250, then to 0 rather than -250.
  Call("ObjectInspector.NudgeDown", std::to_string(row));
  Call("ObjectInspector.NudgeDown", std::to_string(row));
  EXPECT_EQ(snake->points, std::max(0, before - 500));
  EXPECT_FALSE(inspector->NudgeUp(0)) << "a line without a field to step";
}

// The steppers are a tool's input to the game: however far they are pushed,
// the camera keeps a view to draw and a snake stays near the arena it runs in.
TEST_F(DevToolsSceneTest, TheInspectorsSteppersKeepTheGamePlayable) {
  Start();
  Call("GameManager.OnPlayButton");
  Run(1.0);
  ASSERT_TRUE(GameManager::instance->isPlayerActive);
  Call("DevTools.Open");
  Call("DevTools.ShowInspector");
  ObjectInspector* inspector = ObjectInspector::instance.get();
  ASSERT_NE(inspector, nullptr);
  // Gives the line's index for the object chosen now, or -1 when the field is not listed. Look the
  // row up again after each SelectObject, since another object has other lines. The " = " in the
  // prefix keeps "speed" from matching a longer field name.
  auto rowOf = [inspector](const std::string& field) {
    const std::vector<std::string>& shown = inspector->details();
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].rfind("  " + field + " = ", 0) == 0) return static_cast<int>(i);
    }
    return -1;
  };
  // Used below as a radius around the world's origin.
  const float rim = config_.arena.spawnCircleLenght;

  Call("ObjectInspector.SelectObject", "Main Camera");
  const int zoom = rowOf("ZoomInValue");
  ASSERT_GE(zoom, 0);
  Camera* camera = GameManager::instance->cam.get();
  ASSERT_NE(camera, nullptr);
  // All the steps come with no frame between them. The check is then made on the camera's actual
  // size after five seconds, not on the stepped field.
  for (int i = 0; i < 1000; ++i) inspector->NudgeDown(zoom);
  Run(5.0);
  EXPECT_GE(camera->orthographicSize, 2.0f) << "the closest view still shows the head";
  for (int i = 0; i < 1000; ++i) inspector->NudgeUp(zoom);
  Run(5.0);
  EXPECT_LE(camera->orthographicSize, rim + 2.0f) << "the widest view is about the arena";
  // A stepper that did nothing could satisfy both limits above, so this one demands a real change.
  EXPECT_GT(camera->orthographicSize, config_.arena.orthographicSize) << "stepping up does widen the view";

  Call("ObjectInspector.SelectObject", "Player");
  const int speed = rowOf("speed");
  ASSERT_GE(speed, 0);
  Snake* snake = Snake::player.get();
  ASSERT_NE(snake, nullptr);
  const float start = snake->speed;
  for (int i = 0; i < 1000; ++i) inspector->NudgeUp(speed);
  EXPECT_GT(snake->speed, start) << "stepping up does speed it up";
  // Steered straight on, the head runs into the rim, is turned back, and again.
  scene_.input().SetAxis("Horizontal", 1.0f);
  SnakeHead* head = snake->snakeHead.get();
  ASSERT_NE(head, nullptr);
  // Keeps the largest distance, not the last one, because the head is on its way back after each
  // turn.
  float farthest = 0.0f;
  // Stops early once the snake dies or its head is switched off. A death before the rim then fails
  // the first check below instead of passing unnoticed.
  for (double t = 0.0; t < 30.0 && !snake->dieing && head->gameObject().activeInHierarchy(); t += kFrame) {
    scene_.Tick(kFrame);
    farthest = std::max(farthest, glm::length(head->transform().position()));
  }
  EXPECT_GT(farthest, rim) << "the run reached the rim";
  // With a rim of 50, the head must get past 50 yet stay under 75.
  EXPECT_LT(farthest, 1.5f * rim) << "and was turned back near it";
}

TEST_F(DevToolsSceneTest, DemoScenesShowEveryLookAndComeBackToAWorkingMenu) {
  Start();
  Call("DevTools.OpenColourDemo");
  Run(0.1);
  ASSERT_EQ(scene_.activeSceneName(), kColourDemoSceneName);
  const DemoScene* demo = DemoScene::instance.get();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->colorTemplates, static_cast<int>(config_.appearance.colorTemplates.size()));
  EXPECT_EQ(demo->characters, static_cast<int>(config_.appearance.characters.size()));
  EXPECT_EQ(demo->patternSkins, static_cast<int>(config_.snake.patternSkins.size()));
  std::vector<SceneObject*> roots;
  scene_.RootObjects(roots);
  // Stays 0 if the root is missing. Each look is one child: 10 colour templates, 4 characters and
  // 3 pattern skins would make 17.
  size_t snakes = 0;
  for (SceneObject* r : roots) {
    if (r->name() == "DemoSnakes") snakes = r->childCount();
  }
  EXPECT_EQ(snakes, static_cast<size_t>(demo->colorTemplates + demo->characters + demo->patternSkins));
  // Every name on the screen, none under BACK.
  std::vector<DemoLabel*> labels;
  scene_.FindObjectsOfType(labels);
  ASSERT_GE(labels.size(), snakes);
  SceneObject* back = UIEventSystem::FindIncludingInactive(scene_, "DemoBackButton");
  ASSERT_NE(back, nullptr);
  const ScreenRect b = ScreenRectOf(*back);
  for (const DemoLabel* label : labels) {
    const ScreenRect r = ScreenRectOf(label->gameObject());
    const std::string& name = label->gameObject().name();
    // The full height must fit the 1280x720 screen, but only the centre across it, so a wide label
    // may hang over a side. One at y 700 with height 24 ends at 724 and fails.
    EXPECT_TRUE(r.y >= 0.0f && r.y + r.height <= 720.0f && r.center().x > 0.0f && r.center().x < 1280.0f) << name;
    // Two rectangles are apart when one lies wholly above, below, left or right of the other;
    // touching edges count as apart.
    const bool apart = r.y + r.height <= b.y || r.y >= b.y + b.height || r.x + r.width <= b.x || r.x >= b.x + b.width;
    EXPECT_TRUE(apart) << name << " lies under BACK";
  }

  Call("DevTools.OpenMaskDemo");
  Run(0.1);
  ASSERT_EQ(scene_.activeSceneName(), kMaskDemoSceneName);
  // Fetched again, because the earlier pointer belongs to the colour demo's scene.
  demo = DemoScene::instance.get();
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(MaskManager::instance.get(), nullptr);
  EXPECT_EQ(demo->masks, MaskManager::instance->length());
  EXPECT_EQ(demo->masks, art::MaskCount());
  // Each head wears its own number: a face mask, a smiley or a hat.
  std::vector<MaskScript*> heads;
  scene_.FindObjectsOfType(heads);
  ASSERT_EQ(static_cast<int>(heads.size()), demo->masks);
  // Takes the first number of each kind, where a range that is off by one would show. The number
  // also indexes the list, so the search must return the heads in mask order.
  for (int i : {0, MaskManager::kFirstSmiley, MaskManager::instance->HatStart()}) {
    const MaskScript& h = *heads[static_cast<size_t>(i)];
    EXPECT_EQ(h.Mask->activeSelf(), !MaskManager::instance->IsHat(i) && !MaskManager::instance->IsSmiley(i)) << i;
    EXPECT_EQ(h.smiley->activeSelf(), MaskManager::instance->IsSmiley(i)) << i;
    EXPECT_EQ(h.Hat->activeSelf(), MaskManager::instance->IsHat(i)) << i;
  }

  Call("DevTools.BackToGame");
  Run(0.1);
  ASSERT_EQ(scene_.activeSceneName(), kGameSceneName);
  EXPECT_EQ(DemoScene::instance.get(), nullptr);
  // This return does not go through TickThroughLoading, so these three seconds have to cover the
  // loading as well.
  Run(3.0);
  EXPECT_TRUE(MenuShown()) << "the arena's own loading leads to the menu again";
  Call("GameManager.OnPlayButton");
  Run(2.0);
  EXPECT_TRUE(GameManager::instance->isPlayerActive);
  EXPECT_GT(Snake::player->points, 0);
}

}  // namespace
}  // namespace zk
