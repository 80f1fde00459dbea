// The preferences file as the store finds it on disk: any bytes must load without a crash, and
// what loaded must survive a save and a reload unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"

using namespace brasvel;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::DefaultMaxLen(argc, argv, PreferencesStore::kMaxFileBytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto dir = fuzz::FreshDir("prefs");
    // Half the inputs go to the backup, behind a damaged main file.
    const bool asBackup = size > 0 && (data[0] & 1);
    if (asBackup) {
        fuzz::WriteOrFail(dir / "prefs.json", "{");
        fuzz::WriteOrFail(dir / "prefs.json.bak", bytes);
    } else {
        fuzz::WriteOrFail(dir / "prefs.json", bytes);
    }

    Logger log;
    log.SetEchoToStderr(false);
    PreferencesStore store(log);
    store.Open(dir);
    const int probe = store.GetInt("MaxLevelReached", -12345);
    store.SetInt("FuzzWritten", static_cast<int>(size));
    fuzz::Check(store.Flush(), "a store that opened a folder of ours must save");

    PreferencesStore again(log);
    again.Open(dir);
    fuzz::Check(again.GetInt("FuzzWritten", -1) == static_cast<int>(size), "saved value lost");
    fuzz::Check(again.GetInt("MaxLevelReached", -12345) == probe, "loaded value changed");
    return 0;
}
