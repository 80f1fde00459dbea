// Smooth joins between boxes laid end to end (the pieces of a drawn line). Box2D treats each
// box on its own, so a ball landing just past the joint of two pieces also touches the corner
// of the piece it left, and that corner pushes it along a tilted normal: where the invisible
// joints fall would decide the bounce. A corner contact of such a box is a ghost when another
// such box continues it at that corner and the ball rests on that box's face; then only the
// face pushes, as on one long box. Box2D's chain shapes do the same with ghost vertices, but
// they are one-sided and cannot grow.
#pragma once

#include <functional>

class b2Contact;
class b2Fixture;
class b2World;

namespace brasvel {

struct SmoothJoins {
    // Whether a fixture is a box that joins smoothly with its neighbours.
    using IsSmooth = std::function<bool(const b2Fixture&)>;
    // True when the contact, as Box2D just evaluated it, is a ghost corner contact.
    static bool IsGhostCorner(const b2World& world, b2Contact& contact, const IsSmooth& smooth);
};

}  // namespace brasvel
