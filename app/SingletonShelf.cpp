#include "app/SingletonShelf.h"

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

// Every class with a static instance: one with a singleton not listed here would find a replay's (gone) after watching.
struct SingletonShelf::Kept {
  Ref<MatchPause> v0 = MatchPause::instance;
  Ref<GameManager> v1 = GameManager::instance;
  Ref<ImageSwitcher> v2 = ImageSwitcher::instance;
  Ref<SettingsManager> v3 = SettingsManager::instance;
  Ref<OpenLink> v4 = OpenLink::instance;
  Ref<SliderAnimation> v5 = SliderAnimation::instance;
  Ref<RateManager> v6 = RateManager::instance;
  Ref<MainMenuGUI> v7 = MainMenuGUI::instance;
  Ref<AudioScript> v8 = AudioScript::instance;
  Ref<TextEffect> v9 = TextEffect::_instance;
  Ref<AchievementManager> v10 = AchievementManager::_instance;
  Ref<FortuneWheel::GameController> v11 = FortuneWheel::GameController::instance;
  Ref<DailyRewardsHandler> v12 = DailyRewardsHandler::instance;
  Ref<FoodManager> v13 = FoodManager::instance;
  Ref<CameraManager> v14 = CameraManager::instance;
  Ref<ReplayButtons> v15 = ReplayButtons::instance;
  Ref<Population> v16 = Population::instance;
  Ref<MaskManager> v17 = MaskManager::instance;
  Ref<MaskGUIScript> v18 = MaskGUIScript::instance;
  Ref<FaceSelection> v19 = FaceSelection::instance;
  Ref<SkinManager> v20 = SkinManager::instance;
  Ref<LooknFeelDisplay> v21 = LooknFeelDisplay::instance;
  Ref<PlayerSelection> v22 = PlayerSelection::instance;
  Ref<ColorSelectionManager> v23 = ColorSelectionManager::instance;
  Ref<DebugLabel> v24 = DebugLabel::instance;
  Ref<ObjectInspector> v25 = ObjectInspector::instance;
  Ref<LogViewer> v26 = LogViewer::instance;
  Ref<DevTools> v27 = DevTools::instance;
  Ref<NotificationTestPanel> v28 = NotificationTestPanel::instance;
  Ref<DemoScene> v29 = DemoScene::instance;
  Ref<SnakeManager> v30 = SnakeManager::instance;
  Ref<Snake> v31 = Snake::player;
  Ref<DailyRewardCalendar> v32 = DailyRewardCalendar::instance;
  Ref<MouseSteeringChoice> v33 = MouseSteeringChoice::instance;
  Ref<DailyCalendarView> v34 = DailyCalendarView::instance;
  Ref<ProgressionMenu> v35 = ProgressionMenu::instance;
  Ref<GamesServiceScreens> v36 = GamesServiceScreens::instance;
  Ref<ReplaysScreen> v37 = ReplaysScreen::instance;

  // A fresh process has none yet: the second scene must not find the first one's.
  static void Clear() {
    MatchPause::instance = nullptr;
    GameManager::instance = nullptr;
    ImageSwitcher::instance = nullptr;
    SettingsManager::instance = nullptr;
    OpenLink::instance = nullptr;
    SliderAnimation::instance = nullptr;
    RateManager::instance = nullptr;
    MainMenuGUI::instance = nullptr;
    AudioScript::instance = nullptr;
    TextEffect::_instance = nullptr;
    AchievementManager::_instance = nullptr;
    FortuneWheel::GameController::instance = nullptr;
    DailyRewardsHandler::instance = nullptr;
    FoodManager::instance = nullptr;
    CameraManager::instance = nullptr;
    ReplayButtons::instance = nullptr;
    Population::instance = nullptr;
    MaskManager::instance = nullptr;
    MaskGUIScript::instance = nullptr;
    FaceSelection::instance = nullptr;
    SkinManager::instance = nullptr;
    LooknFeelDisplay::instance = nullptr;
    PlayerSelection::instance = nullptr;
    ColorSelectionManager::instance = nullptr;
    DebugLabel::instance = nullptr;
    ObjectInspector::instance = nullptr;
    LogViewer::instance = nullptr;
    DevTools::instance = nullptr;
    NotificationTestPanel::instance = nullptr;
    DemoScene::instance = nullptr;
    SnakeManager::instance = nullptr;
    Snake::player = nullptr;
    DailyRewardCalendar::instance = nullptr;
    MouseSteeringChoice::instance = nullptr;
    DailyCalendarView::instance = nullptr;
    ProgressionMenu::instance = nullptr;
    GamesServiceScreens::instance = nullptr;
    ReplaysScreen::instance = nullptr;
  }

  void PutBack() {
    MatchPause::instance = v0;
    GameManager::instance = v1;
    ImageSwitcher::instance = v2;
    SettingsManager::instance = v3;
    OpenLink::instance = v4;
    SliderAnimation::instance = v5;
    RateManager::instance = v6;
    MainMenuGUI::instance = v7;
    AudioScript::instance = v8;
    TextEffect::_instance = v9;
    AchievementManager::_instance = v10;
    FortuneWheel::GameController::instance = v11;
    DailyRewardsHandler::instance = v12;
    FoodManager::instance = v13;
    CameraManager::instance = v14;
    ReplayButtons::instance = v15;
    Population::instance = v16;
    MaskManager::instance = v17;
    MaskGUIScript::instance = v18;
    FaceSelection::instance = v19;
    SkinManager::instance = v20;
    LooknFeelDisplay::instance = v21;
    PlayerSelection::instance = v22;
    ColorSelectionManager::instance = v23;
    DebugLabel::instance = v24;
    ObjectInspector::instance = v25;
    LogViewer::instance = v26;
    DevTools::instance = v27;
    NotificationTestPanel::instance = v28;
    DemoScene::instance = v29;
    SnakeManager::instance = v30;
    Snake::player = v31;
    DailyRewardCalendar::instance = v32;
    MouseSteeringChoice::instance = v33;
    DailyCalendarView::instance = v34;
    ProgressionMenu::instance = v35;
    GamesServiceScreens::instance = v36;
    ReplaysScreen::instance = v37;
  }
};

SingletonShelf::SingletonShelf() : kept_(std::make_unique<Kept>()) { Kept::Clear(); }

void SingletonShelf::Clear() { Kept::Clear(); }

SingletonShelf::~SingletonShelf() { Restore(); }

void SingletonShelf::Restore() {
  if (kept_) kept_->PutBack();
}

}  // namespace zk
