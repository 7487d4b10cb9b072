#pragma once
// The character screen: one character (a colour template) at a time on a
// moving preview snake, stepped through with left and right, bought with
// coins or unlocked by a rewarded video, and selected for the next match.
// Character 0 is always owned.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class Button;
class ColorTemplate;
class SceneObject;
class Text;
class UIImage;

class PlayerSelection : public Component {
 public:
  static inline Ref<PlayerSelection> instance;
  static constexpr std::string_view UNLOCK_PREFIX = "CharacterUnlocked_";
  static constexpr const char* kTooFewCoins = "Not enough coins";

  std::vector<Ref<ColorTemplate>> SnakeTemplates;  // index = character number
  std::vector<int> characterPrices;
  std::vector<bool> RewardedCharacter;
  Ref<ColorTemplate> CurrentSnakeTemplate;
  std::vector<Ref<UIImage>> SnakeParts;  // head first
  SpriteRef BasicCircle;
  std::vector<SpriteRef> Masks;  // face images by mask number
  SpriteRef noMaskFace;          // the face shown while no mask is worn
  Ref<UIImage> Face;
  Ref<Button> LeftButton, RightButton;
  Ref<Button> buyButton, VideobuyButton, selectButton, selectedButton;
  Ref<Text> priceText;
  // Tells the player why a purchase did not go through.
  Ref<Text> shopMessage;
  // The character's name and place in the list ("Ocean  2/12").
  Ref<Text> characterName;
  int Index = 0;
  int currentCharacterIndex = 0;
  int selectedCharacterIndex = 0;

  void Awake() override { instance = this; }
  void Start() override;

  void LeftBtn();
  void RightBtn();
  void SelectCharacter();
  void BuyCharacter();
  void UnlockCharacterReward();
  void ShowCharacterInfo(int index);
  void SetColorBasedOnTemplate(int index);
  void SelectSnakeFace(int i);

  int characterCount() const { return static_cast<int>(SnakeTemplates.size()); }

 private:
  void PaintAllParts();
  // A stored character number, checked against the list (0 when it is not one).
  int CheckedCharacter(int stored, std::string_view key);
  void Say(std::string_view line);
  bool Owned(int index) const;
  int warnedCurrentSnake_ = 0;  // the last bad stored value warned about (0 is never bad)
  int warnedSelectedCharacter_ = 0;
};

}  // namespace zk
