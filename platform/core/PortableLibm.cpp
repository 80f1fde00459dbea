// The C library's sinf, cosf, sincosf and atan2f, replaced for the whole program (Box2D's own
// library included: it calls them to turn angles into rotations every step), so physics takes
// the same path on the desktop and in the browser. Kept apart from <cmath>, whose declarations
// differ between the C libraries (glibc's say noexcept).
#include "platform/core/PortableMath.h"

// The C library's versions, replaced for the whole program (Box2D's library included), so that
// physics takes the same path on the desktop and in the browser.
extern "C" {

float sinf(float x) {
    return float(brasvel::PortableSin(x));
}
float cosf(float x) {
    return float(brasvel::PortableCos(x));
}
void sincosf(float x, float* s, float* c) {
    double ds = 0, dc = 0;
    brasvel::PortableSinCos(x, ds, dc);
    *s = float(ds);
    *c = float(dc);
}
float atan2f(float y, float x) {
    return float(brasvel::PortableAtan2(y, x));
}
}
