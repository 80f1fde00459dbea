// What the two drawing behaviours count the same way. A stroke's travel and its ink are
// measured in reference pixels: the pointer's screen distance scaled to the UI's reference
// resolution showing the same view, so a line costs the same share of the bar and gets the
// same surfaces along it on every screen size and shape. The surface of a piece follows the
// stroke's travel when the piece was made: soft, then medium, then high.
#pragma once

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/Gradient.h"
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
    // The colours of the bands, so a player sees how hard each stretch of line will throw:
    // the level's line colour for soft, then gold, then rose.
    static constexpr Color kMediumColor{1.0f, 0.78f, 0.2f, 1};
    static constexpr Color kHighColor{1.0f, 0.3f, 0.62f, 1};
    // The glow over a freehand line: grey, so it brightens every band alike and tints none.
    static constexpr Color kGlow{0.3f, 0.3f, 0.3f, 1};
    static Color BandColor(float travel, Color soft);
    // A freehand line's colours along its length once its stroke has travelled `travel`: each
    // band's colour over the share of the line drawn in it, the ends half clear.
    static Gradient BandGradient(float travel, Color soft);
    // The level's first frame: a full bar, and drawing allowed; without an ink bar the
    // behaviour never draws. Returns whether it may draw.
    static bool FillBar(UiImage* bar, float maxInk, float& ink);
    // The character's touch of the line in the last step, taken once: `burst` (if any) flies
    // from the character. True when there was one.
    static bool TakeLineHit(World& world, const TemplateRef& burst, const EntityRef& character);
    // Where a held frame's move from `from` to `to` (screen pixels), costing `travel` reference
    // pixels, gets on the `ink` left: all the way while the ink lasts; otherwise only as far as
    // the ink pays for, so a stroke ends where its ink runs out. `drawn` is the travel covered.
    static Vec2 Reach(Vec2 from, Vec2 to, float travel, float ink, float& drawn);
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
