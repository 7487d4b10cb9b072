#include "game/snakes/BodyPoses.h"

#include <algorithm>
#include <cstring>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/snakes/Piece.h"

namespace zk {

namespace {
template <typename V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// A piece eased towards the one ahead by writing its transform; its pose is
// read back as the transform gives it: under a moved root the position comes
// back through the root's arithmetic, and the yaw wrapped.
void MoveThroughTransform(PhysicsWorld& world, Transform& own, vec3& position, float& yaw, const vec3& ahead,
                          float aheadYaw, bool leads, float t, float turn, bool scale, const vec3& pieceScale) {
  if (leads) {
    const vec3 a = position;
    const float newYaw = yaw + (aheadYaw - yaw) * turn;
    world.MoveTo(own, {a.x + (ahead.x - a.x) * t, 0.0f, a.z + (ahead.z - a.z) * t}, &newYaw,
                 scale ? &pieceScale : nullptr);
    position = own.position();
    yaw = own.eulerAngles().y;
  } else if (scale) {
    own.SetLocalScale(pieceScale);
  }
}

}  // namespace

void BodyPoses::Reserve(size_t n) {
  position_.reserve(n);
  yaw_.reserve(n);
  transform_.reserve(n);
  flags_.reserve(n);
  sole_.reserve(n);
  pieces_.reserve(n);
  target_.reserve(n);
  heldYaw_.reserve(n);
  scale_.reserve(n);
}

void BodyPoses::HandOver(uint32_t entry) {
  // Called by the transform itself, which has let go of us already.
  if (entry >= size() || !(flags_[entry] & kHeld)) return;
  flags_[entry] &= static_cast<uint8_t>(~kHeld);
  --held_;
  transform_[entry]->SetHeldPose(target_[entry], heldYaw_[entry], scale_[entry]);
}

void BodyPoses::HandOverAll() {
  for (size_t i = 0; held_ > 0 && i < size(); ++i) {
    if (flags_[i] & kHeld) transform_[i]->Settle();
  }
  if (root_) root_->HoldBackBelow(false);
}

void BodyPoses::Clear() {
  HandOverAll();
  position_.clear();
  yaw_.clear();
  transform_.clear();
  flags_.clear();
  sole_.clear();
  pieces_.clear();
  target_.clear();
  heldYaw_.clear();
  scale_.clear();
  flat_ = true;
}

void BodyPoses::Pop() {
  if (transform_.empty()) return;
  if (flags_.back() & kHeld) transform_.back()->Settle();
  position_.pop_back();
  yaw_.pop_back();
  transform_.pop_back();
  flags_.pop_back();
  sole_.pop_back();
  pieces_.pop_back();
  target_.pop_back();
  heldYaw_.pop_back();
  scale_.pop_back();
}

void BodyPoses::KeepRoot(Transform& root) {
  root_ = &root;
  rootPosition_ = root.position();
  rootRotation_ = root.rotation();
  rootScale_ = root.lossyScale();
}

void BodyPoses::Read(size_t i, const Ref<Piece>& ref) {
  if (i >= size()) {
    position_.resize(i + 1, vec3(0.0f));
    yaw_.resize(i + 1, 0.0f);
    transform_.resize(i + 1, nullptr);
    flags_.resize(i + 1, 0);
    sole_.resize(i + 1);
    pieces_.resize(i + 1);
    target_.resize(i + 1, vec3(0.0f));
    heldYaw_.resize(i + 1, 0.0f);
    scale_.resize(i + 1, vec3(1.0f));
  } else if (flags_[i] & kHeld) {
    transform_[i]->Settle();
  }
  pieces_[i] = ref;
  sole_[i] = {};
  Piece* piece = ref.get();
  if (!piece) {
    // A destroyed piece neither moves nor leads the one behind it.
    transform_[i] = nullptr;
    flags_[i] = 0;
    return;
  }
  Transform& t = piece->transform();
  const vec3 angles = t.eulerAngles();
  if (angles.x != 0.0f || angles.z != 0.0f) flat_ = false;
  position_[i] = t.position();
  yaw_[i] = angles.y;
  // A piece the factory took back has no part ahead: it stays where it is.
  const bool moves = piece->reference.get() != nullptr;
  transform_[i] = moves ? &t : nullptr;
  const bool underRoot = root_ && t.parent() == root_;
  flags_[i] = underRoot ? kLeads | kUnderRoot : kLeads;
}

void BodyPoses::ReadAll(const std::vector<Ref<Piece>>& pieces, Transform& root) {
  Clear();
  KeepRoot(root);
  for (size_t i = 0; i < pieces.size(); ++i) Read(i, pieces[i]);
}

void BodyPoses::Sync(const std::vector<Ref<Piece>>& pieces, Transform& root) {
  // The root carries every piece: when it moved, every world pose moved with it.
  if (&root != root_ || !SameBits(root.position(), rootPosition_) || !SameBits(root.rotation(), rootRotation_) ||
      !SameBits(root.lossyScale(), rootScale_)) {
    ReadAll(pieces, root);
    return;
  }
  const size_t n = pieces.size();
  while (size() > n) Pop();
  for (size_t i = 0; i < n; ++i) {
    if (i >= size() || !pieces[i].SameAs(pieces_[i])) Read(i, pieces[i]);
  }
}

void BodyPoses::Left(size_t i, const Piece& piece, bool alive) {
  if (i >= size() || !pieces_[i].SameAs(Ref<Piece>(const_cast<Piece*>(&piece)))) return;
  if (flags_[i] & kHeld) transform_[i]->Settle();
  transform_[i] = nullptr;
  sole_[i] = {};
  if (!alive) {
    flags_[i] = 0;
    return;
  }
  // Followed where it was taken to, as a part ahead is followed.
  const Transform& t = piece.transform();
  position_[i] = t.position();
  yaw_[i] = t.eulerAngles().y;
  flags_[i] = kLeads;
}

bool BodyPoses::Follow(PhysicsWorld& world, const Transform* head, float t, bool scale, const vec3& pieceScale) {
  vec3 ahead(0.0f);
  float aheadYaw = 0.0f;
  bool leads = head != nullptr;
  if (head) {
    const vec3 angles = head->eulerAngles();
    if (angles.x != 0.0f || angles.z != 0.0f) return false;
    ahead = head->position();
    aheadYaw = angles.y;
  }
  if (!flat_) return false;
  // Plain numbers between 0 and 360: crossing north swings the long way round.
  const float turn = std::clamp(t, 0.0f, 1.0f);
  // Held-back poses are handed over when the root changes; a parent above it
  // could move the body unseen, so such a body writes its transforms.
  Transform* root = root_;
  if (!root || root->parent()) {
    HandOverAll();
    FollowWritingTransforms(world, ahead, aheadYaw, leads, t, turn, scale, pieceScale);
    return true;
  }
  const vec3 rootScale = root->lossyScale();
  // The root's own arithmetic for a point there and back (it has no parent),
  // spelt out so the pass makes no calls for it: the same operations in the
  // same order, so the same bits.
  const vec3 rootAt = root->localPosition();
  const quat rootTurn = root->localRotation();
  const quat rootTurnBack = glm::inverse(rootTurn);
  const vec3 rootSize = root->localScale();
  const bool identityRoot = rootAt == vec3(0.0f) && rootTurn == quat(1, 0, 0, 0) && rootSize == vec3(1.0f);
  const size_t n = size();
  vec3* position = position_.data();
  float* yaw = yaw_.data();
  vec3* target = target_.data();
  float* heldYaw = heldYaw_.data();
  vec3* pieceScales = scale_.data();
  Transform* const* transform = transform_.data();
  uint8_t* flags = flags_.data();
  PhysicsWorld::SoleSphere* sole = sole_.data();
  for (size_t i = 0; i < n; ++i) {
    // The only scattered memory: the collider's records, then its grid
    // entry, the second asked for once the first has come in.
    if (i + 8 < n) world.PrefetchSoleRecord(sole[i + 8]);
    if (i + 4 < n) world.PrefetchSoleMove(sole[i + 4]);
    if (Transform* own = transform[i]; own && !(flags[i] & kUnderRoot)) {
      // Not a child of the root when read: moved the old way, through its own parent.
      MoveThroughTransform(world, *own, position[i], yaw[i], ahead, aheadYaw, leads, t, turn, scale, pieceScale);
    } else if (own) {
      if (leads) {
        const vec3 a = position[i];
        const vec3 to{a.x + (ahead.x - a.x) * t, 0.0f, a.z + (ahead.z - a.z) * t};
        const float newYaw = yaw[i] + (aheadYaw - yaw[i]) * turn;
        const bool held = (flags[i] & kHeld) != 0;
        // Not held: someone used the transform since, and may have scaled it.
        if (!held) pieceScales[i] = own->localScale();
        const bool rescaled = scale && !SameBits(pieceScales[i], pieceScale);
        if (scale) pieceScales[i] = pieceScale;
        // As the transform would read it back: through the root's arithmetic.
        const vec3 p =
            identityRoot ? to : rootAt + rootTurn * (rootSize * SafeDivide(rootTurnBack * (to - rootAt), rootSize));
        float largest = 0.0f;
        if (rescaled) {
          const vec3 s = glm::abs(rootScale * pieceScales[i]);
          largest = std::max({s.x, s.y, s.z});
        }
        // A hold the world no longer honours: the long way, taking it again.
        if (!world.MoveSoleSphere(sole[i], p, rescaled ? &largest : nullptr)) {
          world.MoveCollidersTo(*own, p, rescaled ? &largest : nullptr);
          sole[i] = world.SoleSphereOf(*own);
        }
        target[i] = to;
        heldYaw[i] = newYaw;
        if (!held) {
          own->HoldBack(*this, static_cast<uint32_t>(i));
          flags[i] |= kHeld;
          ++held_;
        }
        position[i] = p;
        // SetYaw keeps the angles read back as the yaw wrapped.
        yaw[i] = WrapAngle360(newYaw);
      } else if (scale) {
        own->SetLocalScale(pieceScale);
      }
    }
    leads = (flags[i] & kLeads) != 0;
    ahead = position[i];
    aheadYaw = yaw[i];
  }
  if (held_ > 0) root->HoldBackBelow(true);
  return true;
}

void BodyPoses::FollowWritingTransforms(PhysicsWorld& world, vec3 ahead, float aheadYaw, bool leads, float t,
                                        float turn, bool scale, const vec3& pieceScale) {
  const size_t n = size();
  vec3* position = position_.data();
  float* yaw = yaw_.data();
  Transform* const* transform = transform_.data();
  const uint8_t* flags = flags_.data();
  for (size_t i = 0; i < n; ++i) {
    if (Transform* own = transform[i]) {
      MoveThroughTransform(world, *own, position[i], yaw[i], ahead, aheadYaw, leads, t, turn, scale, pieceScale);
    }
    leads = (flags[i] & kLeads) != 0;
    ahead = position[i];
    aheadYaw = yaw[i];
  }
}

}  // namespace zk
