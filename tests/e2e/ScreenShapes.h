// The screen shapes every screen is checked at: desktop windows from 5:4 to 21:9 and portrait,
// and phones by their pixels and CSS pixel density, down to 9:21. A control is big enough for
// a finger at 44x44 CSS pixels (48 dp).
#pragma once

namespace brasvel::test {

struct ScreenShape {
    const char* name;
    int width, height;  // pixels
    float density;      // pixels per CSS pixel
};

inline constexpr ScreenShape kScreenShapes[] = {
    {"Window1280x720", 1280, 720, 1}, {"Window2560x1080", 2560, 1080, 1},
    {"Window1024x768", 1024, 768, 1}, {"Window1280x1024", 1280, 1024, 1},
    {"Window720x1280", 720, 1280, 1}, {"Phone390x844", 1170, 2532, 3},
    {"Phone844x390", 2532, 1170, 3},  {"Phone360x840", 1080, 2520, 3},
};

inline constexpr float kMinTouchCss = 44;

}  // namespace brasvel::test
