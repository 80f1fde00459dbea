"""Levels built around the stage pieces (stage_kit.py): level 6, the moving scenery; level 7,
the UFO's beam and the gravity toggle; and what the stage adds to levels 1 and 3 (a tutorial
hint, a lamp with its glow rows and the ripple)."""

import copy

from levels import HINT_LINE, HINT_WIDTH, hint_lines, hint_spots, platform, spikes, tower
from scene_kit import comp, entity, image, rect, sprite, stays_off_the_action, text
from stage_kit import glow_row, lamp, rock, sway, tutorial_zone, ufo_beam


def with_level01_tutorial(layout):
    """Level 1: once the ball is on the ramp, a second hint says what the stars are for."""
    layout = copy.deepcopy(layout)
    layout["scenery"] = layout.get("scenery", []) + [
        tutorial_zone("TutorialZone", -1.0, -0.2, (1.2, 2.6), "TutorialHint")]
    layout["ui"] = layout.get("ui", []) + [hidden_hint(
        "TutorialHint", "Stars count once you reach the portal",
        hint_lines(layout.get("hint")))]
    layout["to_disable"] = layout.get("to_disable", []) + ["TutorialHint"]
    return layout


def with_level03_lamp(layout):
    """Level 3: a lamp on the ledge, near the UFO; lighting it turns the cold lights over the ledge
    warm, one by one, and sends a ripple through the picture."""
    layout = copy.deepcopy(layout)
    warm = glow_row("WarmGlow", (-8.2, -1.6), (1.3, 0), 6, lit=False)
    cold = glow_row("ColdGlow", (-7.6, -0.4), (2.0, 0), 4, lit=True)
    for g in cold:
        g["components"][0]["Color"] = [0.4, 0.6, 1.0, 0.7]
    layout["scenery"] = layout.get("scenery", []) + warm + cold + [
        lamp("Lamp", -3.4, -2.9, [g["id"] for g in warm], [g["id"] for g in cold])]
    layout["ripple"] = True
    return layout


def hidden_hint(gid, label, lines_above=1):
    # Under the level's first hint, which stays on screen: one line apart, never over it, and
    # off the action like it.
    size = (HINT_WIDTH, HINT_LINE)
    hint = stays_off_the_action(
        text(gid, label, size=size, font=26, color=[1.0, 0.92, 0.6, 0.95], id=gid,
             raycast=True),
        hint_spots(size, down=HINT_LINE * lines_above + 4))
    hint["active"] = False
    return hint


def gravity_toggle():
    """The on-screen gravity switch: on, the ball falls as usual; off, it falls upwards. Each
    state has its own look: a green light with the arrow down, an orange one with the arrow up."""
    def state(gid, color, rotation):
        arrow = image("Arrow", "icon_next.png", size=(56, 56), color=color)
        arrow["rotation"] = rotation
        return image(gid, "particle.png", size=(88, 88), color=color, id=gid, children=[arrow])
    down = state("GravityCheck", [0.4, 1.0, 0.55, 1], -90.0)
    up = state("GravityOff", [1.0, 0.5, 0.1, 1], 90.0)
    up["active"] = False
    toggle = entity("GravityToggle", [
        rect((0, 20), (92, 92)),
        comp("UiImage", Sprite=sprite("ui_button_round.png")),
        comp("UiToggle", IsOn=True, Graphic="GravityCheck", OffGraphic="GravityOff"),
    ], [down, up], id="GravityToggle")
    label = text("GravityLabel", "Gravity", position=(0, -50), size=(160, 36), font=24,
                 raycast=True)
    # The switch with its label, left under the coin counter, or elsewhere off the action.
    switch = entity("GravitySwitch", [rect((0, 0), (160, 140))], [toggle, label])
    return [stays_off_the_action(switch, [
        ((0, 1), (4, -160)), ((0, 0), (4, 110)), ((1, 0), (-4, 110)), ((1, 1), (-4, -130)),
        ((0.5, 1), (-250, -96)), ((0.5, 1), (250, -96)), ((0, 0.5), (4, 0)), ((1, 0.5), (-4, 0))])]


# Level 6, moving scenery: the ball hangs low at the right, over spikes; a line under it sloping
# down to the left throws it onto a rocking seesaw, which rolls it off its far end onto a rising
# and sinking lift with the portal over it. Thrown too softly it drops into the spikes under it,
# too hard it flies over both into the spikes beyond.
LEVEL06 = {
    "background": "bg_chapter1.png",
    "character": (5.0, -1.4),
    "ink": 700,
    "hint": "Some ground moves: time the fall",
    "scenery": [
        rock(platform("Seesaw", 2.8, -3.4, 6, 8.0), 8.0, 1.2),
        sway(platform("Lift", -0.4, -4.2, 3), "y", 0.25, 1.0),
    ],
    "enemies": [spikes("Spikes", 5.4, -5.0, 2), spikes("PitSpikes", -4.0, -5.0, 3)],
    "stars": [(3.8, -2.3), (1.8, -2.6), (0.4, -3.1)],
    # One on the seesaw; two high over it, for a line that throws higher.
    "coins": [(2.8, -2.5), (3.6, -1.2), (2.2, -1.4)],
    "finish": (-0.7, -3.2),
}

# Level 7, the UFO's beam: the ball hangs high over an electric tower on a pillar; a line under it
# sloping down to the right throws it onto the ramp, which rolls it into the beam; the beam
# carries it up against the tilted roof under the UFO, along which it runs out of the beam and
# drops onto the shelf with the portal. The gravity switch turns gravity over for good.
LEVEL07 = {
    "background": "bg_chapter1.png",
    "character": (-4.1, 4.2),
    "ink": 700,
    "hint": "A UFO's beam lifts the ball\nThe Gravity switch turns gravity over",
    "hint_at": ((1, 1), (-30 - HINT_WIDTH / 2, -162)),
    "platforms": [(-4.1, -2.7, 6, 90.0), (-1.0, -3.02, 8, -8.0), (2.6, -0.05, 5, 20.0),
                  (5.7, -2.05, 9), (8.75, -0.85, 4, 90.0)],
    "scenery": ufo_beam("Ufo", 1.6, 0.55, -4.5) + [
        entity("BallGravity", [comp("BallGravity", CharacterRigidBody="Character",
                                    gravityCheck="GravityToggle")])],
    "enemies": [spikes("Spikes", -7.4, -5.0, 2), tower("Tower", -4.1, -0.6),
                spikes("PitSpikes", 5.6, -5.0, 3)],
    "stars": [(-0.4, -2.45), (3.0, -0.65), (5.0, -1.4)],
    # Over the pillar, on the ramp and in the beam: on the way, for a first beam.
    "coins": [(-2.0, -2.25), (1.9, -1.3), (-2.8, 1.2)],
    "finish": (7.4, -1.15),
    "ui": gravity_toggle(),
    "to_disable": ["GravityToggle"],
}


def all_levels(built):
    """The levels of levels.py with the stage's additions, and the stage's own levels."""
    out = dict(built)
    if 1 in out:
        out[1] = with_level01_tutorial(out[1])
    if 3 in out:
        out[3] = with_level03_lamp(out[3])
    out[6] = LEVEL06
    out[7] = LEVEL07
    return out
