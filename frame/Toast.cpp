#include "frame/Toast.h"

#include "frame/SavingNotice.h"
#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

Toast::SharedFlags& Toast::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void Toast::Show(World& world, std::string message) {
    if (message.empty()) return;
    std::deque<std::string>& waiting = Flags(world).Waiting;
    // A repeated tap on the same closed button would otherwise queue the same words again.
    if (!waiting.empty() && waiting.back() == message) return;
    world.Log().Write("Toast: ", message);
    waiting.push_back(std::move(message));
    while (waiting.size() > kMaxWaiting) waiting.pop_front();
}

void Toast::OnFirstFrame() {
    Hide();
}

void Toast::Hide() {
    _standing = false;
    _showing.clear();
    _left = 0;
    if (Panel) Panel->SetActive(false);
}

void Toast::OnFrame() {
    std::deque<std::string>& waiting = Flags(GetWorld()).Waiting;
    if (!_showing.empty() && !_standing) {
        // The message on the panel posted again: it stays for a full time from now.
        if (!waiting.empty() && waiting.front() == _showing) {
            waiting.pop_front();
            _left = Seconds;
        }
        _left -= Time().unscaledDeltaTime;
        if (_left > 0) return;
        Hide();
    }
    if (!waiting.empty()) {
        _standing = false;
        _showing = std::move(waiting.front());
        waiting.pop_front();
        _left = Seconds;
    } else {
        const std::string_view standing = SavingNotice::Standing(GetWorld());
        if (standing.empty()) {
            if (_standing) Hide();
            return;
        }
        if (_standing) return;
        _standing = true;
        _showing = standing;
    }
    if (UiText* label = Label.Get()) label->Text = _showing;
    if (Panel) Panel->SetActive(true);
}

}  // namespace brasvel
