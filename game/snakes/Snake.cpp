#include "game/snakes/Snake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Rounding.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/customization/MaskManager.h"
#include "game/customization/MaskScript.h"
#include "game/customization/PlayerSelection.h"
#include "game/flow/GameManager.h"
#include "game/flow/LocalClock.h"
#include "game/flow/PrefKeys.h"
#include "game/food/FoodManager.h"
#include "game/rivals/AI.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Piece.h"
#include "game/snakes/SnakeHead.h"
#include "game/snakes/SnakeManager.h"
#include "game/snakes/SnakePatternController.h"

namespace zk {

namespace {

// Points per piece in the second and third bands of the piece rule.
constexpr float kPointsPerPieceMiddle = 22.0f;
constexpr float kPointsPerPieceHigh = 30.0f;
constexpr int32_t kFirstBandEnd = 650;
constexpr int32_t kSecondBandEnd = 1500;
// A snake sprints only above this many points.
constexpr int32_t kSprintMinimumPoints = 60;
constexpr int32_t kSprintCost = 5;
constexpr double kSprintCostInterval = 0.25;
constexpr double kInitialLengthDelay = 0.2;
constexpr double kMaskFunctionDelay = 0.5;
// Follow factors of the body: player and rival, cruising and sprinting.
constexpr float kPlayerFollow = 0.3f;
constexpr float kPlayerSprintFollow = 0.4f;
constexpr float kRivalFollow = 0.28f;
constexpr float kRivalSprintFollow = 0.38f;
// The follow shares above are per frame at this rate; other rates get the same body.
constexpr float kFollowFrameRate = 60.0f;
constexpr float kFullGlowCounter = 1.0f;
constexpr float kGlowDivisor = 6.0f;

// Death: pellets land within this radius of their piece; beyond this distance
// from the camera nobody sees the fade, so it is skipped.
constexpr float kDeathFoodSpread = 3.0f;
constexpr int kDeathBuzzMilliseconds = 150;
constexpr int kLargestDeathPellet = 5;
constexpr float kUnseenDeathDistance = 375.0f;
constexpr float kDeathFadeSeconds = 0.5f;
constexpr double kPlayerDeathPause = 0.2;

constexpr std::string_view kFadeInGlow = "FadeInGlow";
constexpr std::string_view kFadeOutGlow = "FadeOutGlow";

// R(q): the single-precision quotient, widened, rounded half to even. A bad
// scale (0 or negative in the scene data) yields no pieces rather than UB.
int RoundQuotient(float q) {
  if (!std::isfinite(q)) return 0;
  const double clamped = std::clamp(static_cast<double>(q), -1e7, 1e7);
  return RoundToInt(clamped);
}

}  // namespace

// --- lifecycle ---------------------------------------------------------------

void Snake::Awake() {
  snakePieces.clear();
  // Room for the longest body now, at load: growing in play allocates nothing.
  snakePieces.reserve(static_cast<size_t>(kMaxPieces));
  poses_.Reserve(static_cast<size_t>(kMaxPieces));
  gameObject().ReserveChildren(gameObject().childCount() + static_cast<size_t>(kMaxPieces));
  colorTemplates.clear();
  originalSpeedMultiplier = speedMultiplier;
  FillColorTemplates();
  // The last template is never drawn (the player's character sits there).
  colorTemplateNo = scene().random().Range(0, static_cast<int>(colorTemplates.size()) - 1);
  ++count;
}

void Snake::OnEnable() {
  isRestartDeath = false;
  isLoaded = false;
  dieing = false;
  ReleaseAttachedPieces();
  SnakeHead* head = snakeHead.get();
  if (SphereCollider* collider = head ? head->sc.get() : nullptr) collider->SetEnabled(true);

  isPlayer = head && head->IsPlayer;
  GameManager* game = GameManager::instance.get();
  isDuelOn = game && game->isDuelModeOn;

  if (isPlayer) {
    player = this;
    if (game) game->dev_SpeedUp = false;
    referenceScale = 1.0f;
    SpawnTime = LocalClockTicks();
    points = game ? game->lastSnakePoints : 50;
    StartCoroutine("InitializeLength", InitializeLength(true));
    ApplyMask(Read(scene().prefs(), Keys::PlayerMask));
    if (SnakeManager* factory = SnakeManager::instance.get()) factory->isPlayerDead = false;
    if (!isDuelOn) SetRandomSpawnPosition();
  } else {
    if (count == 1) {
      // The factory's activation of a fresh copy, undone at once: nothing else runs.
      count = 2;
      return;
    }
    // A pending set-up of an earlier life must not run into this one.
    CancelInvoke("MaskFunctionAI");
    Invoke("MaskFunctionAI", kMaskFunctionDelay, [this] { MaskFunctionAI(); });
  }

  if (SceneObject* crown = crownObject.get()) crown->SetActive(false);
  StopCoroutine("consumeSnakeIfSprint");
  StartCoroutine("consumeSnakeIfSprint", ConsumeSnakeIfSprint());
}

void Snake::OnDisable() {
  // The engine has stopped every routine of ours already.
  _glowRoutine = {};
  isGlowing = false;
  isLoaded = false;
  isPieceMovement = false;
}

void Snake::OnDestroy() {
  // The pieces' transforms must not wait for poses that go with us.
  poses_.HandOverAll();
}

void Snake::ReleaseAttachedPieces() {
  // Pieces returned at the end of the last life are no longer ours; any still
  // attached would otherwise stay behind, frozen, in the next life.
  SnakeManager* factory = SnakeManager::instance.get();
  SnakePatternController* patterns = gameObject().GetComponent<SnakePatternController>();
  for (const Ref<Piece>& ref : snakePieces) {
    Piece* piece = ref.get();
    if (!piece || piece->gameObject().parent() != &gameObject()) continue;
    if (patterns) patterns->RemoveSegment(piece->pattern.get());
    if (factory) {
      factory->DestroyPiece(piece);
    } else {
      piece->gameObject().SetActive(false);
    }
  }
  snakePieces.clear();
}

// --- ticks -------------------------------------------------------------------

void Snake::FixedUpdate() {
  if (!isLoaded) return;
  ControlSnakeScale();
  ControlSnakeLenght();
  ControlSprint();
}

void Snake::Update() {
  if (!isLoaded) return;
  // A paused frame has no game time: the share per frame would still pull every piece onto the head.
  if (time().frameDeltaTime <= 0.0f) return;
  // The duel steers its heads with its own boundary test.
  Snake* scaled = nullptr;  // the snake whose pieces take the head's scale
  if (SnakeHead* head = snakeHead.get()) {
    if (isDuelOn) {
      head->Duel_HeadUpdate();
    } else {
      scaled = head->MoveHead();
    }
  }
  if (scaled && scaled != this) scaled->ScalePieces();
  // Our own pieces take it in the same pass as their move: one visit each.
  const bool scale = scaled == this;
  const vec3 pieceScale(referenceScale);
  const float t = ShareForFrame(GetSnakePieceMoveLerp(), time().deltaTime, kFollowFrameRate);
  SnakeHead* head = snakeHead.get();
  poses_.Sync(snakePieces, transform());
  if (!poses_.Follow(scene().physics(), head ? &head->transform() : nullptr, t, scale, pieceScale)) {
    MovePiecesOneByOne(t, scale, pieceScale);
    poses_.Clear();  // read again from the transforms next frame
  }
  if (_isUpdateGlowAlpha) {
    for (const Ref<Piece>& ref : snakePieces) {
      if (Piece* piece = ref.get()) piece->UpdateGlowAlpha(GlowAlpha);
    }
  }
  _isUpdateGlowAlpha = false;
}

void Snake::MovePiecesOneByOne(float t, bool scale, const vec3& pieceScale) {
  for (const Ref<Piece>& ref : snakePieces) {
    Piece* piece = ref.get();
    if (!piece) continue;
    if (scale) piece->transform().SetLocalScale(pieceScale);
    piece->Move(t);
  }
}

void Snake::PieceLeft(size_t rank, const Piece& piece, bool alive) { poses_.Left(rank, piece, alive); }

void Snake::ScalePieces() {
  const vec3 scale(referenceScale);
  for (const Ref<Piece>& ref : snakePieces) {
    if (Piece* piece = ref.get()) piece->transform().SetLocalScale(scale);
  }
}

float Snake::GetSnakePieceMoveLerp() {
  const bool sprinting = speedMultiplier > 1;
  if (isPlayer) {
    MOVlerpTime = sprinting ? kPlayerSprintFollow : kPlayerFollow;
  } else {
    MOVlerpTime = sprinting ? kRivalSprintFollow : kRivalFollow;
  }
  return MOVlerpTime;
}

// --- growth --------------------------------------------------------------------

Routine Snake::InitializeLength(bool shouldWait) {
  if (shouldWait) co_await WaitForSeconds(kInitialLengthDelay);
  ControlInitialLength();
  ControlSnakeScale();
}

void Snake::ControlInitialLength() { StartCoroutine("controlInitialLength", ControlInitialLengthRoutine()); }

Routine Snake::ControlInitialLengthRoutine() {
  for (;;) {
    const SnakeManager* factory = SnakeManager::instance.get();
    if (!factory || factory->isLoaded) break;
    co_await WaitForNextFrame();
  }
  if (points < startingPoints) points = startingPoints;
  if (SnakeHead* head = snakeHead.get()) head->transform().SetPosition(transform().position());
  ReleaseAttachedPieces();
  SetGlow(false);
  // In a duel the set-up marks the snake loaded itself.
  isLoaded = !isDuelOn;
}

int Snake::GetSnakeParts() const {
  const float p = static_cast<float>(points);
  const float s = referenceScale;
  const float d = pieceForPoints * s;
  if (points <= kFirstBandEnd) return RoundQuotient(p / d);
  if (points <= kSecondBandEnd) {
    return RoundQuotient(static_cast<float>(kFirstBandEnd) / d) +
           RoundQuotient((p - static_cast<float>(kFirstBandEnd)) / (s * kPointsPerPieceMiddle));
  }
  // The third band restarts from R(1500 / d), hence the jump at 1501 points.
  return RoundQuotient(static_cast<float>(kSecondBandEnd) / d) +
         RoundQuotient((p - static_cast<float>(kSecondBandEnd)) / (s * kPointsPerPieceHigh));
}

float Snake::TargetScale() const {
  const float r = pointsForScale > 0 ? static_cast<float>(points) / static_cast<float>(pointsForScale) : 0.0f;
  const GameManager* game = GameManager::instance.get();
  const float maxScale = game ? game->MaxSnakeScale : GameManager::kDefaultMaxSnakeScale;
  const float target = 1.0f + scaleOffset * r;
  return target > maxScale ? maxScale : target;
}

void Snake::ControlSnakeScale() {
  const float t = std::clamp(time().deltaTime, 0.0f, 1.0f);
  referenceScale += (TargetScale() - referenceScale) * t;
}

void Snake::ControlSnakeLenght() {
  if (points < startingPoints) points = startingPoints;
  const int n = GetSnakeParts();
  const int k = static_cast<int>(snakePieces.size());
  if (k < n && k < kMaxPieces) {
    AddNewPart();
  } else if (k > n) {
    RemovePart();
  }
}

void Snake::ControlSprint() {
  bool wish = false;
  if (isPlayer) {
    const GameManager* game = GameManager::instance.get();
    wish = game && game->dev_SpeedUp;
  } else {
    const AI* pilot = aiModule.get();
    wish = pilot && pilot->sprint;
  }
  if (points > kSprintMinimumPoints && wish) {
    speedMultiplier = originalSpeedMultiplier;
    if (!isGlowing) SetGlow(true);
    if (isPlayer) scene().effects().Raise(Effect::Boost);
  } else {
    speedMultiplier = 1;
    if (isGlowing) SetGlow(false);
  }
}

void Snake::AddNewPart() {
  // A dying body is frozen: a new piece would sit at the head, collider on, and never turn into food.
  if (isPieceMovement || dieing) return;
  StartCoroutine("addNewPart", AddNewPartRoutine());
}

void Snake::RemovePart() {
  if (isPieceMovement) return;
  StartCoroutine("removePart", RemovePartRoutine());
}

Routine Snake::AddNewPartRoutine() {
  isPieceMovement = true;
  const int i = static_cast<int>(snakePieces.size());
  SnakeManager* factory = SnakeManager::instance.get();
  SnakeHead* head = snakeHead.get();
  Piece* piece = nullptr;
  if (factory && head) piece = factory->InstantiatePiece(head->transform().position(), quat(1, 0, 0, 0));
  if (piece) {
    snakePieces.push_back(piece);
    piece->InitializePiece(i, *this);
    InitializePiece(i);
    const ColorTemplate* skin = GetColorTemplate();
    SnakePatternController* patterns = gameObject().GetComponent<SnakePatternController>();
    if (skin && skin->SimpleColors && patterns) {
      patterns->snakeSegments.push_back(piece->pattern);
      patterns->ApplyPattern();
    }
  }
  co_await WaitForNextFrame();
  isPieceMovement = false;
}

Routine Snake::RemovePartRoutine() {
  isPieceMovement = true;
  if (!snakePieces.empty()) {
    Piece* tail = snakePieces.back().get();
    snakePieces.pop_back();
    if (tail) {
      // Its pattern layer leaves the skin too, or the pattern would drift along the body.
      if (SnakePatternController* patterns = gameObject().GetComponent<SnakePatternController>()) {
        patterns->RemoveSegment(tail->pattern.get());
      }
      if (SnakeManager* factory = SnakeManager::instance.get()) factory->DestroyPiece(tail);
    }
  }
  co_await WaitForNextFrame();
  isPieceMovement = false;
}

void Snake::InitializePiece(int index) {
  if (index < 0 || static_cast<size_t>(index) >= snakePieces.size()) return;
  if (Piece* piece = snakePieces[static_cast<size_t>(index)].get()) {
    piece->transform().SetLocalScale(vec3(referenceScale));
  }
  SetColorBasedOnTemplate(index);
}

Routine Snake::ConsumeSnakeIfSprint() {
  for (;;) {
    // Rivals sprint for free; a snake waiting to be loaded (a duel's before its start) is not sprinting.
    if (isLoaded && speedMultiplier != 1 && isPlayer) points -= kSprintCost;
    co_await WaitForSeconds(kSprintCostInterval);
  }
}

void Snake::SetRandomSpawnPosition() {
  if (spawnPoints.empty()) return;
  const int index = scene().random().Range(0, static_cast<int>(spawnPoints.size()));
  const SceneObject* place = spawnPoints[static_cast<size_t>(index)].get();
  if (!place) return;
  const vec3 position = place->transform().position();
  transform().SetPosition(position);
  if (SnakeHead* head = snakeHead.get()) head->transform().SetPosition(position);
}

void Snake::SetPosition(const vec3& pos) { transform().SetPosition(pos); }

// --- death -----------------------------------------------------------------------

void Snake::DeathRoutine() {
  if (dieing) return;
  dieing = true;
  deathStep_ = time().inFixedStep ? time().fixedStepCount : -1;
  if (isPlayer) {
    scene().effects().Raise(Effect::Death);
    scene().effects().Vibrate(kDeathBuzzMilliseconds);
  } else if (const SnakeHead* head = snakeHead.get()) {
    const vec3 at = head->transform().position();
    scene().effects().RaiseAt(Effect::Death, at.x, at.z);
  }

  const int n = static_cast<int>(snakePieces.size());
  FoodManager* field = FoodManager::instance.get();
  for (const Ref<Piece>& ref : snakePieces) {
    Piece* piece = ref.get();
    if (!piece) continue;
    const int a = points / 2 / n;
    const int b = points / 3 / n;
    // b..a both included; with few points per piece b may pass a, then b.
    const int k = a > b ? scene().random().Range(b, a + 1) : b;
    const int size = k >= kLargestDeathPellet ? kLargestDeathPellet : (k <= 1 ? 1 : k);
    const vec3 u = scene().random().insideUnitSphere();
    const vec3 at = piece->transform().position() + vec3(kDeathFoodSpread * u.x, 0.0f, kDeathFoodSpread * u.z);
    if (field) field->SpawnFood(static_cast<float>(size), at, false);
    // The dead body no longer kills.
    if (SphereCollider* collider = piece->sc.get()) collider->SetEnabled(false);
  }

  if (isDuelOn && isPlayer) {
    Log::Info("Inside isduelon and isplayer");
    PlayerDeathDuel();
  } else {
    StartCoroutine("FadeToDeathRoutine", FadeToDeathRoutine());
  }
}

bool Snake::DiedThisStep() const {
  return dieing && deathStep_ >= 0 && time().inFixedStep && time().fixedStepCount == deathStep_;
}

void Snake::SetDeathAlpha(float alpha, size_t firstPiece) {
  for (size_t i = firstPiece; i < snakePieces.size(); ++i) {
    const Piece* piece = snakePieces[i].get();
    if (SpriteRenderer* renderer = piece ? piece->spriteRenderer.get() : nullptr) {
      renderer->color = renderer->color.WithAlpha(alpha);
    }
  }
  const SnakeHead* head = snakeHead.get();
  if (SpriteRenderer* renderer = head ? head->spriteRenderer.get() : nullptr) {
    renderer->color = renderer->color.WithAlpha(alpha);
  }
}

Routine Snake::FadeToDeathRoutine() {
  SceneObject* maskObject = mask.get();
  SceneObject* hatObject = hat.get();
  if (maskObject && hatObject) {
    maskObject->SetActive(false);
    hatObject->SetActive(false);
  }
  lerper = 1.0f;
  lerpTime = kDeathFadeSeconds;

  SnakeHead* head = snakeHead.get();
  SpriteRenderer* headRenderer = head ? head->spriteRenderer.get() : nullptr;
  // The head comes back in its next life with the alpha it had.
  const float headAlpha = headRenderer ? headRenderer->color.a : 1.0f;

  GameManager* game = GameManager::instance.get();
  const Camera* camera = game ? game->cam.get() : nullptr;
  if (!camera) camera = Camera::main(scene());
  const bool unseen = head && camera &&
                      glm::distance(head->transform().position(), camera->transform().position()) > kUnseenDeathDistance;

  if (!unseen) {
    if (isRestartDeath) {
      SetDeathAlpha(lerper, 0);
      if (head) head->gameObject().SetTag("Untagged");
    } else {
      while (lerper >= 0.0f) {
        lerper -= time().frameDeltaTime / lerpTime;
        // Piece 0, right behind the head, keeps its alpha.
        SetDeathAlpha(lerper, 1);
        if (SnakeHead* h = snakeHead.get()) h->gameObject().SetTag("Untagged");
        co_await WaitForEndOfFrame();
      }
    }
  }

  if (!isPlayer) {
    if (game) game->DestroySnake(this);
    if (SpriteRenderer* r = snakeHead ? snakeHead->spriteRenderer.get() : nullptr) r->color = r->color.WithAlpha(headAlpha);
    co_return;
  }

  if (!isRestartDeath) co_await WaitForSeconds(kPlayerDeathPause);
  Log::Info("Inside fade death");
  game = GameManager::instance.get();
  if (game) {
    game->DestroySnake(this);
    if (SceneObject* result = game->gameOverCanvas.get()) result->SetActive(true);
    game->OnGameOver_Event();
  }
  if (SpriteRenderer* r = snakeHead ? snakeHead->spriteRenderer.get() : nullptr) r->color = r->color.WithAlpha(headAlpha);
  gameObject().SetActive(false);
}

// --- appearance ------------------------------------------------------------------

void Snake::FillColorTemplates() {
  std::vector<ColorTemplate*> found;
  scene().FindObjectsOfType(found);
  for (ColorTemplate* t : found) colorTemplates.emplace_back(t);
}

ColorTemplate* Snake::GetColorTemplate() {
  if (isPlayer) {
    const PlayerSelection* selection = PlayerSelection::instance.get();
    if (selection && !selection->SnakeTemplates.empty()) {
      const int stored = Read(scene().prefs(), Keys::CurrentSnake);
      const int size = static_cast<int>(selection->SnakeTemplates.size());
      int index = stored;
      if (index < 0 || index >= size) {
        if (warnedCurrentSnake_ != stored) {
          Log::Warning("Stored character {} is not one of the {} characters; wearing character 0", stored, size);
          warnedCurrentSnake_ = stored;
        }
        index = 0;
      }
      return selection->SnakeTemplates[static_cast<size_t>(index)].get();
    }
    // No character screen in this scene: wear a skin of the scene like a rival.
  }
  if (colorTemplates.empty()) FillColorTemplates();
  if (colorTemplateNo < 0 || colorTemplateNo >= static_cast<int>(colorTemplates.size())) colorTemplateNo = 0;
  if (colorTemplates.empty()) return nullptr;
  return colorTemplates[static_cast<size_t>(colorTemplateNo)].get();
}

float Snake::PlayerAlpha() {
  float transparency = Read(scene().prefs(), Keys::PlayerTransparency);
  if (!(transparency >= 0.0f && transparency <= 1.0f)) {
    if (!warnedTransparency_) {
      Log::Warning("Stored transparency {} is outside 0..1; clamping it", transparency);
      warnedTransparency_ = true;
    }
    transparency = std::isnan(transparency) ? 0.0f : std::clamp(transparency, 0.0f, 1.0f);
  }
  return 1.0f - transparency;
}

void Snake::PaintPiece(int index, const ColorTemplate& colorTemplate) {
  if (index < 0 || static_cast<size_t>(index) >= snakePieces.size()) return;
  const Piece* piece = snakePieces[static_cast<size_t>(index)].get();
  SpriteRenderer* renderer = piece ? piece->spriteRenderer.get() : nullptr;
  if (!renderer) return;
  const auto i = static_cast<size_t>(index);
  if (colorTemplate.SpriteChange) {
    if (colorTemplate.sprites.empty()) return;
    renderer->sprite = colorTemplate.sprites[i % colorTemplate.sprites.size()];
  } else {
    if (colorTemplate.colors.empty()) return;
    const Color c = colorTemplate.colors[i % colorTemplate.colors.size()];
    renderer->color = c.WithAlpha(isPlayer ? PlayerAlpha() : c.a);
  }
}

void Snake::RestackPieces() {
  // Piece 0, right behind the head, on top; the tail at the bottom.
  const int n = static_cast<int>(snakePieces.size());
  for (int i = 0; i < n; ++i) {
    if (Piece* piece = snakePieces[static_cast<size_t>(i)].get()) piece->Restack(n - i);
  }
}

void Snake::SetColorBasedOnTemplate(int index) {
  const ColorTemplate* skin = GetColorTemplate();
  if (!skin) return;
  PaintPiece(index, *skin);
  RestackPieces();
}

void Snake::ApplySnakeColor(int colorTempNo) {
  colorTemplateNo = colorTempNo;
  if (SnakeHead* head = snakeHead.get()) head->SetColorBasedOnTemplate();
  const ColorTemplate* skin = GetColorTemplate();
  if (!skin) return;
  // Piece 0 keeps its paint. One re-stack serves the whole repaint.
  for (int i = 1; i < static_cast<int>(snakePieces.size()); ++i) PaintPiece(i, *skin);
  RestackPieces();
}

void Snake::ApplyMask(int maskNo) {
  curMaskNo = maskNo;
  if (MaskScript* dresser = gameObject().GetComponent<MaskScript>()) dresser->SetMask(curMaskNo);
}

void Snake::MaskFunctionAI() {
  // A rival taken out of play before its set-up gets a new one at its next spawn.
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine("InitializeLength", InitializeLength(true));
  if (MaskManager* catalogue = MaskManager::instance.get()) {
    ApplyMask(hasNoMask ? -1 : catalogue->GetRandomMask());
  }
  if (colorTemplates.empty()) FillColorTemplates();
  colorTemplateNo = scene().random().Range(0, static_cast<int>(colorTemplates.size()) - 1);
  ApplySnakeColor(colorTemplateNo);
}

void Snake::SetGlow(bool shouldGlow) {
  isGlowing = shouldGlow;
  if (!_glowRoutine.empty()) StopCoroutine(_glowRoutine);
  _glowRoutine = shouldGlow ? kFadeInGlow : kFadeOutGlow;
  StartCoroutine(_glowRoutine, shouldGlow ? FadeInGlow() : FadeOutGlow());
}

Routine Snake::FadeInGlow() {
  // The counter starts at the alpha itself, not six times it.
  float c = GlowAlpha;
  for (;;) {
    _isUpdateGlowAlpha = true;
    if (c > kFullGlowCounter) {
      GlowAlpha = kFullGlowCounter / kGlowDivisor;
      co_return;
    }
    GlowAlpha = c / kGlowDivisor;
    co_await WaitForEndOfFrame();
    c += 2.0f * time().deltaTime;
  }
}

Routine Snake::FadeOutGlow() {
  float c = GlowAlpha;
  for (;;) {
    _isUpdateGlowAlpha = true;
    if (c < 0.0f) {
      GlowAlpha = 0.0f;
      co_return;
    }
    GlowAlpha = c / kGlowDivisor;
    co_await WaitForEndOfFrame();
    c -= time().deltaTime;
  }
}

void Snake::SetUpdateGlowAlpha(float i) {
  _isUpdateGlowAlpha = true;
  GlowAlpha = i / kGlowDivisor;
}

}  // namespace zk
