// The physics world's limits on counts, which keep Box2D from failing an allocation (it ends
// the process when one fails): colliders beyond the limit touch nothing, pairs beyond the
// contact limit do not collide, each said once in the log, and the world goes on stepping.
#include <box2d/b2_world.h>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace brasvel::test {
namespace {

TEST_F(PhysicsTest, CollidersBeyondTheLimitTouchNothingUntilThereIsRoom) {
    // Apart from each other, so that Box2D pairs none of them.
    const auto at = [](size_t i) { return Vec2{float(i % 100) * 2, float(i / 100) * 2}; };
    std::vector<ColliderId> ids;
    for (size_t i = 0; i < PhysicsWorld::kMaxColliders + 10; ++i)
        ids.push_back(Box(i + 1, at(i), {1, 1}));
    EXPECT_EQ(world.GetShapeStatus(ids[PhysicsWorld::kMaxColliders - 1]), ShapeStatus::Ok);
    EXPECT_EQ(world.GetShapeStatus(ids[PhysicsWorld::kMaxColliders]), ShapeStatus::Rejected);
    EXPECT_TRUE(world.CollidersAt(at(PhysicsWorld::kMaxColliders)).empty());
    EXPECT_EQ(log.Captured(), std::vector<std::string>{"Physics: more than 8192 colliders; "
                                                       "collider 8193 and later ones touch "
                                                       "nothing"});
    world.Step(kStep);

    // Room again: the next collider made is whole.
    world.DestroyCollider(ids[0]);
    const ColliderId next = Box(99999, {-10, -10}, {1, 1});
    EXPECT_EQ(world.GetShapeStatus(next), ShapeStatus::Ok);
    EXPECT_EQ(world.CollidersAt({-10, -10}), std::vector<uint64_t>{99999});
}

TEST_F(PhysicsTest, PairsBeyondTheContactLimitDoNotCollide) {
    // 500 balls in one spot: 124,750 overlapping pairs.
    for (uint64_t key = 1; key <= 500; ++key) Ball(key, {0, 0}, 0);
    world.Step(kStep);
    EXPECT_LE(world.Box2D().GetContactCount(), PhysicsWorld::kMaxContacts);
    EXPECT_GE(world.Box2D().GetContactCount(), PhysicsWorld::kMaxContacts - 1000);
    Steps(20);  // pairs come and go as the crowd pushes apart: said once all the same
    EXPECT_EQ(log.Count("Physics: more than 100000 contacts; further overlapping pairs do not "
                        "collide"),
              1);
}

}  // namespace
}  // namespace brasvel::test
