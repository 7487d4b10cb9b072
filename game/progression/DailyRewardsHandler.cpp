/*
 * Pays out what a daily claim awards and keeps the stored choice, the running game and the
 * selection screen in step. Coins go straight to the game controller. Faces and characters are
 * written to the store first, then shown on whichever screen exists, so an award is kept even with
 * no screen open.
 */
#include "game/progression/DailyRewardsHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/scene/Scene.h"
#include "game/customization/PlayerSelection.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"

namespace zk {

void DailyRewardsHandler::DailyRewardCoins(int coins) {
  if (GameManager* game = GameManager::instance.get()) game->UpdateCoin(coins);
}

// Face numbers start at 0; a negative one is refused before any key is written.
void DailyRewardsHandler::RewardFace(int currentBtnClick) {
  if (currentBtnClick < 0) {
    Log::Warning("Daily reward: face {} is not a face number; nothing awarded", currentBtnClick);
    return;
  }
  PreferenceStore& store = scene().prefs();
  Write(store, Keys::PlayerLockStatus(currentBtnClick), 1);
  // The running game keeps its own copy of the worn face, so both it and the stored choice must
  // change together.
  if (GameManager* game = GameManager::instance.get()) game->playerMaskNo = currentBtnClick;
  Write(store, Keys::PlayerMask, currentBtnClick);
  if (PlayerSelection* screen = PlayerSelection::instance.get()) screen->SelectSnakeFace(currentBtnClick);
}

void DailyRewardsHandler::RewardSnake(int currentCharacterIndex) {
  if (currentCharacterIndex < 0) {
    Log::Warning("Daily reward: character {} is not a character number; nothing awarded", currentCharacterIndex);
    return;
  }
  Write(scene().prefs(), Keys::CharacterUnlocked(currentCharacterIndex), 1);
  if (PlayerSelection* screen = PlayerSelection::instance.get()) screen->ShowCharacterInfo(currentCharacterIndex);
  Log::Info("Character {} bought and unlocked.", currentCharacterIndex);
}

void DailyRewardsHandler::OpenLink(std::string_view str) {
  if (LinkOpener* links = scene().platform().links) links->Open(str);
}

}  // namespace zk
