#include "menus/ReplayExporter.h"

#include <system_error>

#include "frame/Toast.h"
#include "level/BestReplays.h"
#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/SharedReplay.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/services/Sharing.h"
#include "platform/ui/UiText.h"

namespace brasvel {

namespace {

// A link is thousands of characters: the toast shows its start, the clipboard holds it whole.
constexpr size_t kShownLinkChars = 48;

}  // namespace

int ReplayExporter::LevelNow() {
    return Level > 0 ? Level : GetWorld().ActiveSceneIndex();
}

void ReplayExporter::OnFirstFrame() {
    // Shown only with a replay to export; a win panel's control is checked at the win, when the
    // level manager has just kept it.
    if (!BestReplays::Exists(GetWorld().DataDir(), LevelNow())) {
        GetEntity().SetActive(false);
        return;
    }
    const Sharing* sharing = GetWorld().Context().Find<Sharing>();
    if (UiText* text = Label.Get(); text && sharing && sharing->PageAddress()) text->Text = "Share";
}

void ReplayExporter::ExportReplay() {
    ExportKept(GetWorld(), LevelNow());
}

void ReplayExporter::ExportKept(World& world, int level) {
    if (const std::optional<BestReplays::Kept> kept = BestReplays::Read(world, level))
        Export(world, level, kept->tape);
    else
        Toast::Show(world, "No replay of level " + std::to_string(level) + " yet");
}

std::filesystem::path ReplayExporter::ExportFile(World& world, int level) {
    const std::string* scene = world.Scenes().NameAt(level);
    return scene ? world.DataDir() / "exports" / (*scene + ".replay") : std::filesystem::path();
}

std::string ReplayExporter::Export(World& world, int level, const Replay& replay) {
    const std::string* scene = world.Scenes().NameAt(level);
    if (!scene) return "No such level to share";
    const std::string text = EncodeSharedReplay({*scene, replay});
    Sharing* sharing = world.Context().Find<Sharing>();
    std::string shown;
    if (const auto page = sharing ? sharing->PageAddress() : std::nullopt) {
        const std::string link = *page + std::string(kLinkFragment) + text;
        const bool copied = sharing->Copy(link);
        world.Log().Write("Replay link for " + *scene + " (" + std::to_string(link.size()) +
                          " characters)" + (copied ? " copied" : " not copied: no clipboard"));
        shown = (copied ? "Link copied: " : "Link: ") + link.substr(0, kShownLinkChars) + "...";
    } else {
        const std::filesystem::path file = ExportFile(world, level);
        std::string error;
        std::error_code ec;
        if (!world.DataFolderWritable() || !world.ClaimDataFolder()) {
            error = "the data folder belongs to another copy of the game";
        } else if (std::filesystem::create_directories(file.parent_path(), ec); ec) {
            error = ec.message();
        } else if (!WriteFileAtomically(file, text + "\n", &error) && error.empty()) {
            error = "not written";
        }
        if (!error.empty()) {
            world.Log().Warn("Replay export " + file.string() + " not saved: " + error);
            shown = "Cannot export the replay: " + error;
        } else {
            world.Log().Write("Replay exported: " + file.string());
            // The folder on a line of its own: a whole path is wider than a phone's screen.
            shown =
                "Replay saved: " + file.filename().string() + "\nin " + file.parent_path().string();
        }
    }
    Toast::Show(world, shown);
    return shown;
}

}  // namespace brasvel
