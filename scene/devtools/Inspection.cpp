#include "scene/devtools/Inspection.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/controls/CameraManager.h"
#include "game/customization/MaskManager.h"
#include "game/flow/GameManager.h"
#include "game/food/FoodManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeManager.h"
#include "scene/snakes/SnakeConfig.h"

namespace zk {
namespace {

// Three significant digits: 12.345 becomes 12.3, and 1234 becomes 1.23e+03.
std::string Num(double v) { return fmt::format("{:.3g}", v); }
std::string Flag(bool v) { return v ? "true" : "false"; }
std::string ColorText(const Color& c) { return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b, c.a); }
std::string Vec2Text(const vec2& v) { return fmt::format("({:.1f}, {:.1f})", v.x, v.y); }

// One line per field; the first matching type wins, so the list runs from the specific to the general.
template <typename T, typename F>
bool As(Component& c, std::vector<InspectorField>& out, F fields) {
  // The cast also succeeds for a class derived from T, which is why a derived type has to be tried
  // before its base.
  auto* t = dynamic_cast<T*>(&c);
  if (!t) return false;
  fields(*t, out);
  return true;
}

// A step of a numeric field, kept within what `bounds` gives for the component
// at that moment (the arena and the snake may change between steps); the
// component is held weakly, so a step on one that is gone does nothing.
template <typename T, typename V, typename B>
std::function<void(int)> Stepper(T& component, V T::*field, V step, B bounds) {
  Ref<T> ref(&component);
  return [ref, field, step, bounds](int direction) {
    T* t = ref.get();
    if (!t) return;
    const auto [low, high] = bounds(*t);
    const double next = static_cast<double>(t->*field) + static_cast<double>(step) * direction;
    // A value that was not a number steps from the bottom.
    const double lowest = static_cast<double>(low), highest = static_cast<double>(std::max(low, high));
    t->*field = static_cast<V>(next == next ? std::clamp(next, lowest, highest) : lowest);
  };
}

// The closest view the inspector steps the camera to, in world units of half
// height: the head and a little around it.
constexpr float kClosestCameraSize = 4.0f;

// ZoomInValue such that the camera's size stays between the closest view and
// the whole arena from rim to rim.
std::pair<float, float> ZoomBounds(const CameraManager& m) {
  const Snake* snake = m.playerSnake.get();
  const float base = m.startOrtographic + (snake ? snake->referenceScale : 1.0f);
  const Population* population = Population::instance.get();
  const float widest = population ? population->spawnCircleLenght : m.startOrtographic + 1.0f;
  return {kClosestCameraSize - base, std::max(kClosestCameraSize, widest) - base};
}

// The fastest a snake may be stepped to: heading straight out, the turn back
// from the rim blends towards the centre at rotatingSpeed a second, so it takes
// ln 2 / rotatingSpeed seconds to run along the rim; at its sprint's pace that
// must carry it no further than a quarter of the arena's radius past it.
std::pair<float, float> SpeedBounds(const Snake& s) {
  const Population* population = Population::instance.get();
  float fastest = SnakeConfig::kMaxSpeed;
  if (population && s.rotatingSpeed > 0.0f) {
    const float sprint = static_cast<float>(std::max({1, s.speedMultiplier, s.originalSpeedMultiplier}));
    const float reach = 0.25f * population->spawnCircleLenght;
    fastest = std::min(fastest, reach * s.rotatingSpeed / (sprint * std::log(2.0f)));
  }
  return {0.0f, fastest};
}

}  // namespace

void DescribeComponent(Component& c, std::vector<InspectorField>& out) {
  As<Snake>(c, out, [](Snake& s, auto& o) {
    o.push_back({"snakeName", s.snakeName});
    o.push_back({"points", std::to_string(s.points), Stepper(s, &Snake::points, int32_t{500}, [](const Snake&) {
                                 return std::pair<int32_t, int32_t>{0, std::numeric_limits<int32_t>::max()};
                               })});
    o.push_back({"snakePieces", std::to_string(s.snakePieces.size())});
    o.push_back({"referenceScale", Num(s.referenceScale)});
    o.push_back({"speed", Num(s.speed), Stepper(s, &Snake::speed, 0.5f, SpeedBounds)});
    o.push_back({"isPlayer", Flag(s.isPlayer)});
    o.push_back({"isLoaded", Flag(s.isLoaded)});
    o.push_back({"dieing", Flag(s.dieing)});
    o.push_back({"colorTemplateNo", std::to_string(s.colorTemplateNo)});
    o.push_back({"curMaskNo", std::to_string(s.curMaskNo)});
  }) ||
      As<GameManager>(c, out, [](GameManager& g, auto& o) {
        o.push_back({"isPlayerActive", Flag(g.isPlayerActive)});
        o.push_back({"FoodPoints", std::to_string(g.FoodPoints)});
        o.push_back({"PlayerKills", std::to_string(g.PlayerKills)});
        o.push_back({"playerMaskNo", std::to_string(g.playerMaskNo)});
        o.push_back({"isDuelModeOn", Flag(g.isDuelModeOn)});
        o.push_back({"dev_SpeedUp", Flag(g.dev_SpeedUp)});
      }) ||
      As<SnakeManager>(c, out, [](SnakeManager& f, auto& o) {
        o.push_back({"totalSnakes", std::to_string(f.totalSnakes)});
        o.push_back({"usedSnakes", std::to_string(f.usedSnakes.size())});
        o.push_back({"notUsedSnakes", std::to_string(f.notUsedSnakes.size())});
        o.push_back({"isLoaded", Flag(f.isLoaded)});
      }) ||
      As<Population>(c, out, [](Population& p, auto& o) {
        o.push_back({"MaxPopulation", std::to_string(p.MaxPopulation)});
        o.push_back({"allSnakes", std::to_string(p.allSnakes.size())});
        o.push_back({"spawnCircleLenght", Num(p.spawnCircleLenght)});
      }) ||
      As<FoodManager>(c, out, [](FoodManager& f, auto& o) {
        o.push_back({"foodQuantity", std::to_string(f.foodQuantity)});
        o.push_back({"lying", std::to_string(f.lyingCount())});
      }) ||
      As<CameraManager>(c, out,
                        [](CameraManager& m, auto& o) {
                          o.push_back({"ZoomInValue", Num(m.ZoomInValue),
                                       Stepper(m, &CameraManager::ZoomInValue, 2.0f, ZoomBounds)});
                        }) ||
      As<MaskManager>(c, out, [](MaskManager& m, auto& o) {
        o.push_back({"masks", std::to_string(m.masks.size())});
        o.push_back({"hatCount", std::to_string(m.hatCount)});
      }) ||
      As<ColorTemplate>(c, out, [](ColorTemplate& t, auto& o) {
        o.push_back({"SimpleColors", Flag(t.SimpleColors)});
        o.push_back({"SpriteChange", Flag(t.SpriteChange)});
        o.push_back({"colors", std::to_string(t.colors.size())});
        if (!t.colors.empty()) o.push_back({"colors[0]", ColorText(t.colors.front())});
        o.push_back({"sprites", std::to_string(t.sprites.size())});
      }) ||
      As<Camera>(c, out, [](Camera& cam, auto& o) {
        o.push_back({"orthographicSize", Num(cam.orthographicSize)});
        o.push_back({"screenSize", Vec2Text(cam.screenSize)});
      }) ||
      As<SphereCollider>(c, out, [](SphereCollider& s, auto& o) { o.push_back({"radius", Num(s.radius)}); }) ||
      As<SpriteRenderer>(c, out, [](SpriteRenderer& r, auto& o) {
        o.push_back({"color", ColorText(r.color)});
        o.push_back({"sortingOrder", std::to_string(r.sortingOrder)});
      }) ||
      As<Canvas>(c, out, [](Canvas& cv, auto& o) { o.push_back({"sortingOrder", std::to_string(cv.sortingOrder)}); }) ||
      As<Text>(c, out, [](Text& t, auto& o) {
        o.push_back({"text", t.text});
        o.push_back({"fontSize", std::to_string(t.fontSize)});
      }) ||
      As<InputField>(c, out, [](InputField& f, auto& o) { o.push_back({"text", f.text}); }) ||
      As<Button>(c, out, [](Button& b, auto& o) { o.push_back({"interactable", Flag(b.interactable)}); }) ||
      As<UIImage>(c, out, [](UIImage& i, auto& o) {
        o.push_back({"color", ColorText(i.color)});
        o.push_back({"fillAmount", Num(i.fillAmount)});
      }) ||
      As<UIRect>(c, out, [](UIRect& r, auto& o) {
        o.push_back({"offset", Vec2Text(r.offset)});
        o.push_back({"size", Vec2Text(r.size)});
      });
}

}  // namespace zk
