#pragma once
// The settings screen's pictures, drawn once on first use in the house style:
//   "switch_on", "switch_off"  a chosen and a not-chosen switch half (wider than tall;
//                              an image fitted to its sprite takes their size)
//   "gear"                     the gear button's icon (white, tinted by the image)
//   "check"                    the mark on the chosen hand layout
#include <string_view>

#include "engine/render/Sprite.h"

namespace zk::art {

// The picture of that name; an unknown name logs an error and yields the "switch_off" look.
SpriteRef SettingsSprite(std::string_view name);

}  // namespace zk::art
