// The "Export" control of a kept replay (the player's best win of a level, level/BestReplays),
// next to "Watch" on the win panel; a level panel's "Export" mode does the same for its level
// buttons (menus/LevelWatchToggle). It hands the replay to the player to send to someone: on
// the desktop a file in the data folder's "exports" folder named after the level, whose path a
// toast shows; in a browser the control says "Share" and makes a link to the page whose fragment
// carries the replay ("#watch=..."), copied to the clipboard and shown. Either opens in the other
// player's game with --watch FILE or the link, and plays there as a watch
// (menus/SharedReplayOpener). Sits on the control's own entity, shown only where a replay of the
// level is kept.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/io/Replay.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class World;

class ReplayExporter : public Behaviour {
  public:
    int Level = 0;  // 1..45; 0: the level being played (the win panel)
    Ref<UiText> Label;

    static void Describe(ClassTable<ReplayExporter>& t) {
        t.Field<&ReplayExporter::Level>()
            .Field<&ReplayExporter::Label>()
            .Method<&ReplayExporter::ExportReplay>();
    }

    void OnFirstFrame() override;
    // The kept replay of the level, exported; a toast says where it went, or why not.
    void ExportReplay();

    // The kept replay of `level`, exported; a toast says none is kept when there is none.
    static void ExportKept(World& world, int level);
    // Exports `replay` of `level` as the program runs (a file, or a link in a page) and tells
    // the player where it went, or why not; returns that message.
    static std::string Export(World& world, int level, const Replay& replay);
    // "<data folder>/exports/<the level's scene>.replay"; empty for no such level.
    static std::filesystem::path ExportFile(World& world, int level);
    // A link's fragment starts with this, and the encoded replay follows.
    static constexpr std::string_view kLinkFragment = "#watch=";

  private:
    int LevelNow();
};

}  // namespace brasvel
