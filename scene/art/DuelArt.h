#pragma once
// The duel result screen's pictures, drawn once on first use in the house style:
//   "duel_won"   a gold cup with a star
//   "duel_lost"  a cracked heart
#include <string_view>

#include "engine/render/Sprite.h"

namespace zk::art {

// The picture of that name; an unknown name logs an error and yields the "duel_lost" look.
SpriteRef DuelSprite(std::string_view name);

}  // namespace zk::art
