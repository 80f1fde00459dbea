// A World with the engine's component types and a UI system, plus helpers that build canvases
// and laid-out elements in code and drive the pointer one frame at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/host/EngineTypes.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 position, size{100, 100};
};

class UiFixture : public WorldFixture {
  protected:
    UiFixture() { RegisterEngineTypes(types); }

    WorldEngine& MakeUiWorld(int width = 1280, int height = 720) {
        WorldEngine& w = MakeWorld();
        w.Host().SetScreenSize(width, height);
        w.AddSystem(std::make_unique<UiSystem>());
        ui = w.Context().Find<UiSystem>();
        return w;
    }

    Entity& Canvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 0.5f) {
        Entity& e = *world->CreateEntity(name);
        auto& c = e.Add<UiCanvas>();
        c.SortingOrder = sortingOrder;
        c.MatchWidthOrHeight = match;
        return e;
    }

    Entity& Element(const std::string& name, Entity& parent, const RectSpec& layout = {}) {
        Entity& e = *world->CreateEntity(name, parent.Ref());
        auto& r = e.Add<UiRect>();
        r.AnchorMin = layout.anchorMin;
        r.AnchorMax = layout.anchorMax;
        r.Pivot = layout.pivot;
        r.Position = layout.position;
        r.Size = layout.size;
        return e;
    }

    // One frame with the pointer in the given state.
    void PointerFrame(bool down, bool held, bool up, Vec2 at) {
        world->Host().SetPointer({down, held, up, at, false});
        world->RunFrame(1.0f / 60.0f);
    }
    void Press(Vec2 at) { PointerFrame(true, true, false, at); }
    void Hold(Vec2 at) { PointerFrame(false, true, false, at); }
    void Release(Vec2 at) { PointerFrame(false, false, true, at); }
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }

    UiSystem* ui = nullptr;
};

inline void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

inline Vec2 Center(const ScreenRect& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

}  // namespace brasvel::test
