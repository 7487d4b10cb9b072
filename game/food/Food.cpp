#include "game/food/Food.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/food/FoodManager.h"

namespace zk {

namespace {

constexpr const char* kFlightRoutine = "flyToHead";  // short enough to stay in the string's own buffer
constexpr float kFlightSeconds = 0.3f;
constexpr float kEatenScale = 2.5f;
const vec3 kBelowHead{0.0f, 1.0f, 0.0f};  // the pellet vanishes just under the head's sprite
const vec3 kSparePosition{0.0f, 1000.0f, 0.0f};
constexpr float kReplaceChance = 0.5f;  // outside a duel the arena thins out as it is eaten
constexpr float kReplacementMinSize = 1.5f;
constexpr float kReplacementMaxSize = 2.5f;

}  // namespace

void Food::Awake() {
  // A template that forgot to wire its parts still works with its own.
  if (!col) col = gameObject().GetComponent<SphereCollider>();
  if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
}

void Food::OnDestroy() {
  if (FoodManager* field = FoodManager::instance.get()) field->ForgetBob(*this);
  // Only a fill destroys pellets, and it forgets them first; anything else must not leave the floor's count high.
  if (placement == 0) return;
  if (FoodManager* field = FoodManager::instance.get()) field->Lifted(*this);
  placement = 0;
}

void Food::SetSize(float value) {
  foodValue = value;
  transform().SetLocalScale(vec3(value + 1.0f));
}

void Food::RandomFood() {
  SpriteRenderer* renderer = spriteRenderer.get();
  if (!renderer) return;
  if (FoodSprites.empty()) {
    if (!warnedNoSprites_) Log::Warning("Food '{}' has no sprites to pick from", gameObject().name());
    warnedNoSprites_ = true;
    return;
  }
  const int index = scene().random().Range(0, static_cast<int>(FoodSprites.size()));
  renderer->sprite = FoodSprites[static_cast<size_t>(index)];
}

bool Food::isFlying() const { return IsRoutineRunning(kFlightRoutine); }

void Food::WarmFlights(int count) {
  std::vector<Routine> flights;
  flights.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) flights.push_back(FlyToHead(nullptr));
}

void Food::MoveAndDisappear(Transform& targetTransform) {
  // A second flight would list this pellet twice as spare.
  if (isFlying()) {
    Log::Warning("Food '{}' is already flying into a head", gameObject().name());
    return;
  }
  if (!enabled()) {
    Log::Warning("Food '{}' is spare and can't be eaten", gameObject().name());
    return;
  }
  StartCoroutine(kFlightRoutine, FlyToHead(&targetTransform.gameObject()));
}

Routine Food::FlyToHead(Ref<SceneObject> head) {
  if (SphereCollider* collider = col.get()) collider->SetEnabled(false);
  if (placement != 0) {
    if (FoodManager* field = FoodManager::instance.get()) field->Lifted(*this);
    placement = 0;
  }
  const vec3 start = transform().position();
  vec3 headPosition = head ? head->transform().position() : start;
  float t = 0.0f;
  while (t <= 1.0f) {
    // The frame's duration, also when the eat came from a physics contact.
    t += time().frameDeltaTime / kFlightSeconds;
    const float c = std::clamp(t, 0.0f, 1.0f);
    if (SceneObject* target = head.get()) headPosition = target->transform().position();
    const vec3 end = headPosition - kBelowHead;
    const vec3 scale = transform().localScale();
    // Snapped at the end so the pellet lands on the point and the scale is 2.5 to the bit.
    if (c >= 1.0f) {
      transform().SetPosition(end);
      transform().SetLocalScale(vec3(kEatenScale));
    } else {
      transform().SetPosition(start + (end - start) * c);
      transform().SetLocalScale(scale + (vec3(kEatenScale) - scale) * c);
    }
    co_await WaitForEndOfFrame();
  }

  FoodManager* field = FoodManager::instance.get();
  if (!field) {
    Log::Warning("Food '{}' has no food field to return to", gameObject().name());
  } else if (field->isduelModeOn || scene().random().value() <= kReplaceChance) {
    field->SpawnFood(scene().random().Range(kReplacementMinSize, kReplacementMaxSize), vec3(0.0f), true);
  }
  // Disabling the component leaves this routine running; it ends right here.
  SetEnabled(false);
  transform().SetPosition(kSparePosition);
  if (field) field->foodDiedList.push_back(this);
}

}  // namespace zk
