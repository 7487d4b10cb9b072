/*
 * Sets aside the static instances of the game's classes so that another scene can fill them, and
 * later puts them back. Copying, clearing and writing back all go through the one list in
 * Singletons(). Making a shelf saves and clears; Restore or the destructor writes the saved values
 * back.
 */
#include "app/SingletonShelf.h"

#include <tuple>

#include "engine/platform/DailyRewardCalendar.h"
#include "game/controls/CameraManager.h"
#include "game/customization/ColorSelectionManager.h"
#include "game/customization/FaceSelection.h"
#include "game/customization/LooknFeelDisplay.h"
#include "game/customization/MaskGUIScript.h"
#include "game/customization/MaskManager.h"
#include "game/customization/PlayerSelection.h"
#include "game/customization/SkinManager.h"
#include "game/devtools/DebugLabel.h"
#include "game/devtools/DemoScene.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/LogViewer.h"
#include "game/devtools/NotificationTestPanel.h"
#include "game/devtools/ObjectInspector.h"
#include "game/flow/GameManager.h"
#include "game/flow/MatchPause.h"
#include "game/food/FoodManager.h"
#include "game/menus/AudioScript.h"
#include "game/menus/ImageSwitcher.h"
#include "game/menus/MainMenuGUI.h"
#include "game/menus/OpenLink.h"
#include "game/menus/RateManager.h"
#include "game/menus/SettingsManager.h"
#include "game/menus/SliderAnimation.h"
#include "game/menus/TextEffect.h"
#include "game/progression/AchievementManager.h"
#include "game/progression/DailyRewardsHandler.h"
#include "game/progression/GameController.h"
#include "game/replay/ReplayButtons.h"
#include "game/replay/ReplaysScreen.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"
#include "scene/menus/MouseSteeringChoice.h"
#include "scene/progression/DailyCalendarView.h"
#include "scene/progression/ProgressionMenu.h"
#include "scene/progression/ServiceScreens.h"

namespace zk {

namespace {

// Every class with a static instance: one with a singleton not listed here would find a replay's (gone) after watching.
auto Singletons() {
  // The tuple holds references to the statics themselves: copying from it reads their present
  // values, assigning to it changes them. A new entry here is saved, cleared and restored with no
  // other change.
  return std::tie(
      MatchPause::instance,
      GameManager::instance,
      ImageSwitcher::instance,
      SettingsManager::instance,
      OpenLink::instance,
      SliderAnimation::instance,
      RateManager::instance,
      MainMenuGUI::instance,
      AudioScript::instance,
      TextEffect::_instance,
      AchievementManager::_instance,
      FortuneWheel::GameController::instance,
      DailyRewardsHandler::instance,
      FoodManager::instance,
      CameraManager::instance,
      ReplayButtons::instance,
      Population::instance,
      MaskManager::instance,
      MaskGUIScript::instance,
      FaceSelection::instance,
      SkinManager::instance,
      LooknFeelDisplay::instance,
      PlayerSelection::instance,
      ColorSelectionManager::instance,
      DebugLabel::instance,
      ObjectInspector::instance,
      LogViewer::instance,
      DevTools::instance,
      NotificationTestPanel::instance,
      DemoScene::instance,
      SnakeManager::instance,
      Snake::player,
      DailyRewardCalendar::instance,
      MouseSteeringChoice::instance,
      DailyCalendarView::instance,
      ProgressionMenu::instance,
      GamesServiceScreens::instance,
      ReplaysScreen::instance);
}

template <class Tied>
struct CopiesOf;
// Turns each T& of the tied tuple into a plain T. Keeping the tied type itself would keep only
// references, which would read null once the statics are cleared.
template <class... R>
struct CopiesOf<std::tuple<R&...>> {
  using type = std::tuple<R...>;
};

}  // namespace

struct SingletonShelf::Kept {
  CopiesOf<decltype(Singletons())>::type values = Singletons();

  static void Clear() {
    std::apply([](auto&... singleton) { ((singleton = nullptr), ...); }, Singletons());
  }
  // Assigns through the references into the statics. The saved values stay as they are, so this
  // can be repeated.
  void PutBack() { Singletons() = values; }
};

// The order matters: the initializer copies the instances before the body sets them to null.
SingletonShelf::SingletonShelf() : kept_(std::make_unique<Kept>()) { Kept::Clear(); }

void SingletonShelf::Clear() { Kept::Clear(); }

// Only the instance values were saved, not the objects, so those objects must outlive the shelf.
// After an explicit Restore this writes the same values once more.
SingletonShelf::~SingletonShelf() { Restore(); }

void SingletonShelf::Restore() {
  if (kept_) kept_->PutBack();
}

}  // namespace zk
