/*
 * Looks up the player's snake and gathers its worn look into one JSON object, reading the snake,
 * the character list and the piece renderers without changing any of them. With no player's snake
 * the whole result is null.
 */
#include "scene/customization/LookDump.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/customization/PlayerSelection.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/Piece.h"
#include "game/snakes/Snake.h"

namespace zk {

nlohmann::ordered_json PlayerLookJson(Scene& scene) {
  (void)scene;
  using json = nlohmann::ordered_json;
  Snake* player = Snake::player.get();
  if (!player) return nullptr;
  json out;
  const ColorTemplate* look = player->GetColorTemplate();
  // Stays null when the look is missing or is not among the characters, such as a plain colour
  // template.
  json character = nullptr;
  if (const PlayerSelection* characters = PlayerSelection::instance.get()) {
    for (size_t i = 0; i < characters->SnakeTemplates.size(); ++i) {
      if (look && characters->SnakeTemplates[i].get() == look) character = i;
    }
  }
  out["character"] = character;
  out["template"] = look ? json(look->gameObject().name()) : json(nullptr);
  out["mask"] = player->curMaskNo;
  // The range starts inverted, so if no piece has a renderer, low stays above high and pieceAlpha
  // becomes null. Pieces at 0.4 and 1.0 give [0.4, 1.0].
  float low = 1.0f, high = 0.0f;
  for (const Ref<Piece>& ref : player->snakePieces) {
    const Piece* piece = ref.get();
    const SpriteRenderer* r = piece ? piece->spriteRenderer.get() : nullptr;
    if (!r) continue;
    low = std::min(low, r->color.a);
    high = std::max(high, r->color.a);
  }
  out["pieceAlpha"] = low <= high ? json::array({low, high}) : json(nullptr);
  return out;
}

}  // namespace zk
