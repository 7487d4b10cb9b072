#pragma once
// The editor-set values of a snake: its record, its head and what the head
// wears, its body pieces and the pattern skins rivals may draw over them.
#include <string>
#include <vector>

#include "scene/ConfigReads.h"

namespace zk {

struct PatternSkinConfig {
  int interval = 0;                        // plain pieces before and between runs
  std::vector<std::string> patternSprites;  // picture names
};

// A picture worn on the head, `forward` world units ahead of its centre.
struct HeadDecoration {
  SpriteLook look;
  float forward = 0.0f;
};

struct SnakeConfig {
  static constexpr float kMaxSpeed = 100.0f;  // the fastest the data may make a snake

  // The record (Snake).
  float speed = 5.0f;
  float rotatingSpeed = 0.7f;
  int speedMultiplier = 2;
  float referenceScale = 1.0f;  // a rival's first life; must be positive

  // The head and what it wears.
  float headColliderRadius = 0.5f;
  SpriteLook head{"head", 1.25f, 1000};
  SpriteLook eyes{"eyes", 1.25f, 1001};
  SpriteLook mask{"no_mask", 1.5f, 1002};
  SpriteLook smileyBase{"smiley_base", 1.3f, 1002};
  SpriteLook smileyFace{"mask_64", 1.3f, 1003};
  HeadDecoration hat{{"mask_71", 1.1f, 1004}, 0.55f};
  HeadDecoration crown{{"crown", 0.9f, 1005}, 0.95f};

  // A body piece.
  float pieceColliderRadius = 0.45f;
  SpriteLook piece{"piece", 1.2f, 1};
  SpriteLook glow{"piece_glow", 2.1f, 0};
  SpriteLook pattern{"piece_pattern", 1.2f, 1};

  std::vector<PatternSkinConfig> patternSkins;
};

// Reads the "snake" group; throws SceneDataError.
SnakeConfig ReadSnakeConfig(const SceneData& data);

}  // namespace zk
