"""The level scenes: what every level shares (camera, character, drawing, level manager, ink bar,
win panel) and the layout of each level (platforms, enemies, stars, finish).

World units: the camera shows 10 units of height around the origin (17.8 wide at 16:9); the
character is a ball of radius 0.3 and falls at 9.81 units/s^2 once released.
"""

import economy
import screens
from main_menu import CHAPTER_LEVELS
from scene_kit import (background, blocker, button, call, camera, canvas, centred_spot, comp,
                       entity, fit, icon_button, image, label_button, rect, safe_area,
                       sound_manager, sprite, stays_off_the_action, text)
from stage_kit import band_background, fitted_camera, following_camera, stop_following

TILE = 0.6  # size of one platform tile (block.png)
# The width every level must show: just under what 16:9 shows at the default size, so 16:9
# and wider screens keep that size and narrower ones (portrait) see a taller view instead.
LEVEL_VIEW_WIDTH = 17.7
CHARACTER_RADIUS = 0.3

LINE_COLOR = [0.35, 0.95, 1.0, 1.0]
# The drawing behaviour switches the emission on for every line it makes; it is set here too so
# the material reads as what it is.
LINE_MATERIAL = {"shader": "Line", "blend": "additive", "keywords": ["_EMISSION"],
                 "colors": {"_EmissionColor": LINE_COLOR}}


# ---- level pieces ---------------------------------------------------------------------------

def platform(name, x, y, tiles, angle=0.0):
    """A solid row of `tiles` blocks centred on (x, y), turned by `angle` degrees."""
    # Tiles drawn a little larger than their pitch, so the glowing rims meet.
    kids = [entity("Tile", [comp("SpriteRenderer", Sprite=sprite("block.png"),
                                 Size=[TILE * 1.12, TILE * 1.12])],
                   position=[(i - (tiles - 1) / 2) * TILE, 0]) for i in range(tiles)]
    return entity(name, [comp("BoxCollider2D", Size=[tiles * TILE, TILE])], kids,
                  position=[x, y], rotation=angle)


def spikes(name, x, y, count=1):
    """A row of spikes standing on y (their bases), deadly on touch."""
    width = 1.8
    kids = [entity("Spike", [comp("SpriteRenderer", Sprite=sprite("enemy_spikes.png"),
                                  Size=[width, width / 2], SortingOrder=2)],
                   position=[(i - (count - 1) / 2) * width, 0]) for i in range(count)]
    return entity(name, [comp("BoxCollider2D", IsTrigger=True, Size=[count * width - 0.2, 0.55],
                              Offset=[0, -0.12])], kids, tag="Enemy",
                  position=[x, y + width / 4])


def tower(name, x, ground):
    """The electric tower: 3.2 units tall, standing on `ground`."""
    h = 3.2
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_tower.png"), Size=[h / 2, h], SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=[0.9, h - 0.3], Offset=[0, -0.1]),
    ], tag="Enemy", position=[x, ground + h / 2])


def ufo(name, x, y):
    return entity(name, [
        comp("SpriteRenderer", Sprite=sprite("enemy_ufo.png"), Size=[2.2, 2.2], SortingOrder=2),
        comp("BoxCollider2D", IsTrigger=True, Size=[1.7, 0.75], Offset=[0, 0.05]),
    ], tag="Enemy", position=[x, y])


# The level's bounds (left, bottom, right, top, world units) when its layout gives none: the
# view the levels are laid out in (LEVEL_VIEW_WIDTH wide, 16:9, centred on the origin) and a
# little beyond at the sides and the bottom, so a ball is lost just after it leaves the picture;
# more above, where a bounce that comes back down stays in play. A layout's "bounds" replaces
# them: a level bigger than the view (a camera that follows) gives its own.
DEFAULT_BOUNDS = (-9.5, -5.8, 9.5, 7.5)


def bounds(layout):
    """The character dies once its centre leaves this rectangle, whatever took it there; unlike an
    enemy's area no shield protects from it and no ball is too fast for it."""
    left, bottom, right, top = layout.get("bounds", DEFAULT_BOUNDS)
    return entity("LevelBounds", [comp("LevelBounds", Character="Character", Min=[left, bottom],
                                       Max=[right, top])])


def star(name, x, y):
    pickup, sparkle = screens.star_pickup(name)
    return entity(name, [
        comp("CircleCollider2D", IsTrigger=True, Radius=0.35),
        comp("SpriteRenderer", Sprite=sprite("star.png"), Size=[0.8, 0.8], SortingOrder=5),
        pickup,
    ], [sparkle], tag="Star", position=[x, y])


def finish(x, y):
    return entity("Finish", [
        comp("CircleCollider2D", IsTrigger=True, Radius=0.55),
        comp("SpriteRenderer", Sprite=sprite("finish.png"), Size=[1.8, 1.8], SortingOrder=3),
    ], tag="FinishLine", position=[x, y])


def ghost():
    # Played by the level manager where the character died (it detaches this entity first).
    settings = {
        "duration": 1.0, "looping": False, "playOnAwake": False, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 5}], "startLifetime": [0.8, 1.1],
        "startSpeed": [0.6, 1.4], "startSize": [0.7, 1.1], "shape": "cone", "coneAngle": 30,
        "shapeRadius": 0.2, "simulationSpace": "world", "seed": 7,
        "colorOverLifetime": {"alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]},
    }
    return entity("Ghost", [comp("ParticleEmitter", Settings=settings, Texture=sprite("ghost.png"),
                                 SortingOrder=20, PlayOnEnable=False)], id="Ghost")


def character(x, y):
    return entity("Character", [
        comp("CircleCollider2D", Radius=CHARACTER_RADIUS),
        comp("SpriteRenderer", Sprite=sprite("character.png"), Size=[1.2, 1.2], SortingOrder=10),
        comp("LightCollision"),
        comp("PlayerTouch", ParentObject="Character", DrawLineController="Drawing"),
    ] + economy.character_parts(), [ghost()], id="Character", tag="LightCharacter", position=[x, y])


def drawing(max_ink):
    return entity("Drawing", [comp(
        "DrawLine", CollisionParticle="templates/CollisionParticle.json",
        LightCharacter="Character", MaxInk=max_ink, ProgressImageInkBar="InkFill",
        LineMaterial=LINE_MATERIAL, LineFX="PenTip", LineColor=LINE_COLOR,
        JumpyMaterialHigh="JumpyMaterialHigh", JumpyMaterialMedium="JumpyMaterialMedium",
        JumpyMaterialSoft="JumpyMaterialSoft")], id="Drawing")


def pen_tip():
    return entity("PenTip", [comp("SpriteRenderer", Sprite=sprite("pentip.png"), Size=[0.9, 0.9],
                                  Color=LINE_COLOR, Additive=True, SortingOrder=501)],
                  id="PenTip", active=False)


# ---- the level's UI -------------------------------------------------------------------------

HINT_LINE = 38  # pixels a line of hint text takes (26 px type)


def hint_lines(hint):
    return hint.count("\n") + 1 if hint else 0


HINT_WIDTH = 560  # narrow enough to clear a character hanging in a top corner at 4:3


# Where a hint's centre may go (anchor, centre from it), after the level's own choice: the
# top centre, the top corners (and a little higher), lower in the middle, over the bottom
# edge, the centre.
HINT_SPOTS = [((0.5, 1), (0, -185)), ((0, 1), (30 + HINT_WIDTH / 2, -185)),
              ((1, 1), (-30 - HINT_WIDTH / 2, -185)), ((0, 1), (30 + HINT_WIDTH / 2, -140)),
              ((1, 1), (-30 - HINT_WIDTH / 2, -140)), ((0.5, 1), (0, -330)),
              ((0.5, 0), (0, 190)), ((0.5, 0), (0, 320)), ((0.5, 0.5), (0, 0))]


def hint_spots(size, first=None, down=0):
    """The spots of a hint of `size`, the level's `first` choice ahead, `down` pixels lower
    (a later line under the first)."""
    centres = ([first] if first else []) + HINT_SPOTS
    return [centred_spot(a, (x, y - down if a[1] == 1 else y + down), size)
            for a, (x, y) in centres]


def hud_buttons():
    """Pause, menu and restart in a row in the top right corner, or where the level's action
    leaves room: another corner, the top centre, or a column down a side."""
    row, column = (296, 0), (92, 0)  # a flow lays them out; its height follows
    group = entity("HudButtons", [rect((0, 0), row), comp("UiFlow", Spacing=[10, 10])], [
        screens.pause_button(),
        icon_button("MenuButton", "icon_menu.png", (0, 0),
                    [call("LevelManager", "LevelManager", "GoToMainMenu")], size=92,
                    click_sound=None),
        icon_button("RestartButton", "icon_restart.png", (0, 0),
                    [call("LevelManager", "LevelManager", "RestartLevel")], size=92,
                    click_sound=None),
    ])
    spots = [((1, 1), (-20, -14)), ((1, 0), (-20, 14)), ((0.5, 1), (0, -14)), ((0, 0), (20, 14)),
             ((1, 1), (-14, -20)), ((0, 1), (14, -130)), ((1, 0), (-14, 20))]
    return stays_off_the_action(group, spots, sizes=[row] * 4 + [column] * 3)


def ink_bar():
    # What lies over the view takes the presses that begin on it: no stroke starts there.
    bar = image("InkBar", "ui_inkbar_frame.png", position=(30, -24), size=(340, 48),
                anchor=(0, 1), pivot=(0, 1), id="InkBar", raycast=True,
                children=[image("InkFill", "ui_inkbar_fill.png", size=(340, 48), fill=1,
                                id="InkFill")])
    return stays_off_the_action(bar, [((0, 1), (30, -24)), ((0, 0), (30, 24)),
                                      ((0.5, 1), (0, -24))])


def hud(hint, extra=(), hint_at=None):
    # Placed in this order, each off the action and off those placed before it.
    kids = [ink_bar(), hud_buttons(), economy.coin_counter()] + list(extra)
    if hint:
        # One short line for each thing the level brings that the player has not met yet.
        size = (HINT_WIDTH, HINT_LINE * hint_lines(hint))
        kids.append(stays_off_the_action(
            text("Hint", hint, size=size, font=26, color=[0.8, 0.95, 1, 0.9], id="Hint",
                 raycast=True),
            hint_spots(size, hint_at)))
    kids.append(hint_button())
    kids.append(watch_bar())
    return [safe_area(kids)]


# ---- the hint: the stored solution as a dotted guide ------------------------------------------

HINT_PRICE = 60  # coins for a hint after the chapter's free one


def hint_button():
    # Placed last, off the action and off every other control: under the controls' row, in a
    # bottom corner, or at the middle of an edge.
    control = button("HintButton", "ui_button_round.png", (0, 0), (92, 92),
                     [call("LevelHint", "LevelHint", "TakeHint")], id="HintButton",
                     children=[text("Label", "?", size=(92, 92), font=56, bold=True)])
    return stays_off_the_action(control, [((1, 1), (-66, -166)), ((1, 0), (-66, 60)),
                                          ((0, 0), (66, 60)), ((0, 1), (66, -230)),
                                          ((0.5, 1), (0, -14)), ((1, 0.5), (-14, 0)),
                                          ((0, 0.5), (14, 0)), ((0.5, 0), (0, 14))])


def hint_behaviour():
    # Its entity holds the guide's dots, so the win switches both off.
    return entity("LevelHint", [comp(
        "LevelHint", HintButton="HintButton", OfferPanel="HintOfferPanel", AdManager=economy.ADS,
        Price=HINT_PRICE, ChapterFirstLevels=[first for first, _ in CHAPTER_LEVELS])],
        id="LevelHint")


def hint_offer_panel():
    return economy.modal("HintOfferPanel", "Hint", "Show the way through this level?", [
        label_button("HintCoinsButton", "%d" % HINT_PRICE, (-150, -40),
                     [call("LevelHint", "LevelHint", "PayWithCoins")], size=(250, 90),
                     icon="icon_coin.png", id="HintCoinsButton"),
        label_button("HintVideoButton", "Video", (150, -40),
                     [call("LevelHint", "LevelHint", "PayWithVideo")], size=(250, 90),
                     icon="icon_video.png", id="HintVideoButton"),
        label_button("HintLater", "Later", (0, -140), [call("LevelHint", "LevelHint", "CloseOffer")],
                     size=(250, 90), id="HintLater"),
    ])


# ---- watching a kept replay -----------------------------------------------------------------

def watch_bar():
    """Shown only while a replay is watched: what it is, and "Skip" to its end. Neither takes a
    press (the replay's own presses reach the level as they did); the viewer's press on "Skip"
    is read by WatchControls."""
    # A flow: a column in a corner or at an edge's middle, a row along the bottom or the top.
    bar = entity("WatchBar", [rect((0, 0), (190, 124)), comp("UiFlow", Spacing=[10, 6])], [
        text("WatchBanner", "Replay", size=(170, 44), font=30, bold=True,
             color=[1, 0.95, 0.7, 1], id="WatchBanner"),
        image("WatchSkip", "ui_button.png", size=(170, 64), id="WatchSkip",
              children=[text("Label", "Skip", size=(170, 64), font=30, bold=True)]),
    ], id="WatchBar", active=False)
    column, row = (190, 124), (360, 70)
    spots = [(((0.5, 0), (0, 14)), column), (((0.5, 0), (0, 14)), row),
             (((0.5, 1), (0, -14)), row), (((0, 0.5), (14, 0)), column),
             (((1, 0.5), (-14, 0)), column), (((0, 0), (20, 20)), column),
             (((1, 0), (-20, 20)), column), (((0.25, 0), (0, 14)), row),
             (((0.75, 0), (0, 14)), row), (((0.25, 1), (0, -14)), row),
             (((0.75, 1), (0, -14)), row), (((0, 1), (20, -90)), column),
             (((1, 1), (-20, -130)), column), (((0, 0.25), (14, 0)), column),
             (((1, 0.25), (-14, 0)), column), (((0, 0.75), (14, 0)), column),
             (((1, 0.75), (-14, 0)), column)]
    return stays_off_the_action(bar, [spot for spot, _ in spots],
                                sizes=[size for _, size in spots])


def watch_controls():
    return entity("WatchControls", [comp("WatchControls", SkipButton="WatchSkip",
                                         Banner="WatchBar")], id="WatchControls")


def win_panel():
    slots = screens.win_star_slots()
    window = fit("WinWindow", (660, 600), win_window(slots))
    window["components"].append(screens.win_reveal())  # its "StarsContainer" is a direct child
    # Beside the stars, across them from "Watch": the kept replay of this win, to send to someone.
    window["children"].append(screens.export_button("ExportButton", (-265, 25), 110, 0,
                                                    id="WinExportButton"))
    return entity("WinPanel", [comp("UiRect", AnchorMin=[0, 0], AnchorMax=[1, 1], Size=[0, 0])], [
        blocker(alpha=0.55),
        window,
    ], id="WinPanel", active=False)


def win_window(slots):
    return [
        image("Window", "ui_panel.png", position=(0, -20), size=(660, 560),
              color=[0.75, 0.85, 1, 0.95]),
        text("Title", "Level Complete!", position=(0, 170), size=(600, 70), font=50, bold=True),
        entity("StarsContainer", [comp("UiRect", Size=[420, 130])], slots),
        icon_button("MenuButton", "icon_menu.png", (-150, -205),
                    [call("LevelManager", "LevelManager", "GoToMainMenu")], size=110,
                    click_sound=None, id="WinMenuButton"),
        icon_button("RestartButton", "icon_restart.png", (0, -205),
                    [call("LevelManager", "LevelManager", "RestartLevel")], size=110,
                    click_sound=None, id="WinRestartButton"),
        icon_button("NextButton", "icon_next.png", (150, -205),
                    [call("LevelManager", "LevelManager", "GoToNextLevel")], size=110,
                    click_sound=None, id="WinNextButton"),
        # Beside the stars, so that the buttons a player knows stay where they were.
        screens.watch_button("WatchButton", (265, 25), 110,
                             [call("WatchControls", "WatchControls", "WatchBest")],
                             id="WinWatchButton"),
    ] + economy.win_panel_coins()


def level(layout):
    """A level scene from its layout. Besides platforms, enemies, stars and the finish a layout
    may add "scenery" (any world entities: moving platforms, zones, lamps), "follow" (a camera
    that follows the character, that many units ahead of it), "ui" (entities for
    the level's canvas), "to_disable" (entity ids switched off by a win) and "ripple" (the
    camera's full-screen ripple, for levels with lamps)."""
    x, y = layout["character"]
    world = [platform("Platform%d" % (i + 1), *p) for i, p in enumerate(layout.get("platforms", []))]
    world += layout.get("scenery", [])
    world += layout.get("enemies", []) + layout.get("pickups", []) + [bounds(layout)]
    world += [star("Star%d" % (i + 1), *s) for i, s in enumerate(layout["stars"])]
    world += economy.coins(layout.get("coins", []), layout.get("pickups", []))
    # "finish_motion" (a function of the finish entity) makes the finish move: it returns the
    # finish, or a parent carrying it (a swinging arm).
    world.append(layout.get("finish_motion", lambda f: f)(finish(*layout["finish"])))
    toast_behaviours, toast_panel = screens.toast()
    # "follow" (units ahead of the character) gives a level wider than a screen the camera that
    # follows the character until a "DisableFollow" zone of its scenery stops it.
    ripple = layout.get("ripple", False)
    if "follow" in layout:
        view = following_camera(LEVEL_VIEW_WIDTH, x, layout["follow"], ripple=ripple)
        ball = stop_following(character(x, y))
    else:
        view, ball = fitted_camera(LEVEL_VIEW_WIDTH, ripple=ripple), character(x, y)
    entities = screens.persistent() + [view] + band_background(layout["background"]) + [
        sound_manager(),
        # The star record is made here too, so a level started directly (a replay, a test, a
        # player who never opened the menu) still records its stars.
        entity("Stars", [comp("CreateStarsXMLFile")]),
        ball,
        economy.skin_dresser(),
        layout.get("drawing", drawing)(layout["ink"]),
        pen_tip(),
    ] + world + [
        # Switched off by a win: the character first (the lose sequence uses it), then what
        # would otherwise go on drawing or showing over the win panel.
        entity("LevelManager", [comp("LevelManager", GhostParticle="Ghost", WinPanel="WinPanel",
                                     WatchButton="WinWatchButton",
                                     ObjectsToDisable=["Character", "Drawing", "PenTip", "InkBar",
                                                       "HintButton", "LevelHint", "HintOfferPanel"]
                                     + (["Hint"] if layout.get("hint") else [])
                                     + layout.get("to_disable", []))],
               id="LevelManager"),
        screens.pause_manager(),
        hint_behaviour(),
        watch_controls(),
    ] + toast_behaviours + [
        # "hint_at" (anchor, position) moves the hint off a level whose action is at the top
        # centre.
        canvas("Canvas", hud(layout.get("hint"), layout.get("ui", []),
                             layout.get("hint_at"))
               + [hint_offer_panel(), win_panel(), screens.pause_panel(), toast_panel]),
    ] + economy.ad_canvas_parts()
    return {"version": 1, "entities": entities}


# ---- the levels -----------------------------------------------------------------------------

# Level 1, the tutorial: the ball hangs over spikes; any line under it that slopes down to
# the right bounces it onto the long ramp, which rolls it through the stars into the portal.
LEVEL01 = {
    "background": "bg_chapter1.png",
    "character": (-5.8, 3.2),
    "ink": 700,
    "hint": "Draw a slope under the ball, let go\nThe line vanishes after one bounce",
    "platforms": [(0.0, -1.3, 16, -10.0), (6.6, -3.4, 8), (8.75, -2.2, 4, 90.0)],
    "enemies": [spikes("Spikes", -6.2, -5.0, 3)],
    "stars": [(-2.4, -0.35), (0.4, -0.85), (3.0, -1.3)],
    # On the way of the bounce and the ramp.
    "coins": [(-4.9, 1.78), (-1.1, -0.5), (1.65, -0.98), (4.4, -1.46)],
    "finish": (6.8, -2.4),
}

# Level 2, the electric tower: the ball hangs low, right over the tip of a tower; dropped without
# a line it falls onto it. A line under it sloping down to the right throws it off the tower
# onto the long low ramp, which rolls it through the stars into the portal. Hung this low, a
# line drawn for another level passes over it.
LEVEL02 = {
    "background": "bg_chapter1.png",
    "character": (-3.8, -0.8),
    "ink": 650,
    "hint": "Electric towers are deadly",
    "platforms": [(2.9, -4.2, 19, -3.0), (8.75, -3.0, 4, 90.0)],
    "enemies": [tower("Tower", -3.8, -6.6), spikes("Spikes", -7.0, -5.0, 2)],
    "stars": [(-1.8, -2.7), (1.0, -3.35), (4.5, -3.55)],
    # Two on the ramp; two high over the gap, for a throw bounced off a longer line.
    "coins": [(-2.4, -0.5), (-1.4, -0.8), (2.6, -3.4), (6.2, -3.6)],
    "finish": (7.4, -3.5),
}

# Level 3, the UFO: the ball hangs low in the middle, over a pit of spikes, just right of the end
# of a ledge that runs down to the portal on the left; a UFO hovers over the ledge. A line under
# the ball sloping down to the left throws it onto the ledge; thrown too high it meets the UFO.
# On the ledge the ball lights the lamp on its way through the stars.
LEVEL03 = {
    "background": "bg_chapter1.png",
    "character": (-1.2, -0.6),
    "ink": 450,
    "hint": "UFOs are deadly too\nLamps light up as the ball rolls by",
    "hint_at": ((0, 1), (30 + HINT_WIDTH / 2, -185)),
    "platforms": [(-5.45, -3.5, 11, 4.0), (-8.75, -3.0, 4, 90.0)],
    "enemies": [spikes("Spikes", -0.2, -5.0, 4), ufo("Ufo", -4.4, -0.9)],
    "stars": [(-2.4, -2.60), (-4.4, -2.74), (-6.0, -2.85)],
    # Two on the ledge; two under the UFO, for a higher throw that passes close to it.
    "coins": [(-5.2, -2.95), (-6.8, -3.0), (-3.9, -1.8), (-4.9, -1.9)],
    "finish": (-7.4, -2.9),
}

LEVELS = {1: LEVEL01, 2: LEVEL02, 3: LEVEL03}
