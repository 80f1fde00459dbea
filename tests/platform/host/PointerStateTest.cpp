// The primary pointer from SDL mouse and touch events, and from scripted samples.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/PointerState.h"

namespace brasvel::test {
namespace {

constexpr int kW = 800, kH = 600;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class PointerStateTest : public ::testing::Test {
  protected:
    void Frame(std::initializer_list<SDL_Event> events) {
        pointer.BeginFrame();
        for (const SDL_Event& e : events) pointer.HandleEvent(e, kW, kH);
    }
    PointerState pointer;
};

TEST_F(PointerStateTest, MousePressHoldReleaseOverThreeFrames) {
    Frame({MouseMotion(10, 20), MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_TRUE(pointer.WentDown());
    EXPECT_TRUE(pointer.IsHeld());
    EXPECT_FALSE(pointer.WentUp());
    EXPECT_EQ(pointer.Position(), (Vec2{100, 200}));

    Frame({MouseMotion(120, 210)});
    EXPECT_FALSE(pointer.WentDown());
    EXPECT_TRUE(pointer.IsHeld());
    EXPECT_EQ(pointer.Position(), (Vec2{120, 210}));

    Frame({MouseButton(SDL_MOUSEBUTTONUP, 130, 215)});
    EXPECT_TRUE(pointer.WentUp());
    EXPECT_FALSE(pointer.IsHeld());
    Frame({});
    EXPECT_FALSE(pointer.WentUp());
}

TEST_F(PointerStateTest, PressAndReleaseInOneFrameCountsAsHeldForThatFrame) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), MouseButton(SDL_MOUSEBUTTONUP, 5, 5)});
    EXPECT_TRUE(pointer.WentDown());
    EXPECT_TRUE(pointer.WentUp());
    EXPECT_TRUE(pointer.IsHeld());
    Frame({});
    EXPECT_FALSE(pointer.IsHeld());
}

TEST_F(PointerStateTest, APressAfterAReleaseInOneFrameIsShownFromTheNextFrame) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
    // Let go and pressed again elsewhere within one frame: the release ends the first press
    // there, and the new press starts clean in the next frame.
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 20, 20), MouseMotion(300, 40),
           MouseButton(SDL_MOUSEBUTTONDOWN, 300, 40), MouseMotion(310, 45)});
    EXPECT_TRUE(pointer.WentUp());
    EXPECT_FALSE(pointer.WentDown());
    EXPECT_FALSE(pointer.IsHeld());
    EXPECT_EQ(pointer.Position(), (Vec2{20, 20}));
    EXPECT_TRUE(pointer.IsDown()) << "the device is down all the same";
    Frame({});
    EXPECT_TRUE(pointer.WentDown());
    EXPECT_FALSE(pointer.WentUp());
    EXPECT_TRUE(pointer.IsHeld());
    EXPECT_EQ(pointer.Position(), (Vec2{310, 45}));

    // Two whole taps after a release in one frame: one frame each.
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 1, 1), MouseButton(SDL_MOUSEBUTTONDOWN, 2, 2),
           MouseButton(SDL_MOUSEBUTTONUP, 3, 3), MouseButton(SDL_MOUSEBUTTONDOWN, 4, 4),
           MouseButton(SDL_MOUSEBUTTONUP, 5, 5)});
    EXPECT_TRUE(pointer.WentUp() && !pointer.WentDown());
    for (Vec2 at : {Vec2{3, 3}, Vec2{5, 5}}) {
        Frame({});
        EXPECT_TRUE(pointer.WentDown() && pointer.WentUp() && pointer.IsHeld());
        EXPECT_EQ(pointer.Position(), at);
    }
    Frame({});
    EXPECT_FALSE(pointer.WentDown() || pointer.WentUp() || pointer.IsHeld());

    // A storm of taps in one frame leaves only its last for later, not a backlog.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0)});
    std::vector<SDL_Event> storm{MouseButton(SDL_MOUSEBUTTONUP, 0, 0)};
    for (int i = 1; i <= 50; ++i) {
        storm.push_back(MouseButton(SDL_MOUSEBUTTONDOWN, i, i));
        storm.push_back(MouseButton(SDL_MOUSEBUTTONUP, i, i));
    }
    pointer.BeginFrame();
    for (const SDL_Event& e : storm) pointer.HandleEvent(e, kW, kH);
    EXPECT_TRUE(pointer.WentUp() && !pointer.WentDown());
    int frames = 0;
    for (; frames < 10 && (Frame({}), pointer.WentDown()); ++frames) {
    }
    EXPECT_LE(frames, 2);
    EXPECT_EQ(pointer.Position(), (Vec2{50, 50}));
}

TEST_F(PointerStateTest, OtherButtonsAreNotThePointer) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT)});
    EXPECT_FALSE(pointer.WentDown());
}

TEST_F(PointerStateTest, TouchUsesWindowFractionsAndIgnoresASecondFinger) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
    EXPECT_TRUE(pointer.WentDown());
    EXPECT_EQ(pointer.Position(), (Vec2{400, 150}));

    Frame({Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
           Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)});
    EXPECT_FALSE(pointer.WentDown());
    EXPECT_FALSE(pointer.WentUp());
    EXPECT_TRUE(pointer.IsHeld());
    EXPECT_EQ(pointer.Position(), (Vec2{400, 150}));

    Frame({Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), Finger(SDL_FINGERUP, 7, 0.25f, 0.5f)});
    EXPECT_TRUE(pointer.WentUp());
    EXPECT_EQ(pointer.Position(), (Vec2{200, 300}));
}

TEST_F(PointerStateTest, EventsSDLSynthesisesFromTheOtherDeviceDoNotCountTwice) {
    // A touch also arrives as mouse events marked SDL_TOUCH_MOUSEID.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
           MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_TOUCH_MOUSEID)});
    Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f),
           MouseButton(SDL_MOUSEBUTTONUP, 400, 300, SDL_TOUCH_MOUSEID),
           MouseButton(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_TOUCH_MOUSEID),
           MouseMotion(1, 1, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(pointer.WentUp());
    EXPECT_FALSE(pointer.IsHeld());
    EXPECT_EQ(pointer.Position(), (Vec2{400, 300}));

    // The mouse may also arrive as touches from SDL_MOUSE_TOUCHID.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10),
           Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    Frame({Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_TRUE(pointer.IsHeld());
    EXPECT_EQ(pointer.Position(), (Vec2{10, 10}));
}

TEST_F(PointerStateTest, WheelNotchesAddUpWithinAFrameAndClearAtTheNext) {
    auto wheel = [](float precise, int notches, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.which = which;
        e.wheel.y = notches;
        e.wheel.preciseY = precise;
        return e;
    };
    Frame({MouseMotion(30, 40), wheel(0, -1), wheel(-0.5f, -1)});
    EXPECT_FLOAT_EQ(pointer.Wheel(), -1.5f) << "a whole notch, then half of one from a touchpad";
    EXPECT_EQ(pointer.Position(), (Vec2{30, 40})) << "it turns where the mouse is";
    Frame({wheel(2, 2, SDL_TOUCH_MOUSEID)});
    EXPECT_FLOAT_EQ(pointer.Wheel(), 0) << "none made up from touches; last frame's is gone";
}

TEST_F(PointerStateTest, LosingFocusReleasesAHeldPointer) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Frame({focus});
    EXPECT_TRUE(pointer.WentUp());
    EXPECT_FALSE(pointer.IsHeld());
    Frame({MouseButton(SDL_MOUSEBUTTONUP, 10, 10)});  // the late real release is no second up
    EXPECT_FALSE(pointer.WentUp());
}

TEST_F(PointerStateTest, ScriptedSamplesBehaveLikeTheDevice) {
    pointer.BeginFrame();
    pointer.Apply({PointerPhase::Held, {1, 1}});  // held while up only moves
    EXPECT_FALSE(pointer.IsHeld());
    pointer.Apply({PointerPhase::Down, {2, 2}});
    EXPECT_TRUE(pointer.WentDown());
    pointer.BeginFrame();
    pointer.Apply({PointerPhase::Down, {3, 3}});  // already down: no second press
    EXPECT_FALSE(pointer.WentDown());
    pointer.Apply({PointerPhase::Held, {4, 4}});
    EXPECT_EQ(pointer.Position(), (Vec2{4, 4}));
    pointer.BeginFrame();
    pointer.Apply({PointerPhase::Up, {5, 5}});
    EXPECT_TRUE(pointer.WentUp());
    EXPECT_FALSE(pointer.IsHeld());
}

}  // namespace
}  // namespace brasvel::test
