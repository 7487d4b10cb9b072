#include "game/flow/GameManager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/controls/CameraManager.h"
#include "game/flow/FlowSeams.h"
#include "game/flow/LocalClock.h"
#include "game/flow/PrefKeys.h"
#include "game/food/FoodManager.h"
#include "game/progression/PlayerStatsManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"

namespace zk {

namespace {

constexpr double kHomeButtonDelay = 3.0;
constexpr double kGameOverAdDelay = 0.15;
constexpr double kLoadingAfterTeardown = 2.5;
constexpr double kThanksPanelTime = 3.0;
constexpr float kMatchStartZoom = -20.0f;
constexpr float kSprintZoom = 7.0f;
constexpr int kMenuFoodQuantity = 600;
constexpr int kTutorialRivals = 35;
constexpr double kWellDoneSeconds = 4.0;  // long enough to read, then out of the way

// Starting, stopping and the running test in InMatch find a routine by its name, so each must use
// these same constants.
constexpr std::string_view kKillAllSnakes = "killAllSnakes";
constexpr std::string_view kKillAllSnakesGameOver = "killAllSnakesGameOver";

void Show(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* o = object.get()) o->SetActive(active);
}

// Plain decimal; only rewritten when it changed, so the frame tick stays cheap.
void SetNumber(const Ref<Text>& label, int64_t value) {
  Text* text = label.get();
  if (!text) return;
  // The longest int64_t has 19 digits and a sign, 20 characters, so the conversion can't run out
  // of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view digits(buffer, static_cast<size_t>(result.ptr - buffer));
  if (text->text != digits) text->text.assign(digits);
}

// Clamps into 0 to 2147483647: -5 becomes 0, and a sum past the top stays at the top.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

// --- start-up ----------------------------------------------------------------------

void GameManager::Awake() {
  Log::SetEnabled(true);
  instance = this;
}

void GameManager::Start() {
  Show(loadingOverlay, false);
  Initialize();
  PreferenceStore& store = scene().prefs();
  bool paid = false;
  if (Read(store, Keys::FirstTimePlay) == 0) {
    UpdateCoin(kFirstStartCoins);
    Write(store, Keys::FirstTimePlay, 1);
    paid = true;
  }
  paid = PayPendingResultCoins() || paid;
  ShowCoin();
  // The balance shown is the balance on disk.
  if (paid) SaveProgress();
}

void GameManager::Initialize() {
  PreferenceStore& store = scene().prefs();
  if (Read(store, Keys::WatchedAd) == 1) OnPlayWithAI();
  if (Read(store, Keys::PlayerdFirstTime) == 1) {
    if (Read(store, Keys::AutomaticPlay) == 1) {
      VantriPlayCall();
    } else {
      // AutomaticPlay at 0 skips the automatic match for one start only: it is set back to 1 here,
      // so the next start plays by itself. ReplayGame writes the 0.
      Write(store, Keys::AutomaticPlay, 1);
      store.Flush();
    }
  }
}

// --- play entries -------------------------------------------------------------------

void GameManager::OnPlayButton() { OnGameStarted(); }

void GameManager::OnPlayWithAI() {
  Write(scene().prefs(), Keys::points, kMatchStartPoints);
  OnGameStarted();
}

void GameManager::NormalPlayButtonTrigger() {
  Write(scene().prefs(), Keys::VantriModeSelected, 0);
  scene().prefs().Flush();
  OnPlayWithAI();
}

void GameManager::DummyVantriButtonTrigger() { VantriPlayCall(); }

// The mode is stored before the match begins, because OnPlayWithAI doesn't touch
// VantriModeSelected; NormalPlayButtonTrigger stores 0 in the same order.
void GameManager::VantriPlayCall() {
  PlayWithVantriCalled();
  OnPlayWithAI();
}

void GameManager::PlayWithVantriCalled() {
  Write(scene().prefs(), Keys::VantriModeSelected, 1);
  scene().prefs().Flush();
}

void GameManager::OnGameStarted() {
  Show(inGameJoystickHomeButton, false);
  Show(loadingOverlay, false);
  Show(InGameJoystickCanvas, true);
  // A call still pending from a match left early must not show the button early.
  CancelInvoke("EnableHomeButton");
  Invoke("EnableHomeButton", kHomeButtonDelay, [this] { EnableHomeButton(); });

  Show(mainMenuCanvas, false);
  Show(settingsCanvas, false);
  Show(snakeLooknFellBoard, false);

  Show(playerSnake, true);

  Show(InGameCanvas, true);
  Show(scoreboardCanvas, true);
  Show(CoinObject, false);

  AddPlayer();

  if (CameraManager* camera = CameraManager::instance.get()) camera->ZoomInValue = kMatchStartZoom;

  if (Read(scene().prefs(), Keys::Tutorial) == 0) {
    // A replayed tutorial match shows only the hints whose task is still to do.
    Show(Tutorial1, !tutorialSteered_);
    Show(Tutorial2, tutorialSteered_ && !tutorialBoosted_);
    Show(SpeedBtn, tutorialSteered_);
    // The last match's WELL DONE would sit where the hints go.
    CancelInvoke("HideTutorialComplete");
    Show(TutorialComplete, false);
  } else {
    // However the tutorial was finished (a joystick, the keys), later matches have the button.
    Show(SpeedBtn, true);
  }
}

void GameManager::AddPlayer() {
  isPlayerActive = true;
  playerKiller = nullptr;
  Population* population = Population::instance.get();
  Snake* record = PlayerRecord();
  if (population) population->ResetPlayerRank();
  if (!population || !record) return;
  // A match entered while the player is still listed (a quick replay) must
  // not list it twice: it would take two places and stay after its death.
  for (const Ref<Snake>& listed : population->allSnakes) {
    if (listed.get() == record) {
      record->snakeName = Read(scene().prefs(), Keys::PlayerName);
      return;
    }
  }
  population->AddSnake(record, Read(scene().prefs(), Keys::PlayerName));
}

void GameManager::EnableHomeButton() { Show(inGameJoystickHomeButton, true); }

// Covers more than live play: the death fade, an open result screen, the duel object and both
// teardown routines count too, since isPlayerActive may already be false during them.
bool GameManager::InMatch() const {
  if (isPlayerActive) return true;
  const SceneObject* player = playerSnake.get();
  if (player && player->activeSelf()) return true;  // its death fade
  for (const Ref<SceneObject>& result : {gameOverCanvas, gameOverDuelCanvas}) {
    if (result && result->activeSelf()) return true;
  }
  return DuelResultShowing() || IsRoutineRunning(kKillAllSnakes) || IsRoutineRunning(kKillAllSnakesGameOver);
}

// --- frame tick and sprint ------------------------------------------------------------

void GameManager::Update() {
  // OnGameOver_Event and LeaveMatchAlive clear dev_SpeedUp directly, so the Speed object is
  // brought into line here each frame; speedCheck lets it be switched only on a change.
  if (dev_SpeedUp) {
    SpeedUp();
  } else {
    SpeedDown();
  }

  if (Snake* player = Snake::player.get()) {
    PreferenceStore& store = scene().prefs();
    // The stored points are taken over once: if WatchedAd stayed at 1, each frame would overwrite
    // what the player has gained since.
    if (Read(store, Keys::WatchedAd) == 1) {
      dev_SpeedUp = false;
      player->points = Read(store, Keys::points);
      Write(store, Keys::WatchedAd, 0);
    }
    SetNumber(InGameLenghtText, player->points);
    SetNumber(GameOverLenghtText, player->points);
  }

  if (isDuelModeOn && isDuelTimerOver) {
    if (SnakeManager* factory = SnakeManager::instance.get()) factory->DuelTimerOverDecision();
    // Cleared only after the decision: while it is set, CheckDuelRivalsGone holds back, so rivals
    // removed by the decision don't count as a second win.
    isDuelTimerOver = false;
  }
}

// Press and release must come in pairs, as the zoom moves by a relative step: from -20 a press
// gives -13 and the release -20 again, while a second release would give -27.
void GameManager::SnakeSpeedManager(bool anyValue) {
  CameraManager* camera = CameraManager::instance.get();
  if (anyValue) {
    dev_SpeedUp = true;
    if (camera) camera->ZoomInValue += kSprintZoom;
  } else {
    dev_SpeedUp = false;
    if (camera) camera->ZoomInValue -= kSprintZoom;
    Tutorial2Complete();
  }
}

void GameManager::SpeedUp() {
  if (!speedCheck) Show(Speed, true);
  speedCheck = true;
}

void GameManager::SpeedDown() {
  if (speedCheck) Show(Speed, false);
  speedCheck = false;
}

// --- snakes ------------------------------------------------------------------------------

Snake* GameManager::PlayerRecord() const {
  // A set playerSnake object decides alone, even when it carries no Snake; Snake::player is used
  // only when there is no such object.
  if (SceneObject* object = playerSnake.get()) return object->GetComponent<Snake>();
  return Snake::player.get();
}

void GameManager::DestroySnake(Snake* snake) {
  if (!snake) return;
  // In a duel the snake loses its points but stays in the population's list; in the arena it is
  // taken off the list before the factory gets it.
  if (isDuelModeOn) {
    snake->points = 0;
  } else if (Population* population = Population::instance.get()) {
    population->RemoveSnake(snake);
  }
  if (SnakeManager* factory = SnakeManager::instance.get()) factory->DestroyCompleteSnake(snake);
}

// --- game over and the result screen ----------------------------------------------------------

void GameManager::OnGameOver_Event() {
  IncreaseSurvivingTime();
  StopTopOneTracking();
  dev_SpeedUp = false;
  isPlayerActive = false;

  Show(gameOverDuelCanvas, false);
  Show(mainMenuCanvas, false);
  Show(maskCanvas, false);
  Show(snakeLooknFellBoard, false);
  Show(skinsCanvas, false);
  Show(InGameJoystickCanvas, false);
  Show(InGameCanvas, false);
  Show(scoreboardCanvas, false);

  Show(CoinObject, true);
  SetNumber(FinalCoins, FoodPoints);
  SetNumber(Final2xCoins, 2 * static_cast<int64_t>(FoodPoints));
  scene().effects().Raise(Effect::Coins, static_cast<float>(FoodPoints));
  Invoke("ShowGameOverAd", kGameOverAdDelay, [this] { ShowGameOverAd(); });

  // What the result screen shows is on disk before it is seen: the figures
  // now, the coins as a payout that leaving the screen (or the next start) makes.
  if (!isDuelModeOn) {
    PreferenceStore& store = scene().prefs();
    const Snake* player = Snake::player.get();
    resultBeatBest = player && player->points > Read(store, Keys::KEY_BEST_SCORE);
    StoreMatchStats();
    if (FoodPoints > 0) {
      Write(store, Keys::PendingResultCoins, FoodPoints);
    } else {
      Delete(store, Keys::PendingResultCoins);
    }
  }
  SaveProgress();
}

// Takes out a player that is still in play and does nothing when its object is inactive.
// HandleStats has to run first: once isPlayerActive is false it no longer adds the surviving time.
void GameManager::LeaveMatchAlive(Snake* record) {
  SceneObject* object = playerSnake.get();
  if (!object || !object->activeSelf()) return;
  DestroySnake(record);
  // Left from play (the home button) the snake is out of the match as surely
  // as after a death: no spawn keeps away from it, no refill lists it again.
  isPlayerActive = false;
  dev_SpeedUp = false;
}

// True as long as the duel object is active, which includes the duel itself; CloseDuel ends it by
// hiding that object.
bool GameManager::DuelResultShowing() const {
  const SceneObject* duel = duelModeObject.get();
  return duel && duel->activeInHierarchy();
}

void GameManager::OnGameOverPlayButton() {
  if (DuelResultShowing()) {
    LeaveDuelToMenu();
    return;
  }

  Show(gameOverImage, true);
  Show(duelWonImage, false);
  // Saved before the lines below, which clear the active flag and the points that HandleStats
  // reads.
  HandleStats();
  Snake* record = PlayerRecord();
  LeaveMatchAlive(record);
  if (record) record->points = 0;
  Show(InGameJoystickCanvas, false);
  // A second press restarts the teardown instead of running two side by side.
  StopCoroutine(kKillAllSnakesGameOver);
  StartCoroutine(kKillAllSnakesGameOver, KillAllSnakesGameOverRoutine());
  if (AdService* ads = scene().platform().ads) ads->ShowLoadingScreen(false);

  PreferenceStore& store = scene().prefs();
  if (Read(store, Keys::Tutorial) == 0) {
    // With Tutorial at 1 both tutorial steps return early, so this object isn't shown again and
    // can go for good.
    if (SceneObject* done = TutorialComplete.get()) scene().Destroy(done);
    Write(store, Keys::Tutorial, 1);
  }
  PayFoodPoints(1);
  SaveProgress();
}

void GameManager::OnReplayButtonPressed() {
  HandleStats();
  if (Population* population = Population::instance.get()) population->StopAllSnakeIncrease();
  if (DuelResultShowing()) {
    LeaveDuelForReplay();
    SaveProgress();
    return;
  }

  PayFoodPoints(1);
  SaveProgress();
  Show(gameOverCanvas, false);
  Show(gameOverDuelCanvas, false);
  KillAllSnakes();
}

void GameManager::ReplayGame() {
  Write(scene().prefs(), Keys::AutomaticPlay, 0);
  scene().prefs().Flush();
  // Nothing is torn down: the population tops up around the rivals that stay.
  ReturnToMenuState(true);
  OnPlayWithAI();
}

void GameManager::KillAllSnakes() {
  StopCoroutine(kKillAllSnakes);
  StartCoroutine(kKillAllSnakes, KillAllSnakesRoutine());
}

// One step of the teardown: true means nothing is left, false means the caller should come back
// next frame. It works on the front entry each time, so the callers' loops end only once every
// entry has left usedSnakes.
bool GameManager::TearDownNextSnake() {
  SnakeManager* factory = SnakeManager::instance.get();
  if (!factory) return true;
  std::vector<Ref<SceneObject>>& used = factory->usedSnakes;
  // Copies destroyed elsewhere have nothing left to tear down.
  while (!used.empty() && !used.front()) used.erase(used.begin());
  if (used.empty()) return true;
  SceneObject* first = used.front().get();
  if (Snake* snake = first->GetComponent<Snake>()) {
    snake->isRestartDeath = true;
    // A snake already dying refuses; we ask again next frame until its fade removed it.
    snake->DeathRoutine();
  } else {
    factory->DestroySnake(first);
  }
  return false;
}

Routine GameManager::KillAllSnakesGameOverRoutine() {
  Show(gameOverCanvas, false);
  Show(loadingGUI, true);
  // The population's routines stop first, so none of them works on the snakes while the loop takes
  // them down.
  if (Population* population = Population::instance.get()) population->StopAllRoutines();
  co_await WaitForNextFrame();
  while (!TearDownNextSnake()) co_await WaitForNextFrame();
  // Cancelling first keeps an earlier call, such as the one from CloseDuel, from lifting the cover
  // too soon; it now stays 2.5 seconds past the reset.
  CancelInvoke("DisableLoading");
  Invoke("DisableLoading", kLoadingAfterTeardown, [this] { DisableLoading(); });
  ResetData();
}

Routine GameManager::KillAllSnakesRoutine() {
  Show(InGameJoystickCanvas, false);
  Show(loadingGUI, true);
  if (Population* population = Population::instance.get()) population->StopAllRoutines();
  co_await WaitForNextFrame();
  while (!TearDownNextSnake()) co_await WaitForNextFrame();
  // The order matters: ResetData shows the menu and sets up the arena, then OnGameStarted hides
  // that menu. No wait lies between them, and the loading screen goes only after both.
  ResetData();
  OnGameStarted();
  Show(loadingGUI, false);
  Show(InGameJoystickCanvas, true);
}

void GameManager::ResetData() { ReturnToMenuState(false); }

void GameManager::ReturnToMenuState(bool keepRivals) {
  Show(CoinObject, true);
  Show(scoreboardCanvas, false);
  Show(InGameCanvas, false);
  Show(InGameJoystickCanvas, false);
  Show(gameOverCanvas, false);
  Show(mainMenuCanvas, true);
  // The menu shows its preview board again; nothing else brings it back after a match.
  Show(snakeLooknFellBoard, true);

  FoodManager* field = FoodManager::instance.get();
  // During a duel the population and the food quantity are left alone. After CloseDuel the arena
  // branch runs, because the duel object's OnDisable has already cleared isDuelModeOn.
  if (!isDuelModeOn) {
    if (Population* population = Population::instance.get()) {
      if (keepRivals) {
        population->RefillAroundKeptRivals();
      } else {
        population->Initialize();
      }
    }
    if (field) field->foodQuantity = kMenuFoodQuantity;
  }
  if (field) field->Initialize();
}

void GameManager::DisableLoading() { Show(loadingGUI, false); }

// The store logs a failed write itself; the values stay in memory for the next flush.
void GameManager::SaveProgress() { scene().prefs().Flush(); }

// --- menu sub-screens -------------------------------------------------------------------------

void GameManager::onMaskClick() {
  Show(mainMenuCanvas, false);
  Show(skinsCanvas, false);
  Show(maskCanvas, true);
}

void GameManager::OnSkinsClick() {
  Show(mainMenuCanvas, false);
  // Menu and skins screen share this one board, so GoToHome has to undo the position, the scale
  // and the hidden background.
  if (SceneObject* board = snakeLooknFellBoard.get()) {
    board->transform().SetLocalPosition(snakeLooknFeel_SkinsPos);
    board->transform().SetLocalScale(snakeLooknFeel_SkinsScale);
  }
  Show(snakeLooknFellBoardBackground, false);
  Show(maskCanvas, true);
  Show(skinsCanvas, true);
}

void GameManager::GoToHome() {
  Show(maskCanvas, false);
  Show(skinsCanvas, false);
  Show(mainMenuCanvas, true);
  if (SceneObject* board = snakeLooknFellBoard.get()) {
    board->transform().SetLocalPosition(snakeLooknFeel_DefaultPos);
    board->transform().SetLocalScale(snakeLooknFeel_DefaultScale);
  }
  Show(snakeLooknFellBoardBackground, true);
}

// --- coins and rewarded videos ------------------------------------------------------------------

int32_t GameManager::StoredCoins() {
  const int32_t stored = Read(scene().prefs(), Keys::PlayerCoins);
  // A negative balance is only read as 0; the stored value stays until the next UpdateCoin
  // overwrites it.
  if (stored < 0) {
    Log::Warning("Stored coin balance {} is negative; reading it as 0", stored);
    return 0;
  }
  return stored;
}

// A negative amount lowers the balance, but not below 0: 30 coins and -50 leave 0.
void GameManager::UpdateCoin(int coins) {
  // The balance stops at the largest 32-bit value instead of wrapping round.
  Write(scene().prefs(), Keys::PlayerCoins, Saturate(static_cast<int64_t>(StoredCoins()) + coins));
  ShowCoin();
}

void GameManager::ShowCoin() { SetNumber(CoinText, StoredCoins()); }

void GameManager::PayFoodPoints(int factor) {
  // Each payout covers the pellets since the last one; a duel's food waits for the next arena payout.
  const int64_t amount = static_cast<int64_t>(FoodPoints) * factor;
  FoodPoints = 0;
  UpdateCoin(Saturate(amount));
  // Paid now: the next start must not pay it again.
  Delete(scene().prefs(), Keys::PendingResultCoins);
}

bool GameManager::PayPendingResultCoins() {
  PreferenceStore& store = scene().prefs();
  const auto found = store.values().find(Keys::PendingResultCoins.name);
  if (found == store.values().end()) return false;
  const int32_t* pending = std::get_if<int32_t>(&found->second);
  if (!pending || *pending < 0) {
    // Only tampering writes anything but a count of coins here.
    Log::Warning("Pending result coins hold no count of coins; nothing paid");
  } else {
    Log::Info("Paying {} coins from a result screen that was never left", *pending);
    UpdateCoin(*pending);
  }
  Delete(store, Keys::PendingResultCoins);
  return true;
}

void GameManager::RewardCoins() {
  AdService* ads = scene().platform().ads;
  if (!ads) {
    Log::Warning("No advertising service: the free coins video can't be shown");
    return;
  }
  // The video may end after this object is gone, so the callback holds a Ref and tests it instead
  // of capturing this.
  Ref<GameManager> self(this);
  ads->ShowRewardedVideo([self] {
    if (GameManager* game = self.get()) game->UpdateCoin(kRewardCoins);
  });
}

void GameManager::GetDoubleCoins() {
  AdService* ads = scene().platform().ads;
  if (!ads) {
    Log::Warning("No advertising service: the double coins video can't be shown");
    return;
  }
  Ref<GameManager> self(this);
  ads->ShowRewardedVideo([self] {
    if (GameManager* game = self.get()) game->DoubleCoinsCompleted();
  });
}

void GameManager::DoubleCoinsCompleted() {
  // A video that ends after its result screen was left must not pay or tear down twice.
  const SceneObject* result = gameOverCanvas.get();
  const SceneObject* duelResult = gameOverDuelCanvas.get();
  const bool resultShowing = (result && result->activeInHierarchy()) || (duelResult && duelResult->activeInHierarchy());
  // The test needs at least one result canvas to judge by; with neither set, the payout goes
  // ahead.
  if ((result || duelResult) && !resultShowing) {
    Log::Warning("Double coins video ended after its result screen was closed; nothing paid");
    return;
  }

  Snake* record = PlayerRecord();
  if (DuelResultShowing()) {
    LeaveDuelAfterDoubleCoins();
    SaveProgress();
    return;
  }

  Show(gameOverImage, true);
  Show(duelWonImage, false);
  // Statistics come first here too, before LeaveMatchAlive and the cleared points.
  HandleStats();
  LeaveMatchAlive(record);
  if (record) record->points = 0;
  Show(InGameJoystickCanvas, false);
  StopCoroutine(kKillAllSnakesGameOver);
  StartCoroutine(kKillAllSnakesGameOver, KillAllSnakesGameOverRoutine());
  // Replaces the single payout: FoodPoints is 0 afterwards, so a later PayFoodPoints(1) can't add
  // the same food again.
  PayFoodPoints(2);
  SaveProgress();
}

void GameManager::ShowGameOverAd() {
  if (AdService* ads = scene().platform().ads) ads->ShowInterstitial();
}

// --- review dialog ---------------------------------------------------------------------------------

void GameManager::OnReviewYes() {
  // Yes leads from DB1 to DB2 and on to RateGame; no leads through DB3 to DB4, so that side never
  // reaches the store page.
  Show(DB1, false);
  Show(DB2, true);
}

void GameManager::OnReviewNo() {
  Show(DB1, false);
  Show(DB3, true);
}

void GameManager::OnGiveReview() {
  Show(DB2, false);
  seam::RateGame();
}

void GameManager::OnReviewSend() {
  // The feedback goes nowhere; the send only thanks the player.
  Show(DB3, false);
  Show(DB4, true);
  // Sending again restarts the 3 seconds, so the earlier call can't hide the panel early.
  CancelInvoke("HideDB");
  Invoke("HideDB", kThanksPanelTime, [this] { HideDB(); });
}

void GameManager::HideDB() { Show(DB4, false); }

// --- tutorial ---------------------------------------------------------------------------------------

void GameManager::Tutorial1Complete() {
  if (Read(scene().prefs(), Keys::Tutorial) == 1) return;
  // A release after the task was done (or after the sprint ended the tutorial)
  // would bring back a hint already done, over the well-done card.
  if (tutorialSteered_) return;
  tutorialSteered_ = true;
  Show(Tutorial1, false);
  Show(Tutorial2, !tutorialBoosted_);
  Show(SpeedBtn, true);
}

void GameManager::Tutorial2Complete() {
  if (Read(scene().prefs(), Keys::Tutorial) == 1) return;
  Show(Tutorial1, false);
  Show(Tutorial2, false);
  // A sprint with the keys can end the tutorial before the first hint showed the button.
  Show(SpeedBtn, true);
  // The factory prepares its rivals once: preparing again at every sprint's
  // end would orphan the copies already in play.
  SnakeManager* factory = SnakeManager::instance.get();
  if (factory && factory->totalSnakes == 0) {
    factory->isLoaded = false;
    factory->totalSnakes = kTutorialRivals;
    factory->Initiate();
  }
  // The sprint's end is the tutorial's last task: a later sprint only ends a
  // sprint, and the card says so once.
  const bool first = !tutorialBoosted_;
  tutorialSteered_ = true;
  tutorialBoosted_ = true;
  if (!first) return;
  Show(TutorialComplete, true);
  CancelInvoke("HideTutorialComplete");
  Invoke("HideTutorialComplete", kWellDoneSeconds, [this] { HideTutorialComplete(); });
}

void GameManager::HideTutorialComplete() { Show(TutorialComplete, false); }

// --- statistics of the match ------------------------------------------------------------------------

void GameManager::IncreaseSurvivingTime() {
  // Adds the whole span since SpawnTime, so it may run only once per life; a second call would
  // count the same time twice.
  if (const Snake* player = Snake::player.get()) SurvivalTimeTicks += LocalClockTicks() - player->SpawnTime;
}

// Start only while tracking is off: another start moves TopOneStartTime forward and drops the time
// gathered so far.
void GameManager::StartTopOneTracking() {
  _isTopOneTrackingEnabled = true;
  TopOneStartTime = LocalClockTicks();
}

void GameManager::StopTopOneTracking() {
  // Without this test a repeated stop would add the span since TopOneStartTime again.
  if (!_isTopOneTrackingEnabled) return;
  _isTopOneTrackingEnabled = false;
  TopOneTimeTicks += LocalClockTicks() - TopOneStartTime;
}

void GameManager::HandleStats() {
  if (isPlayerActive) {
    IncreaseSurvivingTime();
    StopTopOneTracking();
  }
  StoreMatchStats();
  PlayerKills = 0;
  lastSnakePoints = kMatchStartPoints;
  SurvivalTimeTicks = 0;
  TopOneTimeTicks = 0;
}

void GameManager::StoreMatchStats() {
  PlayerStatsManager* stats = _statsManager.get();
  if (!stats) return;
  // The game over and the way out store the same figures, which changes nothing.
  const Snake* player = Snake::player.get();
  stats->SaveScore(player ? player->points : 0);
  stats->SaveKills(PlayerKills);
  stats->SaveSurvivalTime(SurvivalTimeTicks);
  stats->SaveTopOneTime(TopOneTimeTicks);
}

}  // namespace zk
