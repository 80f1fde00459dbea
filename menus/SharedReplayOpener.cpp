#include "menus/SharedReplayOpener.h"

#include "frame/Toast.h"
#include "level/StarsFile.h"
#include "level/WatchSession.h"
#include "platform/core/Log.h"
#include "platform/io/SharedReplay.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

int SharedReplayOpener::LevelOf(const World& world, const std::string& scene) {
    const auto index = world.Scenes().IndexOf(scene);
    return index && *index >= 1 && *index <= StarsFile::kLevelCount ? *index : 0;
}

std::string SharedReplayOpener::WhyNotToWatch(const World& world, const ReplayToWatch& watch) {
    if (!watch.opened.ok) return watch.opened.error;
    if (LevelOf(world, watch.opened.shared.scene) == 0)
        return "it is not of a level of this game (" + watch.opened.shared.scene + ")";
    return {};
}

void SharedReplayOpener::OnFirstFrame() {
    World& world = GetWorld();
    ReplayToWatch* watch = world.Context().Find<ReplayToWatch>();
    if (!watch || watch->taken) return;
    watch->taken = true;
    if (const std::string why = WhyNotToWatch(world, *watch); !why.empty()) {
        Log().Write("Shared replay " + watch->file + " not watched: " + why);
        // The reason on a line of its own, so both fit a phone's screen.
        _refusal = "This replay won't play:\n" + why;
        StartTask(ShowRefusal());
        return;
    }
    Log().Write("Shared replay " + watch->file + " of " + watch->opened.shared.scene);
    WatchSession::Watch(world, LevelOf(world, watch->opened.shared.scene),
                        std::move(watch->opened.shared.replay));
}

Task SharedReplayOpener::ShowRefusal() {
    while (LoadingPanel && LoadingPanel->ActiveInHierarchy()) co_await NextFrame();
    Toast::Show(GetWorld(), _refusal);
}

}  // namespace brasvel
