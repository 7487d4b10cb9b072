#pragma once
// The platform services a scene's components reach through Scene::platform().
// Any of them may be missing; callers check for null as the game expects.
namespace zk {

class AdService;
class Clipboard;
class FullscreenSwitch;
class GamesService;
class LinkOpener;
class Notifications;
class ReplayService;

struct Platform {
  AdService* ads = nullptr;
  Clipboard* clipboard = nullptr;
  GamesService* games = nullptr;
  LinkOpener* links = nullptr;
  Notifications* notifications = nullptr;
  // A switch offered in the UI where the keys are not enough (a browser page); null elsewhere.
  FullscreenSwitch* fullscreen = nullptr;
  // False where the game cannot close itself (a browser page: the player closes the tab).
  bool canQuit = true;
  // False where no match is recorded: no WATCH, no REPLAYS.
  bool canWatchReplays = true;
  // True where replays also go out and come in as the player's files (a browser page): SAVE and OPEN FILE.
  bool canExchangeReplayFiles = false;
  ReplayService* replays = nullptr;  // only a window plays a match back
};

}  // namespace zk
