// A short message at the bottom of the screen ("Ouch! Try again", "Out of ink", "Collect 25
// stars to open Egypt", "Achievement unlocked: Newbie"). Any code posts one with Toast::Show;
// the scene's Toast behaviour shows them in the order posted, each for `Seconds` of unscaled
// time (it is read during a pause too). Messages wait across a scene load, so one posted just
// before a level ends is still seen on the next screen. Between messages the panel keeps showing
// a standing line while there is one (this copy cannot save). A message may have more than
// one line ('\n'): its panel grows to hold them, and it stays as many times as long.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class World;

class Toast : public Behaviour {
  public:
    EntityRef Panel;  // hidden while no message shows
    Ref<UiText> Label;
    float Seconds = 2.0f;

    static void Describe(ClassTable<Toast>& t) {
        t.Field<&Toast::Panel>().Field<&Toast::Label>().Field<&Toast::Seconds>().Method(
            "Show", &Toast::ShowText);
    }

    // At most this many wait; a burst beyond it drops the oldest waiting ones.
    static constexpr size_t kMaxWaiting = 4;

    struct SharedFlags {
        std::deque<std::string> Waiting;  // posted, not shown yet, oldest first
    };
    static SharedFlags& Flags(World& world);
    // Posts a message; the Toast of the current scene (or of the next one) shows it. The same
    // text posted again while it waits is not queued twice.
    static void Show(World& world, std::string message);
    void ShowText(const std::string& message) { Show(GetWorld(), message); }

    void OnFirstFrame() override;
    void OnFrame() override;

    // Read-outs for tests: the message on the panel now, "" when none shows.
    const std::string& Showing() const { return _showing; }

  private:
    void Hide();
    // A message of more lines (a file's path under what was saved) gets a panel as much taller
    // and as much longer on screen.
    void FitLines(int lines);

    std::string _showing;
    float _left = 0;
    bool _standing = false;  // _showing is the standing line, shown without a time limit
    float _panelHeight = 0, _labelHeight = 0;  // for one line, as the scene made them
};

}  // namespace brasvel
