/*
 * Turns the "snake" group of the scene data into one SnakeConfig, passing a lower and an upper
 * limit with each number it asks for itself. Sprite looks go through the shared readers, and a
 * worn decoration adds its offset to its look. The result is built in a local and returned, so a
 * read that throws hands back no half-filled config.
 */
#include "scene/snakes/SnakeConfig.h"

#include <spdlog/fmt/fmt.h>

namespace zk {
namespace {

constexpr float kMaxRotatingSpeed = 20.0f;
constexpr int kMaxSpeedMultiplier = 10;
// The piece rule divides by the scale, so it must stay clear of 0.
constexpr float kMinReferenceScale = 0.05f;
constexpr float kMaxReferenceScale = 10.0f;
constexpr float kMinColliderRadius = 0.01f;
constexpr float kMaxColliderRadius = 10.0f;
constexpr float kMaxDecorationOffset = 10.0f;
constexpr int kMaxPatternInterval = 300;  // a body never holds more pieces

// Look and offset come from the same group at `path`. The limits are symmetric, so a negative
// `forward` puts the picture behind the head's centre.
HeadDecoration ReadDecoration(const SceneData& data, std::string_view path) {
  HeadDecoration d;
  d.look = ReadSpriteLook(data, path);
  d.forward = data.Child(path).GetFloat("forward", -kMaxDecorationOffset, kMaxDecorationOffset);
  return d;
}

}  // namespace

SnakeConfig ReadSnakeConfig(const SceneData& data) {
  const SceneData s = data.Child("snake");
  SnakeConfig c;
  c.speed = s.GetFloat("speed", 0.1f, SnakeConfig::kMaxSpeed);
  c.rotatingSpeed = s.GetFloat("rotatingSpeed", 0.01f, kMaxRotatingSpeed);
  c.speedMultiplier = s.GetInt("speedMultiplier", 1, kMaxSpeedMultiplier);
  c.referenceScale = s.GetFloat("referenceScale", kMinReferenceScale, kMaxReferenceScale);

  const SceneData head = s.Child("head");
  c.headColliderRadius = head.GetFloat("colliderRadius", kMinColliderRadius, kMaxColliderRadius);
  c.head = ReadSpriteLook(s, "head");
  c.eyes = ReadSpriteLook(s, "eyes");
  c.mask = ReadSpriteLook(s, "mask");
  c.smileyBase = ReadSpriteLook(s, "smileyBase");
  c.smileyFace = ReadSpriteLook(s, "smileyFace");
  c.hat = ReadDecoration(s, "hat");
  c.crown = ReadDecoration(s, "crown");

  const SceneData piece = s.Child("piece");
  c.pieceColliderRadius = piece.GetFloat("colliderRadius", kMinColliderRadius, kMaxColliderRadius);
  c.piece = ReadSpriteLook(s, "piece");
  c.glow = ReadSpriteLook(s, "glow");
  c.pattern = ReadSpriteLook(s, "pattern");

  // Skins keep the order of the data. An interval of 0 is accepted, and with no elements the list
  // stays empty.
  for (const SceneData& skin : s.Elements("patternSkins")) {
    PatternSkinConfig p;
    p.interval = skin.GetInt("interval", 0, kMaxPatternInterval);
    p.patternSprites = ReadSpriteNames(skin, "patternSprites", 1);
    c.patternSkins.push_back(std::move(p));
  }
  return c;
}

}  // namespace zk
