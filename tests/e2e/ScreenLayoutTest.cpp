// The layout of every screen through the real host, at every shape from 5:4 to 21:9 and in
// portrait down to 9:21, on desktop windows and on phones: every control of every panel can
// be reached (a press lands on it, on the screen, scrolled into view where its list
// scrolls), no two that do different things overlap, each is at least 44x44 CSS pixels, no text is
// under 16 px, and the backdrop covers the whole screen.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/BestReplays.h"
#include "platform/scene/Camera.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "tests/e2e/GameRunSupport.h"
#include "tests/e2e/ScreenShapes.h"

namespace brasvel::test {
namespace {

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenShape> {
  protected:
    // Checks the controls and texts below the entity `root`, scrolling each of its lists
    // from end to end; the faults found go into `faults_`.
    void Check(GameRun& run, const std::string& root) {
        World& w = run.GetWorld();
        auto* ui = w.Context().Find<UiSystem>();
        EntityRef panel = run.Find(root);
        ASSERT_TRUE(panel) << root;
        ui->Layout(w);
        std::vector<UiScrollView*> views;
        for (const UiElement& e : ui->LastLayout().Elements())
            if (e.scroll && Under(e.entity, *panel)) views.push_back(e.scroll);

        std::map<const Component*, std::string> controls;  // every live one, by name
        std::set<const Component*> reached;
        Visit(run, *panel, root, controls, reached, true);
        for (UiScrollView* view : views) {
            // Half a view at a time, so every item is wholly inside it at least once.
            const float step = std::max(40.0f, ViewHeight(*ui, view) / 2);
            for (float at = step;; at += step) {
                view->SetOffset(at);
                Visit(run, *panel, root, controls, reached, false);
                if (at >= view->MaxOffset()) break;
            }
            view->SetOffset(0);
        }
        ui->Layout(w);
        for (const auto& [control, name] : controls)
            if (!reached.count(control)) faults_.insert(root + ": " + name + " cannot be reached");
    }

    // Runs `frames` frames of `run`, then turns the screen to the shape under test.
    void Start(GameRun& run, int frames) {
        run.Frames(frames);
        run.GetWorld().Host().SetScreenSize(GetParam().width, GetParam().height);
        run.Frames(1);
    }
    // Checks each of `panels` shown alone over what is shown now.
    void CheckEach(GameRun& run, std::initializer_list<const char*> panels) {
        for (const char* panel : panels) {
            Show(run, panel);
            Check(run, panel);
            Show(run, panel, false);
        }
    }

    void Show(GameRun& run, const std::string& name, bool on = true) {
        // Panels are not found while hidden; reach them through the whole entity list.
        run.GetWorld().ForEachEntity([&](Entity& e) {
            if (e.Name() == name) e.SetActive(on);
        });
    }

    void ExpectNoFaults() {
        std::string all;
        for (const std::string& f : faults_) all += "\n  " + f;
        EXPECT_TRUE(faults_.empty())
            << faults_.size() << " faults at " << GetParam().name << ":" << all;
    }

  private:
    static bool Under(const Entity* e, const Entity& root) {
        for (; e; e = e->Parent().Get())
            if (e == &root) return true;
        return false;
    }
    static float ViewHeight(const UiSystem& ui, const UiScrollView* view) {
        for (const UiElement& e : ui.LastLayout().Elements())
            if (e.scroll == view) return e.size.y;
        return 0;
    }
    static bool SameAction(const UiElement& a, const UiElement& b) {
        if (!a.button || !b.button || a.button->OnClick.size() != b.button->OnClick.size())
            return false;
        for (size_t k = 0; k < a.button->OnClick.size(); ++k) {
            const UiCall& p = a.button->OnClick[k];
            const UiCall& q = b.button->OnClick[k];
            if (p.target.Id() != q.target.Id() || p.component != q.component ||
                p.operation != q.operation || p.arg != q.arg)
                return false;
        }
        return true;
    }
    static bool IsAncestor(const std::vector<UiElement>& els, size_t a, size_t b) {
        for (int j = els[b].parent; j >= 0; j = els[j].parent)
            if (size_t(j) == a) return true;
        return false;
    }

    // One layout as it stands: which controls are reached, and what is wrong with them.
    void Visit(GameRun& run, Entity& panel, const std::string& what,
               std::map<const Component*, std::string>& controls,
               std::set<const Component*>& reached, bool checkTexts) {
        World& w = run.GetWorld();
        auto* ui = w.Context().Find<UiSystem>();
        ui->Layout(w);
        const UiLayout& layout = ui->LastLayout();
        const auto& els = layout.Elements();
        const ScreenShape& shape = GetParam();
        const float W = float(shape.width), H = float(shape.height);
        std::vector<size_t> placed;
        for (size_t i = 0; i < els.size(); ++i) {
            const UiElement& e = els[i];
            if (!Under(e.entity, panel)) continue;
            if (checkTexts && e.text && !e.text->Text.empty()) {
                const Vec2 up = e.toOverlay.ApplyVector({0, 1});
                const float px = float(e.text->FontSize) * up.Length() / e.canvasScale;
                if (px < 15.99f)
                    faults_.insert(what + ": text of " + e.entity->Name() + " under 16 px");
            }
            const Component* self = e.button ? static_cast<const Component*>(e.button)
                                             : static_cast<const Component*>(e.toggle);
            if (!self) continue;
            const bool live = e.button ? e.button->IsInteractable() || e.button->AnswersLockedTaps()
                                       : e.toggle->IsInteractable();
            if (!live) continue;
            controls[self] = e.entity->Name();
            const ScreenRect& r = e.screen;
            // A press lands on it somewhere (its centre first; a ring around a picture).
            bool lands = false;
            for (int k = 0; k < 81 && !lands; ++k) {
                const int gx = (k + 4) % 9, gy = (k / 9 + 4) % 9;
                auto hit =
                    layout.HitTest({r.x + r.w * (gx + 0.5f) / 9, r.y + r.h * (gy + 0.5f) / 9});
                lands = hit && layout.ControlFor(*hit) == self;
            }
            if (!lands) continue;
            auto inside = [&](const ScreenRect& box) {
                return r.x >= box.x - 0.5f && r.y >= box.y - 0.5f &&
                       r.x + r.w <= box.x + box.w + 0.5f && r.y + r.h <= box.y + box.h + 0.5f;
            };
            if (!inside({0, 0, W, H}) || (e.clipped && !inside(e.clip))) continue;
            reached.insert(self);
            placed.push_back(i);
            const float css = std::min(r.w, r.h) / shape.density;
            if (css < kMinTouchCss - 0.01f)
                faults_.insert(what + ": " + e.entity->Name() + " is " +
                               std::to_string(int(r.w / shape.density)) + "x" +
                               std::to_string(int(r.h / shape.density)) + " CSS px");
        }
        for (size_t a = 0; a < placed.size(); ++a)
            for (size_t b = a + 1; b < placed.size(); ++b) {
                const size_t i = placed[a], j = placed[b];
                // A control inside another (a skin's picture on its card) takes the presses
                // over it; only controls side by side may not overlap.
                if (IsAncestor(els, i, j) || IsAncestor(els, j, i)) continue;
                // Nor do two that do the same (a skin's glow around its picture).
                if (SameAction(els[i], els[j])) continue;
                const ScreenRect& p = els[i].screen;
                const ScreenRect& q = els[j].screen;
                if (p.x + 1 < q.x + q.w && q.x + 1 < p.x + p.w && p.y + 1 < q.y + q.h &&
                    q.y + 1 < p.y + p.h)
                    faults_.insert(what + ": " + els[i].entity->Name() + " overlaps " +
                                   els[j].entity->Name());
            }
    }

    std::set<std::string> faults_;
};

// A kept replay of a level of each chapter, so that every level panel shows its "Watch".
void KeepAReplayInEachChapter(const TempDir& dir) {
    for (int level : {1, 13, 25, 31, 41})
        dir.Write(BestReplays::PathFor(dir.Path(), level).filename().string(),
                  "# kept: 3 stars, 10 ink\nscreen 1280 720\n");
}

// Switches on every entity of that name, shown or not (what the game shows only at times).
void ShowAll(GameRun& run, const std::string& name) {
    std::vector<Entity*> found;
    run.GetWorld().ForEachEntity([&](Entity& e) {
        if (e.Name() == name) found.push_back(&e);
    });
    ASSERT_FALSE(found.empty()) << name;
    for (Entity* e : found) e->SetActive(true);
}

TEST_P(ScreenLayoutTest, EveryMenuPanelKeepsEachControlReachableBigAndApart) {
    TempDir dir;
    KeepAReplayInEachChapter(dir);
    GameRun run(dir.Path(), "MainMenu");
    Start(run, 120);  // past the loading bar
    Check(run, "MainMenuPanel");
    CheckEach(run, {"RatePanel", "QuitPanel", "InvitePanel", "GameServicesPanel",
                    "NotEnoughCoinsPanel", "NoAdsScreen", "VideoPanel"});
    Show(run, "MainMenuPanel", false);
    CheckEach(run, {"ChaptersPanel", "Chapter1Levels", "EgyptLevels", "JapanLevels",
                    "IndustrialLevels", "ChallengesLevels", "SkinShopPanel", "UpgradeShopPanel"});
    ExpectNoFaults();
}

TEST_P(ScreenLayoutTest, LevelScreensKeepEachControlReachableBigAndApart) {
    TempDir dir;
    GameRun run(dir.Path(), "1");
    Start(run, 3);
    // With what a watched replay shows: its bar, and "Watch" on the win panel.
    ShowAll(run, "WatchBar");
    ShowAll(run, "WatchButton");
    run.Frames(1);
    Check(run, "Canvas");
    CheckEach(run, {"PausePanel", "WinPanel", "HintOfferPanel"});
    ExpectNoFaults();
}

// Through the real executable's picture: no edge of the screen is wholly of the colour the
// camera clears to (the bars beside a backdrop that does not cover the screen).
TEST_P(ScreenLayoutTest, BackdropsCoverTheWholeScreen) {
    const ScreenShape& shape = GetParam();
    const Color clear = Camera().BackgroundColor;
    auto byte = [](float c) { return uint32_t(std::lround(c * 255)); };
    const uint32_t bar = (byte(clear.r) << 16) | (byte(clear.g) << 8) | byte(clear.b);
    // The menu past its loading bar, which covers the screen in that very colour.
    for (auto [scene, frames] : {std::pair{"MainMenu", 130}, std::pair{"1", 3}}) {
        SCOPED_TRACE(scene);
        TempDir dir;
        const std::string png = (dir.Path() / "shot.png").string();
        const std::string cmd = std::string(BRASVEL_EXECUTABLE) + " --headless --scene " + scene +
                                " --frames " + std::to_string(frames) + " --size " +
                                std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                                " --data-dir " + dir.Path().string() + " --screenshot " + png +
                                " > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        SDL_Surface* raw = IMG_Load(png.c_str());
        ASSERT_NE(raw, nullptr);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        ASSERT_EQ(s->w, shape.width);
        auto pixel = [&](int x, int y) {
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        };
        auto isBar = [&](int x0, int y0, int dx, int dy, int n) {
            for (int k = 0; k < n; ++k)
                if (pixel(x0 + dx * k, y0 + dy * k) != bar) return false;
            return true;
        };
        const int w = s->w, h = s->h;
        EXPECT_FALSE(isBar(1, 0, 0, 1, h)) << "left edge";
        EXPECT_FALSE(isBar(w - 2, 0, 0, 1, h)) << "right edge";
        EXPECT_FALSE(isBar(0, 1, 1, 0, w)) << "top edge";
        EXPECT_FALSE(isBar(0, h - 2, 1, 0, w)) << "bottom edge";
        SDL_FreeSurface(s);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest, ::testing::ValuesIn(kScreenShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brasvel::test
