#pragma once
// The fortune wheel: eight prize pieces on a wheel that turns five to seven
// times in five seconds and stops with the chosen piece under the pointer;
// the prize is shown in a pop-up and claimed directly or after a rewarded
// video. Gold pays coins; the other categories pay nothing in this game.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace zk {

class Button;
class ParticleEffect;
class SceneObject;
class Text;
class UIImage;

namespace FortuneWheel {

class GameController : public Component {
 public:
  enum class RewardEnum { None = 0, Gold = 1, Life = 2, Energy = 3, Gem1 = 4, Gem2 = 5, Gem3 = 6, Gem4 = 7, Money = 8 };

  struct PieceFeatures {
    RewardEnum rewardCategory = RewardEnum::None;
    Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    SpriteRef backgroundSprite;
    SpriteRef rewardIcon;  // replaced by its category's icon when the wheel is built
    int32_t rewardAmount = 0;
    int32_t rewardChance = 0;  // 0..100, an ascending threshold
    SpriteRef confetiIcon;
  };

  struct CategoryIcons {
    RewardEnum category = RewardEnum::None;
    SpriteRef rewardIcon;
  };

  static constexpr int kPieces = 8;
  static constexpr float kPieceStep = 45.0f;  // degrees between pieces
  static constexpr int kMinTurns = 5, kMaxTurns = 8;  // a draw of 5..7
  static constexpr int kEasings = 3;  // 0: ease out, 1 and 2: smoother
  static constexpr double kPrizeDelay = 0.1;

  static inline Ref<GameController> instance;

  std::vector<PieceFeatures> PiecesOfWheel;
  Ref<SceneObject> wheelParent;
  Prefab pieceTemplate;
  std::vector<SpriteRef> CustomBackgrounds;
  std::vector<CategoryIcons> categoryIcons;
  int32_t turnCost = 0;
  bool controlResultReward = false;
  bool useCustomBackgrounds = false;
  Ref<SceneObject> popupPanel;
  Ref<Button> turnButton;
  Ref<UIImage> rewardImageHeader;
  Ref<Text> rewardTextHeader;
  Ref<UIImage> rewardImagePopup;
  Ref<Text> rewardTextPopup;
  Ref<Text> turnCostText;
  Ref<ParticleEffect> confetiEffect;
  Ref<SceneObject> WheelPanel;

  std::array<float, kPieces> sectorsAngles{-90.0f, -135.0f, -180.0f, -225.0f, -270.0f, -315.0f, -360.0f, -45.0f};
  float startAngle = 0.0f;
  float finalAngle = 0.0f;
  float currentLerpRotationTime = 0.0f;
  float maxLerpRotationTime = 5.0f;
  int randomChange = 0;
  int rewardIndex = 0;
  int selectedRewardIndex = 0;
  bool rewardSelected = false;
  bool isStarted = false;
  bool firstSpin = true;

  void Awake() override;
  void OnDestroy() override;

  void CreateWheel();
  void TurnWheel();
  int GetRewardIndex();
  void ClaimReward();
  void CallRewardedAd();
  void DoubleReward();
  void ClosePanel();
  void CallRewardedAdCost();

  // The chance draw's rule: the first piece whose chance reaches `draw`, else `previous`.
  static int PieceForDraw(const std::vector<PieceFeatures>& pieces, int draw, int previous);
  // The eased share of the turn done after `t` (0..1) of its time.
  static float Eased(int easing, float t);
  // The piece an end angle brings under the pointer; -1 for none.
  static int PieceAtAngle(int angle);
  // Tests and the header: the pieces as built, and their pointer marks.
  const std::vector<Ref<SceneObject>>& pieces() const { return pieces_; }
  const std::vector<Ref<SceneObject>>& pinPoints() const { return pins_; }
  // A prize shown in the pop-up and not yet claimed.
  bool prizePending() const { return prizePending_; }
  int claims() const { return claims_; }

 private:
  Routine TurnRoutine();
  Routine PrizeRoutine();
  void AwardByAngle();
  void SetTurnButton(bool usable);
  void ShowPiece(int piece, UIImage* image, Text* text) const;

  std::vector<Ref<SceneObject>> pieces_;
  std::vector<Ref<SceneObject>> pins_;
  bool prizePending_ = false;
  int claims_ = 0;
};

}  // namespace FortuneWheel
}  // namespace zk
