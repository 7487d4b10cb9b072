#pragma once
// Draws a rival's pattern skin over the pattern layers of its body pieces.
// The player's snake never wears one.
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "game/snakes/SnakeSkin.h"

namespace zk {

class SpriteRenderer;

class SnakePatternController : public Component {
 public:
  bool isPlayer = false;
  std::vector<SnakeSkin> SnakeSkins;
  std::vector<Ref<SpriteRenderer>> snakeSegments;  // pattern layer of each piece, in piece order
  std::optional<SnakeSkin> currentSkin;             // chosen once, kept for every life

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void ApplyPattern();
  // A piece left the body: its layer leaves the list (searched from the tail).
  void RemoveSegment(const SpriteRenderer* segment);

 private:
  SnakeSkin chosen_;  // room for the pick, made at load so a first start in play allocates nothing
};

}  // namespace zk
