#pragma once
// The fortune wheel's pictures, drawn by code once and shared: a white piece
// (a 45-degree slice of the whole wheel's square, pointing left so that the
// wheel's pointer on top sees it after a quarter turn clockwise), the rim,
// the hub, the pointer, and an icon for each prize category.
#include "engine/render/Sprite.h"
#include "game/progression/GameController.h"

namespace zk::wheelart {

SpriteRef Piece();
// A piece with its own colours baked in: the wheel's custom backgrounds.
SpriteRef CustomPiece(int i);
SpriteRef Rim();
SpriteRef Hub();
SpriteRef Pointer();
SpriteRef Icon(FortuneWheel::GameController::RewardEnum category);
// Confetti: a small bright square, in a colour of its own per category.
SpriteRef Confetti(FortuneWheel::GameController::RewardEnum category);

}  // namespace zk::wheelart
