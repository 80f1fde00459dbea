#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiFlow.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace brasvel::test {
namespace {

class UiFlowTest : public UiFixture {
  protected:
    // A flow `width` wide centred on a 1280x720 canvas (one screen pixel per reference
    // pixel), with `count` 100x100 children and 20 pixels between them.
    Entity& Flow(float width, int count) {
        MakeUiWorld(1280, 720);
        Entity& flow =
            Element("Flow", Canvas(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {width, 0}});
        flow.Add<UiFlow>();
        for (int i = 0; i < count; ++i) items.push_back(&Element("Item", flow));
        return flow;
    }
    std::vector<Entity*> items;
};

TEST_F(UiFlowTest, WrapsIntoCentredRowsAndTakesTheirHeight) {
    Entity& flow = Flow(350, 5);  // three fit a row (340), the other two go below
    ui->Layout(*world);
    // 220 high (two rows and a gap), centred on the screen's centre.
    ExpectRect(flow.Get<UiRect>()->Screen(), 465, 250, 350, 220);
    ExpectRect(items[0]->Get<UiRect>()->Screen(), 470, 250, 100, 100);
    ExpectRect(items[2]->Get<UiRect>()->Screen(), 710, 250, 100, 100);
    // The shorter second row is centred too.
    ExpectRect(items[3]->Get<UiRect>()->Screen(), 530, 370, 100, 100);
    ExpectRect(items[4]->Get<UiRect>()->Screen(), 650, 370, 100, 100);
}

TEST_F(UiFlowTest, RowsByWidthOrOneItemARowInAColumn) {
    const struct {
        float width;
        bool column;
        float height;  // rows of 100 and gaps of 20
    } cases[] = {{100, false, 580}, {50, false, 580},   {579, false, 220},
                 {580, false, 100}, {2000, false, 100}, {2000, true, 580}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        items.clear();
        Entity& flow = Flow(c.width, 5);
        flow.Get<UiFlow>()->Column = c.column;
        ui->Layout(*world);
        EXPECT_NEAR(flow.Get<UiRect>()->Screen().h, c.height, 0.01f);
    }
}

TEST_F(UiFlowTest, HiddenChildrenTakeNoSlotAndStretchedOnesARowEach) {
    Entity& flow = Flow(600, 2);
    flow.Get<UiFlow>()->Padding = 10;
    items[0]->SetActive(false);
    // A row stretched across the flow (less its padding), itself a flow of three.
    Entity& row = Element("Row", flow, {{0, 0.5f}, {1, 0.5f}, {}, {}, {0, 0}});
    row.Add<UiFlow>().Spacing = {0, 0};
    for (int i = 0; i < 3; ++i) Element("Cell", row, {{}, {}, {}, {}, {250, 40}});
    ui->Layout(*world);
    // Rows: the one shown item, then the stretched row holding two cells, then one.
    EXPECT_NEAR(flow.Get<UiRect>()->Screen().h, 10 + 100 + 20 + 80 + 10, 0.01f);
    ExpectRect(items[1]->Get<UiRect>()->Screen(), 590, 360 - 110 + 10, 100, 100);
    ExpectRect(row.Get<UiRect>()->Screen(), 350, 360 - 110 + 130, 580, 80);
}

// A 400x300 view in the middle of the screen over six 380x100 buttons in one column:
// 700 pixels of content, so it scrolls 400.
class UiScrollViewTest : public UiFixture {
  protected:
    void SetUp() override {
        MakeUiWorld(1280, 720);
        Entity& target = *world->CreateEntity("Target");
        target.Add<HookRecorder>();
        Entity& view =
            Element("View", Canvas(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300}});
        scroll = &view.Add<UiScrollView>();
        Entity& content = Element("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}});
        content.Add<UiFlow>();
        for (int i = 0; i < 6; ++i) {
            Entity& b =
                Element("Button" + std::to_string(i), content, {{}, {}, {}, {}, {380, 100}});
            b.Add<UiImage>();
            b.Add<UiButton>().OnClick = {{target.Ref(), "HookRecorder", "PingInt", i}};
            buttons.push_back(&b);
        }
        world->RunFrame(1.0f / 60);  // the recorder starts
    }
    // The buttons clicked so far, in order.
    std::vector<int> Clicks() {
        std::vector<int> out;
        for (const std::string& line : Lines("Target.PingInt "))
            out.push_back(std::stoi(line.substr(line.rfind(' ') + 1)));
        return out;
    }
    Vec2 CentreOf(int i) { return Center(buttons[i]->Get<UiRect>()->Screen()); }
    // Drags from `from` by `dy` screen pixels in `steps` frames, then lets go.
    void Drag(Vec2 from, float dy, int steps) {
        Press(from);
        for (int k = 1; k <= steps; ++k) Hold(from + Vec2{0, dy * float(k) / float(steps)});
        Release(from + Vec2{0, dy});
    }
    void Wheel(Vec2 at, float notches) {
        world->Host().SetPointer({false, false, false, at, false, notches});
        world->RunFrame(1.0f / 60.0f);
        world->Host().SetPointer({false, false, false, at, false, 0});
    }
    void Frames(int n) {
        for (int k = 0; k < n; ++k) Hold({-100, -100}), Release({-100, -100});
    }

    UiScrollView* scroll = nullptr;
    std::vector<Entity*> buttons;
};

TEST_F(UiScrollViewTest, ATapClicksButADragScrollsAndLetsTheButtonGo) {
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 400);
    Tap(CentreOf(1));
    EXPECT_EQ(Clicks(), (std::vector<int>{1}));
    // A small wobble is still a tap.
    Press(CentreOf(0));
    Hold(CentreOf(0) + Vec2{0, -8});
    Release(CentreOf(0) + Vec2{0, -8});
    EXPECT_EQ(Clicks(), (std::vector<int>{1, 0}));

    // Up by 150 pixels, slowly: the list follows the finger; released over the button
    // it began on, which now sits elsewhere, nothing is clicked.
    const Vec2 start = CentreOf(1);
    Drag(start, -150, 30);
    EXPECT_EQ(Clicks(), (std::vector<int>{1, 0}));
    EXPECT_FALSE(buttons[1]->Get<UiButton>()->IsPressed());
    EXPECT_NEAR(scroll->Offset(), 150, 12);
    ui->Layout(*world);
    EXPECT_NEAR(CentreOf(1).y, start.y - scroll->Offset(), 0.01f);
}

TEST_F(UiScrollViewTest, AFlingGlidesSlowsAndStopsAtTheEnd) {
    Drag(CentreOf(2), -120, 4);  // fast: 30 pixels a frame
    const float released = scroll->Offset();
    EXPECT_GT(scroll->Velocity(), 0);
    Frames(20);
    EXPECT_GT(scroll->Offset(), released + 40) << "it glides on";
    Frames(200);
    EXPECT_EQ(scroll->Velocity(), 0) << "and stops";
    // Flung hard, it stops at the end of the list; flicked back, at the top.
    scroll->Fling(20000);
    Frames(60);
    EXPECT_FLOAT_EQ(scroll->Offset(), 400);
    EXPECT_EQ(scroll->Velocity(), 0);
    Drag(CentreOf(5), 250, 3);  // a flick down, within the screen
    Frames(60);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
}

TEST_F(UiScrollViewTest, TheWheelScrollsTheListUnderThePointerWithAGlide) {
    Wheel({640, 360}, -1);  // one notch towards the end of the list
    EXPECT_GT(scroll->Offset(), 0);
    EXPECT_LT(scroll->Offset(), scroll->WheelStep);
    Frames(120);
    EXPECT_NEAR(scroll->Offset(), scroll->WheelStep, 1.0f);
    Wheel({100, 100}, -3);  // outside the view
    Frames(60);
    EXPECT_NEAR(scroll->Offset(), scroll->WheelStep, 1.0f);
    Wheel({640, 360}, 5);
    Frames(120);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
}

TEST_F(UiScrollViewTest, ContentOutsideTheViewTakesNoPress) {
    // Button 3 lies below the view's bottom edge (y 510) until scrolled.
    const Vec2 below = CentreOf(3);
    ASSERT_GT(below.y, 510);
    Tap(below);
    EXPECT_TRUE(Clicks().empty());
    scroll->SetOffset(400);
    ui->Layout(*world);
    // Button 0 now lies above the view's top edge (y 210).
    const Vec2 above = CentreOf(0);
    ASSERT_LT(above.y, 210);
    Tap(above);
    EXPECT_TRUE(Clicks().empty());
    Tap(CentreOf(4));
    EXPECT_EQ(Clicks(), (std::vector<int>{4}));
}

}  // namespace
}  // namespace brasvel::test
