#include "platform/host/PointerState.h"

#include <SDL.h>

namespace brasvel {

namespace {
// Changes that wait longer than this many are a storm no hand makes; only the newest press and
// its release are kept.
constexpr size_t kMaxWaiting = 4;
}  // namespace

const PointerSample& PointerState::ChangeAt(size_t i) const {
    return i < waiting_.size() ? waiting_[i] : changes_[i - waiting_.size()];
}

PointerState::View PointerState::Shown() const {
    View v;
    v.downAfter = shownDown_;
    const size_t total = waiting_.size() + changes_.size();
    for (; v.shown < total; ++v.shown) {
        const PointerSample& c = ChangeAt(v.shown);
        if (c.phase == PointerPhase::Down) {
            if (v.wentUp) break;  // a press after this frame's release: the next frame's
            v.wentDown = true;
            v.downAfter = true;
        } else {
            v.wentUp = true;
            v.downAfter = false;
        }
    }
    v.held = v.downAfter || v.wentDown;
    // A frame that ends in a release shows where it was let go; one that ends held, where the
    // finger has moved since.
    const bool endsInRelease = v.shown > 0 && ChangeAt(v.shown - 1).phase == PointerPhase::Up;
    v.position = endsInRelease ? ChangeAt(v.shown - 1).position : position_;
    return v;
}

void PointerState::BeginFrame() {
    const View v = Shown();
    shownDown_ = v.downAfter;
    std::vector<PointerSample> rest;
    for (size_t i = v.shown; i < waiting_.size() + changes_.size(); ++i)
        rest.push_back(ChangeAt(i));
    if (rest.size() > kMaxWaiting) {
        const bool endsUp = rest.back().phase == PointerPhase::Up;
        rest.erase(rest.begin(), rest.end() - (endsUp ? 2 : 1));
    }
    waiting_ = std::move(rest);
    changes_.clear();
    wheel_ = 0;
}

void PointerState::Press(Source source, Vec2 position) {
    position_ = position;
    if (down_) return;
    down_ = true;
    source_ = source;
    changes_.push_back({PointerPhase::Down, position});
}

void PointerState::Release(Vec2 position) {
    position_ = position;
    if (!down_) return;
    down_ = false;
    source_ = Source::None;
    changes_.push_back({PointerPhase::Up, position});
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
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : float(e.wheel.y);
            // As the system reports it, so a "natural scrolling" setting holds here too.
            wheel_ += notches;
            break;
        }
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
