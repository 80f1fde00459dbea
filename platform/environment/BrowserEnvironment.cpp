// The game as a page: options from the address, the browser's animation frames as the loop, and
// the data folder copied to the page's IndexedDB storage after each save (BrowserStorage.js).
#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/environment/Environment.h"
#include "platform/environment/NamedFiles.h"
#include "platform/environment/PageQuery.h"
#include "platform/environment/SoundFiles.h"

namespace brasvel::environment {

namespace {

// Where the page keeps things; BrowserStorage.js mounts the data folder, the packager puts the
// assets in place.
constexpr const char* kDataDir = "/data";
constexpr const char* kAssetsDir = "/assets";
constexpr const char* kLogFile = "/tmp/log.txt";  // in memory: a log must not fill the storage
constexpr const char* kWatchFile =
    "/tmp/watch.replay";  // the fragment's shared replay, for --watch

// A copy in the module's memory, freed by the caller; null for none.
EM_JS(char*, PageSearch, (), {
    var s = location.search || "";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

// The fragment is taken off the address once read: a reload then starts the game as usual
// instead of the same watch again, and the address bar no longer shows a long code.
EM_JS(char*, TakePageFragment, (), {
    var s = location.hash || "";
    if (s && history.replaceState)
        history.replaceState(null, "", location.pathname + location.search);
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(char*, PageAddressNow, (), {
    var s = location.origin + location.pathname + location.search;
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

// The asynchronous clipboard of the page; a browser lets a page write to it for a few seconds
// after the player's press, which the game's next frame is well within.
EM_JS(int, PageCopyText, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    var s = UTF8ToString(text);
    navigator.clipboard.writeText(s).catch(
        function(e) { console.warn("Clipboard refused: " + e); });
    return 1;
});

EM_JS(char*, TakeStorageProblem, (), {
    var list = Module['brasvelStorageProblems'];
    if (!list || !list.length) return 0;
    var s = String(list.shift());
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(void, SaveDataFolder, (), {
    if (Module['brasvelSaveData']) Module['brasvelSaveData']();
});

// Whether the download of the art fetched after the start has ended: arrived, failed or given
// up on (the page's shell sets the flag).
EM_JS(int, LaterFilesSettled, (), { return Module['brasvelLaterSettled'] ? 1 : 0; });

// The page's shell measures the safe area whenever the page's size or orientation changes.
EM_JS(float, SafeAreaSide, (int side), {
    var a = Module['brasvelSafeArea'];
    return a ? a[side] : 0;
});

// Browsers without a motor, or that refuse it (desktops, some phones), lack the call or ignore it.
EM_JS(void, PageVibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});

void RunOneFrame(void* frame) {
    if (!(*static_cast<std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**, std::vector<std::string>& notes) {
    // The page's console is its only log a developer can read (the log file lives in the
    // page's memory), and no player sees it: every line goes there.
    std::vector<std::string> args = {"--data-dir", kDataDir,   "--log",    kLogFile,
                                     "--assets",   kAssetsDir, "--verbose"};
    char* search = PageSearch();
    PageQuery query = ParsePageQuery(search ? search : "", kAssetsDir);
    std::free(search);
    args.insert(args.end(), query.arguments.begin(), query.arguments.end());
    notes.insert(notes.end(), query.rejected.begin(), query.rejected.end());
    char* fragment = TakePageFragment();
    const std::optional<std::string> watch = ParsePageFragment(fragment ? fragment : "", notes);
    std::free(fragment);
    if (watch) {
        std::ofstream(kWatchFile, std::ios::binary) << *watch;
        args.insert(args.end(), {"--watch", kWatchFile});
    }
    return args;
}

int RunFrameLoop(std::function<bool()> frame) {
    // Kept for as long as the page lives. The browser calls it at each animation frame; the
    // call below does not return, so whatever the caller keeps on its stack stays alive.
    auto* held = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(RunOneFrame, held, 0, 1);
    return 0;
}

bool WaitForEvent(SDL_Event& event, int) {
    return SDL_PollEvent(&event) != 0;
}

int RenameNoReplace(const char* from, const char* to) {
    struct stat existing;
    if (::stat(to, &existing) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from, to);
}

bool SceneFilesArrived(const std::string& sceneFile) {
    if (LaterFilesSettled()) return true;
    const std::string root = std::string(kAssetsDir) + "/";
    std::ifstream in(root + sceneFile, std::ios::binary);
    if (!in) return true;  // no such scene: the loader says so
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    struct stat there;
    for (const std::string& file : NamedAssetFiles(text))
        if (::stat((root + file).c_str(), &there) != 0 && !SoundPathFound(kAssetsDir, file))
            return false;
    return true;
}

void FileSaved() {
    SaveDataFolder();
}

std::optional<ScreenInsets> SafeAreaInsets() {
    return ScreenInsets{SafeAreaSide(0), SafeAreaSide(1), SafeAreaSide(2), SafeAreaSide(3)};
}

void Vibrate(int milliseconds) {
    PageVibrate(milliseconds);
}

bool CopyToClipboard(const std::string& text) {
    // SDL's own copy too, so a paste inside the game would find it.
    SDL_SetClipboardText(text.c_str());
    return PageCopyText(text.c_str()) != 0;
}

std::optional<std::string> PageAddress() {
    char* address = PageAddressNow();
    std::string out = address ? address : "";
    std::free(address);
    return out;
}

std::vector<std::string> TakeStorageProblems() {
    std::vector<std::string> out;
    while (char* line = TakeStorageProblem()) {
        out.emplace_back(line);
        std::free(line);
    }
    return out;
}

}  // namespace brasvel::environment
