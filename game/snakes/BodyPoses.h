#pragma once
// The body's pieces as dense data, owned by their snake: each piece's world
// position and yaw as its transform reads them back, in the order of the
// snake's list. The frame's follow pass reads and writes these arrays alone
// and hands each new centre straight to the piece's collider in the physics
// world. The transform's own pose is held back here and written only when
// something uses the transform (drawing, the tools, a game rule), so a frame
// nobody looks at the body writes no piece's object at all.
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace zk {

class Piece;

class BodyPoses final : public PoseKeeper {
 public:
  BodyPoses() = default;

  void Reserve(size_t n);
  size_t size() const { return transform_.size(); }
  bool flat() const { return flat_; }

  // Brings the arrays in step with the snake's list: entries whose piece
  // changed, and every entry when the body's root moved, are read again from
  // the transforms. `root` is the snake's object, the parent of its pieces.
  void Sync(const std::vector<Ref<Piece>>& pieces, Transform& root);
  // Reads entry i again from its piece (a piece that joined or changed).
  void Read(size_t i, const Ref<Piece>& piece);
  void Pop();
  void Clear();
  // Piece i left the body (back to the factory, or destroyed): it no longer
  // moves, and the piece behind follows it where it is now, if it still is.
  void Left(size_t i, const Piece& piece, bool alive);

  // One pass: each piece eases towards the part ahead of it, the first
  // towards the head (none: destroyed), by the share t; with `scale`, each
  // also takes that scale. False, with nothing done, when the head or a piece
  // is turned off the flat arena: the caller then moves the pieces one by one.
  bool Follow(PhysicsWorld& world, const Transform* head, float t, bool scale, const vec3& pieceScale);

  // Every pose held back written to its transform now.
  void HandOverAll();
  void HandOver(uint32_t entry) override;

 private:
  static constexpr uint8_t kLeads = 1;  // alive: the piece behind may follow it
  static constexpr uint8_t kHeld = 2;   // its transform's pose is the one held here
  static constexpr uint8_t kUnderRoot = 4;  // a child of the root, as read: its pose may be held

  void ReadAll(const std::vector<Ref<Piece>>& pieces, Transform& root);
  void KeepRoot(Transform& root);
  // The old pass: each pose written to its transform and read back from it.
  void FollowWritingTransforms(PhysicsWorld& world, vec3 ahead, float aheadYaw, bool leads, float t, float turn,
                               bool scale, const vec3& pieceScale);

  std::vector<vec3> position_;
  std::vector<float> yaw_;
  std::vector<Transform*> transform_;  // none: the piece does not move
  std::vector<uint8_t> flags_;
  // The piece's collider as the world last said it was its transform's only
  // one, so the pass need not read the transform's collider link.
  std::vector<PhysicsWorld::SoleSphere> sole_;
  // What a held-back transform is given when it is next used: the pass's
  // world position and yaw as handed to it, and its local scale.
  std::vector<vec3> target_;
  std::vector<float> heldYaw_;
  std::vector<vec3> scale_;
  size_t held_ = 0;  // entries held back
  Transform* root_ = nullptr;
  // The list as last read, compared bit for bit (no piece is read for it).
  std::vector<Ref<Piece>> pieces_;
  // A piece turned off the flat arena sends the body the long way, through Euler angles.
  bool flat_ = true;
  vec3 rootPosition_{0.0f};
  quat rootRotation_{1, 0, 0, 0};
  vec3 rootScale_{1.0f};
};

}  // namespace zk
