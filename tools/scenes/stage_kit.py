"""Stage pieces for the level scenes: the camera fitted to the screen's shape (or following the
character through a level wider than a screen), the background painted for it, moving and rocking platforms, the UFO's reversed-gravity beam, the gravity
toggle, tutorial hints and lamps with their glow rows and ripple."""

from scene_kit import comp, entity, sprite

# Orthographic sizes per screen shape: each shows at least the width every level needs
# (levels.LEVEL_VIEW_WIDTH), so the level stays whole from 5:4 to 16:9 and wider.
CAMERA_SIZES = {"Camera5x4_value": 7.1, "Camera4x3_value": 6.65, "Camera16x10_value": 5.55,
                "Camera16x9_value": 5.0}

RIPPLE_MATERIAL = {"shader": "Ripple", "floats": {"_Amount": 0}}


def fitted_camera(min_width, ripple=False):
    comps = [comp("Camera", OrthographicSize=5.0, MinVisibleWidth=min_width),
             comp("CameraSizeManager", **CAMERA_SIZES)]
    if ripple:
        comps.append(comp("RipplePostProcessor", RippleMaterial=RIPPLE_MATERIAL))
    return entity("Main Camera", comps, id="MainCamera", position=[0, 0])


def following_camera(min_width, character_x, ahead, smooth=3.0, ripple=False):
    """The camera of a level wider than one screen: it follows the character sideways (never up
    or down), `ahead` units in front of it (negative: behind, for a level that runs left),
    until the character enters a "DisableFollow" zone (disable_follow_zone; the character needs
    stop_following). It starts where it follows the hanging character from, so the screen
    stands still while the stroke is drawn: a stroke is aimed on the screen, and the solver
    refuses a level whose camera moves before it."""
    camera = fitted_camera(min_width, ripple)
    camera["position"] = [round(character_x + ahead, 4), 0]
    camera["components"].append(comp("FollowPlayer", TargetToFollow="Character",
                                     SmoothSpeed=smooth, CameraOffset=[ahead, 0, 0]))
    return camera


def stop_following(character):
    """Lets the character (its entity) switch the camera's following off in "DisableFollow"
    zones: from there the camera stays where it is until the level is loaded again."""
    character["components"].append(comp("DisableFollowPlayer", CameraObject="MainCamera"))
    return character


def disable_follow_zone(name, x, y, size):
    """Where the camera stops following: typically before the finish, so the last stretch is
    shown whole (and the camera does not run past the end of the level)."""
    return entity(name, [comp("BoxCollider2D", IsTrigger=True, Size=list(size))],
                  tag="DisableFollow", position=[x, y])


def band_background(picture):
    """The level's backdrop over the whole view, swapped for the picture of the screen's shape
    (bg_x.png is the 16:9 one; bg_x_16x10.png and so on the others)."""
    stem = picture[:-len(".png")]
    backdrop = entity("Background", [comp("SpriteRenderer", Sprite=sprite(picture), Size=[16, 9],
                                          SortingOrder=-100, CoverView=True)], id="Background")
    helper = entity("BackgroundFit", [comp(
        "ChangeBackgroundImageHelper", BackgroundImages=["Background"],
        Image5x4=sprite(stem + "_5x4.png"), Image4x3=sprite(stem + "_4x3.png"),
        Image16x10=sprite(stem + "_16x10.png"), Image16x9=sprite(picture))])
    return [backdrop, helper]


def sway(piece, axis, amplitude, speed):
    """Makes a platform (or any piece) sway sideways ("x") or up and down ("y"); it swings
    between its place and 2 * amplitude / speed further, every 2 pi / speed seconds."""
    if axis == "x":
        piece["components"].append(comp("MoveLeftRight", Amplitude=amplitude,
                                        SpeedLeftAndRight=speed))
    else:
        piece["components"].append(comp("MoveUpDown", Amplitude=amplitude, SpeedUpDown=speed))
    return piece


def rock(piece, amplitude, speed):
    """Rocks a piece amplitude / speed degrees either side of its angle."""
    piece["components"].append(comp("RotateLeftRight", Amplitude=amplitude, Speed=speed))
    return piece


def spin(piece, degrees_per_second, direction=1):
    piece["components"].append(comp("RotateObject", RotationSpeed=degrees_per_second,
                                    Direction=direction))
    return piece


def ufo_beam(name, x, top, bottom, width=1.8):
    """A UFO hovering at `top` with its beam down to `bottom`: inside the beam the character
    falls upwards. The UFO itself is deadly."""
    height = top - bottom
    beam = entity(name + "Beam", [
        comp("BoxCollider2D", IsTrigger=True, Size=[width, height]),
        comp("SpriteRenderer", Sprite=sprite("white.png"), Size=[width, height],
             Color=[0.35, 1.0, 0.55, 0.16], Additive=True, SortingOrder=1),
        comp("UfoGravity", LightCharacter="Character"),
    ], position=[x, bottom + height / 2])
    ufo = entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_ufo.png"), Size=[2.2, 2.2], SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=[1.7, 0.75], Offset=[0, 0.05]),
    ], tag="Enemy", position=[x, top + 0.4])
    return [beam, ufo]


def tutorial_zone(name, x, y, size, hint_id):
    """Shows the (inactive) hint `hint_id` the first time the character passes here."""
    return entity(name, [comp("BoxCollider2D", IsTrigger=True, Size=list(size)),
                         comp("TutorialManager", ObjectToActivate=hint_id)], position=[x, y])


def lamp(name, x, y, glows_on, glows_off):
    """A lamp the character lights by touching it: the `glows_on` entity ids switch on one by
    one, the `glows_off` ones off, a burst flies and the picture ripples."""
    return entity(name, [
        comp("CircleCollider2D", IsTrigger=True, Radius=0.45),
        comp("SpriteRenderer", Sprite=sprite("lamp_off.png"), Size=[1.1, 1.1], SortingOrder=4),
        comp("TurnOnLights", ParticleToInstantiate="templates/LampBurst.json",
             GlowObjectsToActivate=glows_on, GlowObjectsToDeactivate=glows_off),
    ], [entity("Flare", [comp("SpriteRenderer", Sprite=sprite("flare.png"), Size=[1.6, 1.6],
                              Additive=True, Color=[1, 0.9, 0.5, 0.45], SortingOrder=3),
                         comp("RotateFlareHolder")])], position=[x, y])


def glow(gid, x, y, lit, color=(1.0, 0.85, 0.4, 0.9)):
    """One glow of a lamp's row: `lit` ones start on (and go out), the others start off."""
    return entity(gid, [comp("SpriteRenderer", Sprite=sprite("particle.png"), Size=[1.5, 1.5],
                             Color=list(color), Additive=True, SortingOrder=3)],
                  id=gid, active=lit, position=[x, y])


def glow_row(prefix, start, step, count, lit):
    return [glow("%s%d" % (prefix, i + 1), start[0] + step[0] * i, start[1] + step[1] * i, lit)
            for i in range(count)]
