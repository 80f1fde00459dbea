// What differs between the game as a desktop program and the game as a page in a browser, kept
// behind one small interface so that the host and the game never ask which one they are: who
// drives the frame loop, whether the game may start threads, where the options come from and how
// a saved file is made durable. CMake builds exactly one of the two implementations.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace brasvel::environment {

// A browser page without shared memory has only its main thread: work that would go to a thread
// of its own (a service's worker, a writer) is done on the main thread there.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kWorkerThreads = false;
#else
inline constexpr bool kWorkerThreads = true;
#endif

// The options of this run: the command line on the desktop; in a browser, the fixed folders of
// the page and the few options its address may carry (see PageQuery.h), and a shared replay its
// fragment carries ("#watch=..."), put in a file of the page's memory for --watch. Rejected parts
// of an address are added to `notes`, one line each.
std::vector<std::string> ProgramArguments(int argc, char** argv, std::vector<std::string>& notes);

// Calls `frame` once per frame until it returns false, and returns the exit code. The desktop
// loops here; a browser calls `frame` from its animation-frame callback and this returns at once,
// leaving everything that lives in the caller's frame alive.
int RunFrameLoop(std::function<bool()> frame);

// Waits up to `ms` for one event while the game stands still. A browser page must not block, so
// there it only polls: the browser calls again at the next animation frame.
bool WaitForEvent(SDL_Event& event, int ms);

// rename() that fails with EEXIST instead of replacing an existing `to` (0, or -1 with errno).
// On the desktop the kernel checks and renames in one step; a browser page's files live in its
// own memory, touched by its single thread only, so a check before the rename is just as safe.
int RenameNoReplace(const char* from, const char* to);

// Whether the files that a scene's file (`sceneFile`, relative to the assets folder) names are
// all there to be read. On the desktop they always are. A page fetches the later chapters' art
// after the start: while that download runs, a scene that names a picture or sound not there yet
// is not ready, and its load waits (World::SetSceneFilesReady).
bool SceneFilesArrived(const std::string& sceneFile);

// Called after every file saved in the data folder. On the desktop the file is durable already;
// in a browser the folder lives in memory and is copied to the page's storage from here.
void FileSaved();

// Lines about saved data that could not reach durable storage since the last call, and about it
// reaching it again (the data stays in memory and is offered again until it is stored). Empty on
// the desktop.
std::vector<std::string> TakeStorageProblems();

// The screen's edges that the device covers (a notch, rounded corners, a home bar), in the
// drawable's pixels; none where the platform does not say (the desktop), which leaves the safe
// area as it is set.
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<ScreenInsets> SafeAreaInsets();

// Puts `text` on the system's clipboard: SDL's on the desktop; in a browser the page's (SDL's
// copy stays inside the page there). True when it was handed on.
bool CopyToClipboard(const std::string& text);

// The address of the page the game runs in, without its fragment ("https://host/game/?scene=1"),
// for a link back to it; none on the desktop.
std::optional<std::string> PageAddress();

// A buzz of the device's motor, where there is one the program may use (a phone's browser);
// nothing elsewhere.
void Vibrate(int milliseconds);

}  // namespace brasvel::environment
