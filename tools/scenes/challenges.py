"""The Challenges, levels 41 to 45, bought with coins: the hardest of the game. In each the
finish itself moves (sliding along a shelf, riding a lift, swinging on an arm, travelling an
arch, gliding down a slope), so the ball is not thrown at the finish but to a place the finish
passes through, where it waits; getting there takes two or more of the pieces met before.

Built like first_chapter.py: every level is one idea, written beside it; its stars lie on the
way a good stroke gives (tools/solver --suggest-stars), some coins off that way (`skill_coins`).
World units, as in levels.py: the view is 17.7 wide and 10 high around the origin.
"""

import enemies
import first_chapter
from first_chapter import lit_lamp, wall
from levels import platform, spikes
from scene_kit import comp, entity, sprite
from stage_kit import rock, sway

BACKGROUND = "bg_challenges.png"


def sliding(axis, amplitude, speed):
    """A finish that sways along one axis (stage_kit.sway): 2 * amplitude / speed units from
    where it is laid out and back, every 2 pi / speed seconds."""
    return lambda finish: sway(finish, axis, amplitude, speed)


def gliding(amplitude_x, speed_x, amplitude_y, speed_y):
    """A finish moved sideways and up and down at once: at equal speeds it glides along a
    straight slope, at twice the speed up and down it travels an arch and back."""
    return lambda finish: sway(sway(finish, "x", amplitude_x, speed_x), "y", amplitude_y, speed_y)


def swinging(length, amplitude, speed):
    """A finish hanging `length` under a pivot at its laid-out place plus `length`, on an arm
    that rocks amplitude / speed degrees either side (stage_kit.rock)."""
    def hang(finish):
        x, y = finish["position"]
        finish["position"] = [0, -length]
        arm = entity("Arm", [comp("SpriteRenderer", Sprite=sprite("white.png"),
                                  Size=[0.12, length], Color=[0.8, 0.9, 1.0, 0.5],
                                  SortingOrder=2)], position=[0, -length / 2])
        return entity("FinishPivot", [comp("RotateLeftRight", Amplitude=amplitude, Speed=speed)],
                      [arm, finish], position=[x, y + length])
    return hang


LEVELS = {
    # The slide: the finish glides up and down the long slope; a straight bar under the ball in
    # the corner throws it through the slow-motion pickup and the lamp onto the swaying plank,
    # which hands it down onto the slope.
    41: {
        "character": (7.6, 3.2),
        "ink": 170,
        "hint": "The finish moves: reach its track and wait",
        "straight": True,
        "power_ups": ["Slow"],
        "platforms": [(-4.6, -2.0, 12, 18.0), wall("Wall", -8.75, -3.5, -1.0)],
        "pickups_at": [("Slow", 3.5, 1.2)],
        "scenery_fn": lambda: [sway(platform("Plank", 0.2, -0.3, 4, 10.0), "x", 0.6, 1.0)]
        + lit_lamp(1.0, 0.5, glow_start=(-6.5, 3.9)),
        "enemies": [spikes("PitSpikes", 2.0, -5.0, 7)],
        "finish_motion": gliding(1.2, 0.5, 0.39, 0.5),
        "stars": [(4.76, 1.34), (1.85, 0.39), (-1.23, -0.28)],
        "coins": [(2.93, 0.61), (0.17, 0.1), (-1.82, -0.44), (-2.28, -0.61)],
        # Above the plank's far end: a throw that only just comes down on the swaying plank.
        "skill_coins": [(0.6, 1.5), (1.4, 1.7), (2.2, 1.6)],
        "finish": (-7.6, -2.6),
    },
    # The lift: the finish rides up and down the shaft by the right wall; a straight bar, high
    # above the spiked sill under the ball, throws it under the black smoke onto the rocking
    # seesaw, which tips it down onto the shaft's sill, where the finish comes up to it.
    42: {
        "character": (-7.0, 3.6),
        "ink": 200,
        "straight": True,
        "platforms": [(5.7, -2.2, 10), wall("Wall", 8.75, -1.9, 0.5), (-7.0, -1.5, 4)],
        "scenery_fn": lambda: [rock(platform("Seesaw", 0.5, -0.6, 7, -8.0), 6.0, 1.2)],
        "enemies": [spikes("PitSpikes", 0.0, -5.0, 9), enemies.smoke("Smoke", -1.4, 2.4),
                    spikes("SillSpikes", -7.0, -1.3, 2)],
        "finish_motion": sliding("y", 1.35, 0.9),
        "stars": [(-3.18, 1.26), (0.61, -0.00), (4.44, -1.60)],
        "coins": [(-0.41, 0.16), (0.2, 0.07), (5.24, -1.6), (5.88, -1.6), (6.52, -1.6)],
        # Just under the smoke: a higher throw that must still come down on the seesaw.
        "skill_coins": [(-0.4, 1.25), (0.6, 1.2), (1.6, 0.9)],
        "finish": (7.9, -3.9),
    },
    # The pendulum: the finish swings on a long arm through a bowl; the ball is thrown left over
    # the pharaoh through the magnet, lights the lamp on the bowl's rim and waits at the bottom.
    43: {
        "character": (6.2, 3.6),
        "ink": 275,
        "power_ups": ["Magnet"],
        "pickups_at": [("Magnet", 1.51, 0.63)],
        "scenery_fn": lambda: lit_lamp(-1.09, -1.54, glow_start=(-6.5, 3.9)),
        # Floating over the flight: only the magnet brings them down.
        "magnet_coins": [(1.04, 1.7), (0.56, 1.28), (-0.58, 0.06)],
        "platforms": [(-5.0, -2.4, 6, -22.0), (-1.6, -2.4, 6, 22.0), (4.4, -2.6, 7)],
        "enemies": [spikes("PitSpikes", 0.0, -5.0, 9), enemies.pharaoh("Pharaoh", 2.4, -2.3)],
        "finish_motion": swinging(4.2, 42.0, 1.2),
        "stars": [(3.07, 1.31), (0.01, -0.19), (-2.74, -2.21)],
        "coins": [(-3.41, -2.39), (-3.97, -2.16), (-4.5, -1.95), (3.97, 0.76)],
        # Low over the pharaoh's head: a flatter throw that nearly grazes him.
        "skill_coins": [(2.9, 0.0), (2.2, 0.05), (1.5, -0.1)],
        "finish": (-3.3, -2.9),
    },
    # The arch: the finish travels an arch inside the cage, down to both of its corners; the
    # ball, hanging over the far side of the spike pit, takes the shield as it falls and is
    # thrown back across the whole pit, high past the black smoke at the cage's door.
    44: {
        "character": (3.4, 3.4),
        "ink": 185,
        "power_ups": ["Invincibility"],
        "pickups_at": [("Invincibility", 3.4, 1.9)],
        "platforms": [(-5.3, -2.4, 10), wall("Wall", -8.75, -2.1, 1.5)],
        "enemies": [spikes("PitSpikes", 2.0, -5.0, 6), enemies.smoke("Door", -1.8, -1.3)],
        "finish_motion": gliding(-1.62, 0.6, 2.4, 1.2),
        "stars": [(0.21, 1.66), (-2.00, -1.22), (-5.15, -1.79)],
        "coins": [(-3.24, -1.8), (-3.81, -1.8), (-4.38, -1.8), (-6.41, -1.8)],
        # Over the cloud at the door rather than through it: a higher throw into the cage.
        "skill_coins": [(-1.0, 0.4), (-1.8, 0.3), (-2.6, 0.0)],
        "finish": (-2.9, -1.5),
    },
    # The shuttle: the finish slides to and fro along the far shelf; the throw must cross the
    # whole spike pit, under the black smoke over the shelf's near end, through the speed
    # pickup, which makes the ball fall harder on the last stretch.
    45: {
        "character": (-6.0, 3.2),
        "ink": 290,
        "power_ups": ["Speed"],
        "platforms": [(5.0, -1.8, 12), wall("Wall", 8.75, -1.5, 0.9)],
        "enemies": [spikes("PitSpikes", -3.0, -5.0, 6), enemies.smoke("Smoke", 2.4, 1.3)],
        "finish_motion": sliding("x", 1.9, 0.8),
        "pickups_at": [("Speed", 0.25, -0.2)],
        "stars": [(-1.79, 0.21), (1.44, -0.96), (4.79, -1.20)],
        "coins": [(2.76, -1.2), (3.34, -1.2), (3.92, -1.2), (5.95, -1.2), (6.52, -1.2)],
        # Skimming the smoke's underside: a throw a little higher, close to the cloud.
        "skill_coins": [(1.6, -0.05), (2.4, -0.15), (3.2, -0.25)],
        "finish": (3.2, -1.0),
    },
}


def built(layout):
    """The level description levels.level() reads, from the short form above."""
    level = first_chapter.built(layout, "challenges", BACKGROUND)
    level["coins"] = level["coins"] + layout.get("magnet_coins", [])
    level.pop("magnet_coins", None)
    return level


BUILT = {n: built(layout) for n, layout in LEVELS.items()}
