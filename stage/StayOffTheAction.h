// On a HUD element of a level (the coin counter, a hint, the buttons): keeps it off the
// level's action, so it never hides where the character hangs, the finish, a star, a pickup
// or an enemy. When it first shows, and whenever the screen changes size, it takes the first
// of its spots where its rectangle clears what the action covers on screen (with a margin)
// and the elements placed before it beside it; where none is clear, the spot that covers
// least. A spot is an anchor, which is also the element's pivot (a corner for a corner), a
// position from it and, where given, a size, in reference pixels (a row of buttons laid out
// by a flow turns into a column).
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/ui/UiRect.h"

namespace brasvel {

class World;

class StayOffTheAction : public Behaviour {
  public:
    std::vector<Vec2> SpotAnchors;
    std::vector<Vec2> SpotPositions;
    std::vector<Vec2> SpotSizes;  // as many as the spots, or none: the size stays
    float Margin = 12;            // reference pixels kept clear around the action

    static void Describe(ClassTable<StayOffTheAction>& t) {
        t.Field<&StayOffTheAction::SpotAnchors>()
            .Field<&StayOffTheAction::SpotPositions>()
            .Field<&StayOffTheAction::SpotSizes>()
            .Field<&StayOffTheAction::Margin>();
    }

    // The tags of what the action is made of.
    static constexpr std::string_view kActionTags[] = {
        "LightCharacter", "FinishLine", "Star",        "Enemy",
        "SpeedPower",     "SlowPower",  "MagnetPower", "InvincibilityPower"};
    struct Box {
        Vec2 min, max;
    };
    // The world boxes the action's sprites cover now (each tagged entity with its children).
    static std::vector<Box> ActionBoxes(World& world);
    // A world box on the main camera's screen (pixels, origin top-left, y down).
    static ScreenRect OnScreen(World& world, const Box& box);

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Place();
    void Take(UiRect& rect, size_t spot) const;

    bool _started = false;
    int _width = 0, _height = 0;  // the screen it was placed for
};

}  // namespace brasvel
