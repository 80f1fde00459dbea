#include "frame/Toast.h"

#include "platform/Entity.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace brasvel {

Toast::SharedFlags& Toast::Flags(World& world) {
    return world.State<SharedFlags>();
}

void Toast::Show(World& world, std::string message) {
    SharedFlags& flags = Flags(world);
    world.Log().Write("Toast: ", message);
    flags.Message = std::move(message);
    ++flags.Serial;
}

void Toast::OnFirstFrame() {
    // A message of an earlier scene that was already seen is not shown again here.
    _shown = Flags(GetWorld()).Serial;
    if (Panel) Panel->SetActive(false);
}

void Toast::OnFrame() {
    const SharedFlags& flags = Flags(GetWorld());
    if (flags.Serial != _shown) {
        _shown = flags.Serial;
        _left = Seconds;
        if (UiText* label = Label.Get()) label->Text = flags.Message;
        if (Panel) Panel->SetActive(true);
        return;
    }
    if (_left <= 0) return;
    _left -= Time().unscaledDeltaTime;
    if (_left <= 0 && Panel) Panel->SetActive(false);
}

}  // namespace brasvel
