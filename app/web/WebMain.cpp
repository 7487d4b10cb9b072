// zembrak in a browser: the same scene, drawing and input as in a desktop
// window, driven by the page's animation frames instead of a loop of our own.
// The saved data lives in IndexedDB and is read in before the scene starts.
// Every match is recorded as on the desktop, kept beside the saved data, and
// shown by the same viewer, one animation frame at a time.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/PageFullscreen.h"
#include "app/Recording.h"
#include "app/ReplayViewer.h"
#include "app/Session.h"
#include "app/SingletonShelf.h"
#include "app/Window.h"
#include "app/WindowInput.h"
#include "app/render/UIRenderer.h"
#include "app/render/WorldRenderer.h"
#include "app/web/WebData.h"
#include "app/web/WebLinkOpener.h"
#include "app/web/WebMusic.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/SafeFile.h"
#include "engine/data/SceneData.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRect.h"
#include "game/flow/LocalClock.h"
#include "game/replay/ReplayLibrary.h"
#include "game/replay/ReplaysScreen.h"
#include "scene/SceneBuilder.h"
#include "scene/SceneConfig.h"
#include "scene/StateDump.h"

namespace zk {
namespace {

// Packed with the page (see the web build's CMake).
constexpr const char* kSceneData = "/assets/scene.json";
// Frame costs kept for the page's figures.
constexpr size_t kFrameSamples = 1024;
constexpr double kFlushEveryMs = 1000.0;

// Fullscreen is the whole page's (an input laid over the canvas stays in
// view); the browser answers a request later, or turns it down.
EM_JS(int, zk_js_page_can_fullscreen, (), {
  return document.fullscreenEnabled && document.documentElement.requestFullscreen ? 1 : 0;
});
EM_JS(int, zk_js_page_is_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, zk_js_page_fullscreen, (int on), {
  var refused = function(e) {
    var why = e && e.message ? e.message : String(e);
    ccall('zk_web_fullscreen_refused', null, ['string'], [why]);
  };
  try {
    var asked = on ? document.documentElement.requestFullscreen({navigationUI : 'hide'}) : document.exitFullscreen();
    if (asked && asked.catch) asked.catch(refused);
  } catch (e) {
    refused(e);
  }
});

// A replay handed over as a download: the page makes a file of the bytes and
// the browser saves it under the name the game gave it.
EM_JS(void, zk_js_download, (const char* name, const void* bytes, int size), {
  var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type : 'application/octet-stream'});
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
});
// The device's own file picker; the chosen file's bytes come back through
// zk_web_open_replay, one too big is turned down before it is read.
EM_JS(void, zk_js_open_file, (double maxBytes), {
  var input = document.createElement('input');
  input.type = 'file';
  input.accept = '.zkr';
  input.style.display = 'none';
  document.body.appendChild(input);
  input.addEventListener('change', function() {
    var file = input.files && input.files[0];
    input.remove();
    if (!file) return;
    if (file.size > maxBytes) {
      ccall('zk_web_open_refused', null, ['string'], ['the file is ' + file.size + ' bytes; a replay is at most ' + maxBytes]);
      return;
    }
    file.arrayBuffer().then(function(buffer) {
      var bytes = new Uint8Array(buffer);
      var at = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, at);
      ccall('zk_web_open_replay', null, ['number', 'number', 'string'], [at, bytes.length, file.name]);
      _free(at);
    }, function(e) {
      ccall('zk_web_open_refused', null, ['string'], ['the file could not be read: ' + (e && e.message ? e.message : e)]);
    });
  });
  input.click();
});

uint64_t FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

// Everything the page keeps between animation frames.
// The page's replays: the desktop's recording, with the player's own files
// as the way a replay goes out and comes in.
class PageRecording final : public Recording {
 public:
  using Recording::Recording;
  void SaveToDevice(const std::filesystem::path& file) override {
    // The file is one the game listed and named; its name is the download's.
    std::string bytes;
    if (const std::string error = ReadRegularFile(file, kMaxReplayBytes, bytes); !error.empty()) {
      Log::Error("The replay {} was not handed over: {}", file.string(), error);
      return;
    }
    const std::string name = "zembrak-" + file.filename().string();
    Log::Info("Replay handed over as {} ({} bytes)", name, bytes.size());
    zk_js_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  }
  void OpenFromDevice() override { zk_js_open_file(static_cast<double>(kMaxReplayBytes)); }
};

struct WebGame {
  SceneConfig config;
  uint64_t sceneHash = 0;
  std::unique_ptr<Window> window;
  std::unique_ptr<PreferenceStore> store;
  WebLinkOpener links;
  std::unique_ptr<PageFullscreen> fullscreen;
  std::unique_ptr<PageRecording> recording;
  std::unique_ptr<Session> session;
  Scene* scene = nullptr;
  int64_t clockStart = 0;
  // A replay being watched: the game's singletons are put aside meanwhile and its scene waits.
  std::unique_ptr<SingletonShelf> shelf;
  std::unique_ptr<ReplayViewer> viewer;
  uint64_t replayChanges = 0;
  WebData data;
  std::unique_ptr<WebMusic> music;
  bool soundTried = false;

  WorldRenderer world;
  WorldRenderer::Style style;
  UIRenderer uiDrawing;
  UIEventSystem ui;
  WindowInput input;
  double last = 0.0;
  double lastFlush = 0.0;

  // The field the page's text box edits, and where the box was last put (CSS pixels).
  Ref<InputField> editing;
  ScreenRect editBox;

  std::array<float, kFrameSamples> frameMs{};
  size_t frames = 0;
  std::string text;  // the last answer handed to the page
  DisplayMetrics display;  // the notch's insets come from the page
};

WebGame* game = nullptr;

// To the log and the page's console; the page shows the console's last error.
void Fatal(const std::string& message) {
  Log::Error("{}", message);
  EM_ASM(
      {
        console.error('Zembrak stopped: ' + UTF8ToString($0));
        if (Module.zkFatal) Module.zkFatal(UTF8ToString($0));
      },
      message.c_str());
}

vec2 Output(WebGame& g) {
  int w = 0, h = 0, ww = 0, wh = 0;
  g.window->OutputSize(w, h);
  g.window->WindowSize(ww, wh);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  g.input.SetOutput(ww > 0 ? fw / static_cast<float>(ww) : 1.0f, wh > 0 ? fh / static_cast<float>(wh) : 1.0f, fw, fh);
  // The window's size is the page's CSS pixels: the layout picks the phone's from it.
  g.display.pixelRatio = ww > 0 ? fw / static_cast<float>(ww) : 1.0f;
  if (g.scene) Canvas::SetDisplay(*g.scene, g.display);
  return vec2{fw, fh};
}

void Draw(WebGame& g) {
  int w = 0, h = 0;
  g.window->OutputSize(w, h);
  if (Camera* camera = g.world.FindCamera(*g.scene); camera && w > 0 && h > 0) {
    camera->screenSize = {static_cast<float>(w), static_cast<float>(h)};
  }
  if (w > 0 && h > 0 && g.uiDrawing.CoversScreen(*g.scene)) {
    g.world.Clear(g.window->renderer(), g.style);
  } else {
    g.world.Draw(*g.scene, g.window->renderer(), g.style);
  }
  if (w > 0 && h > 0) g.uiDrawing.Draw(*g.scene, g.window->renderer(), w, h, g.ui.KeyboardFocus(*g.scene));
  g.window->Present();
}

// The page's CSS pixels per output pixel (1 / the pixel ratio the canvas is drawn at).
float CssPerPixel(WebGame& g) {
  int w = 0, h = 0, ww = 0, wh = 0;
  g.window->OutputSize(w, h);
  g.window->WindowSize(ww, wh);
  return w > 0 && ww > 0 ? static_cast<float>(ww) / static_cast<float>(w) : 1.0f;
}

ScreenRect InCss(WebGame& g, const ScreenRect& r) {
  const float css = CssPerPixel(g);
  return {r.x * css, r.y * css, r.width * css, r.height * css};
}

// A phone opens its keyboard only for a real text box: while a field has the
// focus, the page puts one over it (Module.zkEdit in index.html) and hands its
// text back. Called each frame; it talks to the page only when something changed.
void FollowEditing(WebGame& g) {
  InputField* field = g.ui.focused();
  if (field != g.editing.get()) {
    g.editing = field;
    g.editBox = {};
    if (!field) {
      EM_ASM({ Module.zkEdit.hide(); });
      return;
    }
    EM_ASM({ Module.zkEdit.show(UTF8ToString($0), UTF8ToString($1)); }, field->text.c_str(),
           field->placeholder.c_str());
  }
  if (!field) return;
  const ScreenRect box = InCss(g, ScreenRectOf(field->gameObject()));
  if (box == g.editBox) return;
  g.editBox = box;
  EM_ASM({ Module.zkEdit.place($0, $1, $2, $3); }, box.x, box.y, box.width, box.height);
}

bool IsGesture(const SDL_Event& e) {
  return e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN;
}

// The events after which a browser lets the page go fullscreen: a touch counts once the finger lifts.
bool LetsFullscreen(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN) return e.key.keysym.scancode != SDL_SCANCODE_ESCAPE;
  return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP;
}

// WATCH, PLAY or a file opened: the viewer takes the page from the next frame.
void StartViewer(WebGame& g) {
  g.recording->TakeAsk();
  std::string name;
  const ReplayFile* replay = g.recording->Asked(name);
  if (!replay) {
    if (ReplaysScreen* list = ReplaysScreen::instance.get()) list->Say("This replay does not play (see the log)");
    return;
  }
  if (g.editing.get()) EM_ASM({ Module.zkEdit.hide(); });
  g.editing = nullptr;
  g.shelf = std::make_unique<SingletonShelf>();
  g.viewer = std::make_unique<ReplayViewer>(*g.window, g.config, *replay, name);
  Log::Info("Page: watching the replay {}", name);
}

void CloseViewer(WebGame& g) {
  // The replay's scene goes before the game's singletons come back.
  g.viewer.reset();
  g.shelf.reset();
  UseFrameClock(&g.scene->time(), g.clockStart);
  g.last = 0.0;  // the game's next frame starts afresh
}

void ViewerFrame(WebGame& g, double frameStart) {
  ReplayViewer& viewer = *g.viewer;
  g.window->PumpEvents([&g, &viewer](const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) g.world.ForgetFloor();
    viewer.Handle(e);
  });
  if (viewer.Frame(frameStart / 1000.0)) return;
  const std::string error = viewer.error();
  CloseViewer(g);
  // Said on the list it was played from (the game's own again).
  if (ReplaysScreen* list = ReplaysScreen::instance.get(); list && !error.empty()) {
    list->Say("The replay stopped: " + error);
  }
}

// The folder's replays go back to IndexedDB whenever one was saved, starred or deleted.
void KeepReplays(WebGame& g) {
  if (ReplayLibrary::changes() == g.replayChanges) return;
  g.replayChanges = ReplayLibrary::changes();
  WebData::Persist();
}

void Frame() {
  WebGame& g = *game;
  const double frameStart = emscripten_get_now();
  if (g.viewer) {
    ViewerFrame(g, frameStart);
    g.frameMs[g.frames % kFrameSamples] = static_cast<float>(emscripten_get_now() - frameStart);
    ++g.frames;
    return;
  }
  Output(g);
  bool gesture = false;
  // The page never closes the game from inside: quitting is closing the tab.
  g.window->PumpEvents([&g, &gesture](const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) g.world.ForgetFloor();
    gesture = gesture || LetsFullscreen(e);
    if (!g.soundTried && IsGesture(e)) {
      // Browsers keep a page silent until the player touches, clicks or types.
      g.soundTried = true;
      g.music = WebMusic::Open();
    }
    g.input.Handle(e, *g.scene);
  });
  g.input.Apply(*g.scene);
  g.ui.Process(*g.scene, Output(g));
  g.scene->Tick(g.last > 0.0 ? (frameStart - g.last) / 1000.0 : 0.0);
  g.scene->input().ClearPointerEvents();
  // After the UI: a press of the menu's switch in this frame is taken up in it.
  const bool keyToggle = g.input.TakeFullscreenToggle();
  if (g.fullscreen) g.fullscreen->Frame(*g.store, gesture, keyToggle);
  g.last = frameStart;
  // The game flushes its store at a few moments only and counts on the flush
  // at quit; a tab can be closed without one, so what changed is kept within a second.
  if (g.store->dirty() && frameStart - g.lastFlush >= kFlushEveryMs) {
    g.store->Flush();
    g.lastFlush = frameStart;
  }
  FollowEditing(g);
  g.data.AfterFrame();
  KeepReplays(g);
  if (g.recording->asked()) StartViewer(g);
  g.frameMs[g.frames % kFrameSamples] = static_cast<float>(emscripten_get_now() - frameStart);
  ++g.frames;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  // A phone may drop a hidden page without a word: keep what there is.
  if (game && game->scene && event->hidden) {
    game->store->Flush();
    game->data.AfterFrame();
    WebData::Persist();
  }
  return EM_FALSE;
}

void Start() {
  WebGame& g = *game;
  const std::filesystem::path dataDir = WebData::kFolder;
  const uint64_t seed = FreshSeed();
  Log::Info("Seed: {}", seed);
  g.data.Baseline();
  g.store = std::make_unique<PreferenceStore>(dataDir / PreferenceStore::kFileName);
  SessionSetup setup;
  setup.seed = seed;
  setup.headless = false;  // the player closes each advert, as in a window
  setup.serviceDir = dataDir;
  g.clockStart = setup.clockStart = LocalClockTicks();
  // The page's own parts, set before the menus are built: they offer what the page can do.
  setup.prepare = [&g](Scene& scene) {
    g.scene = &scene;
    scene.platform().links = &g.links;
    scene.platform().canQuit = false;
    scene.platform().canWatchReplays = true;
    scene.platform().canExchangeReplayFiles = true;
    scene.platform().replays = g.recording.get();
    if (zk_js_page_can_fullscreen() != 0) {
      g.fullscreen = std::make_unique<PageFullscreen>(
          PageFullscreen::Page{[] { return zk_js_page_is_fullscreen() != 0; },
                               [](bool on) { zk_js_page_fullscreen(on ? 1 : 0); }});
      g.fullscreen->Start(*g.store);
      scene.platform().fullscreen = g.fullscreen.get();
    } else {
      Log::Info("Page: this browser offers no fullscreen");
    }
    scene.AddFrameListener([&g](double) {
      if (g.music) g.music->Follow(*g.scene);
    });
    g.style.floor = g.config.backgroundColor;
    g.input.SetUI(&g.ui);
    scene.SetDrawHook([&g] { Draw(g); });
  };
  // Every match is recorded from the run's first frame, the saved data as it was found.
  g.recording = std::make_unique<PageRecording>(RecordingStart(setup, g.sceneHash, *g.store), dataDir, g.sceneHash);
  g.replayChanges = ReplayLibrary::changes();
  g.session = std::make_unique<Session>(g.config, setup, *g.store, &g.recording->recorder());
  g.scene = &g.session->scene;
  // Whatever starting the scenes wrote goes back at once.
  g.data.AfterFrame();

  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  EM_ASM({
    if (Module.zkStarted) Module.zkStarted();
  });
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace
}  // namespace zk

extern "C" {

// The page is going away (closed, reloaded, left): what a desktop quit does, then the write-back.
EMSCRIPTEN_KEEPALIVE void zk_web_page_hide() {
  using zk::game;
  if (!game || !game->scene) return;
  if (game->viewer) zk::CloseViewer(*game);
  // A match still open is kept as it stands.
  game->recording->recorder().Finish();
  game->scene->Quit();
  game->store->Flush();
  game->data.Baseline();
  zk::WebData::PersistNow();
  // Its file goes back in the background, if there is time. Only now: a write-back
  // of the whole folder started before the quit's files were there would remove them.
  zk::KeepReplays(*game);
}

// The field under a press at (x, y) in CSS pixels, if it takes typing, as
// {"x","y","width","height"} in CSS pixels; null when none. The page opens its
// text box in the press's own handler, as phones want for their keyboard.
EMSCRIPTEN_KEEPALIVE const char* zk_web_field_at(float x, float y) {
  using zk::game;
  if (!game || !game->scene) return "null";
  const float css = zk::CssPerPixel(*game);
  zk::SceneObject* hit = game->ui.HitTest(*game->scene, zk::vec2{x / css, y / css});
  for (zk::SceneObject* o = hit; o; o = o->parent()) {
    auto* field = o->GetComponent<zk::InputField>();
    if (!field) continue;
    if (!field->interactable || !field->isActiveAndEnabled()) return "null";
    const zk::ScreenRect r = zk::InCss(*game, zk::ScreenRectOf(*o));
    game->text = fmt::format(R"({{"x":{},"y":{},"width":{},"height":{}}})", r.x, r.y, r.width, r.height);
    return game->text.c_str();
  }
  return "null";
}

// The page's text box changed (a key, a paste, a finished composition): the
// field takes it as typing would, and the page shows what the field kept.
EMSCRIPTEN_KEEPALIVE const char* zk_web_edit_text(const char* utf8) {
  using zk::game;
  if (!game || !utf8) return "";
  zk::InputField* field = game->editing.get();
  if (!field || field != game->ui.focused()) {
    game->text = utf8;  // nothing edits it any more: the box keeps what it has
    return game->text.c_str();
  }
  field->SetText(utf8);
  return field->text.c_str();
}

// The page's text box was left (Enter, or the focus went elsewhere): as Enter in the field.
EMSCRIPTEN_KEEPALIVE void zk_web_edit_end() {
  using zk::game;
  if (!game || !game->scene) return;
  if (game->editing.get() && game->editing.get() == game->ui.focused()) {
    game->ui.PressKey(zk::UIEventSystem::Key::Enter);
  }
  game->editing = nullptr;
}

// The browser turned a fullscreen request down (no gesture of the player's, a frame that forbids it).
EMSCRIPTEN_KEEPALIVE void zk_web_fullscreen_refused(const char* why) {
  using zk::game;
  if (game && game->fullscreen && game->store) game->fullscreen->Refused(*game->store, why ? why : "");
}

// The bytes of a file the player picked: checked as every replay file is
// (its size, version, checksum, scene data), then watched; a refusal says why
// on the REPLAYS screen. Nothing of the file names a path or a command.
EMSCRIPTEN_KEEPALIVE void zk_web_open_replay(const uint8_t* bytes, int size, const char* name) {
  using zk::game;
  if (!game || !game->scene) return;
  const std::string shown = zk::Printable(name ? name : "", 120);
  std::string error;
  zk::ReplayFile replay;
  if (!bytes || size < 0 || static_cast<size_t>(size) > zk::kMaxReplayBytes) {
    error = "the file is too big for a replay";
  } else if (zk::DecodeReplay(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)), replay,
                              error)) {
    error = zk::WhyNotPlayable(replay.header, game->sceneHash);
  }
  if (!error.empty()) {
    zk::Log::Warning("The file {} does not play: {}", shown, error);
    if (zk::ReplaysScreen* list = zk::ReplaysScreen::instance.get()) list->Say(shown + " does not play: " + error);
    return;
  }
  zk::Log::Info("Opened the replay file {} ({} bytes)", shown, size);
  game->recording->WatchOpened(std::move(replay));
}

// The page could not hand a picked file over (too big, unreadable).
EMSCRIPTEN_KEEPALIVE void zk_web_open_refused(const char* why) {
  using zk::game;
  if (!game || !game->scene) return;
  const std::string shown = zk::Printable(why ? why : "", 200);
  zk::Log::Warning("The picked file does not play: {}", shown);
  if (zk::ReplaysScreen* list = zk::ReplaysScreen::instance.get()) list->Say("The file does not play: " + shown);
}

// The replay being watched, as {"name","frame","matchStart","frames","done"}; null when none.
EMSCRIPTEN_KEEPALIVE const char* zk_web_viewer() {
  using zk::game;
  if (!game || !game->viewer) return "null";
  const zk::ReplayViewer& v = *game->viewer;
  nlohmann::json j;
  j["name"] = v.name();
  j["frame"] = v.frame();
  j["matchStart"] = v.header().matchStartFrame;
  j["frames"] = v.header().frameCount;
  j["done"] = v.done();
  game->text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return game->text.c_str();
}

// The game's state as the script driver's dump gives it, as one JSON text.
EMSCRIPTEN_KEEPALIVE const char* zk_web_state() {
  using zk::game;
  if (!game || !game->scene) return "null";
  // While a replay plays, its match is the one there is to see.
  zk::Scene& shown = game->viewer ? game->viewer->scene() : *game->scene;
  game->text =
      zk::DumpState(shown).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return game->text.c_str();
}

// The pellets lying in the arena, as the dump lists them: [{"value","position","flying"}].
EMSCRIPTEN_KEEPALIVE const char* zk_web_pellets() {
  using zk::game;
  if (!game || !game->scene) return "[]";
  zk::Scene& shown = game->viewer ? game->viewer->scene() : *game->scene;
  game->text = zk::DumpState(shown, zk::DumpDetail::Pellets)["pelletList"].dump();
  return game->text.c_str();
}

// What the last frames cost inside the game (events, tick, drawing), in
// milliseconds, oldest first, as a JSON array.
EMSCRIPTEN_KEEPALIVE const char* zk_web_frame_costs() {
  using zk::game;
  if (!game) return "[]";
  const size_t n = std::min(game->frames, zk::kFrameSamples);
  std::string out = "[";
  for (size_t i = 0; i < n; ++i) {
    const size_t at = (game->frames - n + i) % zk::kFrameSamples;
    if (i > 0) out += ',';
    out += std::to_string(game->frameMs[at]);
  }
  out += ']';
  game->text = std::move(out);
  return game->text.c_str();
}

// What the last frame cost inside the game, in milliseconds: the page tells
// frames late for the drawing of too many pixels from a game that is slow itself.
EMSCRIPTEN_KEEPALIVE float zk_web_last_cost() {
  using zk::game;
  if (!game || game->frames == 0) return 0.0f;
  return game->frameMs[(game->frames - 1) % zk::kFrameSamples];
}

// Where the UI object of that name (active) is, in the page's CSS pixels, as
// {"x","y","width","height"}; null when there is none. For the page's own tests.
EMSCRIPTEN_KEEPALIVE const char* zk_web_rect(const char* name) {
  using zk::game;
  if (!game || !game->scene || !name) return "null";
  zk::SceneObject* object = game->scene->Find(name);
  if (!object) return "null";
  const zk::ScreenRect r = zk::ScreenRectOf(*object);
  const float css = zk::CssPerPixel(*game);
  game->text = fmt::format(R"({{"x":{},"y":{},"width":{},"height":{}}})", r.x * css, r.y * css, r.width * css,
                           r.height * css);
  return game->text.c_str();
}

// The notch's insets in CSS pixels, as the page reads env(safe-area-inset-*).
EMSCRIPTEN_KEEPALIVE void zk_web_safe_area(float left, float top, float right, float bottom) {
  using zk::game;
  if (!game) return;
  game->display.safeLeft = left;
  game->display.safeTop = top;
  game->display.safeRight = right;
  game->display.safeBottom = bottom;
}

// The UI as laid out now, in CSS pixels, with what the layout audit finds: for the page's own tests.
EMSCRIPTEN_KEEPALIVE const char* zk_web_layout() {
  using zk::game;
  if (!game || !game->scene) return "null";
  game->text = zk::DumpLayout(*game->scene).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return game->text.c_str();
}

// The on-screen joystick that shows, as {"x","y","radius"} of its resting base
// in CSS pixels; null when none shows.
EMSCRIPTEN_KEEPALIVE const char* zk_web_joystick() {
  using zk::game;
  if (!game || !game->scene) return "null";
  std::vector<zk::OnScreenJoystick*> sticks;
  game->scene->FindObjectsOfType(sticks);
  for (const zk::OnScreenJoystick* stick : sticks) {
    if (!stick->isActiveAndEnabled()) continue;
    const zk::vec2 at = stick->restPosition();
    const float css = zk::CssPerPixel(*game);
    game->text =
        fmt::format(R"({{"x":{},"y":{},"radius":{}}})", at.x * css, at.y * css, stick->baseRadius * css);
    return game->text.c_str();
  }
  return "null";
}

}  // extern "C"

int main() {
  using namespace zk;
  game = new WebGame();
  try {
    game->config = ReadSceneConfig(SceneData::LoadFile(kSceneData));
  } catch (const SceneDataError& e) {
    Fatal(e.what());
    return kExitBadSceneData;
  }
  // Replays say which scene data they were recorded with.
  std::string sceneBytes;
  if (const std::string error = ReadRegularFile(kSceneData, SceneData::kMaxSceneDataBytes, sceneBytes); !error.empty()) {
    Fatal(error);
    return kExitBadSceneData;
  }
  game->sceneHash = Fnv64(sceneBytes);
  // The page is the display.
  setenv("SDL_VIDEODRIVER", "emscripten", 1);
  std::string error;
  game->window = Window::Open(error);
  if (!game->window) {
    Fatal(error);
    return kExitFailure;
  }
  WebData::Load([] {
    try {
      Start();
    } catch (const SceneDataError& e) {
      Fatal(e.what());
    } catch (const std::exception& e) {
      Fatal(std::string("unexpected error: ") + e.what());
    }
  });
  return kExitOk;
}
