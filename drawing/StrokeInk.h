// What the two drawing behaviours count the same way. A stroke's travel and its ink are
// measured in reference pixels: the pointer's screen distance scaled to the UI's reference
// resolution showing the same view, so a line costs the same share of the bar and gets the
// same surfaces along it on every screen size and shape. The surface of a piece follows the
// stroke's travel when the piece was made: soft, then medium, then high.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class Camera;
class UiImage;
class World;

struct StrokeInk {
    // Travel (reference pixels) up to which pieces are soft, then medium; beyond, high. A
    // boundary belongs to the lower band.
    static constexpr float kSoftUpTo = 80;
    static constexpr float kMediumUpTo = 130;

    // Reference pixels per screen pixel for the world's screen and its main camera `camera`
    // (1 without one), against the reference resolution of the canvas that shows `inkBar` (the
    // UI's default without one).
    static float ReferenceScale(const Camera* camera, const UiImage* inkBar);
    // The bar's fill: ink left over the level's ink; a level without ink shows an empty bar.
    static float Fraction(float ink, float maxInk);
    static const PhysicsMaterialRef& MaterialFor(float travel, const PhysicsMaterialRef& soft,
                                                 const PhysicsMaterialRef& medium,
                                                 const PhysicsMaterialRef& high);
    // The level's first frame: a full bar, and drawing allowed; without an ink bar the
    // behaviour never draws. Returns whether it may draw.
    static bool FillBar(UiImage* bar, float maxInk, float& ink);
    // The character's touch of the line in the last step, taken once: `burst` (if any) flies
    // from the character. True when there was one.
    static bool TakeLineHit(World& world, const TemplateRef& burst, const EntityRef& character);
    // Ink the last hold spent below zero ends drawing for the level, with a word to the player.
    // True when it ran out.
    static bool RunOut(World& world, float& ink, bool& canDraw);
    // Whether this frame's press began on the character: such a press never draws, however
    // short it was.
    static bool PressOnCharacter(World& world);
    // The release's two-frame drop: a character whose stroke was finished in an earlier frame
    // (`finished`, the behaviour's shared flag) gets its body; the flag then follows `released`.
    static void DropAfterRelease(bool& finished, const EntityRef& character, bool released);
};

}  // namespace brasvel
