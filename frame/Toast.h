// A short message at the bottom of the screen ("Ouch! Try again", "Out of ink", "Locked: ...",
// "Achievement unlocked: ..."). Any code posts one with Toast::Show; the scene's Toast behaviour
// shows the latest on its panel for `Seconds` of unscaled time (it is read during a pause too).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/ClassTable.h"
#include "platform/Refs.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class World;

class Toast : public Behaviour {
  public:
    EntityRef Panel;  // hidden until a message comes
    Ref<UiText> Label;
    float Seconds = 2.0f;

    static void Describe(ClassTable<Toast>& t) {
        t.Field("Panel", &Toast::Panel)
            .Field("Label", &Toast::Label)
            .Field("Seconds", &Toast::Seconds)
            .Method("Show", &Toast::ShowText);
    }

    struct SharedFlags {
        std::string Message;  // the latest message posted
        uint64_t Serial = 0;  // counts posts, so the same text posted twice shows twice
    };
    static SharedFlags& Flags(World& world);
    // Posts a message; the Toast of the current scene (or of the next one) shows it.
    static void Show(World& world, std::string message);
    void ShowText(const std::string& message) { Show(GetWorld(), message); }

    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    uint64_t _shown = 0;
    float _left = 0;
};

}  // namespace brasvel
