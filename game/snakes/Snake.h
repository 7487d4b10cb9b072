#pragma once
// The record of one snake, player or rival: points drive a target piece count
// and a target scale, and every physics tick moves one step towards both. The
// frame tick steers the head and pulls the body along: the pieces' poses live
// in the snake's BodyPoses, which one pass moves; a piece's transform takes
// its pose when something uses it.
//
// Template shape the code expects. Rivals are copies of SnakeManager's
// snakeTemplate, which must be active; the player's snake is one object built
// the same way but inactive, with its fields filled before its first activation
// (Awake and the first OnEnable read them).
//
//   root          Snake, MaskScript, SnakePatternController (optional)
//   +- head       SnakeHead, Rigidbody, SphereCollider, SpriteRenderer
//   |  +- sensor  AI (rivals only; the pilot adds its own trigger)
//   +- crown      shown by the scoreboard; hidden at each activation
//   +- eyes
//   +- mask       SpriteRenderer
//   +- hat        SpriteRenderer
//   +- smiley     SpriteRenderer (the base the player's ring 1 colour tints)
//      +- face    SpriteRenderer (the smiley's own sprite)
//
// Snake:       snakeHead; aiModule (rivals); crownObject; mask, hat (the same
//              objects as MaskScript's Mask and Hat); spawnPoints (player);
//              editor values speed, rotatingSpeed, speedMultiplier and
//              referenceScale (> 0, a rival's first life starts from it).
// SnakeHead:   snakeParameters (the root's Snake), IsPlayer (true only on the
//              player's head), spriteRenderer, sc, aimodule (rivals),
//              playerCircleOffset.
// MaskScript:  Eyes, Mask, Hat, smiley, smileyRenderer (the face's renderer).
// SnakePatternController: isPlayer (true on the player's), SnakeSkins.
//
// Body pieces are copies of SnakeManager's pieceTemplate (active):
//
//   piece         Piece, SphereCollider (no Rigidbody: pieces never test each other)
//   +- body       first child
//   |  +- sprite  first child of the first child: SpriteRenderer, re-stacked n - i
//   +- glow       SpriteRenderer; may start inactive, shown while the glow is on
//   +- pattern    SpriteRenderer; its sprite is drawn by pattern skins
//
// Piece:       spriteRenderer (body/sprite's renderer), glow, pattern, sc.
// Whatever the template gives these renderers is the look every reused piece
// returns to when the factory lends it again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/scene/Component.h"
#include "game/snakes/BodyPoses.h"

namespace zk {

class AI;
class ColorTemplate;
class Piece;
class SceneObject;
class SnakeHead;

// A rival's size class, given by the population spawner.
enum class snakeType { small = 0, medium = 1, big = 2, reallybig = 3, superbig = 4 };

class Snake : public Component {
 public:
  static constexpr int kMaxPieces = 300;

  snakeType val = snakeType::small;
  std::string snakeName;
  float speed = 5.0f;
  float rotatingSpeed = 0.7f;
  int32_t points = 0;
  int speedMultiplier = 2;
  int originalSpeedMultiplier = 0;  // taken from speedMultiplier on creation
  int startingPoints = 250;
  float pieceForPoints = 19.0f;
  int pointsForScale = 500;
  float scaleOffset = 0.04f;
  Ref<SnakeHead> snakeHead;
  std::vector<Ref<Piece>> snakePieces;  // index 0 right behind the head
  int colorTemplateNo = 0;
  int curMaskNo = -1;
  std::vector<Ref<ColorTemplate>> colorTemplates;
  Ref<AI> aiModule;
  static inline Ref<Snake> player;
  bool isPlayer = false;
  bool dieing = false;
  float referenceScale = 1.0f;
  bool isTransparent = false;
  bool isGlowing = false;
  bool hasNoMask = false;
  Ref<SceneObject> crownObject;
  Ref<SceneObject> mask;
  Ref<SceneObject> hat;
  std::vector<Ref<SceneObject>> spawnPoints;
  bool isLoaded = false;
  bool isPieceMovement = false;
  bool isDuelOn = false;
  float MOVlerpTime = 0.5f;
  std::string_view _glowRoutine;  // name of the glow fade that is running, empty if none
  bool _isUpdateGlowAlpha = false;
  float GlowAlpha = 0.0f;
  int count = 0;
  int64_t SpawnTime = 0;  // local clock, 100 ns ticks, at the player's last activation
  bool isRestartDeath = false;  // a teardown's death: no fade, no wait
  float lerper = 1.0f;          // the death fade's current alpha
  float lerpTime = 0.5f;        // the death fade's length in seconds

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Growth.
  Routine InitializeLength(bool shouldWait);
  void ControlInitialLength();
  int GetSnakeParts() const;
  // The scale the points call for, capped by the game controller.
  float TargetScale() const;
  void ControlSnakeScale();
  // Every piece takes the snake's scale, as the head has it.
  void ScalePieces();
  void ControlSnakeLenght();
  void ControlSprint();
  void AddNewPart();
  void RemovePart();
  void InitializePiece(int index);
  void SetRandomSpawnPosition();
  void SetPosition(const vec3& pos);
  void UpdateSnake() { ControlSprint(); }
  bool IsAutoPlayer() const { return !isPlayer; }
  float GetSnakePieceMoveLerp();
  // Piece `rank` of the body left it (taken back by the factory, or destroyed).
  void PieceLeft(size_t rank, const Piece& piece, bool alive);

  // Death. DeathRoutine turns the body into food and starts the fade; a
  // second call while dying does nothing.
  void DeathRoutine();
  Routine FadeToDeathRoutine();
  // The player's death in a duel (game/duel/SnakeDuel.cpp): the duel's lost result.
  void PlayerDeathDuel();
  // True when the death began in the physics step now running: the other
  // head of a head-on contact still meets this one as a snake.
  bool DiedThisStep() const;

  // Appearance.
  ColorTemplate* GetColorTemplate();
  void ApplySnakeColor(int colorTempNo);
  void SetColorBasedOnTemplate(int index);
  void ApplyMask(int maskNo);
  void MaskFunctionAI();
  void SetGlow(bool shouldGlow);
  Routine FadeInGlow();
  Routine FadeOutGlow();
  void SetUpdateGlowAlpha(float i);

 private:
  Routine AddNewPartRoutine();
  Routine RemovePartRoutine();
  Routine ControlInitialLengthRoutine();
  Routine ConsumeSnakeIfSprint();
  // Pieces still attached to this snake go back to the factory; the list is emptied.
  void ReleaseAttachedPieces();
  void FillColorTemplates();
  // Paints one piece without re-stacking the body.
  void PaintPiece(int index, const ColorTemplate& colorTemplate);
  void RestackPieces();
  float PlayerAlpha();

  void SetDeathAlpha(float alpha, size_t firstPiece);

  // Moves the pieces one by one through their objects, when the body is off the flat arena.
  void MovePiecesOneByOne(float t, bool scale, const vec3& pieceScale);

  BodyPoses poses_;  // the pieces' poses, which the follow pass moves
  int64_t deathStep_ = -1;  // physics step in which the death began
  int warnedCurrentSnake_ = -1;  // the bad stored character last reported
  bool warnedTransparency_ = false;
};

}  // namespace zk
