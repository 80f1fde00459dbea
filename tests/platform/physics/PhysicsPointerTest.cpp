// Pointer press and release over entities' colliders: the topmost collider's entity gets the
// press, the same entity gets the release wherever the pointer is then, and UI presses
// reach no entity.
#include <gmock/gmock.h>

#include "platform/scene/Camera.h"
#include "tests/platform/physics/PhysicsSystemTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsPointerTest : public PhysicsSystemTest {
  protected:
    PhysicsPointerTest() {
        world->Host().SetScreenSize(1000, 500);
        world->CreateEntity("Camera")->Add<Camera>().OrthographicSize = 5;  // 50 px a unit
        Steps(1);
    }
    static constexpr Vec2 kCentre{500, 250};  // world (0, 0)
    void Frame(bool down, bool up, Vec2 at, bool overUi = false) {
        PointerFrame p;
        p.wentDown = down;
        p.wentUp = up;
        p.held = down || (!up && held_);
        p.position = at;
        p.overUi = overUi;
        held_ = p.held && !up;
        world->Host().SetPointer(p);
        Steps(1);
    }
    std::vector<std::string> PointerLines() const {
        std::vector<std::string> out;
        for (auto& l : Lines())
            if (l.find(".OnPointer") != std::string::npos) out.push_back(l);
        return out;
    }
    bool held_ = false;
};

TEST_F(PhysicsPointerTest, PressGoesToTheLatestColliderUnderThePointerAndReleaseFollowsIt) {
    Box("Under", {0, 0}, {2, 2});
    Box("Top", {0, 0}, {1, 1}, /*trigger=*/true);
    Box("Aside", {6, 0}, {1, 1});
    Steps(1);
    Frame(true, false, kCentre);
    Frame(false, false, kCentre + Vec2{300, 0});  // dragged over Aside
    Frame(false, true, kCentre + Vec2{300, 0});   // released there
    EXPECT_THAT(PointerLines(), ElementsAre("Top.OnPointerPress", "Top.OnPointerRelease"));
}

TEST_F(PhysicsPointerTest, PressAndReleaseInOneFrameBothArrive) {
    Box("Target", {2, 1}, {1, 1});
    Steps(1);
    Frame(true, true, kCentre + Vec2{100, -50});  // world (2, 1): y grows upwards
    EXPECT_THAT(PointerLines(), ElementsAre("Target.OnPointerPress", "Target.OnPointerRelease"));
}

TEST_F(PhysicsPointerTest, PressOverUiOrEmptySpaceReachesNoEntity) {
    Box("Target", {0, 0}, {1, 1});
    Steps(1);
    Frame(true, false, kCentre, /*overUi=*/true);
    Frame(false, true, kCentre);
    Frame(true, false, kCentre + Vec2{200, 0});
    Frame(false, true, kCentre);
    EXPECT_THAT(PointerLines(), IsEmpty());
}

TEST_F(PhysicsPointerTest, PressedEntityDestroyedBeforeTheReleaseGetsNothingMore) {
    EntityRef target = Box("Target", {0, 0}, {1, 1});
    Steps(1);
    Frame(true, false, kCentre);
    world->Destroy(target);
    Frame(false, false, kCentre);
    Frame(false, true, kCentre);
    EXPECT_THAT(PointerLines(), ElementsAre("Target.OnPointerPress"));
}

TEST_F(PhysicsPointerTest, MovingColliderIsPressedWhereItIsNow) {
    EntityRef target = Box("Target", {0, 0}, {1, 1});
    Steps(1);
    target->SetPosition(Vec2{-4, 0});
    Steps(1);
    Frame(true, true, kCentre + Vec2{-200, 0});
    EXPECT_THAT(PointerLines(), ElementsAre("Target.OnPointerPress", "Target.OnPointerRelease"));
}

// The press is turned into a world point through the main camera as it stands when the
// pointer phase runs, so a camera moved after the host gave the pointer (a first-frame hook
// placing it) is already the one looked through; with no camera nothing is pressed.
TEST_F(PhysicsPointerTest, PressIsSeenThroughTheMainCameraAsItStandsInThePointerPhase) {
    Box("AtOrigin", {0, 0}, {1, 1});
    Box("Right", {4, 0}, {1, 1});
    Steps(1);
    PointerFrame press;
    press.wentDown = press.held = press.wentUp = true;
    press.position = kCentre;
    world->Host().SetPointer(press);
    world->Find("Camera")->SetPosition(Vec2{4, 0});
    Steps(1);
    EXPECT_THAT(PointerLines(), ElementsAre("Right.OnPointerPress", "Right.OnPointerRelease"));
    EXPECT_EQ(world->PointerInWorld(), (Vec2{4, 0}));

    world->Destroy(world->Find("Camera"));
    Steps(1);
    log.ClearCaptured();
    world->Host().SetPointer(press);
    Steps(1);
    EXPECT_THAT(PointerLines(), IsEmpty());
    EXPECT_EQ(world->PointerInWorld(), std::nullopt);
}

}  // namespace
}  // namespace brasvel::test
