// The fortune wheel on a small scene of its own: the chance draw, the turn
// that stops the chosen piece under the pointer whichever easing it takes,
// the header the pointer fills, and the prize that does or does not pop up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/progression/GameController.h"
#include "game/progression/PieceObject.h"
#include "game/progression/Stopper.h"

namespace zk {
namespace {

using FortuneWheel::GameController;
using Reward = GameController::RewardEnum;

// Both the pin's distance from a piece's centre and the pointer's height above the wheel use this
// value, so a pin can land exactly on the pointer once the wheel has turned far enough.
constexpr float kPin = 200.0f;
constexpr double kFrame = 1.0 / 60.0;

// Amounts rise by 10 with the position, so the text in the header or the pop-up tells which piece
// it came from: the first chance gets 10 * (0 + 1) = 10, the eighth 80.
std::vector<GameController::PieceFeatures> Prizes(std::initializer_list<int> chances) {
  std::vector<GameController::PieceFeatures> pieces;
  int i = 0;
  for (int chance : chances) {
    GameController::PieceFeatures p;
    p.rewardCategory = Reward::Gold;
    p.rewardAmount = 10 * (i++ + 1);
    p.rewardChance = chance;
    pieces.push_back(p);
  }
  return pieces;
}

// A piece wins when the draw is at or below its chance and above the chances before it. With 10,
// 30, 60 the draw 10 still belongs to piece 0, and 11 is the first for piece 1.
TEST(FortuneWheelDraw, ChancesActAsAscendingThresholds) {
  const auto pieces = Prizes({10, 30, 60, 100, 100, 100, 100, 100});
  struct Case {
    int draw, piece;
  };
  for (const Case c : {Case{0, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}, {99, 3}}) {
    EXPECT_EQ(GameController::PieceForDraw(pieces, c.draw, 0), c.piece) << "draw " << c.draw;
  }
  // Piece 3 already has the threshold 100, so it takes every draw from 61 up and pieces 4 to 7
  // can't be reached.
  for (int draw = 0; draw < 100; ++draw) EXPECT_LT(GameController::PieceForDraw(pieces, draw, 0), 4);
  // A draw of 50 lies above all eight thresholds of 5, so no piece matches and the third argument
  // comes back as the result.
  const auto low = Prizes({5, 5, 5, 5, 5, 5, 5, 5});
  EXPECT_EQ(GameController::PieceForDraw(low, 50, 0), 0) << "the first turn keeps piece 0";
  EXPECT_EQ(GameController::PieceForDraw(low, 50, 3), 3) << "a later one keeps the last result";
}

TEST(FortuneWheelDraw, EasingsStartAtRestAndEndAtTheFinalAngle) {
  for (int easing = 0; easing < GameController::kEasings; ++easing) {
    EXPECT_FLOAT_EQ(GameController::Eased(easing, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(GameController::Eased(easing, 1.0f), 1.0f);
    EXPECT_LE(GameController::Eased(easing, 1.2f), 1.0f) << "clamped";
  }
}

class FortuneWheelTest : public ::testing::Test {
 protected:
  // The panel is created inactive and switched on as the last step, so that whatever the
  // controller does on activation finds its template, pointer, texts and button already assigned.
  void SetUp() override {
    Log::SetStderr(false);
    SceneObject* panel = scene_.CreateObject("WheelPanel", nullptr, false);
    wheel_ = panel->AddComponent<GameController>();
    wheel_->WheelPanel = panel;
    wheel_->PiecesOfWheel = Prizes({100, 100, 100, 100, 100, 100, 100, 100});
    // Prizes already gives piece 6 the amount 10 * (6 + 1) = 70. Setting it here fixes the number
    // that the first-turn test reads in the header.
    wheel_->PiecesOfWheel[6].rewardAmount = 70;
    SceneObject* spinning = scene_.CreateObject("Wheel", panel);
    wheel_->wheelParent = spinning;
    wheel_->pieceTemplate.name = "Piece";
    wheel_->pieceTemplate.build = [](SceneObject& root) {
      auto* piece = root.AddComponent<FortuneWheel::PieceObject>();
      piece->rewardIcon = root.scene().CreateObject("Icon", &root)->AddComponent<UIImage>();
      piece->rewardAmount = root.scene().CreateObject("Amount", &root)->AddComponent<Text>();
      SceneObject* pin = root.scene().CreateObject("PinPoint", &root);
      pin->SetTag(FortuneWheel::Stopper::kPinTag);
      // Piece i is turned by 45 * i degrees, so piece 6 stands at 270, which carries (-200, 0) to
      // (0, 200), the pointer's own place. That is why piece 6 is under the pointer while the
      // wheel is at rest.
      pin->transform().SetLocalPosition({-kPin, 0.0f, 0.0f});
    };
    pointer_ = scene_.CreateObject("Pointer", panel);
    pointer_->transform().SetLocalPosition({0.0f, kPin, 0.0f});
    pointer_->AddComponent<Animator>();
    stopper_ = pointer_->AddComponent<FortuneWheel::Stopper>();
    // Neighbouring pins are 2 * 200 * sin(22.5 degrees), about 153, apart, so a circle of 60
    // around the pointer holds the centre of one pin at most.
    stopper_->triggerRadius = 60.0f;
    button_ = scene_.CreateObject("TurnButton", panel)->AddComponent<Button>();
    wheel_->turnButton = button_;
    header_ = scene_.CreateObject("HeaderText", panel, false)->AddComponent<Text>();
    wheel_->rewardTextHeader = header_;
    popupText_ = scene_.CreateObject("PopupText", panel)->AddComponent<Text>();
    wheel_->rewardTextPopup = popupText_;
    popup_ = scene_.CreateObject("Popup", panel, false);
    wheel_->popupPanel = popup_;
    panel->SetActive(true);
  }
  void TearDown() override { Log::SetStderr(true); }

  // Forces the chance draw onto `piece`.
  void Choose(int piece) {
    // Pieces before the wanted one get -1, which no draw from 0 up can meet, and the rest get 100.
    // Choose(2) gives -1, -1, 100 and so on, so piece 2 is the first match for any draw.
    wheel_->controlResultReward = true;
    for (int i = 0; i < GameController::kPieces; ++i) {
      wheel_->PiecesOfWheel[static_cast<size_t>(i)].rewardChance = i < piece ? -1 : 100;
    }
  }
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) scene_.Tick(kFrame);
  }

  // Declared before the Refs, so it is destroyed after them and they don't outlive the scene whose
  // objects they point to.
  Scene scene_{5};
  Ref<GameController> wheel_;
  Ref<SceneObject> pointer_, popup_;
  Ref<FortuneWheel::Stopper> stopper_;
  Ref<Button> button_;
  Ref<Text> header_, popupText_;
};

TEST_F(FortuneWheelTest, BuildsEightPiecesAWheelStepApart) {
  ASSERT_EQ(wheel_->pieces().size(), 8u);
  ASSERT_EQ(wheel_->pinPoints().size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    SceneObject* piece = wheel_->pieces()[i].get();
    // Names count from 1 while the index checked below counts from 0.
    EXPECT_EQ(piece->name(), "Piece " + std::to_string(i + 1));
    EXPECT_NEAR(piece->transform().localEulerAngles().z, std::fmod(45.0f * static_cast<float>(i), 360.0f), 1e-3f);
    EXPECT_EQ(piece->GetComponent<FortuneWheel::PieceObject>()->index, static_cast<int>(i));
    EXPECT_EQ(piece->GetComponent<FortuneWheel::PieceObject>()->rewardAmount->text,
              std::to_string(wheel_->PiecesOfWheel[i].rewardAmount));
  }
}

// No frame is ticked after TurnWheel, so the checks see what the call itself did. The header shows
// 70, the piece resting at the pointer, and not the 30 of the chosen piece 2.
TEST_F(FortuneWheelTest, FirstTurnFillsTheHeaderWithPieceSixBeforeTheWheelMoves) {
  Choose(2);
  wheel_->TurnWheel();
  EXPECT_TRUE(header_->gameObject().activeSelf());
  EXPECT_EQ(header_->text, "70");
  EXPECT_FALSE(wheel_->firstSpin);
  EXPECT_FALSE(button_->interactable);
}

// All 16 turns run on one wheel, so each starts from the angle where the one before it stopped,
// and an error carried from turn to turn would show in the later passes.
TEST_F(FortuneWheelTest, EveryPieceStopsUnderThePointerWithEitherEasing) {
  for (int easing : {0, 1}) {
    for (int piece = 0; piece < GameController::kPieces; ++piece) {
      SCOPED_TRACE("easing " + std::to_string(easing) + ", piece " + std::to_string(piece));
      Choose(piece);
      wheel_->TurnWheel();
      wheel_->randomChange = easing;  // read from the first physics step on
      Run(5.3);
      ASSERT_FALSE(wheel_->isStarted);
      EXPECT_EQ(wheel_->rewardIndex, piece);
      // Piece 6 is the exception to the angle table: it is under the pointer with the wheel
      // unturned, so its stopping angle is expected as 0.
      const float expected = piece == 6 ? 0.0f : wheel_->sectorsAngles[static_cast<size_t>(piece)];
      EXPECT_FLOAT_EQ(wheel_->startAngle, expected);
      const vec3 pin = wheel_->pinPoints()[static_cast<size_t>(piece)]->transform().position();
      EXPECT_NEAR(glm::length(pin - pointer_->transform().position()), 0.0f, 0.5f) << "under the pointer";
      EXPECT_EQ(header_->text, std::to_string(wheel_->PiecesOfWheel[static_cast<size_t>(piece)].rewardAmount))
          << "the pointer showed the piece it stopped on";
      ASSERT_TRUE(popup_->activeSelf());
      // Claiming closes the pop-up and frees the button, which leaves the wheel ready for the
      // TurnWheel of the next pass.
      wheel_->ClaimReward();
      EXPECT_FALSE(popup_->activeSelf());
      EXPECT_TRUE(button_->interactable);
    }
  }
  // One revolution carries eight pins past the pointer, so 30 entries a turn means close to four
  // revolutions for each of the 16 turns.
  EXPECT_GT(stopper_->enters(), 16 * 30) << "the marks passed the pointer on the way";
}

// With nothing to win there is no prize to claim, so the button must come free without a
// ClaimReward call. The pop-up text is still written, although its panel stays hidden.
TEST_F(FortuneWheelTest, AnAmountOfZeroShowsNoPopUpAndFreesTheButton) {
  Choose(3);
  wheel_->PiecesOfWheel[3].rewardAmount = 0;
  wheel_->TurnWheel();
  Run(5.3);
  EXPECT_EQ(wheel_->rewardIndex, 3);
  EXPECT_FALSE(popup_->activeSelf());
  EXPECT_TRUE(button_->interactable);
  EXPECT_EQ(popupText_->text, "0");
  EXPECT_FALSE(wheel_->prizePending());
}

TEST_F(FortuneWheelTest, APrizePaysOnceHoweverOftenItIsClaimed) {
  Choose(1);
  wheel_->TurnWheel();
  wheel_->TurnWheel();  // a second press while turning changes nothing
  Run(5.3);
  ASSERT_TRUE(wheel_->prizePending());
  wheel_->ClaimReward();
  // ClaimReward has already taken the prize, so this second way of collecting it finds none
  // pending and the count stays at 1.
  wheel_->DoubleReward();  // a video ending late
  EXPECT_EQ(wheel_->claims(), 1);
}

}  // namespace
}  // namespace zk
