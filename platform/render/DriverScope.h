// Marks a stretch of code that calls into the graphics driver. Mesa keeps allocations it never
// frees and unloads its modules before the leak checker runs, so under AddressSanitizer the
// memory allocated inside such calls is not reported; leaks of our own code still are.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRASVEL_LEAK_CHECKER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRASVEL_LEAK_CHECKER 1
#endif

#ifdef BRASVEL_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace brasvel {

class DriverScope {
  public:
#ifdef BRASVEL_LEAK_CHECKER
    DriverScope() {
        __lsan_disable();
    }
    ~DriverScope() {
        __lsan_enable();
    }
#else
    DriverScope() {}  // user-provided, so a scope variable is not "unused"
#endif
    DriverScope(const DriverScope&) = delete;
    DriverScope& operator=(const DriverScope&) = delete;
};

}  // namespace brasvel
