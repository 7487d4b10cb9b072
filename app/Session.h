#pragma once
// One run of the game: the scene with its platform stand-ins, built the same
// way for a run that is played and for the replay of one.
#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/LocalLinkOpener.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/scene/Scene.h"

namespace zk {

class PreferenceStore;
struct SceneConfig;

struct SessionSetup {
  uint64_t seed = 0;
  bool headless = true;
  bool adsNoFill = false;
  bool adsWaitForClose = false;
  bool gamesServiceFails = false;
  // Where the games service and the notifications keep their files; empty: in memory (a replay).
  std::filesystem::path serviceDir;
  bool openLinks = false;  // headless and replays only log the links they would open
  int64_t clockStart = 0;  // the device clock when the run started: the game's clock counts on from it
  // Before the scenes are built: the platform's own parts (the page's links, its fullscreen, ...).
  std::function<void(Scene&)> prepare;
};

class Session {
 public:
  // `tap` (may be null) records the run from its first frame.
  Session(const SceneConfig& config, const SessionSetup& setup, PreferenceStore& store, FrameTap* tap = nullptr);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  LocalAdService ads;
  LocalGamesService games;
  LocalLinkOpener links;
  LocalNotifications notifications;
  // Last, so that it goes first: its components may still reach the stand-ins.
  Scene scene;
};

}  // namespace zk
