"""Levels 4 and 5, the first with timed power-ups, and the templates they use.

Level 4 is drawn with the straight stroke and carries a speed and a slow-motion pickup; level 5
brings the balloon, a magnet with a group of coins and an invincibility pickup that lets the
character roll through the balloon. Layouts are in world units, as in levels.py.
"""

import math

import levels
from levels import TILE, CHARACTER_RADIUS, LINE_COLOR, LINE_MATERIAL
from scene_kit import comp, entity, image, sprite, stays_off_the_action, text

# The straight stroke's collision effects, one per colour its skin table names.
PARTICLE_COLOURS = {
    "Orange": [1.0, 0.55, 0.1, 1], "Blue": [0.25, 0.45, 1.0, 1], "Green": [0.3, 1.0, 0.35, 1],
    "Purple": [0.75, 0.35, 1.0, 1], "Red": [1.0, 0.25, 0.25, 1], "Cyan": [0.2, 1.0, 1.0, 1],
}
POWER_UPS = {
    # behaviour, pickup tag, picture, panel and text field names, panel colour
    "Speed": ("SpeedPowerUp", "SpeedPower", "powerup_speed.png", "SpeedUI", "SpeedTimeLeftText"),
    "Slow": ("SlowMotionPowerUp", "SlowPower", "powerup_slowmotion.png", "SlowUI",
             "SlowTimeLeftText"),
    "Magnet": ("ActivateMagnetCoinPowerUp", "MagnetPower", "powerup_magnet.png", "MagnetUI",
               "MagnetTimeLeftText"),
    "Invincibility": ("InvincibilityPowerUp", "InvincibilityPower", "powerup_invincibility.png",
                      "InvincibilityUI", "InvincibilityTimeLeftText"),
}
MAGNET_RADIUS = 2.2


def burst(name, colour, count=18, speed=(2, 4.5)):
    return {"version": 1, "entity": {"name": name, "components": [{
        "type": "ParticleEmitter", "Texture": "sprites/spark.png", "Additive": True,
        "SortingOrder": 30,
        "Settings": {
            "duration": 0.4, "looping": False, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": count}], "startLifetime": [0.3, 0.6],
            "startSpeed": list(speed), "startSize": [0.15, 0.35], "startColor": colour,
            "shape": "circle", "shapeRadius": 0.25, "simulationSpace": "world",
            "gravityModifier": 0.3, "seed": 3,
            "colorOverLifetime": {"alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]},
            "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0.2}]}}]}}


def templates():
    """Template files (name -> contents) under assets/templates/."""
    out = {"Particle" + c: burst("Particle" + c, rgba) for c, rgba in PARTICLE_COLOURS.items()}
    out["PowerUpBurst"] = burst("PowerUpBurst", [1, 0.92, 0.3, 1], count=24, speed=(1.5, 3.5))
    # A coin's burst is smaller and quicker than a power-up's: coins come in trails.
    out["CoinBurst"] = burst("CoinBurst", [1, 0.8, 0.2, 1], count=10, speed=(1.0, 2.5))
    return out


# ---- pieces ---------------------------------------------------------------------------------

def on_ramp(ramp, x, lift=0.0):
    """The point above the top of platform `ramp` = (cx, cy, tiles, angle) at `x` where the
    character's centre passes when it rolls on it, raised by `lift`."""
    cx, cy, _, angle = ramp
    a = math.radians(angle)
    return (x, cy + math.tan(a) * (x - cx) + (TILE / 2 + CHARACTER_RADIUS) / math.cos(a) + lift)


def pickup(kind, x, y):
    _, tag, picture, _, _ = POWER_UPS[kind]
    return entity(kind + "PowerUp", [
        comp("CircleCollider2D", IsTrigger=True, Radius=0.4),
        comp("SpriteRenderer", Sprite=sprite(picture), Size=[0.9, 0.9], SortingOrder=5),
    ], tag=tag, position=[x, y])


def coin(name, x, y):
    # Taken by the character's coin pickup; until the wallet is in, the star's own pickup
    # behaviour hides it on touch.
    return entity(name, [
        comp("CircleCollider2D", IsTrigger=True, Radius=0.25),
        comp("SpriteRenderer", Sprite=sprite("coin.png"), Size=[0.5, 0.5], SortingOrder=5),
        comp("StarPickup"),
    ], tag="Coin", position=[x, y])


def balloon(name, x, y):
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_balloon.png"), Size=[1.4, 1.4],
             SortingOrder=2),
        comp("CircleCollider2D", IsTrigger=True, Radius=0.45, Offset=[0, 0.15]),
    ], tag="Enemy", position=[x, y], id=name)


def straight_drawing(max_ink):
    particles = {"Particle" + c: "templates/Particle%s.json" % c for c in PARTICLE_COLOURS}
    return entity("Drawing", [comp(
        "DrawStraightLine", LightCharacter="Character", MaxInk=max_ink,
        ProgressImageInkBar="InkFill", LineMaterial=LINE_MATERIAL, LineColor=LINE_COLOR,
        JumpyMaterialHigh="JumpyMaterialHigh", JumpyMaterialMedium="JumpyMaterialMedium",
        JumpyMaterialSoft="JumpyMaterialSoft", SpriteImg=sprite("particle.png"),
        CollisionParticle="templates/CollisionParticle.json", **particles)], id="Drawing")


def power_up_components(kinds, enemies=()):
    """The power-up behaviours for the character, each with its countdown panel. A player reads
    the shield as a shield, so invincibility lifts the tag of every enemy in `enemies`."""
    comps = []
    for kind in kinds:
        behaviour, _, _, panel, text_field = POWER_UPS[kind]
        fields = {"ParticleToInstantiate": "templates/PowerUpBurst.json", panel: kind + "UI",
                  text_field: kind + "TimeLeft"}
        if kind == "Magnet":
            fields["MagnetArea"] = "MagnetArea"
        if kind == "Invincibility":
            fields["ObjectsToDisableTag"] = list(enemies)
        comps.append(comp(behaviour, **fields))
    return comps


def magnet_area():
    # Untagged, so it never counts as the character for enemies, the finish or zones.
    return entity("MagnetArea", [
        comp("CircleCollider2D", IsTrigger=True, Radius=MAGNET_RADIUS),
        comp("SpriteRenderer", Sprite=sprite("particle.png"), Size=[2 * MAGNET_RADIUS] * 2,
             Color=[1, 0.85, 0.2, 0.18], Additive=True, SortingOrder=4),
        comp("MagnetCoinAttractor"),
    ], id="MagnetArea")


def panels(kinds):
    """Countdown panels, one per power-up, hidden until a pickup. Each shows under the coin
    counter, or, where the action is there when it shows (a star still to take, the ball on its
    way), in another corner, and never over a control."""
    out = []
    for i, kind in enumerate(kinds):
        picture = POWER_UPS[kind][2]
        step = 170 * i
        panel = image(kind + "UI", "ui_panel.png", size=(150, 64),
                      color=[0.2, 0.3, 0.5, 0.8], id=kind + "UI", children=[
                          image("Icon", picture, position=(-42, 0), size=(48, 48)),
                          text("TimeLeft", "0.0", position=(24, 0), size=(90, 50), font=34,
                               bold=True, id=kind + "TimeLeft"),
                      ])
        out.append(stays_off_the_action(panel, [
            ((0, 1), (30 + step, -170)), ((0, 0), (30 + step, 24)), ((1, 0), (-30 - step, 24)),
            ((1, 1), (-30 - step, -130)), ((0.5, 0), (step, 24)), ((0.5, 1), (step, -100))]))
    return out


# ---- the levels -----------------------------------------------------------------------------

# Level 4, straight strokes: the ball hangs over spikes left of the ramp, whose top stands on a
# pillar; a straight bar under it sloping down to the right throws it over the pillar onto the
# ramp, where it takes the speed pickup and then the slow-motion one on its way through the stars
# into the portal at the lower right.
RAMP4 = (4.6, -1.0, 8, -10.0)
LEVEL04 = {
    "background": "bg_chapter1.png",
    "character": (1.1, 2.6),
    "ink": 600,
    "hint": "Straight lines here: drag, let go\nSpeed falls harder, slow gentler",
    "drawing": straight_drawing,
    "power_ups": ["Speed", "Slow"],
    "platforms": [RAMP4, (1.95, -2.2, 10, 90.0), (7.4, -3.2, 4), (8.75, -2.2, 4, 90.0)],
    "enemies": [levels.spikes("Spikes", 0.4, -5.0, 3)],
    "pickups": [pickup("Speed", *on_ramp(RAMP4, 4.1)), pickup("Slow", *on_ramp(RAMP4, 5.7))],
    "stars": [(3.15, 1.65), on_ramp(RAMP4, 4.9, -0.05), (6.9, -0.8)],
    "finish": (7.9, -2.5),
}

# Level 5, the balloon: the ball hangs over spikes left of the ramp, a pillar between; a line
# under it sloping down to the right bounces it over the pillar onto the ramp; the magnet there
# pulls in the group of coins, and the invincibility pickup lets it roll through the balloon
# that floats over the end of the ramp. Without it the balloon is deadly.
RAMP5 = (3.4, -1.6, 10, -10.0)
LEVEL05 = {
    "background": "bg_chapter1.png",
    "character": (-1.0, 2.6),
    "ink": 700,
    "hint": "Balloons kill, unless the shield is on\nThe magnet pulls in nearby coins",
    "power_ups": ["Magnet", "Invincibility"],
    "platforms": [RAMP5, (-0.1, -3.2, 7, 90.0), (7.6, -3.2, 4), (8.75, -2.2, 4, 90.0)],
    "enemies": [levels.spikes("Spikes", -1.2, -5.0, 3),
                balloon("Balloon", *on_ramp(RAMP5, 5.6, 0.1))],
    "pickups": [pickup("Magnet", *on_ramp(RAMP5, 1.0)),
                pickup("Invincibility", *on_ramp(RAMP5, 4.6))]
    + [coin("Coin%d" % (i + 1), *on_ramp(RAMP5, x, lift))
       for i, (x, lift) in enumerate([(1.8, 1.1), (2.3, 1.5), (2.8, 1.1), (3.3, 1.5),
                                      (3.8, 1.1)])],
    "stars": [(0.4, 0.9), on_ramp(RAMP5, 2.0, -0.05), (7.3, -2.3)],
    "finish": (7.8, -2.5),
}

LEVELS = {4: LEVEL04, 5: LEVEL05}


def enemy_ids(entities):
    """The ids of every entity tagged "Enemy" (children included), giving one to each that has
    none yet, so a component can list them."""
    ids = []
    for e in entities:
        if e.get("tag") == "Enemy":
            e.setdefault("id", e["name"])
            ids.append(e["id"])
        ids += enemy_ids(e.get("children", []))
    return ids


def level(layout):
    """A level of levels.py with the power-ups of `layout` on its character."""
    scene = levels.level(layout)
    kinds = layout.get("power_ups", [])
    enemies = enemy_ids(scene["entities"])
    for e in scene["entities"]:
        if e.get("id") == "Character":
            e["components"] += power_up_components(kinds, enemies)
            if "Magnet" in kinds:
                e["children"].append(magnet_area())
        if e["name"] == "Canvas":
            # Last in the safe area, so they make room for every control placed before them.
            area = next(c for c in e["children"] if c["name"] == "SafeArea")
            area["children"] += panels(kinds)
    return scene
