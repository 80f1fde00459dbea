// A world with physics, a main camera over a 1000x1000 screen and one drawing behaviour of
// type `Drawing` with endless ink, for the stroke benchmarks; frames are driven by hand.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "platform/ui/UiImage.h"

namespace brasvel {

template <class Drawing>
struct StrokeWorld {
    StrokeWorld() {
        log.SetEchoToStderr(false);
        dir = std::filesystem::temp_directory_path() /
              ("brasvel-bench-stroke-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes/scenes.json") << R"({"version": 1, "scenes": ["L"]})";
        std::ofstream(dir / "scenes/L.json") << R"({"version": 1, "entities": []})";
        world = std::make_unique<WorldEngine>(log, types, dir);
        world->Director().EditScenes().Load(dir, log);
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));
        world->Director().LoadSceneNow(0);
        world->Host().SetScreenSize(1000, 1000);
        world->CreateEntity("Camera")->Add<Camera>();
        EntityRef bar = world->CreateEntity("Bar");
        Drawing& d = world->CreateEntity("Drawing")->template Add<Drawing>();
        d.MaxInk = 1e9f;
        d.ProgressImageInkBar = Ref<UiImage>(&bar->Add<UiImage>());
        drawing = &d;
        world->RunFrame(FrameClock::kFixedStep);
    }
    ~StrokeWorld() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    StrokeWorld(const StrokeWorld&) = delete;
    StrokeWorld& operator=(const StrokeWorld&) = delete;

    void Frame(bool down, bool held, bool up, Vec2 px) {
        world->Host().SetPointer(PointerFrame{down, held, up, px});
        world->RunFrame(FrameClock::kFixedStep);
    }

    Logger log;
    TypeRegistry types;
    std::filesystem::path dir;
    std::unique_ptr<WorldEngine> world;
    Drawing* drawing = nullptr;
};

}  // namespace brasvel
