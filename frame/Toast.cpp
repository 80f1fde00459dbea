#include "frame/Toast.h"

#include <algorithm>

#include "frame/SavingNotice.h"
#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiRect.h"

namespace brasvel {

namespace {

int Lines(const std::string& message) {
    return 1 + int(std::count(message.begin(), message.end(), '\n'));
}

}  // namespace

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
    if (const UiRect* r = Panel ? Panel->Get<UiRect>() : nullptr) _panelHeight = r->Size.y;
    if (const UiRect* r = Label ? Label->GetEntity().Get<UiRect>() : nullptr)
        _labelHeight = r->Size.y;
    Hide();
}

void Toast::FitLines(int lines) {
    const float extra = float(lines - 1) * (Label ? float(Label->FontSize) * 1.25f : 0.0f);
    if (UiRect* r = Panel ? Panel->Get<UiRect>() : nullptr) r->Size.y = _panelHeight + extra;
    if (UiRect* r = Label ? Label->GetEntity().Get<UiRect>() : nullptr)
        r->Size.y = _labelHeight + extra;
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
            _left = Seconds * float(Lines(_showing));
        }
        _left -= Time().unscaledDeltaTime;
        if (_left > 0) return;
        Hide();
    }
    if (!waiting.empty()) {
        _standing = false;
        _showing = std::move(waiting.front());
        waiting.pop_front();
        _left = Seconds * float(Lines(_showing));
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
    FitLines(Lines(_showing));
    if (UiText* label = Label.Get()) label->Text = _showing;
    if (Panel) Panel->SetActive(true);
}

}  // namespace brasvel
