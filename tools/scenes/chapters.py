"""The levels after the first loop: the rest of the first chapter, then Egypt, Japan, Industrial
and the Challenges. Each level is a short description built from a few layouts (the shapes a
level can take) and the chapter's look: its background and its enemies.

A layout is mirrored by `side` (+1: the character hangs on the left and the level runs to the
right; -1 the other way), so the same idea reads fresh on the other hand. Stars sit along the
path a good stroke gives (found with tools/solver --suggest-stars), so every level has three
reachable stars, and coins between them; the stored solutions are written by the solver too.
"""

from levels import platform, spikes, tower, ufo
from scene_kit import comp, entity, sprite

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


# ---- the levels ------------------------------------------------------------------------------

def describe(layout, theme, ink, hint=None):
    level = dict(layout)
    level["background"] = BACKGROUND[theme]
    level["ink"] = ink
    if hint:
        level["hint"] = hint
    return level


LEVELS = {
    # The first chapter, continued: the shapes met so far, mirrored and tightened.
    8: describe(ramp_roll(-1, tilt=12), "city", 650),
    9: describe(over_the_guard(1, guard_x=-0.8, theme="city"), "city", 520),
    10: describe(throw_back(1, flyer_y=1.6), "city", 450),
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
    20: describe(over_the_guard(1, guard_x=-1.0, ledge_y=-2.2, theme="egypt"), "egypt", 480),
    21: describe(throw_back(1, flyer_x=1.4, flyer_y=1.2, theme="egypt"), "egypt", 430),
    22: describe(steps_down(1, steps=4, theme="egypt"), "egypt", 560),
    23: describe(high_ledge(-1, ledge_y=-0.6, theme="egypt"), "egypt", 580),
    24: describe(over_the_guard(-1, guard_x=-1.2, ledge_y=-2.0, theme="egypt"), "egypt", 460),
    # Japan: balloons in the sky, and from level 26 the dragons.
    25: describe(ramp_roll(1, tilt=11, flyer_at=(1.5, 1.2), theme="japan"), "japan", 620),
    26: describe(over_the_guard(1, theme="japan"), "japan", 520,
                 hint="A dragon! Send the ball high over it"),
    27: describe(throw_back(-1, flyer_y=1.8, theme="japan"), "japan", 440),
    28: describe(high_ledge(1, ledge_y=-0.8, theme="japan"), "japan", 580),
    29: describe(over_the_guard(-1, guard_x=-0.6, theme="japan"), "japan", 480),
    30: describe(steps_down(-1, steps=4, theme="japan"), "japan", 540),
    # Industrial: black smoke drifts over the machines.
    31: describe(throw_back(1, flyer_x=1.0, flyer_y=2.0, theme="industrial"), "industrial", 450,
                 hint="Black smoke is deadly: pass under it"),
    32: describe(ramp_roll(1, tilt=10, flyer_at=(-0.5, 1.3), theme="industrial"), "industrial", 600),
    33: describe(over_the_guard(1, guard_x=-1.4, theme="industrial"), "industrial", 500),
    34: describe(steps_down(1, steps=3, theme="industrial"), "industrial", 540),
    35: describe(high_ledge(-1, ledge_y=-1.2, theme="industrial"), "industrial", 560),
    36: describe(throw_back(-1, flyer_x=0.4, flyer_y=1.4, theme="industrial"), "industrial", 430),
    37: describe(ramp_roll(-1, tilt=13, flyer_at=(1.0, 1.1), theme="industrial"), "industrial",
                 580),
    38: describe(over_the_guard(-1, guard_x=-1.8, ledge_y=-2.0, theme="industrial"), "industrial",
                 460),
    39: describe(steps_down(-1, steps=4, theme="industrial"), "industrial", 520),
    40: describe(high_ledge(1, ledge_y=-0.4, theme="industrial"), "industrial", 540),
    # Challenges: every shape with little ink.
    41: describe(over_the_guard(1, guard_x=-0.4, ledge_y=-2.0, theme="challenges"), "challenges",
                 420),
    42: describe(throw_back(1, flyer_x=1.6, flyer_y=1.0, theme="challenges"), "challenges", 400),
    43: describe(ramp_roll(1, tilt=14, flyer_at=(2.0, 0.9), theme="challenges"), "challenges",
                 520),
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
    17: [(3.43, 1.25), (-0.28, -0.42), (-4.30, -1.29)],
    18: [(-1.38, 0.13), (1.10, 0.42), (3.48, -0.40)],
    19: [(3.08, -0.20), (-0.44, -0.76), (-3.95, -1.31)],
    20: [(-3.04, 1.29), (-0.00, -1.28), (3.81, -1.60)],
    21: [(1.35, 0.32), (-1.52, -0.87), (-4.43, -1.60)],
    22: [(-3.05, 1.39), (0.46, -0.69), (4.13, -2.51)],
    23: [(1.10, 0.56), (-1.30, 0.18), (-3.67, 0.00)],
    24: [(3.29, 1.02), (-0.24, -0.73), (-3.84, -1.40)],
    25: [(-2.92, 0.02), (0.45, -0.77), (3.92, -1.44)],
    26: [(-3.00, 0.30), (0.36, -1.47), (3.95, -2.00)],
    27: [(-1.42, 0.79), (1.43, -0.63), (4.23, -1.60)],
    28: [(-1.46, 0.68), (1.12, 1.26), (3.43, -0.20)],
    29: [(3.13, -0.16), (-0.23, -1.79), (-3.97, -2.00)],
    30: [(3.40, 1.16), (-0.36, -0.67), (-4.17, -2.52)],
    31: [(1.69, 0.23), (-1.52, -0.23), (-4.21, -1.60)],
    32: [(-2.92, -0.17), (0.48, -0.77), (3.88, -1.37)],
    33: [(-3.37, 0.06), (0.35, -0.90), (3.87, -2.00)],
    34: [(-3.39, 1.34), (0.24, -0.41), (4.30, -1.34)],
    35: [(1.29, -0.47), (-1.12, 0.10), (-3.56, -0.60)],
    36: [(-1.53, -0.24), (1.48, -0.89), (4.45, -1.60)],
    37: [(3.59, 0.15), (-0.06, -0.69), (-3.77, -1.55)],
    38: [(3.22, -0.26), (-0.35, -1.10), (-3.96, -1.40)],
    39: [(3.28, 1.15), (-0.44, -0.69), (-4.16, -2.52)],
    40: [(-1.60, 1.00), (1.01, 1.52), (3.31, 0.20)],
    41: [(-3.25, 0.74), (0.21, -1.02), (3.89, -1.39)],
    42: [(1.50, -0.29), (-1.49, -1.12), (-4.52, -1.60)],
    43: [(-3.69, 0.37), (-0.05, -0.66), (3.65, -1.59)],
    44: [(-3.26, 1.14), (0.48, -0.69), (4.24, -2.53)],
    45: [(1.20, 1.21), (-1.14, 0.55), (-3.56, 0.40)],
}
for number, spots in STARS.items():
    LEVELS[number]["stars"] = spots

# Coins along the same path, between the stars (tools/solver --suggest-coins on the stored
# solution): a player who replays the chapters for coins picks up about a dozen a level.
COINS = {
    8: [(3.71, 0.11), (1.55, -0.35), (0.39, -0.60), (-1.73, -1.05), (-2.84, -1.28), (-5.00, -1.75)],
    9: [(-4.33, 0.47), (-1.80, -0.17), (-0.76, -0.98), (1.30, -2.00), (2.61, -2.00), (5.21, -2.00)],
    10: [(2.64, -0.05), (0.50, 0.31), (-2.35, -1.18), (-3.20, -1.60), (-5.40, -1.60)],
    11: [(-4.45, 2.23), (-2.10, 1.06), (-0.80, 0.59), (1.55, -0.59), (2.99, -0.80), (5.25, -2.26)],
    12: [(-1.87, 0.35), (-0.29, 0.34), (0.57, 0.06), (2.82, -0.80)],
    13: [(-4.26, 1.08), (-1.79, 0.24), (-0.90, -0.67), (1.13, -1.99), (2.43, -1.99), (5.14, -1.99)],
    14: [(-4.24, 1.28), (-2.79, -0.30), (-1.48, -0.48), (1.13, -0.85), (2.44, -1.03), (5.01, -1.40)],
    15: [(4.40, 0.60), (1.84, 0.41), (0.76, -0.47), (-1.13, -2.00), (-2.47, -2.00), (-5.13, -2.00)],
    16: [(-2.46, 0.29), (-0.39, 0.13), (0.59, -0.34), (2.27, -1.60), (3.26, -1.60), (5.44, -1.60)],
    17: [(4.77, 1.76), (2.16, 1.07), (0.79, 0.65), (-1.58, -0.60), (-2.91, -0.79), (-5.31, -2.27)],
    18: [(-0.20, 0.35), (2.01, -0.40), (4.45, -0.40)],
    19: [(3.66, 0.38), (1.63, -0.43), (0.49, -0.61), (-1.79, -0.97), (-2.88, -1.14), (-5.16, -1.53)],
    20: [(-4.26, 0.65), (-1.86, 0.25), (-0.81, -0.56), (1.30, -1.60), (2.64, -1.60), (5.22, -1.60)],
    21: [(2.54, -0.07), (0.49, -0.32), (-0.54, -0.82), (-2.23, -1.59), (-3.26, -1.59), (-5.36, -1.59)],
    22: [(-4.39, 2.04), (-1.95, 0.65), (-1.01, -0.48), (1.82, -1.24), (2.81, -2.30), (5.57, -3.07)],
    23: [(1.98, 0.47), (0.31, 0.69), (-0.47, 0.48), (-2.80, 0.01)],
    24: [(4.44, 0.53), (1.94, 0.51), (0.80, -0.26), (-1.25, -1.40), (-2.59, -1.40), (-5.24, -1.40)],
    25: [(-3.69, 0.37), (-1.67, -0.36), (-0.53, -0.58), (1.73, -1.02), (2.84, -1.23), (5.17, -1.70)],
    26: [(-4.27, 0.57), (-1.77, 0.03), (-0.80, -0.75), (1.26, -2.00), (2.58, -2.00), (5.19, -2.00)],
    27: [(-2.45, 0.63), (-0.37, 0.18), (0.56, -0.43), (2.18, -1.57), (3.27, -1.60), (5.37, -1.60)],
    28: [(-0.34, 1.34), (1.77, -0.13), (4.44, -0.20)],
    29: [(4.24, 0.48), (1.84, -0.15), (0.81, -0.95), (-1.34, -2.00), (-2.64, -2.00), (-5.22, -2.00)],
    30: [(4.51, 2.06), (2.00, 0.68), (1.10, -0.47), (-1.71, -1.23), (-2.71, -2.31), (-5.56, -3.19)],
    31: [(2.66, -0.87), (0.66, -0.13), (-0.46, -0.15), (-2.47, -0.98), (-3.33, -1.60), (-5.45, -1.60)],
    32: [(-3.75, 0.51), (-1.81, -0.37), (-0.66, -0.57), (1.63, -0.97), (2.80, -1.18), (5.09, -1.60)],
    33: [(-4.43, -0.04), (-1.94, 0.51), (-0.64, -0.02), (1.31, -1.88), (2.46, -2.00), (5.14, -2.00)],
    34: [(-4.40, 2.25), (-2.01, 1.05), (-0.74, 0.58), (1.59, -0.60), (2.99, -0.80), (5.35, -2.27)],
    35: [(0.25, -0.09), (-2.02, -0.60), (-4.55, -0.60)],
    36: [(-2.56, -0.17), (-0.51, 0.35), (0.57, 0.17), (2.50, -0.94), (3.22, -1.60), (5.35, -1.60)],
    37: [(4.27, 0.95), (2.36, -0.13), (1.14, -0.42), (-1.30, -0.98), (-2.54, -1.27), (-4.96, -1.83)],
    38: [(4.42, -0.49), (1.94, -0.15), (0.83, -0.51), (-1.44, -1.40), (-2.74, -1.40), (-5.23, -1.40)],
    39: [(4.30, 2.11), (1.90, 0.65), (1.01, -0.45), (-1.80, -1.18), (-2.81, -2.20), (-5.50, -3.05)],
    40: [(-2.23, -0.04), (0.04, 1.42), (1.63, 0.34), (2.44, 0.20), (4.35, 0.20)],
    41: [(-4.33, 0.08), (-1.90, -0.17), (-0.80, -0.80), (1.45, -1.40), (2.68, -1.40), (5.21, -1.40)],
    42: [(2.58, -1.10), (0.63, -0.68), (-0.49, -0.79), (-2.44, -1.58), (-3.36, -1.60), (-5.40, -1.60)],
    43: [(-3.94, 1.60), (-2.50, -0.05), (-1.24, -0.37), (1.17, -0.97), (2.38, -1.27), (4.86, -1.89)],
    44: [(-4.31, 1.33), (-1.69, 0.62), (-0.71, -0.30), (1.96, -1.21), (2.98, -2.04), (5.51, -2.97)],
    45: [(2.11, 1.01), (-0.36, 1.26), (-2.62, 0.40)],
}
for number, spots in COINS.items():
    LEVELS[number]["coins"] = spots
