#include "platform/host/PointerState.h"

#include <SDL.h>

namespace brasvel {

void PointerState::BeginFrame() {
    wentDown_ = false;
    wentUp_ = false;
}

void PointerState::Press(Source source, Vec2 position) {
    position_ = position;
    if (down_) return;
    down_ = true;
    wentDown_ = true;
    source_ = source;
}

void PointerState::Release(Vec2 position) {
    position_ = position;
    if (!down_) return;
    down_ = false;
    wentUp_ = true;
    source_ = Source::None;
}

void PointerState::Apply(const PointerSample& sample) {
    switch (sample.phase) {
        case PointerPhase::Down:
            Press(Source::Script, sample.position);
            break;
        case PointerPhase::Held:
            position_ = sample.position;
            break;
        case PointerPhase::Up:
            Release(sample.position);
            break;
    }
}

void PointerState::HandleEvent(const SDL_Event& e, int windowWidth, int windowHeight) {
    auto fingerPosition = [&](const SDL_TouchFingerEvent& f) {
        return Vec2{f.x * float(windowWidth), f.y * float(windowHeight)};
    };
    auto isTrackedFinger = [&](const SDL_TouchFingerEvent& f) {
        return down_ && source_ == Source::Finger && f.touchId == touchId_ &&
               f.fingerId == fingerId_;
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (!down_) Press(Source::Mouse, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (source_ == Source::Mouse) Release({float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (source_ == Source::None || source_ == Source::Mouse)
                position_ = {float(e.motion.x), float(e.motion.y)};
            break;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || down_) break;
            touchId_ = e.tfinger.touchId;
            fingerId_ = e.tfinger.fingerId;
            Press(Source::Finger, fingerPosition(e.tfinger));
            break;
        case SDL_FINGERMOTION:
            if (isTrackedFinger(e.tfinger)) position_ = fingerPosition(e.tfinger);
            break;
        case SDL_FINGERUP:
            if (isTrackedFinger(e.tfinger)) Release(fingerPosition(e.tfinger));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Release(position_);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Release(position_);
            break;
        default:
            break;
    }
}

}  // namespace brasvel
