#include "platform/audio/AlsaErrorHandler.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace brasvel {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

// alsa-lib's snd_lib_error_handler_t and snd_lib_error_set_handler, as its headers declare them.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* fmt, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void Quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaErrorHandler::Silence() {
    // The same library SDL opens later: the handler set here is the one it uses. The handle is
    // kept for the life of the process, so the library and its handler stay.
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(&Quiet);
}
#else
void AlsaErrorHandler::Silence() {}
#endif

}  // namespace brasvel
