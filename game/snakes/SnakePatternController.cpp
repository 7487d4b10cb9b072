/*
 * Picks one skin at random for a snake that is not the player's and paints its sprites over the
 * body in a repeating run. Awake reserves the memory, Start makes the pick, and ApplyPattern then
 * writes sprites into whatever snakeSegments holds at that moment. Disabling empties the segments
 * but keeps the skin, so the list must be filled again before the next ApplyPattern.
 */
#include "game/snakes/SnakePatternController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/snakes/Snake.h"

namespace zk {

void SnakePatternController::Awake() {
  size_t most = 0;
  for (const SnakeSkin& skin : SnakeSkins) most = std::max(most, skin.patternSprites.size());
  chosen_.patternSprites.reserve(most);
  // A segment per piece.
  snakeSegments.reserve(static_cast<size_t>(Snake::kMaxPieces));
}

void SnakePatternController::Start() {
  const Snake* record = gameObject().GetComponent<Snake>();
  const bool players = isPlayer || (record && record->isPlayer);
  if (players || SnakeSkins.empty()) return;
  const int pick = scene().random().Range(0, static_cast<int>(SnakeSkins.size()));
  const SnakeSkin& skin = SnakeSkins[static_cast<size_t>(pick)];
  // Copies into the buffer Awake reserved; the move below then hands that buffer to currentSkin.
  chosen_.patternSprites.assign(skin.patternSprites.begin(), skin.patternSprites.end());
  chosen_.interval = skin.interval;
  currentSkin = std::move(chosen_);
}

void SnakePatternController::OnDisable() { snakeSegments.clear(); }

void SnakePatternController::ApplyPattern() {
  if (!currentSkin || snakeSegments.empty()) return;
  const auto& sprites = currentSkin->patternSprites;
  const int p = static_cast<int>(sprites.size());
  int interval = currentSkin->interval;
  if (interval < 0) {
    Log::Warning("Pattern skin interval {} is negative; using 0", interval);
    interval = 0;
    // Stored back so that later calls neither warn again nor see the negative value.
    currentSkin->interval = 0;
  }
  // Without sprites an interval of 0 would make the period 0, and the remainder below would divide
  // by zero.
  if (p == 0) return;
  const int period = interval + p;
  const int n = static_cast<int>(snakeSegments.size());
  // With interval 2 and 3 sprites the period is 5: segments 0 and 1 are skipped, 2 to 4 take
  // sprites 0 to 2, 5 and 6 are skipped, and 7 takes sprite 0 again.
  for (int s = interval; s < n; ++s) {
    // C++'s remainder takes the sign of s - interval, as the rule wants; s >= interval here.
    const int k = (s - interval) % period;
    // Segments in a gap are left untouched, not cleared.
    if (k >= p) continue;
    if (SpriteRenderer* segment = snakeSegments[static_cast<size_t>(s)].get()) {
      segment->sprite = sprites[static_cast<size_t>(k)];
    }
  }
}

// Erasing shifts later segments one place forward, so their sprites match the pattern again only
// after another ApplyPattern.
void SnakePatternController::RemoveSegment(const SpriteRenderer* segment) {
  if (!segment) return;
  for (size_t i = snakeSegments.size(); i-- > 0;) {
    if (snakeSegments[i].get() == segment) {
      snakeSegments.erase(snakeSegments.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

}  // namespace zk
