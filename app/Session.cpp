/*
 * Builds one run of the game by wiring the local platform services, the preferences, the tap and
 * the clock into a scene and then starting it. The setup's flags become each service's settings,
 * and a frame listener keeps the services ticking.
 */
#include "app/Session.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/flow/LocalClock.h"
#include "scene/SceneBuilder.h"

namespace zk {
namespace {

LocalAdSettings AdSettings(const SessionSetup& setup) {
  LocalAdSettings settings = setup.headless ? LocalAdSettings::Headless() : LocalAdSettings{};
  settings.noFill = setup.adsNoFill;
  // In a window the player closes each advert; headless they end by themselves unless asked.
  settings.waitForClose = !setup.headless || setup.adsWaitForClose;
  return settings;
}

LocalGamesSettings GamesSettings(const SessionSetup& setup) {
  LocalGamesSettings settings;
  settings.failReports = setup.gamesServiceFails;
  settings.failSignIn = setup.gamesServiceFails;
  return settings;
}

LocalLinkOpener LinksFor(const SessionSetup& setup) {
#ifdef __EMSCRIPTEN__
  // The page opens links its own way (and has no processes to start).
  (void)setup;
  return LocalLinkOpener();
#else
  return setup.openLinks ? LocalLinkOpener::Desktop() : LocalLinkOpener();
#endif
}

}  // namespace

Session::Session(const SceneConfig& config, const SessionSetup& setup, PreferenceStore& store, FrameTap* tap)
    : ads(AdSettings(setup)),
      games(setup.serviceDir, GamesSettings(setup)),
      links(LinksFor(setup)),
      notifications(setup.serviceDir),
      scene(setup.seed) {
  // All that the scene's components may ask for is in place before RegisterScenes and StartScenes
  // at the end; new services belong above those two.
  scene.SetPrefs(&store);
  scene.platform().ads = &ads;
  scene.platform().games = &games;
  scene.platform().links = &links;
  scene.platform().notifications = &notifications;
  scene.AddFrameListener([this](double realDelta) {
    ads.Tick(realDelta);
    games.Tick();
    links.Tick();
  });
  scene.SetTap(tap);
  UseFrameClock(&scene.time(), setup.clockStart);
  if (setup.prepare) setup.prepare(scene);
  RegisterScenes(scene, config);
  StartScenes(scene);
}

// The body runs before the members are destroyed, so the clock lets go of scene.time() while it
// still exists.
Session::~Session() { UseFrameClock(nullptr, 0); }

}  // namespace zk
