// Hands a kept replay to the player to send to someone: on the desktop a file in the data
// folder's "exports" folder, named after the level, whose path a toast shows; in a browser a
// link to the page whose fragment carries the replay ("#watch=..."), copied to the clipboard
// and shown. Either opens on the other player's game with --watch FILE or the link, and plays
// there as a watch (platform/io/SharedReplay.h).
// One per scene that offers it (the win panel's level, the level select): its buttons call
// ExportThisLevel or ExportLevel with the level's number, and say "Share" in a page, where a
// file would not reach the player.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Replay.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class World;

class ReplayExporter : public Behaviour {
  public:
    std::vector<EntityRef> Labels;  // the buttons' texts

    static void Describe(ClassTable<ReplayExporter>& t) {
        t.Field<&ReplayExporter::Labels>()
            .Method<&ReplayExporter::ExportThisLevel>()
            .Method<&ReplayExporter::ExportLevel>();
    }

    void OnFirstFrame() override;

    // The level now played (the win panel).
    void ExportThisLevel();
    // A level of the level select, by number.
    void ExportLevel(int level);

    // Exports `replay` of `level` as the program is run (a file, or a link in a page) and tells
    // the player where it went, or why not; returns that message.
    static std::string Export(World& world, int level, const Replay& replay);
    // "<data folder>/exports/<the level's scene>.replay".
    static std::filesystem::path ExportFile(World& world, int level);
    // A link's fragment starts with this, and the encoded replay follows.
    static constexpr std::string_view kLinkFragment = "#watch=";
};

}  // namespace brasvel
