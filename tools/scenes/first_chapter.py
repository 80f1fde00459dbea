"""The first chapter after its lessons, levels 8 to 12: each a puzzle of its own,
built from the pieces levels 1-7 taught (and, in level 8, the spinning blade, met there first).

Every level is one idea, written beside it; its stars lie on the way a good stroke gives
(tools/solver --suggest-stars), while some of its coins lie off that way, on a riskier line a
player has to find. World units, as in levels.py: the view is 17.7 wide and 10 high around the
origin; the top corners belong to the HUD, so nothing the player must see is put there.
"""

import math

import powerup_levels
from levels import spikes, ufo
from scene_kit import comp, entity, sprite
from stage_kit import glow_row, lamp, spin

BACKGROUND = "bg_chapter1.png"
# The share of ui_circle.png's width that its solid disc fills (the rest is its soft rim).
DISC_FILL = 74 / 128


def wall(name, x, bottom, top):
    """A vertical wall of tiles standing at `x` from `bottom` to `top`."""
    tiles = max(1, round((top - bottom) / 0.6))
    return (x, (top + bottom) / 2, tiles, 90.0)


def lit_lamp(x, y, glow_start=(-6.5, 3.0), glow_step=(2.6, 0)):
    """A lamp at (x, y) and the row of glows it lights along the sky."""
    warm = glow_row("Glow", glow_start, glow_step, 6, lit=False)
    return warm + [lamp("Lamp", x, y, [g["id"] for g in warm], [])]


def blade(name, x, y, length=2.4, speed=270.0, direction=1):
    """A bar of spikes turning about its middle: deadly anywhere its ends sweep. It turns too
    fast for the eye to follow its ends, so the whole disc they sweep is drawn under it, faint:
    what a player sees as the blade is what kills."""
    size = [length - 0.2, 0.35]
    reach = 2 * math.hypot(size[0] / 2, size[1] / 2)
    disc = reach / DISC_FILL
    sweep = entity("Sweep", [comp("SpriteRenderer", Sprite=sprite("ui_circle.png"),
                                  Size=[disc, disc], Color=[1.0, 0.3, 0.35, 0.2],
                                  SortingOrder=1)])
    arm = entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_spikes.png"), Size=[length, 0.6],
             SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=size),
    ], [sweep], tag="Enemy", position=[x, y])
    return spin(arm, speed, direction)


def hanging_spikes(name, x, y, count=1):
    """A row of spikes hanging from y (their bases), pointing down: a spiked ceiling."""
    row = spikes(name, x, y, count)
    row["position"] = [x, round(y - (row["position"][1] - y), 4)]
    row["rotation"] = 180.0
    return row


LEVELS = {
    # The kicker: the ball rolls down its steep ramp straight at a spinning blade turning in the
    # gap at its foot; the line drawn off the ramp's end is a ramp of ink that hops the ball
    # over the blade's sweep onto the floor beyond.
    8: {
        "character": (-3.0, 1.95),
        "ink": 600,
        "hint": "Spinning blades are deadly: hop the ball over",
        "platforms": [(-1.4, 0.3, 8, -30.0), (6.6, -2.5, 8), wall("Wall", 8.75, -2.2, 0.2)],
        "enemies": [blade("Blade", 2.6, -2.7, length=2.4)],
        "stars": [(-2.2, 1.3), (-0.9, 0.7), (5.4, -1.9)],
        "coins": [(-1.55, 1.03), (-0.2, 0.26), (4.3, -1.9), (6.5, -1.9)],
        # High over the blade: a steeper kicker, which must still land short of the wall.
        "skill_coins": [(1.6, 0.7), (2.3, 1.0), (3.0, 0.7)],
        "finish": (7.6, -1.6),
    },
    # The catch: the ball hangs over the pit's near rim; the line goes down in the pit, where
    # it falls, and throws it flat under the spiked roof onto the low shelf across the pit.
    9: {
        "character": (-4.6, 0.8),
        "ink": 650,
        "platforms": [(-6.8, -0.9, 4), (-2.0, 0.4, 8), (-0.6, -3.0, 7)],
        "enemies": [spikes("PitSpikes", -1.8, -5.0, 6),
                    hanging_spikes("RoofSpikes", -2.0, 0.1, 2)],
        "scenery_fn": lambda: lit_lamp(-1.6, -2.4),
        "stars": [(-2.80, -1.78), (-1.68, -1.79), (-0.55, -2.19)],
        "coins": [(-4.6, 0.0), (-4.6, -0.9), (-4.6, -1.6), (-1.1, -2.4), (-0.3, -2.4)],
        # High under the spiked roof: a steeper throw that grazes the spikes.
        "skill_coins": [(-3.4, -0.9), (-2.6, -1.0), (-1.8, -1.1)],
        "finish": (0.9, -2.4),
    },
    # The float: the pit is too wide for any throw; the straight bar must send the ball through
    # the slow-motion pickup and under the UFO, so it falls half as hard and sails on to the
    # far shelf.
    10: {
        "character": (3.6, 2.8),
        "ink": 550,
        "straight": True,
        "power_ups": ["Slow"],
        "platforms": [(-5.2, -2.6, 12), wall("Wall", -8.75, -2.3, -0.3)],
        "enemies": [spikes("PitSpikes", 3.6, -5.0, 6), ufo("Ufo", -0.6, 1.5)],
        "pickups_at": [("Slow", 2.3, 1.4)],
        "stars": [(1.4, 1.0), (-1.14, -0.24), (-4.03, -2.00)],
        "coins": [(0.85, 0.5), (-2.6, -1.0), (-5.6, -2.0), (-6.4, -2.0)],
        # Close under the UFO: a flatter, riskier bar.
        "skill_coins": [(-0.6, 0.6), (-0.1, 0.55)],
        "finish": (-7.2, -2.0),
    },
    # The plunge: the ball rolls off the high shelf's lip through the Speed pickup, so it falls
    # hard and steep, short of the spinning blade that turns where a plain roll off the lip
    # would fly, down into the pocket at the blade's foot where the finish waits.
    11: {
        "character": (5.6, 3.9),
        "ink": 600,
        "hint": "Speed makes the ball fall harder",
        "power_ups": ["Speed"],
        "platforms": [(1.6, 1.0, 7, 4.0), (-1.5, -2.8, 5), wall("Wall", 0.95, -2.5, 0.5)],
        "enemies": [spikes("PitSpikes", -5.0, -5.0, 6), spikes("Spikes", 5.0, -5.0, 6),
                    blade("Blade", -3.9, -1.2, length=2.4)],
        "pickups_at": [("Speed", 0.1, 1.45)],
        "stars": [(3.19, 2.01), (0.46, 1.53), (-1.82, 0.12)],
        "coins": [(2.7, 1.68), (1.24, 1.58), (-1.1, 1.16), (-2.12, -0.7)],
        # Over the blade's sweep: a riskier, faster roll.
        "skill_coins": [(-2.6, 0.9), (-3.3, 0.6)],
        "finish": (-1.9, -2.2),
    },
    # The grab: the magnet floats just over a spinning blade in the pit; the line under the
    # ball throws it left through the magnet, clear over the blade's sweep, onto the far shelf,
    # and the magnet draws in the coins that float out of reach over the pit.
    12: {
        "character": (3.9, 3.2),
        "ink": 600,
        "power_ups": ["Magnet"],
        "platforms": [(-3.2, -1.6, 10), wall("Wall", -8.75, -1.3, 0.7)],
        "enemies": [spikes("PitSpikes", 3.0, -5.0, 4), blade("Blade", 1.6, -1.2, length=2.4)],
        "pickups_at": [("Magnet", 1.6, 0.8)],
        "stars": [(2.45, 0.85), (-0.77, -1.00), (-3.82, -1.00)],
        "coins": [(-2.6, -1.0), (-3.2, -1.0), (-4.4, -1.0), (-5.6, -1.0)],
        # Out of the ball's reach, high over the flight and low over the pit: only a throw
        # that takes the magnet brings them in.
        "skill_coins": [(0.4, 1.8), (2.8, 2.2), (0.1, -2.0)],
        "finish": (-6.6, -1.0),
    },
}


def built(layout, theme="city", background=BACKGROUND):
    """The level description levels.level() reads, from a designed level's short form, in a
    chapter's look (every chapter's designed levels use this form)."""
    level = {k: v for k, v in layout.items()
             if k not in ("scenery_fn", "skill_coins", "pickups_at", "straight")}
    level["coins"] = layout.get("coins", []) + layout.get("skill_coins", [])
    level["theme"] = theme
    level["background"] = background
    scenery = layout.get("scenery_fn", lambda: [])()
    level["scenery"] = level.get("scenery", []) + scenery
    if any(e.get("name") == "Lamp" for e in scenery):
        level["ripple"] = True
    level["pickups"] = [powerup_levels.pickup(kind, x, y)
                        for kind, x, y in layout.get("pickups_at", [])]
    if layout.get("straight"):
        level["drawing"] = powerup_levels.straight_drawing
    return level


BUILT = {n: built(layout) for n, layout in LEVELS.items()}
