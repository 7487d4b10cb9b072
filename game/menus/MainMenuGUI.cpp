/*
 * Connects the menu's buttons and name field to the preference store and the platform services.
 * Start fills the field from the stored name and signs in to the games service; OnNameEnter is the
 * one place here that writes a name, reached from the field's submit and from OnDisable. Services
 * are looked up at each use and may be null, in which case the step that needs them is skipped.
 * Callbacks that need the menu hold a Ref and check it, so they do nothing once the menu is gone.
 */
#include "game/menus/MainMenuGUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/AdService.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/LinkOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "game/devtools/DebugLabel.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/progression/AchievementManager.h"
#include "game/snakes/Constants.h"

namespace zk {
namespace {

void Hide(const Ref<SceneObject>& object) {
  if (SceneObject* o = object.get()) o->SetActive(false);
}

// Also true for empty text, since all_of finds no character to object to. Only the space character
// counts as blank here.
bool Blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

}  // namespace

void MainMenuGUI::OnEnable() { Hide(vantriPromotionPage); }

void MainMenuGUI::Start() {
  SetUpName();
  SignIn();
}

void MainMenuGUI::SetUpName() {
  PreferenceStore& store = scene().prefs();
  InputField* field = nameField.get();
  if (!field) return;
  if (store.HasKey(Constants::prefstr_Username)) {
    const std::string stored = store.GetString(Constants::prefstr_Username);
    const std::string name = InputField::Clean(stored, kNameLimit);
    if (name != stored) Log::Warning("MainMenuGUI: the stored name is not clean text or too long; shown cleaned");
    // A stored name that cleans to nothing is not shown; the field keeps the text it already had.
    if (!name.empty()) field->text = name;
  }
  Ref<MainMenuGUI> self = this;
  field->onSubmit.AddListener([self](std::string_view name) {
    if (MainMenuGUI* menu = self.get()) menu->OnNameEnter(name);
  });
}

void MainMenuGUI::SignIn() {
  Log::Info("play games platform activated!");
  GamesService* games = scene().platform().games;
  if (!games) return;
  games->SignIn([](bool success) {
    if (success) {
      Log::Info("Logged in to google play services!!!!");
    } else {
      Log::Error("Unable to sign into google play service");
    }
  });
}

void MainMenuGUI::OnDisable() {
  // Leaving the menu (play, settings) keeps a name typed but never confirmed.
  const InputField* field = nameField.get();
  // An emptied field does not erase the stored name; the old one stays in force.
  if (!field || field->text.empty()) return;
  PreferenceStore& store = scene().prefs();
  // An unchanged name needs no write and no flush. The comparison uses the field's raw text,
  // before OnNameEnter cleans it.
  if (store.HasKey(Constants::prefstr_Username) && store.GetString(Constants::prefstr_Username) == field->text) return;
  OnNameEnter(field->text);
}

void MainMenuGUI::OnNameEnter(std::string_view name) {
  // The tests run on the cleaned text, because cleaning may itself leave nothing. The field is not
  // touched: it goes on showing what was typed, while the store gets the cleaned form.
  const std::string clean = InputField::Clean(name, kNameLimit);
  // A name of spaces would leave the snake without a label: treated as empty.
  if (clean.empty() || Blank(clean)) return;
  PreferenceStore& store = scene().prefs();
  Write(store, Keys::PlayerName, clean);
  store.Flush();
}

void MainMenuGUI::OpenNewAppLink() {
  if (LinkOpener* links = scene().platform().links) {
    links->Open(androidNewAppLink);
  } else {
    Log::Warning("MainMenuGUI: no link opener; not opened: {}", androidNewAppLink);
  }
}

void MainMenuGUI::OnRateButtonClick() { OpenNewAppLink(); }

void MainMenuGUI::OnClickNewGame() { OpenNewAppLink(); }

void MainMenuGUI::OnShareButtonClick() {
  if (AchievementManager* achievements = AchievementManager::_instance.get()) achievements->SocialMediaShare();
}

void MainMenuGUI::OnSettingsButtonClicked() {
  if (AdService* ads = scene().platform().ads) ads->ShowLoadingScreen(false);
  Hide(MainMenu);
  if (SceneObject* settings = settingsPanel.get()) settings->SetActive(true);
}

void MainMenuGUI::OpenShop() {
  if (AdService* ads = scene().platform().ads) ads->ShowLoadingScreen(false);
}

void MainMenuGUI::OnAchievementButtonClicked() {
  Log::Info("Achievement button clicked");
  GamesService* games = scene().platform().games;
  if (!games) return;
  // A signed-in player sees the screen at once. Otherwise a sign-in is requested first and its
  // callback opens the screen on success.
  if (games->IsSignedIn()) {
    games->ShowAchievements();
    return;
  }
  Ref<MainMenuGUI> self = this;
  games->SignIn([self](bool success) {
    MainMenuGUI* menu = self.get();
    // The service is fetched again through the menu instead of capturing the pointer above, so
    // nothing is used from a menu that went away before the answer came.
    GamesService* service = menu ? menu->scene().platform().games : nullptr;
    if (!service) return;
    if (success) {
      Log::Info("Login Sucess");
      service->ShowAchievements();
    } else {
      DebugLabel::Write("Authentication failed");
      Log::Info("Login failed");
    }
  });
}

void MainMenuGUI::OnLeaderboardClick() {
  GamesService* games = scene().platform().games;
  if (!games) return;
  const GameManager* game = GameManager::instance.get();
  // Copied before the sign-in and captured by value, so the callback does not depend on the
  // GameManager still being there. With no GameManager the id passed on is empty.
  const std::string board = game ? game->leaderboard : std::string();
  if (games->IsSignedIn()) {
    games->ShowLeaderboard(board);
    return;
  }
  Log::Info("Inside leaderboard else");
  Ref<MainMenuGUI> self = this;
  games->SignIn([self, board](bool success) {
    MainMenuGUI* menu = self.get();
    GamesService* service = menu ? menu->scene().platform().games : nullptr;
    if (!service) return;
    if (success) {
      service->ShowLeaderboard(board);
    } else {
      Log::Info("Authentication failed");
      DebugLabel::Write("Authentication failed");
    }
  });
}

void MainMenuGUI::InitializePlayVersion() {
  // Depends on the menu object's own active flag; when that is off, the button is left as it is.
  if (gameObject().activeSelf()) Hide(vantriTournamentButton);
}

void MainMenuGUI::CheckVantriTournament() {
  Hide(vantriTournamentButton);
  Hide(vantriPromotionPage);
}

}  // namespace zk
