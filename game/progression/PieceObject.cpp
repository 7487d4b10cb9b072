/*
 * Dresses one wheel piece from the prize at its number. The wheel calls it while building, once
 * its instance is registered, and it also writes back to the wheel's prize list.
 */
#include "game/progression/PieceObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

namespace zk::FortuneWheel {

void PieceObject::SetValues(int pieceNo) {
  GameController* wheel = GameController::instance.get();
  if (!wheel || pieceNo < 0 || pieceNo >= static_cast<int>(wheel->PiecesOfWheel.size())) {
    Log::Warning("Wheel piece {} has no prize to show", pieceNo);
    return;
  }
  // A reference, not a copy: the icon stored below must reach the wheel, whose header and pop-up
  // show it.
  GameController::PieceFeatures& prize = wheel->PiecesOfWheel[static_cast<size_t>(pieceNo)];
  index = pieceNo;
  if (UIImage* back = backgroundImage.get()) {
    if (wheel->useCustomBackgrounds) {
      back->color = Color::white;
      const size_t i = static_cast<size_t>(pieceNo);
      // A custom list shorter than the wheel leaves the remaining pieces without a sprite.
      back->sprite = i < wheel->CustomBackgrounds.size() ? wheel->CustomBackgrounds[i] : nullptr;
    } else {
      back->color = prize.backgroundColor;
      back->sprite = prize.backgroundSprite;
    }
  }
  rewardCategory = prize.rewardCategory;
  if (Text* amount = rewardAmount.get()) amount->text = std::to_string(prize.rewardAmount);
  // With no entry for the category, the piece keeps its template icon and the prize its configured
  // one.
  for (const GameController::CategoryIcons& icon : wheel->categoryIcons) {
    if (icon.category != prize.rewardCategory) continue;
    if (UIImage* image = rewardIcon.get()) image->sprite = icon.rewardIcon;
    prize.rewardIcon = icon.rewardIcon;  // the last matching entry wins
  }
}

}  // namespace zk::FortuneWheel
