// The duel is fought on the visible screen: over a few seeds, two screen
// sizes and three ways of steering the player, every head stays wholly on it
// and the bodies at most graze its edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFightSeconds = 30.0;

enum class Stick { AtRest, IntoTheCorner, Circling };
const char* Name(Stick s) {
  switch (s) {
    case Stick::AtRest: return "stick at rest";
    case Stick::IntoTheCorner: return "stick held into the bottom-left corner";
    case Stick::Circling: return "stick circling";
  }
  return "";
}

// What one duel showed of its snakes, frame by frame.
struct Seen {
  int frames = 0;
  int headOff = 0;          // frames with some head's centre off the screen
  int headPartly = 0;       // frames with some head not wholly on the screen
  int bodyOff = 0;          // frames with some body piece's centre off the screen
  int longestBodyOff = 0;   // the longest run of such frames
  float worstHead = -1e9f;  // pixels the head centre nearest the edge lay beyond it (negative: inside)
  int playerHeadOff = 0;    // frames with the player's head centre off the screen
  int rivalHeadOff = 0;     // frames a rival's head centre spent off the screen, over
  int rivalFrames = 0;      // the frames of every rival together
};

class DuelView {
 public:
  explicit DuelView(uint64_t seed) : scene_(seed) {}

  bool Start() {
    config_ = ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()));
    Write(scene_.prefs(), Keys::Tutorial, 1);
    Write(scene_.prefs(), Keys::GDPR_Window, 1);
    RegisterScenes(scene_, config_);
    StartScenes(scene_);
    if (!test::TickThroughLoading(scene_, kFrame)) return false;
    return Until([&] { return Shown(Game().mainMenuCanvas); }, 20.0);
  }

  // One duel at this screen size, steered so, back to the menu after.
  Seen Play(vec2 size, Stick stick) {
    Camera& cam = *Game().cam.get();
    cam.screenSize = size;
    Canvas::SetScreenSize(scene_, size);
    Game().EnableDuelObject();
    Seen seen;
    if (!Until([&] { return Factory().isDuelOn; }, 10.0)) return seen;
    // Nobody dies or eats: only the steering decides where the heads go.
    for (Snake* s : Snakes()) s->snakeHead->sc->SetEnabled(false);

    int bodyRun = 0;
    const double start = scene_.time().time;
    for (int frame = 0; frame < static_cast<int>(kFightSeconds / kFrame); ++frame) {
      Steer(stick, scene_.time().time - start);
      scene_.Tick(kFrame);
      bool headOff = false, headPartly = false, bodyOff = false;
      for (const Snake* s : Snakes()) {
        const SnakeHead& head = *s->snakeHead.get();
        const vec3 at = head.transform().position();
        const float half = 0.5f * head.spriteRenderer->sprite->worldWidth() * head.transform().lossyScale().x;
        const float halfPixels = cam.WorldToScreenPoint(at + vec3(half, 0.0f, 0.0f)).x - cam.WorldToScreenPoint(at).x;
        const float beyond = Beyond(cam, at);
        seen.worstHead = std::max(seen.worstHead, beyond);
        headOff = headOff || beyond > 0.0f;
        if (s->isPlayer) {
          seen.playerHeadOff += beyond > 0.0f;
        } else {
          seen.rivalHeadOff += beyond > 0.0f;
          ++seen.rivalFrames;
        }
        headPartly = headPartly || beyond > -halfPixels;
        for (const Ref<Piece>& piece : s->snakePieces) {
          if (piece && Beyond(cam, piece->transform().position()) > 0.0f) bodyOff = true;
        }
      }
      ++seen.frames;
      seen.headOff += headOff;
      seen.headPartly += headPartly;
      seen.bodyOff += bodyOff;
      bodyRun = bodyOff ? bodyRun + 1 : 0;
      seen.longestBodyOff = std::max(seen.longestBodyOff, bodyRun);
    }
    scene_.input().SetAxis("Horizontal", 0.0f);
    scene_.input().SetAxis("Vertical", 0.0f);
    Player().DeathRoutine();
    scene_.Tick(kFrame);
    Game().OnGameOverPlayButton();
    Until([&] { return Shown(Game().mainMenuCanvas); }, 5.0);
    return seen;
  }

 private:
  static bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
  GameManager& Game() { return *GameManager::instance.get(); }
  SnakeManager& Factory() { return *SnakeManager::instance.get(); }
  Snake& Player() { return *Game().playerSnake->GetComponent<Snake>(); }
  std::vector<Snake*> Snakes() {
    std::vector<Snake*> out{&Player()};
    for (const Ref<SceneObject>& ref : Factory().usedSnakes) {
      if (SceneObject* o = ref.get()) out.push_back(o->GetComponent<Snake>());
    }
    return out;
  }
  bool Until(const std::function<bool()>& done, double limit) {
    for (double t = 0.0; t < limit; t += kFrame) {
      if (done()) return true;
      scene_.Tick(kFrame);
    }
    return done();
  }
  // How many pixels the point lies beyond the screen's nearest edge (negative: inside).
  static float Beyond(const Camera& cam, const vec3& world) {
    const vec3 p = cam.WorldToScreenPoint(world);
    return std::max({-p.x, p.x - cam.screenSize.x, -p.y, p.y - cam.screenSize.y});
  }
  void Steer(Stick stick, double t) {
    vec2 axes{0.0f};
    switch (stick) {
      case Stick::AtRest: break;
      case Stick::IntoTheCorner: axes = {-0.8f, -0.6f}; break;  // where the player starts
      case Stick::Circling: {
        // 20 degrees every half second, as the README's pictures steer.
        const float yaw = glm::radians(20.0f * static_cast<float>(static_cast<int>(t / 0.5)));
        axes = {std::sin(yaw), std::cos(yaw)};
        break;
      }
    }
    scene_.input().SetAxis("Horizontal", axes.x);
    scene_.input().SetAxis("Vertical", axes.y);
  }

  Scene scene_;
  SceneConfig config_;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  const auto share = [&](int n) { return 100.0 * n / std::max(1, s.frames); };
  return out << s.frames << " frames: some head off the screen in " << share(s.headOff) << "%, not wholly on it in "
             << share(s.headPartly) << "%, nearest the edge " << s.worstHead << " px beyond it; some piece off in "
             << share(s.bodyOff) << "%, for at most " << s.longestBodyOff * kFrame << " s; the player's head off in "
             << share(s.playerHeadOff) << "%, a rival's in " << 100.0 * s.rivalHeadOff / std::max(1, s.rivalFrames)
             << "%";
}

TEST(DuelViewTest, EveryHeadStaysOnTheScreen) {
  Log::SetStderr(false);
  for (const uint64_t seed : {1u, 3u, 5u, 7u}) {
    DuelView view(seed);
    ASSERT_TRUE(view.Start()) << "seed " << seed;
    for (const vec2 size : {vec2(1280.0f, 720.0f), vec2(2532.0f, 1170.0f)}) {
      for (const Stick stick : {Stick::AtRest, Stick::IntoTheCorner, Stick::Circling}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << size.x << "x" << size.y << ", " << Name(stick));
        const Seen seen = view.Play(size, stick);
        ASSERT_GT(seen.frames, 0) << "the duel never started";
        EXPECT_EQ(seen.headPartly, 0) << seen;
        EXPECT_LE(seen.bodyOff, seen.frames / 100) << seen;
        EXPECT_LE(seen.longestBodyOff * kFrame, 0.5) << seen;
      }
    }
  }
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
