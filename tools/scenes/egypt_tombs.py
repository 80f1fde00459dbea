"""Egypt's second half, levels 19 to 24: the tombs. Most are long halls, wider than a screen,
where the camera follows the ball and stops at a "DisableFollow" zone before the finish, so the
last stretch is seen whole; between them a pharaoh who walks his beat, and at the chapter's
close the burial room, whose door a turning blade guards.

Every level is one idea, written beside it; its stars lie on the way a good stroke gives
(tools/solver --suggest-stars), while some of its coins (`skill_coins`) lie off that way, on a
riskier line a player has to find. World units, as in levels.py: the view is 17.7 wide and 10
high around the camera; the top corners belong to the HUD.
"""

import first_chapter
from enemies import pharaoh
from first_chapter import blade, lit_lamp
from levels import platform, spikes, ufo
from stage_kit import disable_follow_zone, sway

BACKGROUND = "bg_egypt.png"
TOP = 7.5  # the levels' bounds above, as the default ones


def wall(x, bottom, top):
    """A vertical wall of tiles standing at `x` from `bottom` to `top`."""
    tiles = max(1, round((top - bottom) / 0.6))
    return (x, (top + bottom) / 2, tiles, 90.0)


def lintel(name, x, y, count):
    """A row of spikes hanging from a lintel whose underside is at `y`, points down."""
    piece = spikes(name, x, y, count)
    piece["rotation"] = 180.0
    piece["position"] = [x, y - 0.45]
    return piece


def hall_end(x, height=10.0):
    """The zone where a hall's camera stops following: a band across the whole hall at `x`."""
    return disable_follow_zone("StopFollowing", x, 1.0, (0.6, height))


LEVELS = {
    # The upper gallery: the ball is thrown up and right onto a gallery, whose long chute runs
    # it across the hall and off its lip, where the slow-motion pickup floats it over the
    # pharaoh's pit, too wide for a plain leap; the camera follows and stops over the far floor.
    19: {
        "character": (-4.4, 2.2),
        "ink": 620,
        "follow": 1.2,
        "bounds": (-12.6, -5.8, 27.8, TOP),
        "power_ups": ["Slow"],
        "platforms": [wall(-8.75, -1.6, 4.4), (3.61, -0.559, 21, -9.0), (10.6, -1.4, 3, 14.0),
                      (21.6, -3.6, 19), wall(27.2, -3.3, -0.3)],
        "enemies": [spikes("Spikes", -5.0, -5.0, 4), spikes("PitSpikes", 13.7, -5.0, 2),
                    pharaoh("Pharaoh", 13.7, -4.6)],
        "pickups_at": [("Slow", 10.4, -0.75)],
        "scenery_fn": lambda: [hall_end(19.0)],
        "stars": [(-3.3, 1.6), (4.3, 0.15), (12.8, -0.5)],
        "coins": [(0.0, 0.6), (1.3, 0.5), (3.0, 0.15), (6.8, -0.2), (8.0, -0.65), (17.0, -2.9),
                  (18.2, -2.9), (20.5, -2.9), (21.9, -2.9), (23.3, -2.9)],
        # High over the gallery's start: a steeper throw that still lands on it.
        "skill_coins": [(-2.5, 2.4), (-1.7, 2.6), (-0.9, 2.4)],
        "finish": (25.3, -2.85),
    },
    # The shield race: the shield hangs in the air left of the ball, and the hall beyond it is
    # guarded by three pharaohs that only a shielded ball rolls through; the shield lasts five
    # seconds, so the throw that takes it must also send the ball fast down the hall.
    20: {
        "character": (0.8, 3.0),
        "ink": 600,
        "follow": -1.6,
        "bounds": (-32.3, -5.8, 8.6, TOP),
        "power_ups": ["Invincibility"],
        "platforms": [wall(3.15, -1.5, 4.5), (-15.4, -1.2, 49), wall(-30.0, -0.9, 1.9)],
        "enemies": [spikes("Spikes", 1.3, -2.0, 2), pharaoh("Pharaoh1", -10.1, -0.9),
                    pharaoh("Pharaoh2", -13.9, -0.9), pharaoh("Pharaoh3", -17.9, -0.9)],
        "pickups_at": [("Invincibility", -2.2, 0.8)],
        "scenery_fn": lambda: [hall_end(-23.1)],
        "stars": [(-1.0, 1.3), (-8.1, -0.6), (-15.9, -0.6)],
        "coins": [(-5.0, -0.6), (-7.6, -0.6), (-11.6, -0.6), (-15.5, -0.6), (-24.2, -0.6),
                  (-25.4, -0.6), (-26.6, -0.6)],
        # Over the shield: a higher throw, slower down the hall, with the shield running out.
        "skill_coins": [(-2.4, 2.4), (-3.4, 2.7), (-4.4, 2.5)],
        "finish": (-28.0, -0.3),
    },
    # The pacing guard: a pharaoh walks to and fro along the floor under a UFO; the ball must be
    # thrown long, over his whole beat and the UFO, yet short of the spiked lintel, so that it
    # rolls in under the lintel to the finish. The magnet on the way pulls in the coins of a
    # higher throw.
    21: {
        "character": (2.0, 4.3),
        "ink": 420,
        "power_ups": ["Magnet"],
        "platforms": [wall(8.75, -1.0, 4.4), (-3.2, -3.4, 18), wall(-8.75, -3.1, 0.0),
                      (-7.2, -1.6, 4)],
        "enemies": [spikes("Spikes", 5.0, -5.0, 4), spikes("LintelSpikes", -7.2, -1.3, 1),
                    sway(pharaoh("Guard", -3.0, -3.1), "x", 0.8, 0.5), ufo("Ufo", -1.8, -0.9)],
        "pickups_at": [("Magnet", -0.2, 2.2)],
        "stars": [(-0.9, 2.2), (-3.40, 0.23), (-6.0, -2.8)],
        "coins": [(-1.9, 1.3), (-3.8, -0.4), (-6.4, -2.8), (-7.0, -2.8)],
        # High over the guard: a higher throw brings them into the magnet's pull.
        "skill_coins": [(-1.8, 3.7), (-2.8, 3.9), (-3.8, 3.6)],
        "finish": (-7.8, -2.55),
    },
    # The dive: past the gallery's lip a pharaoh's head hangs from a spiked lintel, just where a
    # plain leap flies; the Speed pickup on the lip makes the ball fall harder, so its flight
    # bends down under the head onto the low floor. A long hall the camera follows.
    22: {
        "character": (0.0, 3.0),
        "ink": 420,
        "follow": 0.6,
        "bounds": (-9.0, -5.8, 27.2, TOP),
        "power_ups": ["Speed"],
        "platforms": [wall(-2.0, -1.0, 4.4), (7.2, -0.3, 14, -8.0), (19.6, -3.8, 24),
                      wall(26.6, -3.5, -0.5)],
        "enemies": [spikes("Spikes", 1.0, -5.0, 3), pharaoh("Head", 14.6, -1.7),
                    spikes("Lintel", 14.6, -0.1, 1)],
        "pickups_at": [("Speed", 10.9, -0.25)],
        "scenery_fn": lambda: [hall_end(18.8)],
        "stars": [(1.6, 1.4), (6.0, 0.5), (14.6, -3.1)],
        "coins": [(3.8, 0.8), (5.0, 0.6), (8.8, 0.05), (10.0, -0.1), (16.6, -3.2), (18.6, -3.2),
                  (20.6, -3.2), (22.6, -3.2), (24.0, -3.2)],
        # High over the pit: a longer throw that lands further down the gallery.
        "skill_coins": [(2.8, 2.3), (3.8, 2.5)],
        "finish": (25.2, -2.9),
    },
    # The stepping stone: the shield hangs under the ball, and beyond the pit a stone rises and
    # sinks; the throw takes the shield and lands on the stone, which rolls the ball down onto
    # the shelf where two pharaohs stand guard before the finish.
    23: {
        "character": (-3.1, 4.4),
        "ink": 360,
        "power_ups": ["Invincibility"],
        "platforms": [wall(-8.75, -1.0, 4.4), (6.6, -1.6, 8), wall(8.75, -1.3, 1.1)],
        "scenery": [sway(platform("Stone", 2.1, -0.9, 3), "y", 0.4, 1.0)],
        "enemies": [spikes("Spikes", -3.0, -5.0, 5), spikes("PitSpikes", 3.3, -5.0, 2),
                    pharaoh("Pharaoh1", 4.9, -1.3), pharaoh("Pharaoh2", 6.6, -1.3)],
        "pickups_at": [("Invincibility", -2.1, 2.4)],
        "stars": [(0.3, 1.39), (2.8, 0.46), (5.35, -0.74)],
        "coins": [(-0.8, 1.9), (1.6, 0.9), (4.0, -0.2), (7.2, -1.0)],
        "skill_coins": [(0.0, 2.8), (1.0, 2.9)],
        "finish": (7.8, -0.7),
    },
    # The blade in the doorway, Egypt's last door: a spiked blade turns low in the doorway of
    # the burial room, under a spiked lintel; the ball hangs over a pharaoh on his pillar, so the
    # line goes high, and its throw must thread the gap between blade and lintel, light the lamp
    # inside and come down short of the pharaoh who guards the far wall.
    24: {
        "character": (-5.0, 3.6),
        "ink": 500,
        "platforms": [wall(-8.75, -1.0, 4.4), wall(-5.0, -5.0, -2.6), (4.5, -2.6, 15),
                      wall(8.75, -2.3, 1.0)],
        "enemies": [spikes("Spikes", -7.4, -5.0, 2), spikes("PitSpikes", -2.6, -5.0, 3),
                    pharaoh("Keeper", -5.0, -2.6),
                    blade("Blade", -1.4, -1.4, length=2.6, speed=200.0),
                    lintel("Lintel", -1.4, 2.4, 2), pharaoh("Pharaoh", 7.5, -2.3)],
        "scenery_fn": lambda: lit_lamp(1.8, -1.4, (-6.5, 3.6)),
        "stars": [(-1.91, 0.75), (0.46, -1.14), (3.08, -2.00)],
        "coins": [(-3.4, 1.2), (-2.4, 1.05), (-0.8, 0.15), (2.3, -2.0), (3.6, -2.0),
                  (4.6, -2.0)],
        # Close under the lintel: a higher throw, which must still come down short of the pharaoh.
        "skill_coins": [(-2.2, 1.7), (-1.4, 1.35), (-0.6, 1.15), (0.4, 0.6)],
        "finish": (5.8, -2.0),
    },
}


BUILT = {n: first_chapter.built(layout, "egypt", BACKGROUND) 
         for n, layout in LEVELS.items()}
