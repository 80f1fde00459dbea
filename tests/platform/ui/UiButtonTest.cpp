#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/scene/System.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace brasvel::test {
namespace {

// Canvas at 1280x720 (scale 1) with a 200x100 button centred on the screen whose bindings
// call the HookRecorder on "Target".
class UiButtonTest : public UiFixture {
  protected:
    UiButtonTest() {
        MakeUiWorld(1280, 720);
        canvas = &Canvas();
        target = &*world->CreateEntity("Target");
        target->Add<HookRecorder>();
        buttonEntity =
            &Element("Button", *canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}});
        buttonEntity->Add<UiImage>();
        button = &buttonEntity->Add<UiButton>();
        world->RunFrame(1.0f / 60);  // the recorder starts
        log.ClearCaptured();
    }

    UiCall Call(const std::string& operation, MethodArg arg = {}) {
        return {target->Ref(), "HookRecorder", operation, std::move(arg)};
    }
    std::vector<std::string> Calls() { return Lines("Target.Ping"); }

    static constexpr Vec2 kOn{640, 360};
    static constexpr Vec2 kOff{100, 100};
    Entity* canvas = nullptr;
    Entity* target = nullptr;
    Entity* buttonEntity = nullptr;
    UiButton* button = nullptr;
};

struct BindingCase {
    const char* name;
    const char* operation;
    MethodArg arg;
    const char* expected;
};

class UiButtonBindings : public UiButtonTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(UiButtonBindings, ATapCallsTheBoundOperationWithItsArgument) {
    const BindingCase& c = GetParam();
    button->OnClick = {Call(c.operation, c.arg)};
    Tap(kOn);
    EXPECT_EQ(Calls(), std::vector<std::string>{c.expected});
    button->Click();  // the same bindings, without a pointer
    EXPECT_EQ(Calls().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Args, UiButtonBindings,
                         ::testing::Values(BindingCase{"None", "Ping", std::monostate{},
                                                       "Target.Ping"},
                                           BindingCase{"Int", "PingInt", 3, "Target.PingInt 3"},
                                           BindingCase{"String", "PingText", std::string("Level2"),
                                                       "Target.PingText Level2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiButtonTest, ClicksOnlyOnAReleaseOverTheButtonThePressBeganOn) {
    button->OnClick = {Call("Ping")};

    Press(kOn);
    EXPECT_TRUE(world->Pointer().overUi);
    EXPECT_TRUE(button->IsPressed());
    Hold(kOff);  // dragged off: no longer looks pressed
    EXPECT_FALSE(button->IsPressed());
    Release(kOff);
    EXPECT_TRUE(Calls().empty()) << "released elsewhere";

    Press(kOff);
    EXPECT_FALSE(world->Pointer().overUi);
    Release(kOn);
    EXPECT_TRUE(Calls().empty()) << "the press began elsewhere";

    Press(kOn);
    Hold(kOff);
    Hold(kOn);  // back over it before letting go
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(Calls().empty()) << "nothing before the release";
    Release(kOn);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_FALSE(button->IsPressed());

    world->Host().SetPointer({true, true, true, kOn, false});  // press and release within one frame
    world->RunFrame(1.0f / 60);
    EXPECT_EQ(Calls().size(), 2u);
}

// What the world's entities see of the pointer, frame by frame, after the UI took its share.
class PointerSeen : public System {
  public:
    explicit PointerSeen(std::vector<PointerFrame>& seen) : seen_(seen) {}
    void PointerPhase(World& world) override { seen_.push_back(world.Pointer()); }

  private:
    std::vector<PointerFrame>& seen_;
};

constexpr Vec2 kOnButton{640, 360}, kOpenSpace{100, 100}, kOnLabel{50, 700};

struct ClaimCase {
    const char* name;
    // Each frame: went down, held, went up, where.
    std::vector<std::tuple<bool, bool, bool, Vec2>> frames;
    bool hidden;  // every frame of the press reaches the world only as "over the UI"
    bool buttonGoesAway = false;  // switched off after the press, as a closing panel's is
    friend void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }
};

class UiPointerClaim : public UiButtonTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(UiPointerClaim, APressThatBeginsOnTheUiIsItsUntilTheRelease) {
    std::vector<brasvel::PointerFrame> seen;
    world->AddSystem(std::make_unique<PointerSeen>(seen));
    // A label over the view, apart from the button.
    Entity& label = Element("Label", *canvas, {{0, 0}, {0, 0}, {0, 0}, {}, {200, 60}});
    label.Add<UiText>().RaycastTarget = true;
    const ClaimCase& c = GetParam();
    for (const auto& [down, held, up, at] : c.frames) {
        PointerFrame(down, held, up, at);
        if (c.buttonGoesAway) buttonEntity->SetActive(false);
    }
    ASSERT_EQ(seen.size(), c.frames.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        const auto& [down, held, up, at] = c.frames[i];
        const brasvel::PointerFrame& p = seen[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.overUi, c.hidden);
        EXPECT_EQ(p.wentDown, c.hidden ? false : down);
        EXPECT_EQ(p.held, c.hidden ? false : held);
        EXPECT_EQ(p.wentUp, c.hidden ? false : up);
        EXPECT_EQ(p.position, at) << "the position always passes";
    }
    // The next press, in open space, is the world's again.
    PointerFrame(true, true, false, kOpenSpace);
    EXPECT_TRUE(seen.back().wentDown);
    EXPECT_FALSE(seen.back().overUi);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, UiPointerClaim,
    ::testing::Values(ClaimCase{"TapOnTheButton",
                                {{true, true, false, kOnButton}, {false, false, true, kOnButton}},
                                true},
                      ClaimCase{"TapWithinOneFrame", {{true, true, true, kOnButton}}, true},
                      ClaimCase{"DraggedOffAndReleasedInOpenSpace",
                                {{true, true, false, kOnButton},
                                 {false, true, false, {400, 500}},
                                 {false, true, false, kOpenSpace},
                                 {false, false, true, kOpenSpace}},
                                true},
                      ClaimCase{"ButtonGoneMidPress",
                                {{true, true, false, kOnButton},
                                 {false, true, false, kOnButton},
                                 {false, false, true, kOnButton}},
                                true,
                                true},
                      ClaimCase{"OnALabelOverTheView",
                                {{true, true, false, kOnLabel}, {false, false, true, {300, 300}}},
                                true},
                      ClaimCase{"BegunInOpenSpaceAndReleasedOnTheButton",
                                {{true, true, false, kOpenSpace},
                                 {false, true, false, kOnButton},
                                 {false, false, true, kOnButton}},
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiButtonTest, ANonInteractableButtonNeverClicks) {
    button->OnClick = {Call("Ping")};
    button->SetInteractable(false);
    Press(kOn);
    EXPECT_FALSE(world->Pointer().overUi) << "its image is no raycast target";
    Release(kOn);
    buttonEntity->Get<UiImage>()->RaycastTarget = true;
    Press(kOn);
    EXPECT_TRUE(world->Pointer().overUi) << "the image still blocks the world";
    Release(kOn);
    EXPECT_TRUE(Calls().empty());

    // Made non-interactable while held.
    button->SetInteractable(true);
    Press(kOn);
    button->SetInteractable(false);
    Release(kOn);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UiButtonTest, AClosedButtonAnswersATapWithItsLockedBindingsOnly) {
    button->OnClick = {Call("Ping")};
    button->OnLockedClick = {Call("PingText", std::string("locked"))};
    // Calls() matches by prefix, which the locked binding's line shares.
    auto clicks = [&] {
        return std::count(log.Captured().begin(), log.Captured().end(), "Target.Ping");
    };
    EXPECT_FALSE(button->AnswersLockedTaps()) << "open: the locked bindings never run";
    Tap(kOn);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Target.Ping"});
    log.ClearCaptured();

    button->SetInteractable(false);
    Press(kOn);
    EXPECT_TRUE(world->Pointer().overUi) << "a closed button that answers takes the press";
    EXPECT_FALSE(button->IsPressed()) << "and never looks pressed";
    Release(kOn);
    EXPECT_EQ(Lines("Target.PingText"), std::vector<std::string>{"Target.PingText locked"});
    EXPECT_EQ(clicks(), 0);

    Press(kOn);
    Hold(kOff);
    Release(kOff);  // dragged off
    Press(kOff);
    Release(kOn);  // began elsewhere
    Press(kOn);
    button->SetInteractable(true);  // opened while held
    Release(kOn);
    EXPECT_EQ(Lines("Target.PingText").size(), 1u);
    EXPECT_EQ(clicks(), 0) << "a press that began on the closed button never clicks";

    button->SetInteractable(false);
    Press(kOn);
    world->Destroy(buttonEntity->Ref());
    Release(kOn);
    EXPECT_EQ(Lines("Target.PingText").size(), 1u);
}

TEST_F(UiButtonTest, AButtonGoneBeforeTheReleaseDoesNotClick) {
    button->OnClick = {Call("Ping")};
    Press(kOn);
    buttonEntity->SetActive(false);
    Release(kOn);
    buttonEntity->SetActive(true);
    Press(kOn);
    world->Destroy(buttonEntity->Ref());
    Hold(kOn);
    Release(kOn);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(ui->PressedControl(*world), nullptr);
}

TEST_F(UiButtonTest, TheTopmostTargetTakesThePressAndLabelsPassItToTheirButton) {
    button->OnClick = {Call("PingInt", 1)};
    // A later sibling over the same spot draws on top.
    Entity& over = Element("Over", *canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {100, 50}});
    over.Add<UiButton>().OnClick = {Call("PingInt", 2)};
    // An icon inside the first button, outside the second one: its press goes to the button.
    Entity& icon = Element("Icon", *buttonEntity, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {30, 30}});
    icon.Add<UiImage>().RaycastTarget = true;

    Tap({650, 350});  // inside both
    Tap({555, 395});  // over the icon
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Target.PingInt 2", "Target.PingInt 1"}));

    // A canvas sorted above, made later or earlier, covers the button with a raycast image.
    log.ClearCaptured();
    Entity& top = Canvas("Top", 5);
    Element("Blocker", top, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}).Add<UiImage>().RaycastTarget =
        true;
    Tap({650, 350});
    EXPECT_TRUE(Calls().empty());
    top.Get<UiCanvas>()->SortingOrder = -5;
    Tap({650, 350});
    EXPECT_EQ(Calls(), std::vector<std::string>{"Target.PingInt 2"});
}

TEST_F(UiButtonTest, BadBindingsAreLoggedAndTheOthersStillRun) {
    UiCall noComponent = Call("Ping");
    noComponent.component = "LevelSelector";
    UiCall gone = Call("Ping");
    gone.target = {};
    button->OnClick = {noComponent, Call("PingInt", std::string("x")), gone, Call("Ping")};
    Tap(kOn);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Target.Ping"});
    EXPECT_EQ(log.Count("UI call LevelSelector.Ping: 'Target' has no LevelSelector"), 1);
    EXPECT_EQ(log.Count("HookRecorder.PingInt takes another argument"), 1);
    EXPECT_EQ(log.Count("UI call HookRecorder.Ping: its target is gone"), 1);
}

TEST_F(UiButtonTest, AToggleFlipsShowsItsGraphicAndPassesTheNewState) {
    Entity& toggleEntity =
        Element("Toggle", *canvas, {{0, 1}, {0, 1}, {0, 1}, {}, {100, 100}});  // top-left
    Entity& check = *world->CreateEntity("Check", toggleEntity.Ref());
    Entity& offLook = *world->CreateEntity("OffLook", toggleEntity.Ref());
    auto& toggle = toggleEntity.Add<UiToggle>();
    toggle.Graphic = check.Ref();
    toggle.OffGraphic = offLook.Ref();
    toggle.OnValueChanged = {Call("PingInt"), Call("Ping"), Call("PingInt", 7)};
    world->RunFrame(1.0f / 60);
    EXPECT_FALSE(check.ActiveSelf()) << "off at first";
    EXPECT_TRUE(offLook.ActiveSelf());

    Tap({50, 50});
    EXPECT_TRUE(toggle.IsOn);
    EXPECT_TRUE(check.ActiveSelf());
    EXPECT_FALSE(offLook.ActiveSelf()) << "each state shows only its own look";
    Tap({50, 50});
    EXPECT_FALSE(check.ActiveSelf());
    EXPECT_TRUE(offLook.ActiveSelf());
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Target.PingInt 1", "Target.Ping", "Target.PingInt 7",
                                        "Target.PingInt 0", "Target.Ping", "Target.PingInt 7"}));
    log.ClearCaptured();
    toggle.SetIsOn(false);  // no change, no call
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.ActiveSelf());
    toggle.IsOn = false;  // a direct write shows at the end of the frame
    world->RunFrame(1.0f / 60);
    EXPECT_FALSE(check.ActiveSelf());
    EXPECT_TRUE(offLook.ActiveSelf());
    toggle.SetInteractable(false);
    Tap({50, 50});
    EXPECT_FALSE(toggle.IsOn);
    EXPECT_TRUE(Calls().empty());
}

// Buttons and toggles read their shared state fields from scene files alike.
TEST_F(UiFixture, ControlsTakeTheirStateAndTintsFromTheScene) {
    assets.Write("scenes/A.json", R"({"version": 1, "entities": [
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "B", "components": [{"type": "UiRect"}, {"type": "UiButton",
          "Interactable": false, "DisabledColor": [0.1, 0.2, 0.3, 0.4]}]},
        {"name": "T", "components": [{"type": "UiRect"}, {"type": "UiToggle", "IsOn": true,
          "NormalColor": [1, 0, 0, 1], "PressedColor": [0, 1, 0, 1]}]}]}]})");
    MakeUiWorld();
    ASSERT_TRUE(world->Director().LoadSceneNow(0));
    const UiButton* button = world->Find("B")->Get<UiButton>();
    const UiToggle* toggle = world->Find("T")->Get<UiToggle>();
    ASSERT_TRUE(button && toggle);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->StateTint(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_TRUE(toggle->IsOn);
    EXPECT_EQ(toggle->StateTint(), colors::Red);
    EXPECT_EQ(toggle->PressedColor, colors::Green);
}

// 2^32 + 1 would call the operation with 1 if it were narrowed to an int.
TEST_F(UiFixture, ACallArgumentBeyondThirtyTwoBitsIsRefusedNotNarrowed) {
    for (const char* arg : {"4294967297", "-4294967295", "2147483648"}) {
        assets.Write("scenes/A.json", std::string(R"({"version": 1, "entities": [
          {"name": "B", "components": [{"type": "UiButton", "OnClick": [{"target": "B",
            "component": "UiButton", "operation": "Nothing", "arg": )") +
                                          arg + "}]}]}]}");
        log.ClearCaptured();
        MakeUiWorld();
        EXPECT_FALSE(world->Director().LoadSceneNow(0)) << arg;
        bool named = false;
        for (const std::string& line : log.Captured())
            named |=
                line.find("a call's argument is a 32-bit integer or a string") != std::string::npos;
        EXPECT_TRUE(named) << arg;
    }
}

}  // namespace
}  // namespace brasvel::test
