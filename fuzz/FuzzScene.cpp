// A scene file of any content, loaded over the shipped templates, sprites and sounds and then
// played for a second with a stroke across the screen: a bad scene must be a clear load error,
// and one that loads must play without a crash, a sanitizer report or a physics abort.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "fuzz/FuzzSupport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/host/EngineTypes.h"
#include "platform/io/PreferencesStore.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "platform/ui/UiSystem.h"

using namespace brasvel;

namespace {

constexpr int kFrames = 60;

// One game world for the whole run, its scene list holding only the fuzzed scene.
struct Game {
    Logger log;
    TypeRegistry types;
    std::filesystem::path assets = fuzz::ScratchDir() / "assets";
    PreferencesStore prefs{log};
    std::unique_ptr<WorldEngine> world;

    Game() {
        log.SetEchoToStderr(false);
        namespace fs = std::filesystem;
        fs::create_directories(assets / "scenes");
        for (const auto& entry : fs::directory_iterator(BRASVEL_SOURCE_ASSETS)) {
            const auto name = entry.path().filename();
            if (name == "scenes" || fs::exists(assets / name)) continue;
            fs::create_directory_symlink(entry.path(), assets / name);
        }
        fuzz::WriteOrFail(assets / "scenes" / "scenes.json",
                          R"({"version": 1, "scenes": ["Fuzz"]})");
        fuzz::WriteOrFail(assets / "scenes" / "Fuzz.json", R"({"version": 1, "entities": []})");
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        const auto data = fuzz::FreshDir("scene-data");
        prefs.Open(data);
        world = std::make_unique<WorldEngine>(log, types, assets);
        world->Host().SetPrefs(&prefs);
        world->Host().SetDataDir(data);
        world->Host().SetScreenSize(1280, 720);
        fuzz::Check(world->Director().EditScenes().Load(assets, log), "scene list");
        AudioConfig audio;
        audio.assetRoot = assets;
        audio.silent = true;
        audio.log = &log;
        world->AddSystem(AudioSystem::Create(audio));
        world->AddSystem(std::make_unique<UiSystem>());
        world->AddSystem(std::make_unique<PhysicsSystem>(*world));
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::DefaultMaxLen(argc, argv, SceneLoader::kMaxFileBytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    fuzz::WriteOrFail(game.assets / "scenes" / "Fuzz.json",
                      std::string(reinterpret_cast<const char*>(data), size));
    WorldEngine& world = *game.world;
    if (!world.Director().LoadSceneNow(0)) return 0;
    // A stroke from the upper left to the right, released half way through.
    for (int f = 1; f <= kFrames; ++f) {
        PointerFrame p;
        p.wentDown = f == 2;
        p.held = f >= 2 && f < 30;
        p.wentUp = f == 30;
        p.position = Vec2{300.0f + 20.0f * float(f), 200.0f + 3.0f * float(f)};
        world.Host().SetPointer(p);
        world.RunFrame(1.0f / 60.0f);
    }
    game.log.ClearCaptured();
    return 0;
}
