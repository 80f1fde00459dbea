"""Egypt's first half, levels 13 to 18: the pharaohs stand guard in long halls, wider than a
screen, where the camera follows the ball and stops at the hall's last room.

Every level is one idea, written beside it; its stars lie on the way a good stroke gives
(tools/solver --suggest-stars), while some of its coins lie off that way, on a riskier line a
player has to find. World units, as in levels.py: the screen is 17.7 wide and 10 high; a hall
that the camera follows starts on that screen and runs on past it.
"""

import first_chapter
from enemies import pharaoh
from first_chapter import lit_lamp, wall
from levels import HINT_WIDTH, platform, spikes
from stage_kit import disable_follow_zone, rock

BACKGROUND = "bg_egypt.png"


def last_room(x):
    """Where the camera stops following: the ball reaching `x` has the hall's end in view."""
    return disable_follow_zone("LastRoom", x, 0.0, (1.0, 14.0))


def roof(name, x, y, count):
    """A row of spikes hanging from a ceiling at `y` (their bases), points down."""
    piece = spikes(name, x, y, count)
    piece["rotation"] = 180.0
    piece["position"] = [x, y - 0.45]
    return piece


def slab(name, x, y, tiles, angle, amplitude, speed):
    """A stone slab rocking about its middle, `amplitude / speed` degrees either side of `angle`."""
    return rock(platform(name, x, y, tiles, angle), amplitude, speed)


LEVELS = {
    # The rocking bridge: a slab rocks over the pit, always leaning left; the ball, hanging over
    # the pharaoh, is lobbed over the pillar standing in the pit onto the slab, rolls off its low
    # end and lights the lamp.
    13: {
        "character": (2.6, 3.6),
        "hint": "Mind the pharaoh: throw the ball over him",
        # Off the throw's way, which crosses the sky to the left: on the right under the ball, or
        # higher, or on the left below the throw where a screen's shape leaves no room there.
        "hint_at": [((1, 0), (-30 - HINT_WIDTH / 2, 480)), ((1, 0), (-30 - HINT_WIDTH / 2, 330)),
                    ((0, 0), (30 + HINT_WIDTH / 2, 600))],
        "ink": 340,
        "platforms": [(2.6, -3.8, 4), (-7.0, -3.0, 6), wall("Wall", -8.75, -2.7, 0.5),
                      wall("Pillar", 0.0, -4.4, 1.2)],
        "enemies": [pharaoh("Pharaoh", 2.6, -3.5), spikes("PitSpikes", -2.6, -5.0, 3),
                    spikes("Spikes", 6.0, -5.0, 3)],
        "scenery_fn": lambda: [slab("Slab", -2.6, -0.8, 8, 8.0, 6.0, 1.2)]
        + lit_lamp(-6.2, -2.3, (-6.5, 3.6)),
        "stars": [(-0.03, 1.43), (-2.55, -0.19), (-5.81, -0.69)],
        "coins": [(-1.5, 0.0), (-3.9, -0.37), (-4.6, -0.48), (-6.6, -2.4)],
        # A higher throw, which lands farther down the slab, close to its low end.
        "skill_coins": [(1.0, 2.6), (0.0, 2.9), (-1.0, 2.6)],
        "finish": (-7.9, -2.3),
    },
    # The long hall's low gate: the ball is thrown flat over the pharaoh at the gate, under the
    # spikes hanging in the gateway and over the gap behind him, then runs down the hall past
    # the first screen; the camera follows it and stops in the last room.
    14: {
        "character": (-3.4, 3.0),
        "ink": 520,
        "follow": 4.6,
        "bounds": (-13.0, -5.8, 25.0, 7.5),
        "platforms": [(-4.5, -2.2, 12, -4.0), (9.3, -3.38, 31, -4.0), (21.6, -4.4, 8),
                      wall("Wall", -8.35, -1.6, 1.4), wall("Wall", 24.45, -4.1, -1.0),
                      (-10.5, -3.2, 4), (-12.2, -2.6, 3, 90.0)],
        "enemies": [pharaoh("Pharaoh", -1.9, -2.35), spikes("PitSpikes", -0.15, -5.0, 1),
                    roof("Roof", 0.4, 1.8, 1)],
        "scenery_fn": lambda: [last_room(12.0)],
        "stars": [(2.00, -1.75), (9.36, -2.78), (16.87, -3.31)],
        "coins": [(4.0, -2.41), (5.0, -2.48), (12.0, -2.97), (13.0, -3.04), (20.0, -3.8),
                  (21.0, -3.8)],
        # Close under the gateway's spikes: a higher throw, a hair from them.
        "skill_coins": [(-0.4, 0.6), (0.4, 0.5), (1.2, 0.2)],
        "finish": (22.6, -3.5),
    },
    # The long run-up under the lintel: the line throws the ball back through the slot between
    # the pharaoh and the spikes over him onto a ramp down the hall to the left, and the speed
    # it gathers there carries it over the pit at the hall's end.
    15: {
        "character": (6.0, 3.8),
        "ink": 420,
        "follow": -4.4,
        "bounds": (-25.5, -5.8, 12.6, 7.5),
        "platforms": [(-2.2, -1.8, 36, 4.0), (10.3, -1.0, 5), (-19.5, -4.0, 18),
                      wall("Wall", 12.05, -0.7, 1.7),
                      wall("Wall", -25.1, -3.7, -1.2)],
        "enemies": [pharaoh("Pharaoh", 4.6, -1.08), spikes("PitSpikes", -13.4, -5.0, 1),
                    roof("Roof", 4.6, 3.2, 1)],
        "scenery_fn": lambda: [last_room(-13.6)],
        "stars": [(0.19, -1.03), (-8.53, -1.64), (-16.83, -3.40)],
        "coins": [(-4.0, -1.33), (-5.0, -1.4), (-12.0, -1.89), (-19.5, -3.4), (-20.5, -3.4),
                  (-21.5, -3.4)],
        # Just out of the slot, high: a steeper throw that must still clear the lintel's spikes.
        "skill_coins": [(2.8, 1.6), (2.0, 1.9), (1.2, 1.6)],
        "finish": (-23.4, -3.1),
    },
    # The pharaohs' row: three stand shoulder to shoulder under a spiked roof, too close to hop;
    # the line must bounce the ball up through the shield first, then it rolls through them.
    16: {
        "character": (-7.9, 3.4),
        "ink": 480,
        "power_ups": ["Invincibility"],
        "platforms": [(-4.6, -1.6, 9, -8.0), (3.0, -2.6, 17), wall("Wall", -8.75, -1.0, 2.0),
                      wall("Wall", 8.75, -2.3, 0.5)],
        "enemies": [pharaoh("Pharaoh1", 0.2, -2.3), pharaoh("Pharaoh2", 1.9, -2.3),
                    pharaoh("Pharaoh3", 3.6, -2.3), roof("Roof", 1.9, 0.7, 3)],
        "pickups_at": [("Invincibility", -6.6, 2.8)],
        "stars": [(-4.4, -1.1), (-1.20, -1.63), (3.34, -2.00)],
        "coins": [(-2.6, -1.25), (1.0, -2.0), (2.3, -2.0), (5.0, -2.0), (5.8, -2.0)],
        # Over the shield: a harder bounce, which must still come down before the row.
        "skill_coins": [(-5.2, 3.6), (-4.4, 3.5), (-3.6, 3.1)],
        "finish": (7.2, -1.8),
    },
    # The rocking ferries: down a long hall the ball crosses the pits on two rocking slabs,
    # each tipping it on to the next, and takes the shield on the way for the pharaoh at the
    # hall's end; the camera follows it to the last room.
    17: {
        "character": (-6.6, 3.2),
        "ink": 480,
        "follow": 7.9,
        "power_ups": ["Invincibility"],
        "bounds": (-9.5, -5.8, 24.8, 7.5),
        "platforms": [(-1.5, -1.0, 9, -10.0), (17.3, -3.5, 21), wall("Wall", -8.75, -0.5, 2.5),
                      wall("Wall", 24.1, -3.2, -0.2)],
        "enemies": [spikes("Spikes", -6.6, -5.0, 2), spikes("Pit1", 3.2, -5.0, 2),
                    spikes("Pit2", 8.5, -5.0, 2), pharaoh("Pharaoh", 19.0, -3.2)],
        "scenery_fn": lambda: [slab("Ferry1", 3.6, -2.2, 7, -6.0, 3.0, 1.1),
                               slab("Ferry2", 8.5, -3.0, 7, -6.0, 3.0, 1.4),
                               last_room(9.5)],
        "pickups_at": [("Invincibility", 12.4, -2.85)],
        "stars": [(-0.61, -0.54), (7.77, -2.32), (16.38, -2.90)],
        "coins": [(-3.0, -0.13), (-2.2, -0.27), (14.0, -2.9), (15.0, -2.9), (21.0, -2.9),
                  (21.7, -2.9)],
        # Over the first pit: a throw long enough to skip the first ferry, which must still
        # land on the second one.
        "skill_coins": [(3.0, 0.4), (4.0, 0.3), (5.0, 0.1)],
        "finish": (22.9, -2.7),
    },
    # Over the pharaoh's pit, drawn straight: a short bar must throw the ball over the pharaoh
    # on his pillar and under the spikes hanging over the far ledge, a flat throw that lands
    # there, lights the lamp and rolls on to the portal.
    18: {
        "character": (1.0, 2.4),
        "ink": 300,
        "straight": True,
        "platforms": [(-5.6, -1.4, 10), (0.6, -3.8, 3), wall("Wall", -8.75, -1.1, 1.5),
                      wall("Wall", 0.6, -4.8, -4.1)],
        "enemies": [spikes("Spikes", 4.4, -5.0, 4), pharaoh("Pharaoh", 0.6, -3.5),
                    roof("Roof", -3.0, 1.6, 2)],
        "scenery_fn": lambda: lit_lamp(-6.2, -0.8, (-6.5, 3.9)),
        "stars": [(-1.43, 0.37), (-2.94, -0.79), (-5.10, -0.79)],
        "coins": [(-3.8, -0.8), (-4.3, -0.8)],
        # Higher over the pharaoh: a steeper bar, whose throw must still pass under the spikes.
        "skill_coins": [(0.2, 1.7), (-0.5, 1.5), (-1.1, 1.2)],
        "finish": (-7.3, -0.7),
    },
}



BUILT = {n: first_chapter.built(layout, "egypt", BACKGROUND) 
         for n, layout in LEVELS.items()}
