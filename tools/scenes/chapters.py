"""The levels after the first loop: the rest of the first chapter, then Egypt, Japan, Industrial
and the Challenges. Each level is a short description built from a few layouts (the shapes a
level can take) and the chapter's look: its background and its enemies.

A layout is mirrored by `side` (+1: the character hangs on the left and the level runs to the
right; -1 the other way), so the same idea reads fresh on the other hand. Stars sit along the
path a good stroke gives (found with tools/solver --suggest-stars), so every level has three
reachable stars, and coins between them; the stored solutions are written by the solver too.
Last, each level gets its twists (TWISTS below, built by twists.py): what it teaches or combines.
"""

import challenges
import egypt_halls
import egypt_tombs
import first_chapter
import industrial_works
import industrial_yards
import japan
import stage_levels
import twists
from enemies import balloon, dragon, pharaoh, smoke
from levels import platform, spikes, tower, ufo
from stage_kit import rock, sway, ufo_beam

# What stands on the ground and what flies, chapter by chapter. None: not in this chapter.
GROUND = {"city": "spikes", "egypt": "pharaoh", "japan": "dragon", "industrial": "tower",
          "challenges": "pharaoh"}
FLYER = {"city": "ufo", "egypt": "ufo", "japan": "balloon", "industrial": "smoke",
         "challenges": "smoke"}
BACKGROUND = {"city": "bg_chapter1.png", "egypt": "bg_egypt.png", "japan": "bg_japan.png",
              "industrial": "bg_industrial.png", "challenges": "bg_challenges.png"}


def ground_enemy(kind, name, x, ground, side=1):
    if kind == "spikes":
        return spikes(name, x, ground, 1)
    if kind == "tower":
        return tower(name, x, ground)
    if kind == "pharaoh":
        return pharaoh(name, x, ground)
    if kind == "dragon":
        return dragon(name, x, ground, -side)
    raise ValueError(kind)


def flyer(kind, name, x, y):
    return {"ufo": ufo, "balloon": balloon, "smoke": smoke}[kind](name, x, y)


# ---- layouts ---------------------------------------------------------------------------------
# Each returns a level description for levels.level(); positions are given for side +1 and
# mirrored for side -1. World units: the view is 17.7 wide and 10 high around the origin.


def mirror(side, x):
    return side * x


def ramp_roll(side, *, tilt=10.0, ramp_y=-1.3, drop_x=-5.8, flyer_at=None, theme="city"):
    """The ball hangs over spikes; a line bounces it onto a long ramp that rolls it down into
    the portal at the far end. A flyer can hang over the ramp, to be passed under."""
    m = lambda x: mirror(side, x)  # noqa: E731
    enemies = [spikes("Spikes", m(-6.2), -5.0, 3)]
    if flyer_at:
        enemies.append(flyer(FLYER[theme], "Flyer", m(flyer_at[0]), flyer_at[1]))
    return {
        "character": (m(drop_x), 3.2),
        "platforms": [(0.0, ramp_y, 16, -tilt * side), (m(6.6), ramp_y - 2.1, 8),
                      (m(8.75), ramp_y - 0.9, 4, 90.0)],
        "enemies": enemies,
        "finish": (m(6.8), ramp_y - 1.1),
    }


def over_the_guard(side, *, guard_x=-1.6, ledge_y=-2.6, theme="city", slope=-6.0):
    """The floor slopes down into a guard; the ball must be thrown over it onto the raised
    ledge beyond, where the portal waits against the wall."""
    m = lambda x: mirror(side, x)  # noqa: E731
    return {
        "character": (m(-6.6), 3.2),
        "platforms": [(m(-5.8), -4.1, 11, slope * side), (m(guard_x), -4.9, 3),
                      (m(4.6), ledge_y, 15), (m(8.75), ledge_y + 1.2, 4, 90.0)],
        "enemies": [ground_enemy(GROUND[theme], "Guard", m(guard_x), -4.6, side)],
        "finish": (m(7.2), ledge_y + 0.9),
    }


def throw_back(side, *, flyer_x=0.9, flyer_y=2.2, ledge_y=-2.2, theme="city", pit=True):
    """The ball hangs over spikes near the far wall; it must be thrown back, under (or over) a
    flyer and across a pit, onto the ledge with the portal."""
    m = lambda x: mirror(side, x)  # noqa: E731
    enemies = [spikes("Spikes", m(5.4), -5.0, 4)]
    if pit:
        enemies.append(spikes("PitSpikes", m(-0.3), -5.0, 3))
    if flyer_y is not None:
        enemies.append(flyer(FLYER[theme], "Flyer", m(flyer_x), flyer_y))
    return {
        "character": (m(4.6), 3.4),
        "platforms": [(m(-5.5), ledge_y, 12), (m(-8.75), ledge_y + 1.2, 4, 90.0)],
        "enemies": enemies,
        "finish": (m(-7.2), ledge_y + 0.9),
    }


def steps_down(side, *, steps=3, guard=True, theme="city", top_y=0.6):
    """A stair of short ledges falls away from the character; the ball is thrown onto the top
    step and rolls down the stair, over the guards in the gaps, to the portal at the foot."""
    m = lambda x: mirror(side, x)  # noqa: E731
    platforms, enemies = [], []
    width = 14.0 / steps
    for i in range(steps):
        x = -5.0 + i * width + width / 2 - 0.5
        y = top_y - i * 1.8
        platforms.append((m(x), y, max(3, int(width / 0.6) - 2), -8.0 * side))
    platforms.append((m(8.75), top_y - (steps - 1) * 1.8 + 1.0, 4, 90.0))
    if guard:
        enemies.append(spikes("Spikes", m(-6.6), -5.0, 2))
        enemies.append(spikes("GapSpikes", m(2.0), -5.0, 3))
    foot_y = top_y - (steps - 1) * 1.8
    return {
        "character": (m(-6.8), 3.6),
        "platforms": platforms,
        "enemies": enemies,
        "finish": (m(7.4), foot_y + 0.9),
    }


def high_ledge(side, *, ledge_y=1.0, theme="city", guard_x=-1.0):
    """The portal sits on a ledge higher than the floor: the ball must be bounced up and across
    to it by a line that sends it high (the far end of a long stroke bounces most)."""
    m = lambda x: mirror(side, x)  # noqa: E731
    return {
        "character": (m(-3.8), 3.4),
        "platforms": [(m(-4.4), -4.4, 13), (m(4.2), ledge_y, 9), (m(7.2), ledge_y + 1.2, 4, 90.0)],
        "enemies": [ground_enemy(GROUND[theme], "Guard", m(guard_x), -4.1, side),
                    spikes("PitSpikes", m(4.0), -5.0, 4)],
        "finish": (m(6.0), ledge_y + 0.9),
    }


def beam_lift(side, *, beam_x=1.6, shelf_y=0.4, theme="city", slope=-6.0):
    """The ball rolls down into a UFO's beam, which lifts it up and out over the pit onto the
    high shelf with the portal; the UFO itself is deadly."""
    m = lambda x: mirror(side, x)  # noqa: E731
    return {
        "character": (m(-5.8), 3.2),
        "platforms": [(m(-2.4), -2.8, 9, slope * side), (m(6.0), shelf_y, 7),
                      (m(8.75), shelf_y + 1.2, 4, 90.0)],
        "scenery": ufo_beam("Ufo", m(beam_x), 3.2, -4.5),
        "enemies": [spikes("Spikes", m(-6.2), -5.0, 3), spikes("PitSpikes", m(5.6), -5.0, 3)],
        "finish": (m(7.2), shelf_y + 0.9),
    }


def seesaw_relay(side, *, theme="city", rock_speed=1.2, lift_speed=1.0):
    """A ramp hands the ball to a rocking seesaw, which hands it on to a rising and sinking
    lift with the portal over it: the stroke must send the ball so that the moving pieces
    meet it."""
    m = lambda x: mirror(side, x)  # noqa: E731
    return {
        "character": (m(-5.8), 3.2),
        "platforms": [(m(-2.2), -0.9, 8, -10.0 * side), (m(8.75), -2.2, 4, 90.0)],
        "scenery": [rock(platform("Seesaw", m(2.4), -1.9, 5), 8.0, rock_speed),
                    sway(platform("Lift", m(6.2), -3.0, 4), "y", 0.5, lift_speed)],
        "enemies": [spikes("Spikes", m(-6.2), -5.0, 3), spikes("PitSpikes", m(4.3), -5.0, 1),
                    ground_enemy(GROUND[theme], "Guard", m(0.2), -4.6, side)],
        "finish": (m(6.9), -2.0),
    }


# ---- the levels ------------------------------------------------------------------------------

def describe(layout, theme, ink, hint=None):
    level = dict(layout)
    level["theme"] = theme
    level["background"] = BACKGROUND[theme]
    level["ink"] = ink
    if hint:
        level["hint"] = hint
    return level


LEVELS = {
    # The first chapter, continued: the shapes met so far, mirrored and tightened.
    8: describe(ramp_roll(-1, tilt=12), "city", 650),
    9: describe(over_the_guard(1, guard_x=-0.8, theme="city"), "city", 520,
                hint="Take the magnet: it pulls in the coins up high"),
    10: describe(throw_back(1, flyer_y=1.6), "city", 450,
                 hint="A UFO on the way: take the shield to pass through it"),
    12: describe(high_ledge(1, ledge_y=-1.4), "city", 600),
    # Egypt: the pharaohs stand guard.
    13: describe(over_the_guard(1, theme="egypt"), "egypt", 520,
                 hint="Mind the pharaoh: throw the ball over him"),
    14: describe(ramp_roll(1, tilt=8, flyer_at=(0.8, 1.4), theme="egypt"), "egypt", 650),
    15: describe(over_the_guard(-1, guard_x=-2.0, theme="egypt"), "egypt", 500),
    16: describe(throw_back(-1, flyer_y=2.6, theme="egypt"), "egypt", 450),
    17: describe(steps_down(-1, steps=3, theme="egypt"), "egypt", 580),
    18: describe(high_ledge(1, ledge_y=-1.0, theme="egypt"), "egypt", 600),
    19: describe(ramp_roll(-1, tilt=9, flyer_at=(-1.5, 1.0), theme="egypt"), "egypt", 620),
    20: describe(beam_lift(1, theme="egypt"), "egypt", 600,
                 hint="A UFO's beam lifts the ball: roll it in"),
    21: describe(throw_back(1, flyer_x=1.4, flyer_y=1.2, theme="egypt"), "egypt", 430),
    22: describe(steps_down(1, steps=4, theme="egypt"), "egypt", 560),
    23: describe(high_ledge(-1, ledge_y=-0.6, theme="egypt"), "egypt", 580),
    # Japan: balloons in the sky, and from level 26 the dragons.
    25: describe(ramp_roll(1, tilt=11, flyer_at=(1.5, 1.2), theme="japan"), "japan", 620),
    26: describe(over_the_guard(1, theme="japan"), "japan", 520,
                 hint="A dragon! Send the ball high over it"),
    27: describe(throw_back(-1, flyer_y=1.8, theme="japan"), "japan", 440),
    28: describe(high_ledge(1, ledge_y=-0.8, theme="japan"), "japan", 580),
    29: describe(over_the_guard(-1, guard_x=-0.6, theme="japan"), "japan", 480),
    30: describe(seesaw_relay(1, theme="japan", rock_speed=1.4), "japan", 560),
    # Industrial: black smoke drifts over the machines.
    31: describe(throw_back(1, flyer_x=1.0, flyer_y=2.0, theme="industrial"), "industrial", 450,
                 hint="Black smoke is deadly: pass under it"),
    32: describe(ramp_roll(1, tilt=10, flyer_at=(-0.5, 1.3), theme="industrial"), "industrial", 600),
    33: describe(beam_lift(-1, beam_x=1.2, shelf_y=0.8, theme="industrial"), "industrial", 560),
    34: describe(steps_down(1, steps=3, theme="industrial"), "industrial", 540),
    35: describe(high_ledge(-1, ledge_y=-1.2, theme="industrial"), "industrial", 560),
    36: describe(throw_back(-1, flyer_x=0.4, flyer_y=1.4, theme="industrial"), "industrial", 430),
    37: describe(ramp_roll(-1, tilt=13, flyer_at=(1.0, 1.1), theme="industrial"), "industrial",
                 580),
    38: describe(seesaw_relay(-1, theme="industrial", lift_speed=1.3), "industrial", 540),
    39: describe(steps_down(-1, steps=4, theme="industrial"), "industrial", 520),
    40: describe(high_ledge(1, ledge_y=-0.4, theme="industrial"), "industrial", 540),
    # Challenges: every shape with little ink.
    41: describe(over_the_guard(1, guard_x=-0.4, ledge_y=-2.0, theme="challenges"), "challenges",
                 420),
    42: describe(throw_back(1, flyer_x=1.6, flyer_y=1.0, theme="challenges"), "challenges", 400),
    43: describe(beam_lift(1, beam_x=1.8, shelf_y=0.7, theme="challenges"), "challenges", 520),
    44: describe(steps_down(1, steps=4, theme="challenges"), "challenges", 480),
    45: describe(high_ledge(-1, ledge_y=-0.2, theme="challenges"), "challenges", 500),
}

# Where each level's stars hang: along the path of a good stroke (tools/solver --suggest-stars),
# so all three are reachable together.
STARS = {
    8: [(2.70, -0.11), (-0.58, -0.81), (-3.89, -1.51)],
    9: [(-2.98, 0.23), (0.28, -1.46), (3.91, -2.00)],
    10: [(1.87, -0.35), (-1.32, 0.26), (-4.15, -1.60)],
    12: [(-1.14, -0.11), (1.27, -0.61), (3.75, -0.80)],
    13: [(-2.96, 1.35), (-0.17, -1.63), (3.72, -1.99)],
    14: [(-3.95, 0.04), (-0.19, -0.66), (3.67, -1.21)],
    15: [(3.35, 1.36), (-0.12, -0.73), (-3.61, -2.00)],
    16: [(-1.43, -0.19), (1.51, -1.16), (4.36, -1.60)],
    17: [(2.98, 1.19), (-0.86, 0.27), (-4.36, -1.63)],
    18: [(-1.38, 0.13), (1.10, 0.42), (3.48, -0.40)],
    19: [(3.08, -0.20), (-0.44, -0.76), (-3.95, -1.31)],
    20: [(-3.84, -1.82), (0.99, -2.47), (3.80, 1.59)],
    21: [(1.35, 0.32), (-1.52, -0.87), (-4.43, -1.60)],
    22: [(-3.05, 1.39), (0.46, -0.69), (4.13, -2.51)],
    23: [(1.10, 0.56), (-1.30, 0.18), (-3.67, 0.00)],
    25: [(-2.92, 0.02), (0.45, -0.77), (3.92, -1.44)],
    26: [(-3.00, 0.30), (0.36, -1.47), (3.95, -2.00)],
    27: [(-1.42, 0.79), (1.43, -0.63), (4.23, -1.60)],
    28: [(-1.46, 0.68), (1.12, 1.26), (3.43, -0.20)],
    29: [(3.13, -0.16), (-0.23, -1.79), (-3.97, -2.00)],
    30: [(-2.96, 0.48), (0.24, -0.72), (3.81, -1.41)],
    31: [(1.69, 0.23), (-1.52, -0.23), (-4.21, -1.60)],
    32: [(-2.92, -0.17), (0.48, -0.77), (3.88, -1.37)],
    33: [(1.51, -2.28), (-2.10, -0.05), (-5.60, 1.50)],
    34: [(-3.39, 1.34), (0.24, -0.41), (4.30, -1.34)],
    35: [(1.29, -0.47), (-1.12, 0.10), (-3.56, -0.60)],
    36: [(-1.53, -0.24), (1.48, -0.89), (4.45, -1.60)],
    37: [(3.59, 0.15), (-0.06, -0.69), (-3.77, -1.55)],
    38: [(2.78, -0.18), (-0.74, -0.89), (-4.17, -1.28)],
    39: [(3.28, 1.15), (-0.44, -0.69), (-4.16, -2.52)],
    40: [(-1.60, 1.00), (1.01, 1.52), (3.31, 0.20)],
    41: [(-3.25, 0.74), (0.21, -1.02), (3.89, -1.39)],
    42: [(1.50, -0.29), (-1.49, -1.12), (-4.52, -1.60)],
    43: [(-1.91, -2.24), (2.10, -1.94), (4.09, 1.87)],
    44: [(-3.26, 1.14), (0.48, -0.69), (4.24, -2.53)],
    45: [(1.20, 1.21), (-1.14, 0.55), (-3.56, 0.40)],
}
for number, spots in STARS.items():
    LEVELS[number]["stars"] = spots

# Coins along the same path, in short trails before, between and after the stars (tools/solver
# --suggest-coins on the stored solution): a dozen or so a level, worth two each.
COINS = {
    8: [(4.55, 1.31), (4.36, 0.73), (4.11, 0.19), (2.60, -0.13), (2.00, -0.26), (1.43, -0.38),
         (0.83, -0.50), (-0.99, -0.89), (-1.62, -1.02), (-2.17, -1.14), (-2.85, -1.29),
         (-4.27, -1.59), (-4.91, -1.73), (-5.45, -1.90)],
    9: [(-4.91, 0.35), (-4.33, 0.47), (-3.64, 0.49), (-2.14, 0.03), (-1.57, -0.32), (-1.10, -0.67),
         (-0.53, -1.20), (0.92, -2.00), (1.58, -2.00), (2.23, -2.00), (2.89, -2.00), (4.56, -2.00),
         (5.21, -2.00), (5.77, -2.00)],
    10: [(3.11, -0.30), (2.64, -0.05), (2.05, 0.18), (0.74, 0.34), (0.26, 0.28), (-0.33, 0.11),
         (-0.80, -0.09), (-2.11, -0.97), (-2.58, -1.40), (-3.01, -1.60), (-3.49, -1.60),
         (-4.83, -1.60), (-5.40, -1.60), (-5.98, -1.60)],
    12: [(-2.31, 0.44), (-1.95, 0.47), (-1.47, 0.46), (-0.51, 0.25), (-0.03, 0.06), (0.33, -0.14),
         (0.69, -0.36), (1.69, -0.75), (2.12, -0.80), (2.51, -0.80), (2.95, -0.80), (3.99, -0.80),
         (4.42, -0.80), (4.85, -0.80)],
    13: [(-4.95, 0.88), (-4.26, 1.08), (-3.56, 1.09), (-2.08, 0.47), (-1.59, 0.06), (-1.10, -0.44),
         (-0.60, -1.04), (0.80, -1.99), (1.45, -1.99), (2.11, -1.99), (2.76, -1.99), (4.44, -1.99),
         (5.14, -1.99), (5.78, -1.99)],
    14: [(-4.45, 1.92), (-4.24, 1.28), (-4.09, 0.71), (-3.11, -0.25), (-2.46, -0.34),
         (-1.80, -0.44), (-1.14, -0.53), (0.79, -0.80), (1.41, -0.89), (2.06, -0.98),
         (2.74, -1.07), (4.34, -1.30), (5.01, -1.40), (5.61, -1.64)],
    15: [(5.05, 0.03), (4.60, 0.43), (3.98, 0.81), (2.30, 0.88), (1.67, 0.55), (1.14, 0.11),
         (0.70, -0.36), (-0.52, -2.00), (-1.23, -2.00), (-1.94, -2.00), (-2.64, -2.00),
         (-4.39, -2.00), (-5.09, -2.00), (-5.71, -2.00)],
    16: [(-2.94, 0.16), (-2.46, 0.29), (-1.97, 0.35), (-0.63, 0.21), (-0.14, 0.04), (0.35, -0.20),
         (0.83, -0.50), (2.05, -1.51), (2.47, -1.60), (3.06, -1.60), (3.56, -1.60), (4.85, -1.60),
         (5.44, -1.60), (5.93, -1.60)],
    17: [(5.07, 1.57), (4.38, 1.39), (3.66, 1.28), (2.03, 1.05), (1.28, 0.92), (0.71, 0.69),
         (0.14, 0.32), (-1.83, 0.04), (-2.49, -0.15), (-3.15, -0.32), (-3.72, -0.72),
         (-4.63, -2.18), (-5.31, -2.26), (-5.97, -2.36)],
    18: [(-2.29, 0.35), (-1.95, 0.45), (-1.49, 0.52), (-0.45, 0.45), (-0.10, 0.36), (0.36, 0.18),
         (0.70, 0.00), (1.76, -0.33), (2.15, -0.40), (2.54, -0.40), (2.99, -0.40), (4.00, -0.40),
         (4.44, -0.40), (4.83, -0.40)],
    19: [(4.37, 2.02), (4.13, 1.48), (3.89, 0.79), (3.01, -0.21), (2.36, -0.31), (1.71, -0.42),
         (1.08, -0.52), (-0.87, -0.83), (-1.49, -0.92), (-2.12, -1.02), (-2.78, -1.13),
         (-4.36, -1.38), (-5.00, -1.48), (-5.64, -1.65)],
    20: [(-4.45, 0.58), (-4.20, -0.27), (-4.02, -1.00), (-2.76, -2.15), (-1.95, -2.24),
         (-1.13, -2.33), (-0.25, -2.42), (1.92, -1.72), (2.43, -0.96), (2.80, -0.23), (3.18, 0.57),
         (4.36, 2.18), (5.12, 2.47), (5.87, 2.20)],
    21: [(3.05, -0.16), (2.54, -0.07), (2.02, -0.03), (0.62, -0.27), (0.23, -0.42), (-0.28, -0.67),
         (-0.79, -0.99), (-1.95, -1.59), (-2.49, -1.59), (-3.01, -1.59), (-3.53, -1.59),
         (-4.84, -1.59), (-5.36, -1.59), (-5.89, -1.59)],
    22: [(-5.05, 2.12), (-4.44, 1.63), (-3.93, 1.24), (-2.22, 0.89), (-1.61, 0.44), (-1.15, -0.06),
         (-0.59, -0.54), (1.45, -0.94), (2.09, -1.34), (2.63, -1.83), (3.09, -2.32), (4.81, -2.66),
         (5.53, -3.02), (6.04, -3.40)],
    23: [(2.30, 0.37), (1.97, 0.52), (1.53, 0.67), (0.54, 0.77), (0.10, 0.71), (-0.24, 0.62),
         (-0.68, 0.46), (-1.79, 0.01), (-2.22, 0.01), (-2.56, 0.01), (-2.98, 0.01), (-4.08, 0.01),
         (-4.50, 0.01), (-4.91, 0.01)],
    25: [(-4.13, 0.70), (-3.69, 0.37), (-3.26, -0.05), (-1.95, -0.31), (-1.39, -0.41),
         (-0.82, -0.52), (-0.23, -0.64), (1.52, -0.98), (2.06, -1.08), (2.61, -1.19),
         (3.17, -1.30), (4.57, -1.57), (5.17, -1.70), (5.65, -1.86)],
    26: [(-4.93, 0.37), (-4.27, 0.57), (-3.62, 0.63), (-2.10, 0.22), (-1.56, -0.12),
         (-1.01, -0.55), (-0.58, -0.96), (0.91, -2.00), (1.62, -2.00), (2.23, -2.00),
         (2.93, -2.00), (4.58, -2.00), (5.19, -2.00), (5.88, -2.00)],
    27: [(-3.00, 0.11), (-2.51, 0.25), (-2.03, 0.32), (-0.71, 0.20), (-0.22, 0.03), (0.26, -0.19),
         (0.74, -0.48), (2.07, -1.60), (2.46, -1.60), (3.05, -1.60), (3.54, -1.60), (4.91, -1.60),
         (5.40, -1.60), (5.98, -1.60)],
    28: [(-2.36, 0.81), (-2.00, 1.05), (-1.63, 1.22), (-0.62, 1.38), (-0.16, 1.30), (0.21, 1.16),
         (0.58, 0.96), (1.59, 0.26), (2.07, 0.21), (2.48, 0.18), (2.90, 0.14), (3.96, 0.04),
         (4.37, -0.01), (4.78, -0.04)],
    29: [(4.81, 0.37), (4.24, 0.48), (3.55, 0.48), (2.07, -0.01), (1.49, -0.38), (1.03, -0.74),
         (0.58, -1.17), (-1.06, -2.00), (-1.62, -2.00), (-2.27, -2.00), (-2.92, -2.00),
         (-4.58, -2.00), (-5.22, -2.00), (-5.78, -2.00)],
    30: [(-4.15, 1.89), (-3.73, 1.52), (-3.31, 1.01), (-2.47, -0.24), (-1.87, -0.34),
         (-1.25, -0.45), (-0.68, -0.55), (1.11, -1.05), (1.65, -1.22), (2.30, -1.28),
         (2.86, -1.34), (4.39, -1.48), (4.97, -1.54), (5.57, -1.48)],
    31: [(3.04, -1.12), (2.66, -0.87), (2.16, -0.59), (0.91, -0.17), (0.29, -0.10), (-0.21, -0.12),
         (-0.71, -0.20), (-2.22, -0.82), (-2.72, -1.15), (-3.09, -1.44), (-3.53, -1.60),
         (-4.85, -1.60), (-5.45, -1.60), (-5.95, -1.60)],
    32: [(-4.49, 1.44), (-4.28, 0.86), (-4.11, 0.33), (-2.72, -0.21), (-2.15, -0.31),
         (-1.48, -0.43), (-0.91, -0.53), (0.96, -0.85), (1.64, -0.97), (2.25, -1.08),
         (2.88, -1.19), (4.41, -1.46), (5.01, -1.57), (5.61, -1.78)],
    33: [(4.49, 0.56), (4.24, -0.27), (4.04, -1.07), (2.84, -2.15), (2.04, -2.23), (1.20, -2.32),
         (0.44, -2.40), (-1.69, -1.44), (-2.09, -0.84), (-2.50, -0.09), (-2.90, 0.63),
         (-4.30, 2.05), (-5.10, 2.08), (-5.77, 1.68)],
    34: [(-5.08, 1.51), (-4.41, 1.54), (-3.75, 1.38), (-2.12, 1.06), (-1.42, 0.96), (-0.80, 0.73),
         (-0.18, 0.31), (1.65, -0.22), (2.37, -0.39), (2.95, -0.53), (3.63, -0.76), (4.91, -1.86),
         (5.44, -2.29), (6.11, -2.38)],
    35: [(2.33, -0.32), (1.95, -0.16), (1.58, -0.03), (0.57, 0.13), (0.07, 0.12), (-0.31, 0.07),
         (-0.69, -0.01), (-1.82, -0.48), (-2.17, -0.60), (-2.58, -0.60), (-2.99, -0.60),
         (-4.02, -0.60), (-4.43, -0.60), (-4.83, -0.60)],
    36: [(-3.02, -0.09), (-2.42, 0.14), (-1.94, 0.25), (-0.63, 0.24), (-0.15, 0.11), (0.33, -0.07),
         (0.80, -0.32), (2.12, -1.33), (2.46, -1.60), (3.04, -1.60), (3.53, -1.60), (4.88, -1.60),
         (5.36, -1.60), (5.94, -1.60)],
    37: [(4.50, 1.61), (4.27, 0.95), (4.11, 0.42), (2.69, -0.06), (2.09, -0.20), (1.52, -0.33),
         (0.91, -0.47), (-0.94, -0.90), (-1.58, -1.04), (-2.15, -1.18), (-2.74, -1.31),
         (-4.30, -1.67), (-4.96, -1.83), (-5.52, -2.08)],
    38: [(4.45, 0.22), (3.98, 0.03), (3.36, -0.08), (1.90, -0.34), (1.33, -0.44), (0.72, -0.55),
         (0.15, -0.65), (-1.48, -1.39), (-2.09, -1.32), (-2.67, -1.27), (-3.24, -1.24),
         (-4.65, -1.55), (-5.08, -2.00), (-5.56, -2.25)],
    39: [(4.98, 2.18), (4.31, 1.96), (3.73, 1.57), (2.15, 0.87), (1.53, 0.42), (1.06, -0.08),
         (0.58, -0.54), (-1.49, -0.98), (-2.14, -1.40), (-2.59, -1.81), (-3.15, -2.38),
         (-4.90, -2.70), (-5.52, -3.01), (-6.04, -3.38)],
    40: [(-2.49, -0.87), (-2.24, -0.51), (-1.91, -0.08), (-1.17, 0.66), (-0.75, 0.94),
         (-0.34, 1.11), (0.08, 1.19), (1.40, 0.78), (1.79, 0.76), (2.29, 0.73), (2.73, 0.69),
         (3.87, 0.59), (4.31, 0.54), (4.74, 0.49)],
    41: [(-4.98, -0.14), (-4.39, 0.10), (-3.79, 0.23), (-2.26, 0.13), (-1.66, -0.08),
         (-1.07, -0.40), (-0.48, -0.81), (1.09, -1.40), (1.76, -1.40), (2.34, -1.40),
         (3.00, -1.40), (4.53, -1.40), (5.19, -1.40), (5.85, -1.40)],
    42: [(3.00, -1.29), (2.58, -1.10), (2.03, -0.90), (0.77, -0.69), (0.35, -0.69), (-0.21, -0.74),
         (-0.77, -0.86), (-2.16, -1.42), (-2.68, -1.60), (-3.14, -1.60), (-3.71, -1.60),
         (-4.98, -1.60), (-5.44, -1.60), (-6.01, -1.60)],
    43: [(-4.03, -2.02), (-3.27, -2.10), (-2.56, -2.17), (-0.69, -2.37), (0.00, -2.44),
         (0.74, -2.60), (1.48, -2.52), (2.78, -0.76), (3.07, -0.11), (3.41, 0.65), (3.61, 1.23),
         (4.20, 1.31), (4.94, 1.31), (5.67, 1.31)],
    44: [(-4.97, 1.65), (-4.28, 1.40), (-3.64, 1.19), (-1.95, 0.78), (-1.32, 0.34), (-0.73, 0.17),
         (0.01, -0.03), (1.99, -0.85), (2.51, -1.36), (2.94, -1.90), (3.38, -2.41), (5.07, -2.79),
         (5.77, -3.23), (6.26, -3.73)],
    45: [(2.45, 0.71), (2.11, 1.01), (1.77, 1.24), (0.75, 1.56), (0.32, 1.52), (-0.11, 1.39),
         (-0.53, 1.16), (-1.52, 0.42), (-1.96, 0.40), (-2.40, 0.40), (-2.83, 0.40), (-3.92, 0.40),
         (-4.35, 0.40), (-4.78, 0.40)],
}
for number, spots in COINS.items():
    LEVELS[number]["coins"] = spots


# ---- what each level teaches or combines -----------------------------------------------------
# Indices are of the level's coins above: 0-2 come before the first star, 3-6 between the first
# two, 7-10 between the last two, 11-13 after the last.


def Straight():
    return twists.straight


def Lamp(at):
    return lambda level: twists.with_lamp(level, at)


def PowerUp(kind, at):
    return lambda level: twists.with_power_up(level, kind, at)


def Magnet(at, pulled_from):
    return lambda level: twists.with_magnet(level, at, pulled_from)


def Guard(at, invincibility_at):
    """The chapter's flyer on the path, which only invincibility gets the ball through."""
    def apply(level):
        kind = FLYER[level["theme"]]
        twists.with_guard(level, lambda name, x, y: flyer(kind, name, x, y), at,
                          invincibility_at)
    return apply


def Moving(platform_index, motion):
    return lambda level: twists.moving(level, platform_index, motion)


def GravitySwitch():
    return lambda level: twists.gravity_switch(level, stage_levels.gravity_toggle())


TWISTS = {
    8: [Straight()],
    9: [Lamp(6), Magnet(1, [4, 5, 6])],
    10: [Guard(8, 4)],
    12: [Straight(), Lamp(4)],
    14: [Magnet(1, [4, 5, 6])],
    15: [Straight()],
    16: [Lamp(6)],
    17: [Moving(1, ("y", 0.4, 1.0)), PowerUp("Speed", -1)],
    18: [Guard(6, 1)],
    19: [Straight(), PowerUp("Slow", -1)],
    21: [Lamp(4), Magnet(1, [4, 5, 6])],
    22: [Straight(), Moving(2, ("y", 0.3, 1.4))],
    23: [Lamp(4), Guard(8, 1)],
    25: [Lamp(6), Magnet(1, [4, 5, 6])],
    27: [Straight()],
    28: [Moving(1, ("y", 0.3, 1.2))],
    29: [Guard(8, 4), PowerUp("Speed", -1)],
    30: [Straight()],
    32: [Straight(), Lamp(6)],
    33: [Lamp(4)],
    34: [Moving(1, ("y", 0.4, 1.2)), Magnet(1, [4, 5, 6])],
    35: [Guard(6, 1)],
    36: [Straight(), PowerUp("Slow", -1)],
    37: [Lamp(6), PowerUp("Speed", -1)],
    38: [Magnet(1, [4, 5, 6])],
    39: [Straight(), Guard(8, 4)],
    40: [Lamp(4), Moving(1, ("y", 0.3, 1.0))],
    41: [Straight(), Guard(8, 4)],
    42: [Moving(0, ("x", 0.3, 1.2)), Magnet(1, [4, 5, 6])],
    43: [GravitySwitch(), Lamp(6)],
    44: [Straight(), Moving(1, ("y", 0.4, 1.2)), PowerUp("Speed", -1)],
    45: [Lamp(4), Guard(6, 1)],
}
for number, changes in TWISTS.items():
    for change in changes:
        change(LEVELS[number])
for level in LEVELS.values():
    twists.finish_coins(level)

# The levels designed one by one replace the derived ones above.
LEVELS.update(first_chapter.BUILT)
LEVELS.update(egypt_tombs.BUILT)
LEVELS.update(industrial_yards.BUILT)
LEVELS.update(industrial_works.BUILT)
LEVELS.update(japan.BUILT)
LEVELS.update(egypt_halls.BUILT)
LEVELS.update(challenges.BUILT)
