// The progression screens in the shipped scene: the games service's
// achievement and leaderboard screens from the menu's buttons (with the
// stand-in's record across a restart), a sign-in that fails, the wheel's gold
// prize claimed directly, after a video and with no video to show, the
// achievement checks bound to the match flow; each prize on disk at its claim.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/LocalDate.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/devtools/DebugLabel.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/menus/MainMenuGUI.h"
#include "game/progression/GameController.h"
#include "game/snakes/Snake.h"
#include "scene/SceneBuilder.h"
#include "scene/progression/DailyCalendarView.h"
#include "scene/progression/ServiceScreens.h"
#include "tests/TempDir.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

// Plays the shipped scenes through named operations and checks what the player sees, what the
// store holds and what has reached the disk. A World joins a preference store, a games service and
// an advert service, all but the last kept in one folder, to a scene it runs up to the menu. Tests
// call an operation, run some scene time so that answers and animations arrive, then read the
// screens. A second World on the same folder stands for a restart, and Disk opens the saved file
// afresh to show what was really written.
constexpr double kFrame = 1.0 / 60.0;
using FortuneWheel::GameController;

class World {
 public:
  // The store and both services are connected before the scenes are registered and started, and
  // the two marks of a returning player are written before the start, so no terms window or
  // tutorial comes between loading and the menu.
  World(const std::filesystem::path& folder, LocalGamesSettings games = {}, LocalAdSettings ads = LocalAdSettings::Headless())
      : store_(folder / PreferenceStore::kFileName), games_(folder, games), ads_(ads), scene_(7) {
    scene_.SetPrefs(&store_);
    scene_.platform().games = &games_;
    scene_.platform().ads = &ads_;
    // One scene tick drives both services, so adverts and the games service's answers move on only
    // while the test runs frames.
    scene_.AddFrameListener([this](double dt) {
      ads_.Tick(dt);
      games_.Tick();
    });
    Write(store_, Keys::GDPR_Window, 1);
    Write(store_, Keys::Tutorial, 1);
    RegisterScenes(scene_, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath())));
    StartScenes(scene_);
    EXPECT_TRUE(test::TickThroughLoading(scene_, kFrame));
    // The factory makes its rivals behind the loading screen, then the menu comes.
    for (int i = 0; i < 1800 && !MainMenuGUI::instance.get(); ++i) scene_.Tick(kFrame);
    // The wait gives up after 1800 frames, 30 s of scene time, so a menu that never comes fails
    // here instead of hanging the test.
    EXPECT_NE(MainMenuGUI::instance.get(), nullptr);
    Run(0.5);
  }
  // Runs whole frames until the time is reached, so a part of a frame counts as a full one: 0.5 s
  // is about 30 frames, and rounding in the sum can add one more.
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) scene_.Tick(kFrame);
  }
  // An empty answer means the operation ran. Anything else fails the test under the operation's
  // name, but the test goes on.
  void Call(const char* operation, std::optional<std::string_view> arg = std::nullopt) {
    EXPECT_EQ(scene_.operations().Call(operation, arg), "") << operation;
  }
  GamesServiceScreens& Screens() { return *GamesServiceScreens::instance.get(); }
  // An empty reference counts as not shown, so a screen that has been destroyed and one that is
  // hidden give the same answer.
  bool Shown(const Ref<SceneObject>& o) { return o.get() && o->activeInHierarchy(); }
  int Coins() { return Read(store_, Keys::PlayerCoins); }
  // What a game killed now would find.
  PreferenceStore Disk() const { return PreferenceStore(store_.file()); }

  // The order of these members matters: the scene comes last, so it is destroyed first, while the
  // store and services it points to still live.
  PreferenceStore store_;
  LocalGamesService games_;
  LocalAdService ads_;
  Scene scene_;
};

class ProgressionScreensTest : public ::testing::Test {
 protected:
  // The debug label is shared by the whole process, so it is cleared on both sides of a test to
  // keep one test's message out of the next.
  void SetUp() override {
    Log::SetStderr(false);
    DebugLabel::Clear();
  }
  void TearDown() override {
    // Lets go of a day pinned by the test, which would otherwise hold for the tests after it.
    SetLocalDayForTests(std::nullopt);
    DebugLabel::Clear();
    Log::SetStderr(true);
  }
  // Lives as long as the test, so Worlds made one after another in it find the same files.
  test::TempDir dir_{"zembrak-progression"};
};

TEST_F(ProgressionScreensTest, AnUnlockShowsOnTheAchievementScreenThenAndAfterARestart) {
  {
    // The inner block ends this World before the next one opens the same folder, as a game closed
    // and started again would.
    World w(dir_.path());
    w.Call("MainMenuGUI.OnAchievementButtonClicked");
    w.Run(0.2);
    ASSERT_TRUE(w.Shown(w.Screens().achievementsScreen));
    EXPECT_EQ(w.Screens().unlockedShown(), 0);
    w.Call("GamesServiceScreens.CloseScreen");
    EXPECT_FALSE(w.Shown(w.Screens().achievementsScreen));

    // Reports a score of 200 directly, with no match played.
    w.Call("AchievementManager.CheckPointsAchievements", "200");
    w.Run(0.2);
    w.Call("MainMenuGUI.OnAchievementButtonClicked");
    w.Run(0.2);
    EXPECT_EQ(w.Screens().unlockedShown(), 1);
    EXPECT_EQ(w.Screens().achievements[6].state->text, "UNLOCKED") << "the 200-points row";
    EXPECT_EQ(w.Screens().achievements[0].state->text, "LOCKED");
  }
  World again(dir_.path());
  again.Call("MainMenuGUI.OnAchievementButtonClicked");
  again.Run(0.2);
  ASSERT_TRUE(again.Shown(again.Screens().achievementsScreen));
  EXPECT_EQ(again.Screens().unlockedShown(), 1) << "the stand-in's own record, kept in its file";
}

// The scores 9000, 1234 and 10 rank from high to low, which puts the player, whose name and best
// score come from the store, in row 1 counting from zero.
TEST_F(ProgressionScreensTest, TheLeaderboardMarksThePlayersRow) {
  World w(dir_.path());
  w.games_.RecordLocalBest("zembrak.leaderboard", "Someone", 9000);
  w.games_.RecordLocalBest("zembrak.leaderboard", "Nobody", 10);
  Write(w.store_, Keys::PlayerName, "Me");
  Write(w.store_, Keys::KEY_BEST_SCORE, 1234);
  w.Call("MainMenuGUI.OnLeaderboardClick");
  w.Run(0.2);
  ASSERT_TRUE(w.Shown(w.Screens().leaderboardScreen));
  EXPECT_EQ(w.Screens().playerRowShown(), 1);
  EXPECT_EQ(w.Screens().board[1].name->text, "Me");
  EXPECT_EQ(w.Screens().board[1].you->text, "YOU");
  EXPECT_EQ(w.Screens().board[0].you->text, "");
  EXPECT_FALSE(w.Shown(w.Screens().board[3].row)) << "three scores, three rows";
}

TEST_F(ProgressionScreensTest, AFailedSignInWritesTheLabelAndShowsNoScreen) {
  World w(dir_.path(), LocalGamesSettings{true, true});
  w.Call("MainMenuGUI.OnAchievementButtonClicked");
  w.Run(0.2);
  EXPECT_EQ(DebugLabel::text(), "Authentication failed");
  EXPECT_FALSE(w.Shown(w.Screens().achievementsScreen));
  // Cleared in between, so the second check cannot pass on the message left by the first.
  DebugLabel::Clear();
  w.Call("MainMenuGUI.OnLeaderboardClick");
  w.Run(0.2);
  EXPECT_EQ(DebugLabel::text(), "Authentication failed");
  EXPECT_FALSE(w.Shown(w.Screens().leaderboardScreen));
}

// Turns the wheel onto its 250-gold piece and waits for the pop-up.
void TurnToTwoHundredFifty(World& w) {
  GameController* wheel = GameController::instance.get();
  ASSERT_NE(wheel, nullptr);
  size_t gold = 0;
  while (gold < wheel->PiecesOfWheel.size() && wheel->PiecesOfWheel[gold].rewardAmount != 250) ++gold;
  ASSERT_LT(gold, wheel->PiecesOfWheel.size()) << "the shipped wheel has a 250 gold piece";
  // With this on, the pieces' chances settle where the wheel stops.
  wheel->controlResultReward = true;
  // Pieces before the wanted one get -1 and the rest 100, which makes it the first that can win.
  // With the gold at index 2 the chances run -1, -1, 100, 100 and so on.
  for (size_t i = 0; i < wheel->PiecesOfWheel.size(); ++i) wheel->PiecesOfWheel[i].rewardChance = i < gold ? -1 : 100;
  w.Call("GameController.TurnWheel");
  // Long enough for the turn to end and the pop-up to open, which the two checks below rely on.
  w.Run(5.4);
  ASSERT_TRUE(wheel->prizePending());
  ASSERT_TRUE(w.Shown(wheel->popupPanel));
}

TEST_F(ProgressionScreensTest, GoldOfTwoHundredFiftyPaysTheSameClaimedOrAfterTheVideo) {
  World w(dir_.path());
  w.Call("ProgressionMenu.OpenWheel");
  w.Run(0.1);
  const int before = w.Coins();
  TurnToTwoHundredFifty(w);
  w.Call("GameController.ClaimReward");
  // Read before another frame runs, so the save must happen within the claim itself and not on a
  // later tick.
  EXPECT_EQ(Read(w.Disk(), Keys::PlayerCoins), before + 250) << "on disk at the claim";
  w.Run(0.1);
  EXPECT_EQ(w.Coins(), before + 250);
  TurnToTwoHundredFifty(w);
  w.Call("GameController.CallRewardedAd");
  w.Run(7.0);  // the headless video plays out
  // Two prizes of 250 in all: the video pays the same as the plain claim, not double.
  EXPECT_EQ(w.Coins(), before + 500);
  EXPECT_EQ(Read(w.Disk(), Keys::PlayerCoins), before + 500);
  EXPECT_FALSE(GameController::instance->prizePending());
  w.Call("GameController.ClosePanel");
  w.Run(0.1);
  EXPECT_EQ(GameController::instance.get(), nullptr) << "the panel is gone";
  w.Call("MainMenuGUI.OnAchievementButtonClicked");  // and the menu still works
}

TEST_F(ProgressionScreensTest, TheShippedWheelShowsThePointersPrizeAtOnceAndEveryPrizeItShowsPays) {
  World w(dir_.path());
  w.Call("ProgressionMenu.OpenWheel");
  w.Run(0.1);
  GameController* wheel = GameController::instance.get();
  ASSERT_NE(wheel, nullptr);
  ASSERT_EQ(wheel->PiecesOfWheel.size(), 8u);
  // Before any turn the header already names the piece resting under the pointer.
  const GameController::PieceFeatures& resting = wheel->PiecesOfWheel[6];
  // A missing header turns into an empty reference and fails the check instead of being
  // dereferenced.
  ASSERT_TRUE(w.Shown(wheel->rewardTextHeader.get() ? &wheel->rewardTextHeader->gameObject() : nullptr));
  ASSERT_TRUE(w.Shown(wheel->rewardImageHeader.get() ? &wheel->rewardImageHeader->gameObject() : nullptr));
  EXPECT_EQ(wheel->rewardTextHeader->text, std::to_string(resting.rewardAmount));
  EXPECT_EQ(wheel->rewardImageHeader->sprite, resting.rewardIcon);

  // Each piece in turn: a "YOU WON" pop-up only for a prize the claim then pays.
  wheel->controlResultReward = true;
  std::set<int> paidAmounts;
  bool nothingSector = false;
  for (size_t k = 0; k < wheel->PiecesOfWheel.size(); ++k) {
    SCOPED_TRACE(k);
    // Piece k is made the first that can win: for k = 0 all eight have 100, for k = 7 only the
    // last does.
    for (size_t i = 0; i < wheel->PiecesOfWheel.size(); ++i) wheel->PiecesOfWheel[i].rewardChance = i < k ? -1 : 100;
    w.Call("GameController.TurnWheel");
    w.Run(5.4);
    // Taken after the turn and before the claim, so the difference is what the claim alone paid.
    const int before = w.Coins();
    const int amount = wheel->PiecesOfWheel[k].rewardAmount;
    if (w.Shown(wheel->popupPanel)) {
      w.Call("GameController.ClaimReward");
      w.Run(0.1);
      EXPECT_GT(amount, 0);
      EXPECT_EQ(w.Coins(), before + amount) << "shown as won, so paid";
      paidAmounts.insert(amount);
    } else {
      EXPECT_LE(amount, 0);
      EXPECT_EQ(wheel->PiecesOfWheel[k].rewardCategory, GameController::RewardEnum::None) << "shown as nothing";
      nothingSector = true;
    }
    // Checked for the piece that wins nothing as well, whose amount must show in the header too.
    EXPECT_EQ(wheel->rewardTextHeader->text, std::to_string(amount)) << "the header names the piece won";
  }
  EXPECT_TRUE(nothingSector);
  // A set keeps each amount once, so this counts different amounts and not wins.
  EXPECT_GE(paidAmounts.size(), 3u) << "coins of several amounts";
}

TEST_F(ProgressionScreensTest, AVideoThatCannotShowLeavesThePopUpAndThePlainClaimWorks) {
  LocalAdSettings noFill = LocalAdSettings::Headless();
  noFill.noFill = true;
  World w(dir_.path(), {}, noFill);
  w.Call("ProgressionMenu.OpenWheel");
  w.Run(0.1);
  const int before = w.Coins();
  TurnToTwoHundredFifty(w);
  w.Call("GameController.CallRewardedAd");
  w.Run(2.0);
  // With no video to give, the prize stays pending: the pop-up is still up, nothing is paid, and
  // the plain claim then pays the 250.
  EXPECT_TRUE(w.Shown(GameController::instance->popupPanel));
  EXPECT_EQ(w.Coins(), before);
  w.Call("GameController.ClaimReward");
  EXPECT_EQ(w.Coins(), before + 250);
}

TEST_F(ProgressionScreensTest, AMatchCountsAPlayAtItsStartAndChecksThePointsAtItsEnd) {
  World w(dir_.path());
  // A fresh folder has no count yet, so the 1 read below comes from this one match.
  EXPECT_FALSE(Has(w.store_, Keys::PREFS_SECOND_PLAY));
  w.Call("GameManager.OnPlayButton");
  w.Run(1.0);
  EXPECT_EQ(Read(w.store_, Keys::PREFS_SECOND_PLAY), 1);
  w.Run(0.5);
  EXPECT_TRUE(Has(w.store_, Keys::PREFS_PLAY_SECOND_TIME)) << "reported and confirmed";
  // The snake starts at the 250-point floor: its end reports the 200-points achievement.
  ASSERT_NE(Snake::player.get(), nullptr);
  // Ends the match by the snake's own death, and the time after it lets the game-over flow run and
  // the games service answer.
  Snake::player->DeathRoutine();
  w.Run(3.0);
  EXPECT_FALSE(GameManager::instance->IsPlayerActive());
  EXPECT_TRUE(Has(w.store_, Keys::PREFS_TWO_HUNDRED_POINTS));
}

TEST_F(ProgressionScreensTest, ClosingALookScreenChecksTheLookWithTheMaskRule) {
  World w(dir_.path());
  GameManager& game = *GameManager::instance.get();
  Write(w.store_, Keys::PREFS_INITIAL_SNAKE_COLOUR, "1,0,0,1");
  Write(w.store_, Keys::PREFS_CURRENT_SNAKE_COLOUR, "0,1,0,1");
  // The colours differ in both rounds, so the mask alone decides: -1 earns nothing, 3 does. The -1
  // must come first, because the mark stays in the store once it is set.
  for (int mask : {-1, 3}) {
    SCOPED_TRACE(mask);
    game.playerMaskNo = mask;
    game.maskCanvas->SetActive(true);
    w.Run(0.1);
    EXPECT_FALSE(Has(w.store_, Keys::PREFS_EDIT_SNAKE)) << "nothing while the screen is up";
    // Hiding the screen is what sets off the check; the mark is looked for only after some frames.
    game.maskCanvas->SetActive(false);
    w.Run(0.3);
    EXPECT_EQ(Has(w.store_, Keys::PREFS_EDIT_SNAKE), mask != -1);
  }
}

// The keyboard and the pad reach these screens through the focus ring: each
// comes up with its main button focused; Escape (the pad's back) closes it,
// and so does its BACK or × once focused.
TEST_F(ProgressionScreensTest, EachScreenComesUpWithItsMainButtonFocused) {
  // Names the operation that opens a screen, the button that must have the focus then, and the
  // button that closes it.
  struct Case {
    const char* open;
    const char* focused;
    const char* closer;
  };
  // On the first two screens the focused button is also the closer, so the focus has to move only
  // on the daily and wheel screens.
  const Case cases[] = {{"MainMenuGUI.OnAchievementButtonClicked", "AchievementsBackButton", "AchievementsBackButton"},
                        {"MainMenuGUI.OnLeaderboardClick", "LeaderboardBackButton", "LeaderboardBackButton"},
                        {"ProgressionMenu.OpenDaily", "ClaimDayButton", "CloseDailyButton"},
                        {"ProgressionMenu.OpenWheel", "TurnButton", "CloseWheelButton"}};
  // Each way out in a world of its own: the wheel's panel is gone for good once closed.
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "the focused closer");
    World w(dir_.path());
    UIEventSystem ui;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.open);
      w.Call(c.open);
      w.Run(0.2);
      const Button* focus = ui.KeyboardFocus(w.scene_);
      ASSERT_NE(focus, nullptr);
      EXPECT_EQ(focus->gameObject().name(), c.focused);
      ASSERT_TRUE(w.Shown(w.scene_.Find(c.closer)));
      if (escape) {
        EXPECT_TRUE(ui.ClickCancel(w.scene_)) << "Escape has a way back here";
      } else {
        // Steps forward through the ring at most 8 times, so a closer the focus cannot reach fails
        // the check below instead of looping for ever.
        for (int i = 0; i < 8 && ui.KeyboardFocus(w.scene_)->gameObject().name() != c.closer; ++i) {
          ui.MoveFocus(w.scene_, +1);
        }
        ASSERT_EQ(ui.KeyboardFocus(w.scene_)->gameObject().name(), c.closer);
        EXPECT_TRUE(ui.ClickFocused(w.scene_));
      }
      w.Run(0.2);
      // Looked up again by name, since closing may destroy the object, as it does the wheel's
      // panel, or only hide it.
      const SceneObject* closer = w.scene_.Find(c.closer);
      EXPECT_TRUE(closer == nullptr || !closer->activeInHierarchy()) << "the screen is gone";
      focus = ui.KeyboardFocus(w.scene_);
      ASSERT_NE(focus, nullptr);
      EXPECT_EQ(focus->gameObject().name(), "PlayButton") << "back on the menu";
    }
  }
}

TEST_F(ProgressionScreensTest, TheShippedWeekPaysCoinsAFaceAndACharacter) {
  // Pinned before the World starts, so the calendar sees day 20000 from its first frame.
  SetLocalDayForTests(20000);
  World w(dir_.path());
  const int start = w.Coins();
  const int selected = Read(w.store_, Keys::SelectedCharacter);
  const int current = Read(w.store_, Keys::CurrentSnake);
  w.Call("ProgressionMenu.OpenDaily");
  w.Run(0.1);
  w.Call("DailyCalendarView.Claim");
  // The second call must run without an error and still pay nothing: the coins stay at 50 above
  // the start.
  w.Call("DailyCalendarView.Claim");  // once a day
  EXPECT_EQ(w.Coins(), start + 50) << "day 1";
  EXPECT_EQ(Read(w.Disk(), Keys::PlayerCoins), start + 50) << "on disk with its claim";
  EXPECT_FALSE(DailyCalendarView::instance->claimButton->interactable);
  EXPECT_EQ(Read(w.store_, Keys::PlayerLockStatus(3)), 0) << "not before its day";
  GameManager& game = *GameManager::instance.get();
  for (int day = 2; day <= 7; ++day) {
    SCOPED_TRACE(day);
    // Day 2 of the week is 20001 and day 7 is 20006, each the day after the last, so the run of
    // claims is never broken.
    SetLocalDayForTests(20000 + day - 1);
    w.Run(1.1);  // the screen looks at the date once a second
    ASSERT_TRUE(DailyCalendarView::instance->claimButton->interactable);
    // A marker no redraw would write, so the check below passes only if the claim itself refreshed
    // the coin text. Days 3 and 6 give a face and a character instead of coins and are left out.
    game.CoinText->text = "stale";
    w.Call("DailyCalendarView.Claim");
    if (day != 3 && day != 6) {
      EXPECT_EQ(game.CoinText->text, std::to_string(w.Coins())) << "redrawn";
    }
    EXPECT_FALSE(w.store_.dirty()) << "the claim and its reward, flushed together";
  }
  const PreferenceStore disk = w.Disk();
  EXPECT_EQ(Read(disk, Keys::PlayerCoins), w.Coins());
  EXPECT_EQ(Read(disk, Keys::PlayerLockStatus(3)), 1);
  EXPECT_EQ(Read(disk, Keys::PlayerMask), 3);
  EXPECT_EQ(Read(disk, Keys::CharacterUnlocked(6)), 1);
  // Days 1, 2, 4, 5 and 7 add up to 1650 coins.
  EXPECT_EQ(w.Coins(), start + 50 + 100 + 200 + 300 + 1000) << "the coin days";
  EXPECT_EQ(Read(w.store_, Keys::PlayerLockStatus(3)), 1) << "day 3's face, owned";
  EXPECT_EQ(Read(w.store_, Keys::PlayerMask), 3) << "and worn";
  EXPECT_EQ(game.playerMaskNo, 3);
  EXPECT_EQ(Read(w.store_, Keys::CharacterUnlocked(6)), 1) << "day 6's character, owned";
  // Owning the character must not change the player's choice: both values are still those read
  // before the first claim.
  EXPECT_EQ(Read(w.store_, Keys::SelectedCharacter), selected) << "not selected";
  EXPECT_EQ(Read(w.store_, Keys::CurrentSnake), current);
}

}  // namespace
}  // namespace zk
