"""What a level adds to its layout so that it teaches or combines something: the straight stroke,
a lamp, timed power-ups, a guard that only invincibility gets past, a moving platform.

Pickups, lamps and guards go where the level's coins are: the coins lie along the path of the
level's stored solution (tools/solver --suggest-coins), so whatever replaces a coin is met on
the way. A moving platform changes the path, so a level with one is solved again afterwards.
"""

import powerup_levels
from levels import platform
from scene_kit import comp, entity
from stage_kit import glow_row, lamp, rock, sway

# How far above the path the coins a magnet pulls in float: out of reach without it, inside
# its pull with it.
MAGNET_COIN_LIFT = 1.4


def straight(level):
    """The level is drawn with straight strokes."""
    level["drawing"] = powerup_levels.straight_drawing


def take_coin(level, index):
    """Removes the coin at `index` (of the level's coin list as laid out) and returns its spot."""
    index %= len(level["coins"])
    spot = level["coins"][index]
    level.setdefault("taken_coins", set()).add(index)
    level.setdefault("taken_spots", []).append(spot)
    return spot


def near(a, b, distance=0.6):
    return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 < distance ** 2


def with_lamp(level, at):
    """A lamp on the path at coin `at`: lighting it lights a row of glows along the sky and
    sends a ripple through the picture."""
    x, y = take_coin(level, at)
    warm = glow_row("Glow", (-6.5, 3.9), (2.6, 0), 6, lit=False)
    level["scenery"] = level.get("scenery", []) + warm + [
        lamp("Lamp", x, y, [g["id"] for g in warm], [])]
    level["ripple"] = True


def with_power_up(level, kind, at):
    """A power-up pickup on the path at coin `at`, with its countdown panel."""
    x, y = take_coin(level, at)
    level["power_ups"] = level.get("power_ups", []) + [kind]
    level["pickups"] = level.get("pickups", []) + [powerup_levels.pickup(kind, x, y)]


def with_magnet(level, at, pulled_from):
    """A magnet at coin `at` and a few coins floating above the later path, which only the
    magnet brings down."""
    with_power_up(level, "Magnet", at)
    extra = [(x, y + MAGNET_COIN_LIFT) for x, y in (level["coins"][i] for i in pulled_from)]
    level["extra_coins"] = level.get("extra_coins", []) + extra


def with_guard(level, make_flyer, at, invincibility_at):
    """A flyer right on the path at coin `at`: deadly, unless the invincibility picked up at
    coin `invincibility_at` is still running when the ball passes through it."""
    x, y = take_coin(level, at)
    guard = make_flyer("PathGuard", x, y + 0.2)
    guard["id"] = "PathGuard"
    level["enemies"] = level["enemies"] + [guard]
    with_power_up(level, "Invincibility", invincibility_at)


def moving(level, index, motion):
    """Turns platform `index` of the layout into moving scenery: ("x" | "y", amplitude, speed)
    sways it, ("rock", amplitude, speed) rocks it."""
    kind, amplitude, speed = motion
    piece = platform("Moving%d" % (index + 1), *level["platforms"][index])
    piece = rock(piece, amplitude, speed) if kind == "rock" else sway(piece, kind, amplitude, speed)
    level["platforms"] = [p for i, p in enumerate(level["platforms"]) if i != index]
    level["scenery"] = level.get("scenery", []) + [piece]


def finish_coins(level):
    """Called once every twist is applied: the coins the twists took are gone, and so are the
    ones crowding a star or a pickup (they would be taken with it unseen); the magnet's floating
    ones are added."""
    taken = level.pop("taken_coins", set())
    crowded = level["stars"] + level.pop("taken_spots", [])
    level["coins"] = [c for i, c in enumerate(level["coins"])
                      if i not in taken and not any(near(c, spot) for spot in crowded)]
    level["coins"] = level["coins"] + level.pop("extra_coins", [])


def gravity_switch(level, toggle_parts):
    """The gravity switch of level 7, to be turned off and on by the player at will."""
    level["scenery"] = level.get("scenery", []) + [
        entity("BallGravity", [comp("BallGravity", CharacterRigidBody="Character",
                                    gravityCheck="GravityToggle")])]
    level["ui"] = level.get("ui", []) + toggle_parts
    level["to_disable"] = level.get("to_disable", []) + ["GravityToggle"]

