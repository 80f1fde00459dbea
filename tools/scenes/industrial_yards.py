"""Industrial's second half, levels 36 to 40: the yards behind the works, where the UFOs' beams
lift the ball over chimneys and towers, the girders rock and the catwalks swing.

Every level is one idea, written beside it; its stars lie on the way a good stroke gives
(tools/solver --suggest-stars), while some of its coins lie off that way, on a riskier line a
player has to find. World units, as in levels.py: the view is 17.7 wide and 10 high around the
origin; the top corners belong to the HUD, so nothing the player must see is put there.
"""

import first_chapter
from enemies import smoke
from first_chapter import lit_lamp, wall
from levels import HINT_WIDTH, platform, tower
from stage_kit import rock, sway, ufo_beam

BACKGROUND = "bg_industrial.png"




LEVELS = {
    # The swinging catwalk: the ball is thrown onto a short catwalk that swings to and fro; it
    # rolls off its end into a beam, which lifts it through the gap between the wall and the
    # smoke onto the finish ledge.
    36: {
        "character": (0.0, 2.6),
        "ink": 400,
        # A ball left in this beam rises straight into its UFO: say so, as nothing else does.
        "hint": "The UFO atop the beam is deadly too",
        # Low on the left, where nothing of the level is.
        "hint_at": ((0, 0), (30 + HINT_WIDTH / 2, 190)),
        "platforms": [wall("Wall", 5.8, -5.0, 0.4), (7.3, -1.0, 4),
                      wall("EndWall", 8.75, -0.7, 1.7)],
        "scenery_fn": lambda: [sway(platform("Catwalk", 1.8, -1.2, 3, -6.0), "x", 0.2, 1.0)]
        + ufo_beam("Ufo", 3.6, 3.0, -4.0, width=1.7),
        "enemies": [tower("Tower", 5.0, -5.0), smoke("Smoke", 5.8, 3.0)],
        "stars": [(2.61, -0.65), (4.94, 0.49), (7.50, 2.05)],
        "coins": [(1.87, -0.35), (3.68, -0.45), (5.75, 1.15), (7.99, 1.32), (8.15, 0.99)],
        "skill_coins": [(4.04, 0.74), (4.40, 0.99), (5.39, 1.90)],
        "finish": (7.7, -0.1),
    },
    # Light the rafters: the lamp hangs high up in the middle, so the ball must be bounced up to
    # it and then come down on the far lift, which rises and sinks with the finish over it.
    37: {
        "character": (0.0, 3.4),
        "ink": 430,
        "platforms": [wall("Wall", -8.75, -2.6, 0.4)],
        "scenery_fn": lambda: lit_lamp(-2.2, 2.1, glow_start=(-6.5, 4.2))
        + [sway(platform("Lift", -5.9, -2.6, 8), "y", 0.5, 1.0)],
        "enemies": [tower("Tower1", -3.2, -5.0), tower("Tower2", 0.2, -5.0)],
        "stars": [(-2.43, 1.95), (-3.96, 0.29), (-5.25, -1.00)],
        "coins": [(-1.73, 1.61), (-3.27, 1.35), (-4.73, -0.05), (-6.09, -1.00), (-6.44, -1.00)],
        "skill_coins": [(-3.53, 2.19), (-3.79, 1.99), (-4.56, 1.17)],
        "finish": (-7.4, -1.5),
    },
    # Over the chimney: the ball is thrown sideways into a beam standing before a chimney; it
    # rises while it crosses the beam and comes out high enough to clear the chimney and the
    # tower at its foot, then rolls through the lamp to the finish.
    38: {
        "character": (3.0, 0.6),
        "ink": 220,
        "platforms": [wall("Chimney", -0.6, -5.0, 0.6), (-5.0, -2.8, 12),
                      wall("Wall", -8.75, -2.5, -0.1)],
        "scenery_fn": lambda: ufo_beam("Ufo", 1.4, 3.6, -4.2, width=2.2) + lit_lamp(-5.8, -1.9),
        "enemies": [tower("Tower", -2.2, -2.5)],
        "stars": [(0.02, 2.16), (-3.01, 5.33), (-4.96, 0.14)],
        "coins": [(0.72, 0.42), (0.36, 1.27), (-0.78, 4.48),
                  (-4.15, 3.69), (-5.55, -1.51), (-5.81, -2.20)],
        "skill_coins": [(-0.40, 2.40), (-1.20, 2.60), (-2.00, 2.60)],
        "finish": (-7.5, -1.9),
    },
    # Lifted, then slowed: the ball is thrown into a beam, and the slow-motion pickup where it
    # comes out makes it sail over the towers and the smoke, under the pipe, to the far ledge.
    39: {
        "character": (2.4, 3.0),
        "ink": 330,
        "power_ups": ["Slow"],
        "platforms": [(-6.8, -0.8, 4), wall("Wall", -8.75, -0.5, 1.9), (-3.2, 4.7, 14)],
        "scenery_fn": lambda: ufo_beam("Ufo", 0.4, 3.6, -4.5),
        "enemies": [tower("Tower1", -2.2, -5.0), tower("Tower2", -5.0, -5.0),
                    smoke("Smoke", -4.0, 2.0)],
        "pickups_at": [("Slow", -1.2, 2.6)],
        "stars": [(-0.82, 2.26), (-3.05, 3.80), (-6.82, 2.32)],
        "coins": [(0.13, 1.47), (-0.40, 1.78), (-1.99, 3.23),
                  (-5.40, 3.69), (-7.90, 1.50), (-8.15, 1.04)],
        "skill_coins": [(-2.45, 2.52), (-3.05, 2.80), (-4.80, 2.90)],
        "finish": (-7.4, 0.1),
    },
    # The slow drop: the slow-motion pickup hangs under the ball, so the line goes low, under
    # it; slowed, the ball's bounce floats it over the yard of towers, under the smoke, onto
    # the rocking girder by the finish.
    40: {
        "character": (1.2, 1.4),
        "ink": 480,
        "power_ups": ["Slow"],
        "platforms": [wall("Wall", -8.75, -1.9, 2.5)],
        "scenery_fn": lambda: [rock(platform("Girder", -6.2, -1.8, 6), 8.0, 1.2)],
        "enemies": [tower("Tower1", -3.4, -5.0), tower("Tower2", -0.6, -5.0),
                    smoke("Smoke", -2.0, 2.6)],
        "pickups_at": [("Slow", 1.2, 0.2)],
        "stars": [(-0.98, -0.79), (-3.14, -0.50), (-5.12, -1.32)],
        "coins": [(-0.38, -1.24), (-1.86, -0.43), (-4.01, -0.96), (-5.84, -1.23), (-6.24, -1.19)],
        "skill_coins": [(-2.26, 0.62), (-2.60, 0.61), (-3.68, 0.26)],
        "finish": (-7.4, -1.0),
    },
}



BUILT = {n: first_chapter.built(layout, "industrial", BACKGROUND) 
         for n, layout in LEVELS.items()}
