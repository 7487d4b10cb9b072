#include "app/App.h"

#include <iostream>
#include <memory>
#include <random>

#include "app/Autopilot.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptDriver.h"
#include "app/Window.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "scene/SceneBuilder.h"

namespace zk {
namespace {

uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

void ReportFatal(std::string_view message) {
  std::cerr << "zembrak: " << message << std::endl;
  Log::SetStderr(false);
  Log::Error("{}", message);
  Log::SetStderr(true);
}

int RunApp(const AppOptions& options) {
  // Scene data first: a bad value must stop us before the saved data is opened.
  SceneConfig config;
  try {
    config = ReadSceneConfig(SceneData::LoadFile(options.sceneData));
  } catch (const SceneDataError& e) {
    ReportFatal(e.what());
    return kExitBadSceneData;
  }

  // The whole script is checked before the game runs and the saved data is opened.
  std::optional<ScriptDriver> script;
  if (options.script) {
    std::string error;
    script = ScriptDriver::Load(*options.script, error);
    if (!script) {
      ReportFatal(error);
      return kExitScript;
    }
  }

  std::unique_ptr<Window> window;
  if (!options.headless) {
    std::string error;
    window = Window::Open(error);
    if (!window) {
      ReportFatal(error);
      return kExitFailure;
    }
  }

  const uint64_t seed = options.seed ? *options.seed : FreshSeed();
  const std::filesystem::path dataDir = options.dataDir ? *options.dataDir : PreferenceStore::DefaultDataDir();
  Log::Info("Scene data: {}", options.sceneData.string());
  Log::Info("Seed: {}", seed);
  Log::Info("Data folder: {}", dataDir.string());
  PreferenceStore store(dataDir / PreferenceStore::kFileName);

  // The platform stand-ins outlive every scene and tick after each frame.
  LocalAdSettings adSettings = options.headless ? LocalAdSettings::Headless() : LocalAdSettings{};
  adSettings.noFill = options.adsNoFill;
  LocalAdService ads(adSettings);
  LocalGamesSettings gamesSettings;
  gamesSettings.failReports = options.gamesServiceFails;
  LocalGamesService games(dataDir, gamesSettings);

  Scene scene(seed);
  scene.SetPrefs(&store);
  scene.platform().ads = &ads;
  scene.platform().games = &games;
  scene.AddFrameListener([&ads, &games](double realDelta) {
    ads.Tick(realDelta);
    games.Tick();
  });
  RegisterScenes(scene, config);
  StartScenes(scene);

  // The game saves as it goes; the flush at quit catches what is left.
  if (options.headless) {
    std::optional<Autopilot> autopilot;
    if (options.autopilot) autopilot.emplace(std::cout);
    HeadlessDriver* driver = script ? static_cast<HeadlessDriver*>(&*script) : nullptr;
    if (autopilot) driver = &*autopilot;
    // A script runs until it ends, unless told otherwise.
    const double seconds = options.seconds.value_or(script ? kMaxRunSeconds : kDefaultHeadlessSeconds);
    HeadlessReport report = RunHeadless(scene, seconds, driver);
    if (script && !script->error().empty()) {
      // The saved data is left as the game last flushed it.
      ReportFatal(script->error());
      return kExitScript;
    }
    if (autopilot) autopilot->Finish(scene);
    if (!store.Flush()) return kExitFailure;
    std::cout << ToJsonLine(report) << std::endl;
    return kExitOk;
  }
  RunWindow(scene, *window, config, options.seconds.value_or(0.0));
  return store.Flush() ? kExitOk : kExitFailure;
}

}  // namespace zk
