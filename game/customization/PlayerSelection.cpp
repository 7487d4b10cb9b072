/*
 * Lets the player page through the characters, buy or unlock them, and choose one to wear. Index
 * and CurrentSnakeTemplate follow the paging and feed the painted snake; ShowCharacterInfo copies
 * the index to currentCharacterIndex, which buying, selecting and the video reward act on.
 * Ownership, coins and the choice live in the preferences, so each of these actions writes there
 * first and then calls ShowCharacterInfo to bring the buttons up to date. Paging by itself stores
 * nothing.
 */
#include "game/customization/PlayerSelection.h"

#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/customization/LooknFeelDisplay.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/snakes/ColorTemplate.h"

namespace zk {
namespace {

void Show(const Ref<Button>& b, bool shown) {
  if (Button* button = b.get()) button->gameObject().SetActive(shown);
}

void SetInteractable(const Ref<Button>& b, bool on) {
  if (Button* button = b.get()) button->interactable = on;
}

}  // namespace

// Turns a stored number into a usable index: with six characters 0 to 5 pass and anything else
// becomes 0. The result is 0 even when there are no characters, so callers must still check for an
// empty list before indexing.
int PlayerSelection::CheckedCharacter(int stored, std::string_view key) {
  if (stored >= 0 && stored < characterCount()) return stored;
  // Said once per bad value, not at every refresh of the buttons.
  int& warned = key == "CurrentSnake" ? warnedCurrentSnake_ : warnedSelectedCharacter_;
  // Each key remembers its own last bad value, so a fault in one does not silence the warning for
  // the other.
  if (warned != stored) {
    Log::Warning("Stored {} {} is not one of the {} characters; showing character 0", key, stored, characterCount());
    warned = stored;
  }
  return 0;
}

// Character 0 needs no stored flag, so there is a character to wear before anything has been
// bought.
bool PlayerSelection::Owned(int index) const {
  return index <= 0 || Read(scene().prefs(), Keys::CharacterUnlocked(index)) == 1;
}

void PlayerSelection::Say(std::string_view line) {
  if (Text* t = shopMessage.get()) t->text = std::string(line);
}

void PlayerSelection::Start() {
  SelectSnakeFace(Read(scene().prefs(), Keys::PlayerMask, Keys::kPlayerMaskAbsentOnScreens));
  Index = CheckedCharacter(Read(scene().prefs(), Keys::CurrentSnake), "CurrentSnake");
  // An empty list has no element 0, so the template stays unset and the painting below leaves the
  // parts as they are.
  CurrentSnakeTemplate = SnakeTemplates.empty() ? Ref<ColorTemplate>() : SnakeTemplates[static_cast<size_t>(Index)];
  PaintAllParts();
  ShowCharacterInfo(Index);
}

void PlayerSelection::PaintAllParts() {
  for (int i = 0; i < static_cast<int>(SnakeParts.size()); ++i) SetColorBasedOnTemplate(i);
}

// Paints one body part, repeating the template's list along the snake: with three colours, part 4
// takes colour 1. It also sets the arrow buttons from Index, so Index must be up to date before a
// repaint.
void PlayerSelection::SetColorBasedOnTemplate(int index) {
  const ColorTemplate* look = CurrentSnakeTemplate.get();
  UIImage* part = index >= 0 && index < static_cast<int>(SnakeParts.size())
                      ? SnakeParts[static_cast<size_t>(index)].get()
                      : nullptr;
  if (look && part) {
    const auto i = static_cast<size_t>(index);
    // A pattern character without pictures falls back to its colours; with neither, the part keeps
    // its present look.
    if (look->SpriteChange && !look->sprites.empty()) {
      part->sprite = look->sprites[i % look->sprites.size()];
      part->color = Color::white;
    } else if (!look->colors.empty()) {
      part->color = look->colors[i % look->colors.size()];
      // Replaces any pattern picture left by the character shown before.
      part->sprite = BasicCircle;
    }
  }
  if (Index <= 0) {
    SetInteractable(LeftButton, false);
  } else if (Index >= characterCount() - 1) {
    SetInteractable(RightButton, false);
  } else {
    SetInteractable(LeftButton, true);
    SetInteractable(RightButton, true);
  }
}

void PlayerSelection::LeftBtn() {
  // The buttons stop at the ends; an operation call must not step past them either.
  if (Index <= 0) return;
  --Index;
  // The template has to follow Index before PaintAllParts runs, as the parts are painted from it.
  CurrentSnakeTemplate = SnakeTemplates[static_cast<size_t>(Index)];
  ShowCharacterInfo(Index);
  PaintAllParts();
}

void PlayerSelection::RightBtn() {
  // Also stops when there are no characters, since 0 is then greater than -1.
  if (Index >= characterCount() - 1) return;
  ++Index;
  CurrentSnakeTemplate = SnakeTemplates[static_cast<size_t>(Index)];
  ShowCharacterInfo(Index);
  PaintAllParts();
  Log::Info("{}", Index);
}

// Exactly one of the four buttons is left showing. An owned character gets the select or the
// selected button; one not owned gets the video button if it is marked as rewarded, or else the
// buy button with its price.
void PlayerSelection::ShowCharacterInfo(int index) {
  if (index < 0 || index >= characterCount()) {
    Log::Warning("Character {} is not one of the {} characters", index, characterCount());
    return;
  }
  currentCharacterIndex = index;
  // Read from the store at each refresh, so a choice just written by SelectCharacter shows at
  // once.
  selectedCharacterIndex = CheckedCharacter(Read(scene().prefs(), Keys::SelectedCharacter), "SelectedCharacter");
  // Clears the last shop message, so a refusal stays on screen only until the next refresh.
  Say("");
  const auto i = static_cast<size_t>(index);
  if (Text* name = characterName.get()) {
    const ColorTemplate* look = SnakeTemplates[i].get();
    name->text = (look ? look->gameObject().name() : std::string()) + "  " + std::to_string(index + 1) + "/" +
                 std::to_string(characterCount());
  }
  // A character past the end of this list counts as not rewarded and is sold for coins.
  const bool rewarded = i < RewardedCharacter.size() && RewardedCharacter[i];
  if (Owned(index)) {
    Show(buyButton, false);
    Show(VideobuyButton, false);
    Show(selectButton, index != selectedCharacterIndex);
    Show(selectedButton, index == selectedCharacterIndex);
  } else if (!rewarded) {
    Show(buyButton, true);
    Show(VideobuyButton, false);
    Show(selectButton, false);
    Show(selectedButton, false);
    if (Text* t = priceText.get()) t->text = std::to_string(i < characterPrices.size() ? characterPrices[i] : 0);
  } else {
    Show(buyButton, false);
    Show(VideobuyButton, true);
    Show(selectButton, false);
    Show(selectedButton, false);
  }
}

void PlayerSelection::SelectCharacter() {
  // Only an owned character can be worn, whoever calls.
  if (!Owned(currentCharacterIndex)) {
    Log::Warning("Character {} is not owned; it can't be selected", currentCharacterIndex);
    return;
  }
  PreferenceStore& store = scene().prefs();
  // Two keys are written for one choice: the preview looks up the worn character by CurrentSnake,
  // while the buttons here compare with SelectedCharacter. Both must be stored before the refresh
  // and the preview call below, which read them back.
  Write(store, Keys::CurrentSnake, currentCharacterIndex);
  Write(store, Keys::SelectedCharacter, currentCharacterIndex);
  store.Flush();
  ShowCharacterInfo(currentCharacterIndex);
  if (LooknFeelDisplay* preview = LooknFeelDisplay::instance.get()) preview->ShowCharacter();
  Log::Info("Character {} selected.", currentCharacterIndex);
}

void PlayerSelection::BuyCharacter() {
  PreferenceStore& store = scene().prefs();
  const int n = currentCharacterIndex;
  // Refusing an owned character keeps a repeated press from charging twice.
  if (n < 0 || n >= characterCount() || Owned(n)) return;
  const int32_t balance = Read(store, Keys::PlayerCoins);
  const auto i = static_cast<size_t>(n);
  const int price = i < characterPrices.size() ? characterPrices[i] : 0;
  // An exact balance is enough: 250 coins buy a character priced at 250 and leave 0. With 249
  // nothing is written and only the message changes.
  if (balance < price) {
    Log::Info("Not enough coins to buy this character.");
    Say(kTooFewCoins);
    return;
  }
  Write(store, Keys::PlayerCoins, balance - price);
  scene().effects().Raise(Effect::Coins, static_cast<float>(price));
  if (GameManager* game = GameManager::instance.get()) game->ShowCoin();
  Write(store, Keys::CharacterUnlocked(n), 1);
  // One flush covers both the payment and the unlock. The character is now owned but not worn; the
  // refresh offers the select button for that.
  store.Flush();
  ShowCharacterInfo(n);
  Log::Info("Character {} bought and unlocked.", n);
}

void PlayerSelection::UnlockCharacterReward() {
  AdService* ads = scene().platform().ads;
  if (!ads) {
    Log::Warning("No advertising service: the character video can't be shown");
    return;
  }
  // The callback holds a Ref instead of a plain pointer, because the screen may be gone when the
  // video reports back; in that case nothing is unlocked.
  Ref<PlayerSelection> self(this);
  ads->ShowRewardedVideo([self] {
    PlayerSelection* screen = self.get();
    if (!screen) return;
    PreferenceStore& store = screen->scene().prefs();
    Write(store, Keys::CharacterUnlocked(screen->currentCharacterIndex), 1);
    store.Flush();
    screen->ShowCharacterInfo(screen->currentCharacterIndex);
  });
}

// Shows the face for a mask number, with -1 meaning the picture for no mask. Other numbers outside
// Masks fall back to face 0, and with an empty list the picture is left unchanged.
void PlayerSelection::SelectSnakeFace(int i) {
  UIImage* face = Face.get();
  if (!face) return;
  if (i == -1) {
    face->sprite = noMaskFace;
    return;
  }
  if (i < 0 || i >= static_cast<int>(Masks.size())) {
    Log::Warning("Face {} is not one of the {} faces; showing face 0", i, Masks.size());
    i = 0;
  }
  if (!Masks.empty()) face->sprite = Masks[static_cast<size_t>(i)];
}

}  // namespace zk
