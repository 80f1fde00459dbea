// The asset lists read before the first frame (the scene list and the physics materials) get the
// checks of data files: a FIFO, a device, a file larger than its limit or one whose version
// only wraps to 1 is refused at once with a line naming it, and the start goes no further.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/SceneList.h"
#include "platform/physics/PhysicsMaterials.h"
#include "tests/TestSupport.h"
#include "tests/platform/io/FileDamage.h"

namespace brasvel::test {
namespace {

struct ListFile {
    const char* file;  // under the assets folder
    const char* good;
    std::function<bool(const std::filesystem::path&, Logger&)> load;
};

const ListFile kLists[] = {
    {"scenes/scenes.json", R"({"version": 1, "scenes": ["A"]})",
     [](const auto& root, Logger& log) { return SceneList().Load(root, log); }},
    {"physics/materials.json", R"({"version": 1, "materials": {"A": {}}})",
     [](const auto& root, Logger& log) {
         return PhysicsMaterials(log).Load(root / "physics/materials.json");
     }},
};

TEST(AssetListFilesTest, AListThatIsNoPlainFileOfItsVersionIsRefusedAtOnce) {
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> apply;
        const char* reason;
    } damages[] = {
        {"none", [](const auto&) {}, nullptr},
        {"fifo", ReplaceByFifo, "not a regular file"},
        {"endless device", ReplaceByEndlessDevice, "not a regular file"},
        {"huge", GrowTo3GiB, "larger than 1048576 bytes"},
        {"wrapping version", WrapVersion, "needs \"version\": 1"},
    };
    for (const ListFile& list : kLists) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(list.file) + " " + d.name);
            TempDir assets;
            assets.Write(list.file, list.good);
            d.apply(assets / list.file);
            Logger log;
            log.SetEchoToStderr(false);
            log.StartCapture();
            EXPECT_EQ(list.load(assets.Path(), log), d.reason == nullptr);
            if (!d.reason) continue;
            ASSERT_EQ(log.Captured().size(), 1u);
            EXPECT_THAT(log.Captured()[0], ::testing::HasSubstr(list.file));
            EXPECT_THAT(log.Captured()[0], ::testing::EndsWith(d.reason));
        }
    }
}

}  // namespace
}  // namespace brasvel::test
