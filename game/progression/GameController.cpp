/*
 * Builds the prize wheel in Awake, then carries each turn through a chain. TurnWheel fixes the end
 * angle before anything moves, TurnRoutine eases the wheel towards it, AwardByAngle reads the
 * piece back from that angle, PrizeRoutine shows it and ClaimReward pays. The turn button goes off
 * when a turn starts and comes back after a claim, a prize of nothing, an unmatched angle or
 * ClosePanel. isStarted guards the turning, prizePending_ the paying.
 */
#include "game/progression/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/platform/AdService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/flow/GameManager.h"
#include "game/progression/PieceObject.h"
#include "game/progression/Stopper.h"

namespace zk::FortuneWheel {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr int kHeaderPieceOnFirstTurn = 6;

void SetShown(SceneObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void GameController::Awake() {
  if (instance.get()) return;  // the first one stays the wheel
  instance = this;
  if (Text* cost = turnCostText.get()) cost->text = std::to_string(turnCost);
  CreateWheel();
}

// Only the registered wheel clears the reference, so a duplicate that Awake turned away can go
// without taking the first one's place.
void GameController::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void GameController::CreateWheel() {
  SceneObject* parent = wheelParent.get();
  if (!parent || !pieceTemplate.valid()) {
    Log::Warning("The fortune wheel has no wheel or no piece template; nothing built");
    return;
  }
  pieces_.clear();
  pins_.clear();
  for (size_t i = 0; i < PiecesOfWheel.size(); ++i) {
    SceneObject* piece = scene().Instantiate(pieceTemplate, parent);
    if (!piece) continue;
    piece->SetName("Piece " + std::to_string(i + 1));
    piece->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    piece->transform().SetLocalRotation(quat(1.0f, 0.0f, 0.0f, 0.0f));
    // About the screen normal, in world space.
    piece->transform().SetRotation(QuatFromEuler({0.0f, 0.0f, kPieceStep * static_cast<float>(i)}) *
                                   piece->transform().rotation());
    if (PieceObject* info = piece->GetComponent<PieceObject>()) info->SetValues(static_cast<int>(i));
    pieces_.emplace_back(piece);
    for (size_t c = 0; c < piece->childCount(); ++c) {
      SceneObject* child = piece->GetChild(c);
      if (child && child->CompareTag(Stopper::kPinTag)) pins_.emplace_back(child);
    }
  }
}

void GameController::TurnWheel() {
  if (isStarted) return;  // one turn at a time, however the button was reached
  SetTurnButton(false);
  Random& random = scene().random();
  // Draws 0, 1 or 2, as an integer Range leaves out its upper end; Eased treats 1 and 2 alike.
  randomChange = random.Range(0, kEasings);
  currentLerpRotationTime = 0.0f;
  if (firstSpin) {
    ShowPiece(kHeaderPieceOnFirstTurn, rewardImageHeader.get(), rewardTextHeader.get());
    if (UIImage* image = rewardImageHeader.get()) SetShown(&image->gameObject(), true);
    if (Text* text = rewardTextHeader.get()) SetShown(&text->gameObject(), true);
    firstSpin = false;
  }
  const int turns = random.Range(kMinTurns, kMaxTurns);
  const int piece = controlResultReward ? GetRewardIndex() : random.Range(0, static_cast<int>(sectorsAngles.size()));
  // Whole turns are taken off, so the end angle modulo 360 still names the piece: piece 2 after 6
  // turns is -180 - 2160 = -2340, which leaves -180. The listed angles undo each piece's own
  // place: piece 1, built at 45, ends at 45 - 135 = -90, and piece 7 at 315 - 45 = 270, the same
  // spot. The clamp keeps an index from a prize list longer than eight inside the array.
  finalAngle = sectorsAngles[static_cast<size_t>(std::clamp(piece, 0, kPieces - 1))] -
               kFullTurn * static_cast<float>(turns);
  isStarted = true;
  StartCoroutine("turnWheel", TurnRoutine());
}

// The chances are running totals, so the list has to ascend. With 10, 30 and 100, a draw of 10
// gives piece 0, 11 gives piece 1 and 31 gives piece 2; a threshold no higher than an earlier one
// can never win.
int GameController::PieceForDraw(const std::vector<PieceFeatures>& pieces, int draw, int previous) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].rewardChance >= draw) return static_cast<int>(i);
  }
  return previous;
}

int GameController::GetRewardIndex() {
  const int draw = scene().random().Range(0, 100);
  const int piece = PieceForDraw(PiecesOfWheel, draw, -1);
  // -1 marks a draw above every threshold. selectedRewardIndex then keeps its earlier value; a
  // last chance of 99 or more rules this out, as draws stop at 99.
  rewardSelected = piece >= 0;
  if (rewardSelected) selectedRewardIndex = piece;
  return selectedRewardIndex;
}

float GameController::Eased(int easing, float t) {
  // Both curves run from 0 to 1 but differ on the way: at t = 0.25 the ease out has done about
  // 0.44 of the turn and the smoother one about 0.10.
  const float e = easing != 0 ? t * t * t * (t * (6.0f * t - 15.0f) + 10.0f) : 1.0f - (1.0f - t) * (1.0f - t);
  return std::clamp(e, 0.0f, 1.0f);
}

Routine GameController::TurnRoutine() {
  while (isStarted) {
    co_await WaitForFixedUpdate();
    if (!isStarted) break;
    const float t = maxLerpRotationTime > 0.0f ? currentLerpRotationTime / maxLerpRotationTime : 1.0f;
    const float angle = startAngle + (finalAngle - startAngle) * Eased(randomChange, t);
    if (SceneObject* wheel = wheelParent.get()) wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    currentLerpRotationTime += time().deltaTime;
    if (currentLerpRotationTime > maxLerpRotationTime) {
      currentLerpRotationTime = maxLerpRotationTime;
      isStarted = false;
      // fmod keeps the sign, so -2340 becomes -180, and the -360 sector comes out as 0. The prize
      // follows from finalAngle, not from the last angle drawn, which may fall short by a tick.
      startAngle = std::fmod(finalAngle, kFullTurn);
      if (startAngle == 0.0f) startAngle = 0.0f;  // -0 reads as 0
      AwardByAngle();
    }
  }
}

// The cases are the default sectorsAngles modulo 360, with -360 read as 0; a change to either list
// needs the same change in the other.
int GameController::PieceAtAngle(int angle) {
  switch (angle) {
    case -90: return 0;
    case -135: return 1;
    case -180: return 2;
    case -225: return 3;
    case -270: return 4;
    case -315: return 5;
    case 0: return 6;
    case -45: return 7;
    default: return -1;
  }
}

void GameController::AwardByAngle() {
  const int angle = static_cast<int>(startAngle);
  Log::Info("{}", angle);
  const int piece = PieceAtAngle(angle);
  if (piece < 0 || piece >= static_cast<int>(PiecesOfWheel.size())) {
    // Only edited sector angles get here; the wheel must not stay locked.
    Log::Warning("There is no reward for this angle, please check angles");
    SetTurnButton(true);
    return;
  }
  rewardIndex = piece;
  StartCoroutine("prize", PrizeRoutine());
}

Routine GameController::PrizeRoutine() {
  Log::Info("{}", rewardIndex);
  co_await WaitForSeconds(kPrizeDelay);
  ShowPiece(rewardIndex, rewardImagePopup.get(), rewardTextPopup.get());
  scene().effects().Raise(Effect::WheelPrize);
  // Nothing to claim: the pop-up stays shut, so the button has to come back here.
  if (PiecesOfWheel[static_cast<size_t>(rewardIndex)].rewardAmount <= 0) {
    SetTurnButton(true);
    co_return;
  }
  prizePending_ = true;
  SetShown(popupPanel.get(), true);
}

void GameController::ClaimReward() {
  // The claim and the video's completion both land here: a prize pays once.
  if (!prizePending_ || rewardIndex < 0 || rewardIndex >= static_cast<int>(PiecesOfWheel.size())) {
    Log::Warning("No wheel prize is waiting to be claimed");
    return;
  }
  // Cleared before paying, so a second arrival stops at the check above.
  prizePending_ = false;
  const PieceFeatures& prize = PiecesOfWheel[static_cast<size_t>(rewardIndex)];
  if (ParticleEffect* confetti = confetiEffect.get()) {
    confetti->texture = prize.confetiIcon;
    confetti->Play();
  }
  SetShown(popupPanel.get(), false);
  switch (prize.rewardCategory) {
    case RewardEnum::Gold:
      if (GameManager* game = GameManager::instance.get()) game->UpdateCoin(prize.rewardAmount);
      break;
    case RewardEnum::Life:
    case RewardEnum::Energy:
    case RewardEnum::Gem1:
    case RewardEnum::Gem2:
    case RewardEnum::Gem3:
    case RewardEnum::Gem4:
    case RewardEnum::Money: break;
    default: Log::Info("There is no reward for this angle, please check angles"); break;
  }
  // The prize is on disk before the pop-up's closing is seen.
  scene().prefs().Flush();
  ++claims_;
  SetTurnButton(true);
}

void GameController::CallRewardedAd() {
  AdService* ads = scene().platform().ads;
  if (!ads) {
    Log::Warning("No advertising service: the wheel's video can't be shown");
    return;
  }
  // The video may outlast the wheel, so the callback holds a Ref and looks the wheel up again; one
  // destroyed meanwhile is passed over.
  Ref<GameController> self(this);
  ads->ShowRewardedVideo([self] {
    if (GameController* wheel = self.get()) wheel->DoubleReward();
  });
}

void GameController::DoubleReward() {
  Log::Info("Rewards multiplier setted as {}", 1);
  ClaimReward();
}

void GameController::ClosePanel() {
  SetTurnButton(true);
  if (SceneObject* panel = WheelPanel.get()) scene().Destroy(panel);
}

void GameController::CallRewardedAdCost() {
  Log::Info("some");
  Log::Info("should show reward");
  Log::Warning(
      "Here you should call your show rewarded ad function and when rewarded ad completed call DoubleReward() "
      "function as result.");
}

void GameController::SetTurnButton(bool usable) {
  if (Button* b = turnButton.get()) b->interactable = usable;
}

void GameController::ShowPiece(int piece, UIImage* image, Text* text) const {
  if (piece < 0 || piece >= static_cast<int>(PiecesOfWheel.size())) return;
  const PieceFeatures& prize = PiecesOfWheel[static_cast<size_t>(piece)];
  if (image) image->sprite = prize.rewardIcon;
  if (text) text->text = std::to_string(prize.rewardAmount);
}

}  // namespace zk::FortuneWheel
