#include "game/snakes/BodyPoses.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/snakes/Piece.h"

namespace zk::test {
namespace {

// A head and a chain of pieces under a root, as a snake's body hangs: piece i
// follows piece i - 1, the first the head.
struct Chain {
  SceneObject* root;
  SceneObject* head;
  std::vector<Ref<Piece>> pieces;

  Chain(Scene& scene, vec3 rootAt, int n, bool colliders = false) {
    root = scene.CreateObject("root");
    root->transform().SetPosition(rootAt);
    head = scene.CreateObject("head", root);
    head->transform().SetPosition(rootAt + vec3(3.0f, 0.0f, 1.0f));
    SceneObject* ahead = head;
    for (int i = 0; i < n; ++i) {
      SceneObject* object = scene.CreateObject("piece", root);
      if (colliders) object->AddComponent<SphereCollider>()->radius = 0.05f;
      scene.CreateObject("sprite", object)->transform().SetLocalPosition({0.0f, 0.0f, 0.25f});
      Piece* piece = object->AddComponent<Piece>();
      piece->transform().SetPosition(rootAt + vec3(-0.7f * static_cast<float>(i), 0.0f, 0.3f));
      piece->reference = ahead;
      pieces.emplace_back(piece);
      ahead = &piece->gameObject();
    }
  }
  // The head runs a curve across north, where the yaw wraps.
  void MoveHead(int frame) {
    const float yaw = 340.0f + 2.5f * static_cast<float>(frame);
    head->transform().SetYaw(yaw);
    head->transform().SetPosition(head->transform().position() + ForwardOfYaw(yaw) * 0.37f);
  }
};

template <typename V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// The dense pass against the pieces moved one by one through their objects:
// the same bits, frame after frame, with the root off the origin (whose
// arithmetic every world position goes through) and a share above 1 once.
TEST(BodyPoses, MovesTheBodyBitForBitAsPiecesMovedOneByOne) {
  Scene scene(1);
  const vec3 spawn(123.456f, 0.0f, -78.9f);
  Chain dense(scene, spawn, 12), single(scene, spawn, 12);
  BodyPoses poses;
  const float shares[] = {0.3f, 0.28f, 0.4f, 1.5f, 0.38f};
  for (int frame = 0; frame < 120; ++frame) {
    const float t = shares[frame % 5];
    dense.MoveHead(frame);
    single.MoveHead(frame);
    poses.Sync(dense.pieces, dense.root->transform());
    ASSERT_TRUE(poses.Follow(scene.physics(), &dense.head->transform(), t, frame % 7 == 0, vec3(1.25f)));
    for (const Ref<Piece>& p : single.pieces) {
      if (frame % 7 == 0) p->transform().SetLocalScale(vec3(1.25f));
      p->Move(t);
    }
    for (size_t i = 0; i < dense.pieces.size(); ++i) {
      const Transform& a = dense.pieces[i]->transform();
      const Transform& b = single.pieces[i]->transform();
      ASSERT_TRUE(SameBits(a.position(), b.position())) << "frame " << frame << " piece " << i;
      ASSERT_TRUE(SameBits(a.eulerAngles(), b.eulerAngles())) << "frame " << frame << " piece " << i;
      ASSERT_TRUE(SameBits(a.rotation(), b.rotation())) << "frame " << frame << " piece " << i;
      ASSERT_TRUE(SameBits(a.localScale(), b.localScale())) << "frame " << frame << " piece " << i;
    }
  }
}

// Frames in which nobody looks at the body write no transform: the poses are
// held back, the colliders alone move, and whatever uses a transform later
// (a read, a write from elsewhere, the root moving, a child's position) finds
// the very bits the pieces moved one by one have. Roots plain, moved, and
// moved, turned and scaled.
TEST(BodyPoses, PosesHeldBackLandBitForBitWhenTheTransformsAreUsed) {
  struct RootCase {
    vec3 at;
    float yaw;
    float size;
  };
  const RootCase roots[] = {{vec3(0.0f), 0.0f, 1.0f}, {{123.456f, 0.0f, -78.9f}, 0.0f, 1.0f}, {{-40.5f, 0.0f, 9.25f}, 33.0f, 1.3f}};
  for (const RootCase& rc : roots) {
    SCOPED_TRACE(rc.yaw);
    Scene scene(1), other(1);
    Chain dense(scene, rc.at, 10, true), single(other, rc.at, 10);
    for (Chain* c : {&dense, &single}) {
      c->root->transform().SetYaw(rc.yaw);
      c->root->transform().SetLocalScale(vec3(rc.size));
    }
    scene.physics().DetectEnters();  // the grid takes its colliders in, as a tick would
    // A child first: it must not answer from what it kept of the held-back pose.
    auto sameBodies = [&](int frame) {
      for (size_t i = 0; i < dense.pieces.size(); ++i) {
        const Transform& a = dense.pieces[i]->transform();
        const Transform& b = single.pieces[i]->transform();
        EXPECT_TRUE(SameBits(a.gameObject().GetChild(0)->transform().position(),
                             b.gameObject().GetChild(0)->transform().position()))
            << "frame " << frame << " piece " << i;
        EXPECT_FALSE(a.heldBack());
        EXPECT_TRUE(SameBits(a.position(), b.position())) << "frame " << frame << " piece " << i;
        EXPECT_TRUE(SameBits(a.rotation(), b.rotation())) << "frame " << frame << " piece " << i;
        EXPECT_TRUE(SameBits(a.localScale(), b.localScale())) << "frame " << frame << " piece " << i;
      }
    };
    BodyPoses poses;
    for (int frame = 0; frame < 60; ++frame) {
      const float t = frame % 4 == 0 ? 0.38f : 0.28f;
      const bool scale = frame % 9 == 0;
      const vec3 pieceScale(1.0f + 0.01f * static_cast<float>(frame));
      dense.MoveHead(frame);
      single.MoveHead(frame);
      poses.Sync(dense.pieces, dense.root->transform());
      ASSERT_TRUE(poses.Follow(scene.physics(), &dense.head->transform(), t, scale, pieceScale));
      for (const Ref<Piece>& p : single.pieces) {
        if (scale) p->transform().SetLocalScale(pieceScale);
        p->Move(t);
      }
      ASSERT_TRUE(dense.pieces[9]->transform().heldBack());
      // The colliders have their centres without the transforms being read.
      std::vector<SphereCollider*> found;
      const vec3 expected = single.pieces[7]->transform().position();
      scene.physics().OverlapSphere(expected, 0.001f, found);
      ASSERT_EQ(found.size(), 1u) << "frame " << frame;
      EXPECT_EQ(&found[0]->gameObject(), &dense.pieces[7]->gameObject());
      // (Not after the first move, which may send a collider to a bucket the grid
      // fills at its refresh, nor after the root's move, which the colliders
      // were told of through their transforms and read from them.)
      if (frame > 0 && frame != 41) {
        EXPECT_TRUE(dense.pieces[7]->transform().heldBack()) << "frame " << frame;
      }
      // Used from elsewhere in between: a scale from outside, a child's place, the root moved.
      if (frame == 20) {
        dense.pieces[3]->transform().SetLocalScale(vec3(0.5f));
        single.pieces[3]->transform().SetLocalScale(vec3(0.5f));
      }
      if (frame == 25 || frame == 30) sameBodies(frame);
      if (frame == 40) {
        for (Chain* c : {&dense, &single}) c->root->transform().SetPosition(rc.at + vec3(2.0f, 0.0f, -1.0f));
      }
    }
    sameBodies(-1);
  }
}

TEST(BodyPoses, FollowsWhatTheListAndTheRootSayNow) {
  Scene scene(1);
  Chain chain(scene, vec3(0.0f), 6);
  BodyPoses poses;
  poses.Sync(chain.pieces, chain.root->transform());
  ASSERT_TRUE(poses.Follow(scene.physics(), &chain.head->transform(), 0.3f, false, vec3(1.0f)));

  // Taken back by the factory: parked, it stays; the piece behind follows it there.
  Piece& parked = *chain.pieces[2];
  parked.gameObject().SetParent(nullptr);
  parked.reference = nullptr;
  parked.transform().SetLocalPosition({500.0f, 0.0f, 500.0f});
  poses.Left(2, parked, true);
  // Destroyed outright: the piece behind it no longer moves either.
  Piece& gone = *chain.pieces[4];
  poses.Left(4, gone, false);
  const vec3 behindGone = chain.pieces[5]->transform().position();
  const float xBefore = chain.pieces[3]->transform().position().x;
  ASSERT_TRUE(poses.Follow(scene.physics(), &chain.head->transform(), 0.5f, false, vec3(1.0f)));
  EXPECT_EQ(parked.transform().position(), vec3(500.0f, 0.0f, 500.0f));
  EXPECT_GT(chain.pieces[3]->transform().position().x, xBefore + 100.0f);
  EXPECT_EQ(chain.pieces[5]->transform().position(), behindGone);

  // The root moved (a spawn): the pieces moved with it, and follow from there.
  Chain fresh(scene, vec3(0.0f), 3);
  BodyPoses other;
  other.Sync(fresh.pieces, fresh.root->transform());
  ASSERT_TRUE(other.Follow(scene.physics(), &fresh.head->transform(), 0.3f, false, vec3(1.0f)));
  fresh.root->transform().SetPosition({40.0f, 0.0f, 40.0f});
  fresh.head->transform().SetPosition({43.0f, 0.0f, 41.0f});
  const vec3 last = fresh.pieces[2]->transform().position();
  other.Sync(fresh.pieces, fresh.root->transform());
  ASSERT_TRUE(other.Follow(scene.physics(), &fresh.head->transform(), 0.0f, false, vec3(1.0f)));
  EXPECT_EQ(fresh.pieces[2]->transform().position(), last) << "a share of 0 leaves every piece where the root took it";

  // A new tail joins the list: read at the next sync, then moved with the rest.
  Piece* tail = scene.CreateObject("piece", fresh.root)->AddComponent<Piece>();
  tail->reference = &fresh.pieces[2]->gameObject();
  tail->transform().SetPosition({30.0f, 0.0f, 40.0f});
  fresh.pieces.emplace_back(tail);
  other.Sync(fresh.pieces, fresh.root->transform());
  EXPECT_EQ(other.size(), 4u);
  ASSERT_TRUE(other.Follow(scene.physics(), &fresh.head->transform(), 0.5f, false, vec3(1.0f)));
  EXPECT_GT(tail->transform().position().x, 30.0f);
}

TEST(BodyPoses, AHeadOrPieceOffTheFlatArenaIsLeftToTheOneByOneMove) {
  Scene scene(1);
  Chain chain(scene, vec3(0.0f), 3);
  BodyPoses poses;
  poses.Sync(chain.pieces, chain.root->transform());
  chain.head->transform().SetEulerAngles({10.0f, 30.0f, 0.0f});
  const vec3 before = chain.pieces[0]->transform().position();
  EXPECT_FALSE(poses.Follow(scene.physics(), &chain.head->transform(), 0.3f, false, vec3(1.0f)));
  EXPECT_EQ(chain.pieces[0]->transform().position(), before);

  chain.head->transform().SetYaw(30.0f);
  chain.pieces[1]->transform().SetEulerAngles({0.0f, 0.0f, 5.0f});
  poses.Clear();
  poses.Sync(chain.pieces, chain.root->transform());
  EXPECT_FALSE(poses.Follow(scene.physics(), &chain.head->transform(), 0.3f, false, vec3(1.0f)));
}

}  // namespace
}  // namespace zk::test
