"""The levels after the first loop: the rest of the first chapter, then Egypt, Japan, Industrial
and the Challenges. Each level is a short description built from a few layouts (the shapes a
level can take) and the chapter's look: its background and its enemies.

A layout is mirrored by `side` (+1: the character hangs on the left and the level runs to the
right; -1 the other way), so the same idea reads fresh on the other hand. Stars sit along the
path a good stroke gives (found with tools/solver --suggest-stars), so every level has three
reachable stars, and coins between them; the stored solutions are written by the solver too.
Last, each level gets its twists (TWISTS below, built by twists.py): what it teaches or combines.
"""

import stage_levels
import twists
from levels import platform, spikes, tower, ufo
from scene_kit import comp, entity, sprite
from stage_kit import rock, sway, ufo_beam

# ---- the chapters' enemies (static, deadly on touch) ---------------------------------------


def balloon(name, x, y):
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_balloon.png"), Size=[1.3, 1.3], SortingOrder=2),
        comp("CircleCollider2D", IsTrigger=True, Radius=0.42, Offset=[0, 0.15]),
    ], tag="Enemy", position=[x, y])


def pharaoh(name, x, ground):
    """A pharaoh's head, 2 units tall, standing on `ground`."""
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_pharaoh.png"), Size=[2.0, 2.0], SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=[1.5, 1.6], Offset=[0, -0.1]),
    ], tag="Enemy", position=[x, ground + 1.0])


def dragon(name, x, ground, facing=1):
    """A dragon rising 2.4 units from `ground`, breathing fire towards `facing`."""
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_dragon.png"), Size=[2.4 * facing, 2.4],
             SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=[1.6, 2.0], Offset=[0.1 * facing, -0.1]),
    ], tag="Enemy", position=[x, ground + 1.2])


def smoke(name, x, y):
    """A cloud of black smoke floating in the air."""
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_smoke.png"), Size=[2.2, 2.2], SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=[1.7, 1.2], Offset=[0, -0.05]),
    ], tag="Enemy", position=[x, y])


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
    11: describe(steps_down(1, steps=3), "city", 600),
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
    24: describe(seesaw_relay(-1, theme="egypt"), "egypt", 600),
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
    11: [(-3.38, 1.24), (0.34, -0.43), (4.37, -1.35)],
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
    24: [(3.01, -0.14), (-0.61, -0.82), (-4.04, -1.20)],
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

# Coins along the same path, between the stars (tools/solver --suggest-coins on the stored
# solution): a player who replays the chapters for coins picks up about a dozen a level.
COINS = {
    8: [(4.36, 0.73), (2.27, -0.20), (1.14, -0.44), (-1.34, -0.97), (-2.46, -1.20), (-4.91, -1.73)],
    9: [(-4.33, 0.47), (-1.80, -0.17), (-0.76, -0.98), (1.30, -2.00), (2.61, -2.00), (5.21, -2.00)],
    10: [(2.59, -0.11), (0.52, 0.45), (-0.62, 0.22), (-2.45, -0.98), (-3.22, -1.60), (-5.43, -1.60)],
    11: [(-4.64, 1.52), (-2.04, 1.05), (-0.76, 0.63), (1.70, -0.49), (3.06, -0.78), (5.31, -2.27)],
    12: [(-1.93, 0.17), (-0.31, 0.01), (0.43, -0.29), (1.93, -0.76), (2.77, -0.80), (4.44, -0.80)],
    13: [(-4.26, 1.08), (-1.79, 0.24), (-0.90, -0.67), (1.13, -1.99), (2.43, -1.99), (5.14, -1.99)],
    14: [(-4.24, 1.28), (-2.79, -0.30), (-1.48, -0.48), (1.13, -0.85), (2.44, -1.03), (5.01, -1.40)],
    15: [(4.60, 0.43), (1.94, 0.71), (0.88, -0.16), (-0.88, -2.00), (-2.29, -2.00), (-5.09, -2.00)],
    16: [(-2.46, 0.29), (-0.39, 0.13), (0.59, -0.34), (2.27, -1.60), (3.26, -1.60), (5.44, -1.60)],
    17: [(4.38, 1.39), (1.66, 1.00), (0.33, 0.46), (-2.18, -0.06), (-3.49, -0.52), (-5.34, -2.27)],
    18: [(-1.94, 0.44), (-0.30, 0.60), (0.52, 0.39), (1.92, -0.40), (2.78, -0.40), (4.50, -0.40)],
    19: [(4.13, 1.48), (2.69, -0.26), (1.40, -0.47), (-1.18, -0.87), (-2.45, -1.08), (-5.00, -1.48)],
    20: [(-4.20, -0.27), (-2.36, -2.20), (-0.67, -2.37), (2.17, -1.37), (2.99, 0.18), (5.12, 2.47)],
    21: [(2.54, -0.07), (0.49, -0.32), (-0.54, -0.82), (-2.23, -1.59), (-3.26, -1.59), (-5.36, -1.59)],
    22: [(-4.44, 1.63), (-1.91, 0.69), (-0.92, -0.36), (1.81, -1.14), (2.90, -2.13), (5.53, -3.02)],
    23: [(2.01, 0.53), (0.36, 0.68), (-0.41, 0.44), (-1.92, 0.00), (-2.74, 0.00), (-4.41, 0.00)],
    24: [(4.06, 0.17), (1.78, -0.36), (0.60, -0.57), (-1.61, -1.38), (-2.83, -1.25), (-5.09, -1.92)],
    25: [(-3.69, 0.37), (-1.67, -0.36), (-0.53, -0.58), (1.73, -1.02), (2.84, -1.23), (5.17, -1.70)],
    26: [(-4.27, 0.57), (-1.77, 0.03), (-0.80, -0.75), (1.26, -2.00), (2.58, -2.00), (5.19, -2.00)],
    27: [(-2.51, 0.25), (-0.46, 0.12), (0.50, -0.33), (2.26, -1.60), (3.34, -1.60), (5.40, -1.60)],
    28: [(-2.00, 1.05), (-0.34, 1.34), (0.39, 1.07), (1.83, 0.23), (2.66, 0.16), (4.37, -0.01)],
    29: [(4.36, -0.03), (1.90, -0.46), (0.79, -1.17), (-1.39, -2.00), (-2.70, -2.00), (-5.29, -2.00)],
    30: [(-3.73, 1.52), (-2.17, -0.29), (-1.01, -0.50), (1.38, -1.19), (2.57, -1.31), (4.97, -1.54)],
    31: [(2.66, -0.87), (0.66, -0.13), (-0.46, -0.15), (-2.47, -0.98), (-3.33, -1.60), (-5.45, -1.60)],
    32: [(-4.28, 0.86), (-2.41, -0.26), (-1.20, -0.47), (1.29, -0.91), (2.52, -1.13), (5.01, -1.57)],
    33: [(3.66, 1.29), (2.54, -2.15), (0.92, -2.35), (-1.91, -0.94), (-2.73, 0.73), (-5.21, 2.62)],
    34: [(-4.44, 1.63), (-1.81, 1.02), (-0.51, 0.53), (1.99, -0.33), (3.27, -0.65), (5.36, -2.28)],
    35: [(1.99, -0.01), (0.31, 0.07), (-0.47, -0.11), (-2.05, -0.60), (-2.79, -0.60), (-4.49, -0.60)],
    36: [(-2.42, 0.14), (-0.39, 0.18), (0.56, -0.19), (2.23, -1.44), (3.33, -1.60), (5.36, -1.60)],
    37: [(4.27, 0.95), (2.43, -0.12), (1.22, -0.40), (-1.30, -0.98), (-2.44, -1.24), (-4.96, -1.83)],
    38: [(3.98, 0.03), (1.59, -0.39), (0.44, -0.60), (-1.75, -1.36), (-2.93, -1.25), (-5.08, -2.00)],
    39: [(4.31, 1.96), (1.84, 0.68), (0.83, -0.39), (-1.77, -1.13), (-2.87, -2.11), (-5.52, -3.01)],
    40: [(-2.24, -0.51), (-0.92, 0.84), (-0.09, 1.17), (1.58, 0.79), (2.51, 0.71), (4.31, 0.54)],
    41: [(-4.39, 0.10), (-1.90, 0.01), (-0.84, -0.55), (1.38, -1.40), (2.72, -1.40), (5.19, -1.40)],
    42: [(2.58, -1.10), (0.49, -0.68), (-0.49, -0.79), (-2.44, -1.58), (-3.37, -1.60), (-5.44, -1.60)],
    43: [(-3.27, -2.10), (-0.32, -2.41), (1.08, -2.64), (2.95, -0.38), (3.52, 0.87), (4.94, 1.31)],
    44: [(-4.28, 1.40), (-1.59, 0.55), (-0.32, 0.07), (2.25, -1.09), (3.11, -2.14), (5.77, -3.28)],
    45: [(2.11, 1.01), (0.49, 1.55), (-0.36, 1.26), (-1.74, 0.40), (-2.62, 0.40), (-4.35, 0.40)],
}
for number, spots in COINS.items():
    # A coin right at a star would be taken with it unseen.
    LEVELS[number]["coins"] = [c for c in spots if all(
        (c[0] - x) ** 2 + (c[1] - y) ** 2 > 0.6 ** 2 for x, y in LEVELS[number]["stars"])]


# ---- what each level teaches or combines -----------------------------------------------------
# Indices are of the level's coins above (coin 0 comes before the first star, -1 is the last).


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
    9: [Lamp(2), Magnet(0, [3, 4])],
    10: [Guard(3, 1)],
    11: [Moving(1, ("y", 0.4, 1.2))],
    12: [Straight(), Lamp(1)],
    14: [Magnet(0, [3, 4])],
    15: [Straight()],
    16: [Lamp(2)],
    17: [Moving(1, ("y", 0.4, 1.0)), PowerUp("Speed", -1)],
    18: [Guard(2, 0)],
    19: [Straight(), PowerUp("Slow", -1)],
    21: [Lamp(1), Magnet(0, [3, 4])],
    22: [Straight(), Moving(2, ("y", 0.3, 1.4))],
    23: [Lamp(1), Guard(3, 0)],
    24: [Lamp(2)],
    25: [Lamp(2), Magnet(0, [3, 4])],
    27: [Straight()],
    28: [Moving(1, ("y", 0.3, 1.2))],
    29: [Guard(3, 1), PowerUp("Speed", -1)],
    30: [Straight()],
    32: [Straight(), Lamp(2)],
    33: [Lamp(1)],
    34: [Moving(1, ("y", 0.4, 1.2)), Magnet(0, [3, 4])],
    35: [Guard(2, 0)],
    36: [Straight(), PowerUp("Slow", -1)],
    37: [Lamp(2), PowerUp("Speed", -1)],
    38: [Magnet(0, [3, 4])],
    39: [Straight(), Guard(3, 1)],
    40: [Lamp(1), Moving(1, ("y", 0.3, 1.0))],
    41: [Straight(), Guard(3, 1)],
    42: [Moving(0, ("x", 0.3, 1.2)), Magnet(0, [3, 4])],
    43: [GravitySwitch(), Lamp(2)],
    44: [Straight(), Moving(1, ("y", 0.4, 1.2)), PowerUp("Speed", -1)],
    45: [Lamp(1), Guard(2, 0)],
}
for number, changes in TWISTS.items():
    for change in changes:
        change(LEVELS[number])
for level in LEVELS.values():
    twists.finish_coins(level)
