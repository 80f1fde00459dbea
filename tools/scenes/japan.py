"""Japan, levels 25 to 30: each a puzzle of its own, built like first_chapter.py. The chapter's
own thing is the flipped sky: in some levels gravity starts turned over, the ball falls up, and
the Gravity switch (which the player may use at will) turns it back. Balloons float in the sky
and from level 26 dragons stand guard.

Every level is one idea, written beside it; its stars lie on the way a good stroke gives
(tools/solver --suggest-stars), some of its coins off that way, on a riskier line. World units,
as in levels.py: the view is 17.7 wide and 10 high around the origin.
"""

import first_chapter
import stage_levels
import twists
from enemies import dragon
from levels import HINT_WIDTH, platform, spikes
from powerup_levels import balloon
from stage_kit import rock

BACKGROUND = "bg_japan.png"




def hanging_spikes(name, x, top, count=1):
    """A row of spikes hanging from `top`, points down: the floor's spikes turned over."""
    row = spikes(name, x, top - 0.9, count)
    row["rotation"] = 180.0
    return row


def hanging_dragon(name, x, top, facing=1):
    """A dragon hanging head down from `top`, as the flipped sky has them."""
    beast = dragon(name, x, top - 2.4, -facing)
    beast["rotation"] = 180.0
    return beast


def flipped_toggle():
    """The Gravity switch, starting off: the ball falls up until the player turns it on."""
    parts = stage_levels.gravity_toggle()

    def turn_off(e):
        for c in e.get("components", []):
            if c.get("type") == "UiToggle":
                c["IsOn"] = False
        for child in e.get("children", []):
            turn_off(child)
        if e.get("id") == "GravityCheck":
            e["active"] = False
        if e.get("id") == "GravityOff":
            e["active"] = True

    for part in parts:
        turn_off(part)
    return parts


LEVELS = {
    # The flipped sky: the ball falls up into the spikes over it; a line drawn in the room
    # above it throws it out from under them and up onto the underside of the roof, which it
    # rolls along to the portal.
    25: {
        "character": (-0.6, 0.6),
        "ink": 700,
        "flipped": True,
        "hint": "The sky is flipped here: the ball falls up",
        "platforms": [(4.9, 3.3, 13, 5.0), (8.75, 2.4, 4, 90.0)],
        "enemies": [hanging_spikes("RoofSpikes", -1.2, 5.2, 2)],
        "stars": [(1.62, 1.99), (3.34, 2.56), (5.26, 2.72)],
        "coins": [(0.4, 1.3), (4.3, 2.6), (6.2, 2.75), (6.8, 2.8)],
        # Further out under the roof: a flatter throw that rises later.
        "skill_coins": [(2.4, 0.4), (3.4, 0.9), (4.4, 1.5)],
        "finish": (7.3, 3.0),
    },
    # The dragon below: the ball hangs right over a dragon standing high on its perch; a short
    # line in the little room between them must turn its fall aside, over the pit, onto the
    # ledge with the lamp.
    26: {
        "character": (0.0, 3.6),
        "ink": 560,
        "hint": "A dragon! Keep the ball well clear of it",
        # Left of the ball, which hangs at the top centre.
        "hint_at": ((0, 1), (30 + HINT_WIDTH / 2, -185)),
        "platforms": [(0.0, -0.7, 4, 0.0), (5.3, -1.2, 10, 0.0), (8.75, 0.0, 4, 90.0)],
        "enemies": [dragon("Dragon", 0.0, -0.4, -1), spikes("PitSpikes", 0.0, -5.0, 5)],
        "scenery_fn": lambda: first_chapter.lit_lamp(4.4, -0.5, glow_start=(-6.5, 4.2)),
        "stars": [(2.31, 1.17), (3.55, -0.38), (5.33, -0.60)],
        "coins": [(0.0, 2.9), (1.2, 1.9), (6.4, -0.6)],
        # A higher arc over the pit: a steeper line, which must still land short of the wall.
        "skill_coins": [(2.6, 2.4), (3.6, 2.2), (4.6, 1.6)],
        "finish": (7.4, -0.5),
    },
    # Up and over: the portal's shelf lies beyond a dragon standing on a pillar in the gap, its
    # head as high as the shelf; the straight bar must throw the ball up through the slow-motion
    # pickup just over it, so that it sails on, half as heavy, over the dragon's head onto the
    # shelf (a flat bounce meets the dragon).
    27: {
        "character": (-3.2, 3.4),
        "ink": 650,
        "straight": True,
        "power_ups": ["Slow"],
        "platforms": [(5.6, 0.0, 11, 0.0), (8.75, 1.2, 4, 90.0), (0.2, -1.0, 3, 0.0)],
        "enemies": [spikes("PitSpikes", -4.4, -5.0, 4), dragon("Dragon", 0.2, -0.7, -1),
                    spikes("GapSpikes", 4.4, -5.0, 3)],
        "pickups_at": [("Slow", -1.9, 2.0)],
        "stars": [(-0.37, 2.51), (2.16, 1.35), (4.71, 0.60)],
        "coins": [(-3.2, 2.4), (1.0, 2.3), (3.3, 0.8), (6.4, 0.6)],
        # High over the dragon: a steeper bar, which must still come down on the shelf.
        "skill_coins": [(-0.4, 3.5), (0.6, 3.8), (1.6, 3.5)],
        "finish": (7.4, 0.8),
    },
    # The shielded roof: in the flipped sky the roof the ball rolls along is hung with balloons;
    # the line must throw it through the shield first, high under the spikes, so it rolls through.
    28: {
        "character": (5.8, -2.0),
        "ink": 230,
        "flipped": True,
        "power_ups": ["Invincibility"],
        "platforms": [(-3.0, 3.4, 16, -4.0), (-8.75, 2.6, 4, 90.0)],
        "enemies": [hanging_spikes("RoofSpikes", 5.4, 5.2, 4),
                    balloon("Balloon1", -2.4, 2.5), balloon("Balloon2", -5.0, 2.7)],
        "pickups_at": [("Invincibility", 3.2, 0.0)],
        "stars": [(2.45, 1.21), (-0.87, 2.34), (-4.26, 2.88)],
        "coins": [(4.2, -0.6), (0.8, 1.9), (-3.6, 2.85), (-6.3, 3.0)],
        # Low under the balloons: only a ball still shielded and thrown flat gets them.
        "skill_coins": [(-2.4, 1.4), (-3.7, 1.5), (-5.0, 1.6)],
        "finish": (-7.4, 3.0),
    },
    # The rocking roof: in the flipped sky the ball falls up onto a plank rocking under the
    # roof, which tips it on towards the portal only when it lands on the right side of it.
    29: {
        "character": (-6.4, -2.4),
        "ink": 500,
        "flipped": True,
        "platforms": [(6.2, 3.0, 8, 0.0), (8.75, 2.2, 4, 90.0)],
        "scenery_fn": lambda: [rock(platform("Plank", 0.6, 2.4, 9), 9.0, 1.3)],
        "enemies": [hanging_spikes("RoofSpikes", -5.6, 5.2, 4), hanging_spikes("GapSpikes", 2.9, 5.2, 1)],
        "stars": [(-2.91, 1.20), (0.75, 1.78), (4.37, 1.70)],
        "coins": [(-4.6, -1.2), (-1.1, 1.5), (5.4, 2.4), (6.3, 2.4)],
        # Over the plank's far end, by the spikes of the gap: a longer flight.
        "skill_coins": [(2.2, 3.4), (3.0, 3.6), (3.8, 3.4)],
        "finish": (7.5, 2.4),
    },
    # The dragon's den: in the flipped sky one straight bar must throw the ball low under a
    # dragon hanging from a ledge and up past the lamp onto the far roof, which rolls it to the
    # portal.
    30: {
        "character": (3.0, -3.0),
        "ink": 420,
        "flipped": True,
        "straight": True,
        "platforms": [(-4.9, 3.0, 9, -5.0), (-8.75, 2.2, 4, 90.0), (-1.0, 3.2, 3, 0.0)],
        "enemies": [hanging_spikes("RoofSpikes", 3.0, 5.2, 3),
                    hanging_dragon("Dragon", -1.0, 2.9, -1)],
        "scenery_fn": lambda: first_chapter.lit_lamp(-3.5, 1.75, glow_start=(-6.5, -3.0)),
        "stars": [(0.06, -0.89), (-2.48, 0.68), (-4.57, 2.36)],
        "coins": [(3.0, -2.3), (-1.2, 0.1), (-6.0, 2.5), (-6.6, 2.55)],
        # A deeper dive under the dragon: a steeper bar, which must still bring the ball up
        # onto the roof.
        "skill_coins": [(0.6, -2.0), (-0.4, -2.3), (-1.4, -2.1)],
        "finish": (-7.3, 2.7),
    },
}


def built(layout):
    """The level description levels.level() reads, from the short form above."""
    level = first_chapter.built({k: v for k, v in layout.items() if k != "flipped"}, "japan",
                                BACKGROUND)
    if layout.get("flipped"):
        twists.gravity_switch(level, flipped_toggle())
    return level


BUILT = {n: built(layout) for n, layout in LEVELS.items()}
