#include "level/CreateStarsXMLFile.h"

#include <string>
#include <system_error>
#include <vector>

#include "frame/PrefKeys.h"
#include "level/StarsFile.h"
#include "level/StarsTotal.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/World.h"

namespace brasvel {

void CreateStarsXMLFile::OnFirstFrame() {
    World& world = GetWorld();
    const auto path = StarsFile::PathIn(world.DataDir());
    const bool mayWrite = world.ClaimDataFolder();
    std::error_code ec;
    const bool exists = !path.empty() && std::filesystem::symlink_status(path, ec).type() !=
                                             std::filesystem::file_type::not_found;
    StarsFile file;
    if (Prefs().GetInt(PrefKeys::StarsXmlCreated, 0) == 0 && !exists) {
        if (!mayWrite) return;
        file.MakeInitial();
        std::string error;
        // On failure the flag stays 0, so the next start tries again.
        if (!file.Save(path, error)) {
            Log().Warn("Stars file not created: " + error);
            return;
        }
        Prefs().SetInt(PrefKeys::StarsXmlCreated, 1);
        Log().Write("File Created!");
        return;
    }
    // A file that exists is the player's record, whatever the preferences say: it is never
    // replaced by a new one, only mended when damaged (or made again when it went missing).
    std::vector<std::string> notes;
    const bool opened = file.Open(path, mayWrite, notes);
    for (const std::string& note : notes) Log().Warn(note);
    if (opened && !notes.empty()) StarsTotal::KeepOverRepair(Prefs());
    Prefs().SetInt(PrefKeys::StarsXmlCreated, 1);
    MakeProgressConsistent(file);
}

void CreateStarsXMLFile::MakeProgressConsistent(const StarsFile& file) {
    // Stars are saved at the win, the opened level at the end of that frame: a crash in between
    // leaves a won level whose successor is shut. A level with stars was won, so open the next.
    const int highest = file.HighestLevelWithStars();
    if (highest == 0) return;
    const int next = highest + 1;
    if (Prefs().GetInt(PrefKeys::MaxLevelReached, 0) >= next) return;
    Prefs().SetInt(PrefKeys::MaxLevelReached, next);
    Log().Warn("Progress mended: MaxLevelReached " + std::to_string(next));
}

}  // namespace brasvel
