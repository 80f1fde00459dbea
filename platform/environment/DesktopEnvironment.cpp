// The desktop program: the command line, a loop of its own, files durable once written.
#include <SDL.h>
#include <fcntl.h>

#include <cstdio>

#include "platform/environment/Environment.h"

namespace brasvel::environment {

std::vector<std::string> ProgramArguments(int argc, char** argv, std::vector<std::string>&) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int RunFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
    return 0;
}

bool WaitForEvent(SDL_Event& event, int ms) {
    return SDL_WaitEventTimeout(&event, ms) != 0;
}

int RenameNoReplace(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

bool SceneFilesArrived(const std::string&) {
    return true;
}

void FileSaved() {}

std::vector<std::string> TakeStorageProblems() {
    return {};
}

std::optional<ScreenInsets> SafeAreaInsets() {
    return std::nullopt;
}

void Vibrate(int) {}

bool CopyToClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> PageAddress() {
    return std::nullopt;
}

}  // namespace brasvel::environment
