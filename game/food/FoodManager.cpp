#include "game/food/FoodManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/BlockPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/food/Food.h"
#include "game/rivals/Population.h"

namespace zk {

namespace {

constexpr const char* kFillRoutine = "fillFood";
constexpr double kFillDelay = 0.5;  // lets the other managers settle first
constexpr int kDuelFoodQuantity = 60;
// Far above any real fill (a crowded 64-fold arena makes 38,400); guards a tampered value.
constexpr int kMaxFoodQuantity = 40000;
constexpr float kDefaultMinSize = 2.0f;
constexpr float kDefaultMaxSize = 3.5f;

// A destroyed object lingers until the end of the frame, so a non-null reference alone does not
// make a pellet fit for use.
bool Usable(const Food* food) { return food && !food->gameObject().destroyPending(); }

}  // namespace

// --- spare list --------------------------------------------------------------

namespace {
// Flights made ready with the first pellet: a few, and more for a bigger field.
constexpr int kWarmFlights = 64;
constexpr double kBobPhaseStep = 0.6180339887498949;
constexpr int kPelletsPerWarmFlight = 16;
}  // namespace

// Entries are copied in logical order, oldest to slot 0, which is why head_ goes back to 0. With
// 64 slots, head_ 62 and 4 entries, slots 62, 63, 0 and 1 move to 0..3; a plain resize would tear
// such a wrapped ring apart.
void FoodManager::SpareList::Reserve(size_t atLeast) {
  if (ring_.size() >= atLeast) return;
  std::vector<Ref<Food>> grown(std::max({size_t{64}, ring_.size() * 2, atLeast}));
  for (size_t i = 0; i < count_; ++i) grown[i] = (*this)[i];
  ring_.swap(grown);
  head_ = 0;
}

void FoodManager::SpareList::push_back(Ref<Food> food) {
  // Growing first keeps the modulus below from being zero and the oldest entry from being
  // overwritten.
  if (count_ == ring_.size()) Reserve(count_ + 1);
  ring_[(head_ + count_) % ring_.size()] = food;
  ++count_;
}

void FoodManager::SpareList::pop_front() {
  if (count_ == 0) return;
  // The vacated slot is cleared so that the ring keeps no reference to a pellet that has left it.
  ring_[head_] = nullptr;
  head_ = (head_ + 1) % ring_.size();
  --count_;
}

void FoodManager::SpareList::clear() {
  while (count_ > 0) pop_front();
  head_ = 0;
}

// --- the field -----------------------------------------------------------------

void FoodManager::Awake() { instance = this; }

void FoodManager::Start() { Initialize(); }

void FoodManager::Update() {
  // The bob moves only the pellet's picture (no collider): nothing to do where nothing is drawn.
  if (scene().neverDrawn()) return;
  bobs_.height = bobHeight;
  bobs_.duration = bobDuration;
  bobs_.Advance(time().deltaTime);
}

void FoodManager::ForgetBob(Food& food) {
  if (food.bob == PelletBobs::kNone) return;
  bobs_.Remove(food.bob);
  food.bob = PelletBobs::kNone;
}

// Takes over the duel flag at once but only schedules the fill, so the old pellets stay until the
// delay has passed.
void FoodManager::Initialize() {
  if (GameManager* game = GameManager::instance.get()) {
    isduelModeOn = game->isDuelModeOn;
  } else {
    Log::Warning("FoodManager: no game controller, the duel flag stays {}", isduelModeOn);
  }
  // A newer fill supersedes one still waiting.
  StopCoroutine(kFillRoutine);
  StartCoroutine(kFillRoutine, FillFood());
}

Routine FoodManager::FillFood() {
  co_await WaitForSeconds(kFillDelay);

  GameManager* game = GameManager::instance.get();
  if (!game) Log::Warning("FoodManager: no game controller, filling the open arena");
  if (game && game->isDuelModeOn) {
    foodQuantity = kDuelFoodQuantity;
  } else if (Population* population = Population::instance.get()) {
    const float radius = population->spawnCircleLenght;
    if (std::isfinite(radius) && radius >= 0.0f) {
      spawnRange = radius;
    } else {
      Log::Warning("FoodManager: arena radius {} ignored, spawn range stays {}", radius, spawnRange);
    }
  } else {
    Log::Warning("FoodManager: no population spawner, spawn range stays {}", spawnRange);
  }

  ResetAllFood();

  int quantity = foodQuantity;
  if (quantity < 0 || quantity > kMaxFoodQuantity) {
    quantity = std::clamp(quantity, 0, kMaxFoodQuantity);
    Log::Warning("FoodManager: food quantity {} clamped to {}", foodQuantity, quantity);
  }
  float minSize = staticFoodMinSize;
  float maxSize = staticFoodMaxSize;
  if (!std::isfinite(minSize) || !std::isfinite(maxSize) || minSize < 0.0f || maxSize < 0.0f) {
    Log::Warning("FoodManager: food sizes {}..{} replaced by {}..{}", minSize, maxSize, kDefaultMinSize,
                 kDefaultMaxSize);
    minSize = kDefaultMinSize;
    maxSize = kDefaultMaxSize;
  }
  if (quantity > 0 && !foodTemplate.valid()) {
    Log::Error("FoodManager: no food template, the arena stays empty");
    co_return;
  }
  lastFill_ = quantity;
  // Room for twice a fill (dead snakes' bodies come on top of it), so new
  // pellets made in play seldom grow these lists.
  const size_t room = std::max(2 * static_cast<size_t>(quantity), LyingBound());
  ReserveOrder(2 * LyingBound());
  if (allFood_.capacity() < room) allFood_.reserve(room);
  foodDiedList.Reserve(room);
  bobs_.Reserve(room);
  gameObject().ReserveChildren(room);
  const size_t bytes = BlockPool::InUse();
  const size_t objects = scene().objectCount();
  const size_t components = scene().componentCount();
  Random& random = scene().random();
  for (int i = 0; i < quantity; ++i) SpawnFood(random.Range(minSize, maxSize), vec3(0.0f), true);
  // Room for the objects made in play, so they seldom reach the heap: bodies
  // beyond the spares (as much again as the fill) and pieces beyond the
  // pool's (the lists: a quarter of the scene on top).
  auto grown = [](size_t now, size_t then) { return now > then ? now - then : 0; };
  BlockPool::Reserve(grown(BlockPool::InUse(), bytes));
  const size_t objectsNow = scene().objectCount();
  const size_t componentsNow = scene().componentCount();
  scene().ReserveRoom(grown(objectsNow, objects) + objectsNow / 4, grown(componentsNow, components) + componentsNow / 4);
}

void FoodManager::SpawnFood(float power, vec3 spawningPosition, bool randomPosition) {
  if (!std::isfinite(power) || (!randomPosition && !std::isfinite(glm::dot(spawningPosition, spawningPosition)))) {
    Log::Warning("FoodManager: food of size {} at ({}, {}, {}) ignored", power, spawningPosition.x,
                 spawningPosition.y, spawningPosition.z);
    return;
  }
  // A full floor gives up the pellet lying longest; it stays counted as lying.
  const size_t bound = LyingBound();
  Food* food = bound > 0 && placed_ >= bound ? TakeOldestPlaced() : nullptr;
  if (food) {
    food->placement = 0;
    // Put down anew: a head already touching its new place eats it as a new pellet.
    if (SphereCollider* collider = food->col.get()) collider->SetEnabled(false);
  } else {
    food = TakeSpare();
    if (!food) food = MakePellet();
    if (!food) return;
    ++placed_;
  }

  food->SetEnabled(true);
  if (SphereCollider* collider = food->col.get()) collider->SetEnabled(true);
  food->RandomFood();
  food->SetSize(power);
  Transform& foodTransform = food->transform();
  if (randomPosition) {
    MoveTransformOnCircle(foodTransform);
  } else {
    foodTransform.SetPosition(spawningPosition);
  }
  SceneObject& pellet = food->gameObject();
  pellet.SetParent(&gameObject(), true);
  RecordPlacement(*food);

  // The bobbing of the first child starts over with each spawn.
  if (food->bob != PelletBobs::kNone) bobs_.Restart(food->bob);
}

// Each entry leaves the list before it is tested, so a dead one is met only once. Null means no
// spare is left, and SpawnFood then makes a pellet.
Food* FoodManager::TakeSpare() {
  while (!foodDiedList.empty()) {
    Food* food = foodDiedList.front().get();
    foodDiedList.pop_front();
    if (Usable(food)) return food;  // pellets destroyed elsewhere are skipped
  }
  return nullptr;
}

Food* FoodManager::MakePellet() {
  if (!foodTemplate.valid()) {
    Log::Error("FoodManager: no food template to make a pellet from");
    return nullptr;
  }
  SceneObject* pellet = scene().Instantiate(foodTemplate);
  if (!pellet) return nullptr;
  pellet->transform().SetPosition(vec3(0.0f));
  Food* food = pellet->GetComponent<Food>();
  if (!food) {
    Log::Error("FoodManager: food template '{}' has no Food component", foodTemplate.name);
    scene().Destroy(pellet);
    return nullptr;
  }
  if (!pellet->CompareTag("Food") && !warnedTag_) {
    Log::Warning("FoodManager: food template '{}' is tagged '{}', heads won't eat it", foodTemplate.name,
                 pellet->tag());
    warnedTag_ = true;
  }
  if (allFood_.size() >= pruneAt_) {
    std::erase_if(allFood_, [](const Ref<Food>& ref) { return !ref; });
    pruneAt_ = std::max<size_t>(1024, allFood_.size() * 2);
  }
  allFood_.push_back(food);
  if (SceneObject* picture = pellet->GetChild(0)) {
    bobs_.Reserve(bobs_.size() + 1);
    // The golden ratio's fraction scatters successive phases evenly over [0, 1).
    double phase = static_cast<double>(bobsMade_++) * kBobPhaseStep;
    phase -= std::floor(phase);
    bobs_.height = bobHeight;
    bobs_.duration = bobDuration;
    food->bob = bobs_.Add(*food, picture->transform(), static_cast<float>(phase) * bobDuration);
  }
  if (allFood_.size() == 1) food->WarmFlights(kWarmFlights + foodQuantity / kPelletsPerWarmFlight);
  // Room for every pellet in the spare list, made with the pellet: recycling never allocates.
  foodDiedList.Reserve(allFood_.size());
  return food;
}

void FoodManager::ResetAllFood() {
  foodDiedList.clear();
  for (size_t i = 0; i < orderCount_; ++i) order_[(orderHead_ + i) % order_.size()] = {};
  orderHead_ = 0;
  orderCount_ = 0;
  placed_ = 0;
  for (const Ref<Food>& ref : allFood_) {
    Food* food = ref.get();
    if (!food) continue;
    food->placement = 0;  // forgotten now; its destruction comes at the end of the frame
    // Destruction waits for the end of the frame, after the end-of-frame
    // routines: a flight would otherwise still finish and spawn a replacement.
    food->StopAllCoroutines();
    scene().Destroy(&food->gameObject());
  }
  allFood_.clear();
}

// --- the floor's bound ---------------------------------------------------------------

size_t FoodManager::LyingBound() const {
  if (maxLyingFood <= 0) return 0;
  const int fill = lastFill_ >= 0 ? lastFill_ : std::clamp(foodQuantity, 0, kMaxFoodQuantity);
  return static_cast<size_t>(std::max(maxLyingFood, fill));
}

void FoodManager::Lifted(Food& food) {
  if (food.placement == 0) return;
  food.placement = 0;
  if (placed_ > 0) --placed_;
}

bool FoodManager::Live(const Placement& entry) const {
  const Food* food = entry.food.get();
  return food && food->placement == entry.serial && Usable(food);
}

Food* FoodManager::TakeOldestPlaced() {
  while (orderCount_ > 0) {
    Placement& entry = order_[orderHead_];
    Food* food = Live(entry) ? entry.food.get() : nullptr;
    entry = {};
    orderHead_ = (orderHead_ + 1) % order_.size();
    --orderCount_;
    if (food) return food;
  }
  return nullptr;
}

void FoodManager::RecordPlacement(Food& food) {
  food.placement = nextSerial_++;
  if (LyingBound() == 0) return;  // nothing will be asked of the order
  if (orderCount_ == order_.size()) CompactOrder();
  if (orderCount_ == order_.size()) {
    // Only a floor holding more than its bound gets here; the fill made room for twice that.
    if (!order_.empty() && !warnedBound_) {
      Log::Warning("FoodManager: {} pellets lying outgrew the order's room", orderCount_);
      warnedBound_ = true;
    }
    ReserveOrder(std::max<size_t>(64, 2 * order_.size()));
  }
  order_[(orderHead_ + orderCount_) % order_.size()] = {&food, food.placement};
  ++orderCount_;
}

void FoodManager::CompactOrder() {
  // In place: the write position never passes the read position.
  size_t kept = 0;
  for (size_t i = 0; i < orderCount_; ++i) {
    Placement& entry = order_[(orderHead_ + i) % order_.size()];
    if (!Live(entry)) {
      entry = {};
      continue;
    }
    if (kept != i) {
      order_[(orderHead_ + kept) % order_.size()] = entry;
      entry = {};
    }
    ++kept;
  }
  orderCount_ = kept;
}

void FoodManager::ReserveOrder(size_t atLeast) {
  if (order_.size() >= atLeast) return;
  std::vector<Placement> grown(atLeast);
  for (size_t i = 0; i < orderCount_; ++i) grown[i] = order_[(orderHead_ + i) % order_.size()];
  order_.swap(grown);
  orderHead_ = 0;
}

// The remembered camera is tested on each call, as it may have been disabled, hidden or retagged
// since; the scene is searched only when it fails.
Camera* FoodManager::MainCamera() {
  Camera* camera = camera_.get();
  if (camera && camera->enabled() && camera->gameObject().activeInHierarchy() &&
      camera->gameObject().CompareTag("MainCamera")) {
    return camera;
  }
  camera = Camera::main(scene());
  camera_ = camera;
  return camera;
}

void FoodManager::MoveTransformOnCircle(Transform& foodTransform) {
  Random& random = scene().random();
  if (isduelModeOn) {
    if (Camera* camera = MainCamera()) {
      // Rearms the warning, so losing the camera again is reported again.
      warnedNoCamera_ = false;
      // The lower right corner of the view: the half extents of the visible rectangle.
      const vec3 p = camera->ScreenToWorldPoint(vec3(camera->screenSize.x, 0.0f, camera->screenSize.y));
      if (std::isfinite(p.x) && std::isfinite(p.z)) {
        // Mirroring the corner treats the view as centred on the world's origin.
        const float x = random.Range(-p.x, p.x);
        const float z = random.Range(-p.z, p.z);
        foodTransform.SetPosition(vec3(x, 0.0f, z));
        return;
      }
      Log::Warning("FoodManager: the main camera shows no usable rectangle");
    } else if (!warnedNoCamera_) {
      Log::Warning("FoodManager: no main camera for the duel, placing food on the arena disc");
      warnedNoCamera_ = true;
    }
  }
  // Dropping the height of a point on the unit sphere lands it within the disc, more often near
  // the rim than an even spread would. With a range of 50, (0.6, 0.8, 0) becomes (30, 0, 0).
  const vec3 u = random.onUnitSphere();
  foodTransform.SetPosition(vec3(u.x * spawnRange, 0.0f, u.z * spawnRange));
}

// The collider tells lying pellets from the rest: a flight switches it off in its first step, and
// it stays off until SpawnFood uses the pellet again.
size_t FoodManager::lyingCount() const {
  size_t n = 0;
  for (const Ref<Food>& ref : allFood_) {
    const Food* food = ref.get();
    if (!Usable(food) || !food->gameObject().activeInHierarchy()) continue;
    const SphereCollider* collider = food->col.get();
    if (collider && collider->enabled()) ++n;
  }
  return n;
}

// Can be less than the list's size, because destroyed pellets stay listed until TakeSpare reaches
// them.
size_t FoodManager::spareCount() const {
  size_t n = 0;
  for (size_t i = 0; i < foodDiedList.size(); ++i) {
    if (Usable(foodDiedList[i].get())) ++n;
  }
  return n;
}

// Counts lying, flying and spare pellets alike.
size_t FoodManager::totalCount() const {
  return static_cast<size_t>(
      std::count_if(allFood_.begin(), allFood_.end(), [](const Ref<Food>& ref) { return Usable(ref.get()); }));
}

}  // namespace zk
