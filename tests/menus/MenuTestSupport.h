// A World for the menu behaviours: an in-memory preferences store, a scene list with the menu
// scene and a few level scenes sharing one file, and helpers to build UI entities in code.
#pragma once

#include <string>

#include "platform/io/PreferencesStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "tests/platform/scene/WorldTestSupport.h"

namespace brasvel::test {

class MenuFixture : public WorldFixture {
  protected:
    MenuFixture() : prefs(log) {
        types.Register<UiButton>();
        types.Register<UiImage>();
        assets.Write("scenes/scenes.json", R"({"version": 1, "scenes": ["MainMenu",
            {"name": "Level1", "file": "Level"}, {"name": "Level2", "file": "Level"},
            {"name": "Level3", "file": "Level"}]})");
        assets.Write("scenes/MainMenu.json", R"({"version": 1, "entities": []})");
        assets.Write("scenes/Level.json", R"({"version": 1, "entities": [{"name": "Ground"}]})");
    }

    WorldEngine& MakeMenuWorld() {
        WorldEngine& w = MakeWorld();
        w.Host().SetPrefs(&prefs);
        return w;
    }

    Entity& NewEntity(const std::string& name, bool active = true) {
        EntityRef e = world->CreateEntity(name);
        e->SetActive(active);
        return *e;
    }

    // Never opened: values live in memory only, which is all these behaviours see.
    PreferencesStore prefs;
};

}  // namespace brasvel::test
