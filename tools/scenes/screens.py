"""What every scene carries around play (sound choice, music, watermark, toast) and the screens
around the levels: the pause button and panel, the win panel's star reveal and sparkle, a
star's pickup sparkle, the looks of a level button (locked, open, won) and the answers of
closed buttons, the rating prompt, the quit question, links, social buttons and the friend
picker.

Kept apart from levels.py and main_menu.py so other screens' additions merge cleanly."""

from scene_kit import (blocker, button, call, safe_area, comp, entity, full_rect, icon_button, image, label_button,
                       sprite, text)


# ---- persistent objects, in every scene ------------------------------------------------------

def persistent():
    """The sound enforcer first (it applies the stored choice before anything can play), then
    the music carrier and the watermark; later scenes' copies remove themselves."""
    return [
        entity("VerifySound", [comp("VerifySound")]),
        entity("Music", [comp("MusicTransition"), comp("MusicSource", Clip="sounds/Music.wav")]),
        entity("Watermark", [comp("Watermark")], [entity("WatermarkCanvas", [
            comp("UiCanvas", ReferenceResolution=[1280, 720], MatchShorterSide=True,
                 SortingOrder=90)], [
            entity("SafeArea", [comp("UiSafeArea")], [
                text("WatermarkText", "Brasvel preview", position=(-142, 22), size=(260, 30),
                     font=16, color=[1, 1, 1, 0.35], align=2, anchor=(1, 0))]),
        ])]),
    ]


def toast(prefix=""):
    """The short-message strip near the bottom (losses, ink out, locked levels, achievements)."""
    panel = prefix + "ToastPanel"
    return [
        entity(prefix + "Toast", [comp("Toast", Panel=panel, Label=prefix + "ToastText")]),
    ], entity(panel, [
        comp("UiRect", Position=[0, 90], Size=[760, 64], AnchorMin=[0.5, 0], AnchorMax=[0.5, 0]),
        comp("UiImage", Sprite=sprite("ui_panel.png"), Color=[0.05, 0.05, 0.12, 0.88]),
        comp("UiFitInside", Margin=8),
    ], [text(prefix + "ToastText", "", size=(720, 56), font=28, bold=True,
             id=prefix + "ToastText")], id=panel, active=False)


# ---- levels ---------------------------------------------------------------------------------

def pause_button():
    # Placed by the level's HUD (a row of buttons that keeps off the action).
    return icon_button("PauseButton", "icon_pause.png", (0, 0),
                       [call("Pause", "PauseManager", "PauseGame")], size=92,
                       click_sound="ButtonClick", id="PauseButton")


def pause_panel():
    return entity("PausePanel", [full_rect()], [
        blocker(alpha=0.6),
        entity("PauseWindow", [comp("UiRect", Size=[620, 420]), comp("UiFitInside", Margin=16)], [
            image("Window", "ui_panel.png", size=(620, 420), color=[0.75, 0.85, 1, 0.95]),
            text("Title", "Paused", position=(0, 130), size=(500, 70), font=50, bold=True),
            label_button("ContinueButton", "Continue", (0, 20),
                         [call("Pause", "PauseManager", "ContinueGame")], size=(320, 96),
                         icon="icon_play.png", id="ContinueButton"),
            icon_button("PauseRestartButton", "icon_restart.png", (-90, -120),
                        [call("LevelManager", "LevelManager", "RestartLevel")], size=100,
                        click_sound=None, id="PauseRestartButton"),
            icon_button("PauseMenuButton", "icon_menu.png", (90, -120),
                        [call("LevelManager", "LevelManager", "GoToMainMenu")], size=100,
                        click_sound=None, id="PauseMenuButton"),
        ]),
    ], id="PausePanel", active=False)


def pause_manager():
    return entity("Pause", [comp("PauseManager", PausePanel="PausePanel",
                                 PauseButton="PauseButton", Level="LevelManager")], id="Pause")


def star_sparkle():
    """A burst of sparks around a won star, drawn inside the panel and moving while paused."""
    settings = {
        "duration": 1.0, "looping": False, "rateOverTime": 0, "maxParticles": 40,
        "bursts": [{"time": 0, "count": 14}], "startLifetime": [0.5, 0.9],
        "startSpeed": [90, 220], "startSize": [14, 30], "startRotation": [0, 360],
        "rotationSpeed": [-180, 180], "shape": "circle", "shapeRadius": 18, "seed": 11,
        "startColor": [1, 0.92, 0.4, 1],
        "colorOverLifetime": {"alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]},
    }
    return entity("Sparkle", [
        comp("UiRect", Size=[110, 110]),
        comp("ParticleSystemOnUi", particleTexture=sprite("spark.png")),
        comp("UiMeshGraphic", Additive=True),
        comp("ParticleEmitter", Settings=settings, Texture=sprite("spark.png")),
    ])


def win_star_slots():
    """Three slots, hidden until the reveal; each has its won-star effect as first child."""
    return [entity("Slot%d" % (i + 1), [
        comp("UiRect", Position=[-130 + 130 * i, 25], Size=[110, 110]),
        comp("UiImage", Sprite=sprite("star_empty.png")),
    ], [entity("Effect", [comp("UiRect", Size=[110, 110])], [
        image("Glow", "star_full.png", size=(110, 110)), star_sparkle()], active=False)],
        active=False) for i in range(3)]


def win_reveal():
    return comp("UpdateStarsNrOnEndPanel", FullStarImage=sprite("star_full.png"))


def star_pickup(name):
    """The pickup behaviour of a level's star and its sparkle, a child that stays off until the
    character takes the star; the burst plays as it switches on."""
    settings = {
        "duration": 0.6, "looping": False, "rateOverTime": 0, "maxParticles": 40,
        "bursts": [{"time": 0, "count": 28}], "startLifetime": [0.4, 0.8],
        "startSpeed": [1.5, 4.5], "startSize": [0.25, 0.55], "startRotation": [0, 360],
        "rotationSpeed": [-180, 180], "shape": "circle", "shapeRadius": 0.2,
        "simulationSpace": "world", "gravityModifier": 0.15, "seed": 17,
        "startColor": [1, 0.96, 0.6, 1],
        "colorOverLifetime": {"alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]},
        "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0.3}],
    }
    sparkle = entity(name + "Sparkle", [
        comp("ParticleEmitter", Settings=settings, Texture=sprite("spark.png"), Additive=True,
             SortingOrder=30)], id=name + "Sparkle", active=False)
    return comp("StarPickup", PickupEffect=name + "Sparkle", SoundName="GainStar1"), sparkle


def answer_locked(button_entity, calls):
    """Lets a closed (not interactable) button answer a tap with `calls`."""
    for c in button_entity["components"]:
        if c["type"] == "UiButton":
            c["OnLockedClick"] = list(calls)
            return button_entity
    raise ValueError("no UiButton on " + button_entity["name"])


def level_button_looks(button_id):
    """Children and LevelSelector fields for the three looks of a level button: a lock while
    locked (number and stars hidden), a tick badge and a green tint once won."""
    kids = [
        image("Lock", "icon_lock.png", position=(0, 4), size=(76, 76), id=button_id + "Lock"),
        image("Played", "icon_check.png", position=(48, 48), size=(46, 46),
              id=button_id + "Played", active=False),
    ]
    fields = {"LockIcon": button_id + "Lock", "PlayedBadge": button_id + "Played",
              "PlayedColor": [0.62, 1, 0.74, 1],
              "OpenOnly": [button_id + "Number", button_id + "Stars"]}
    return kids, fields


# ---- watching a kept replay: on the win panel and on a level's button ---------------------

def watch_button(name, position, size, on_click, id):
    """A round "Watch" button (hidden until the game finds a kept replay), its word under the
    play sign."""
    return button(name, "ui_button_round.png", position, (size, size), on_click, id=id,
                  click_sound=None, active=False, children=[
                      image("Icon", "icon_play.png", position=(0, size * 0.16),
                            size=(size * 0.4, size * 0.4)),
                      text("Label", "Watch", position=(0, -size * 0.2), size=(size, size * 0.3),
                           font=28, bold=True),
                  ])


def level_watch_badge(button_id):
    """A play sign in place of a level button's won tick, shown while its panel watches."""
    return image("Watch", "ui_button_round.png", position=(46, 46), size=(60, 60),
                 id=button_id + "Watch", active=False,
                 children=[image("Icon", "icon_play.png", position=(3, 0), size=(34, 34))])


def level_watch_toggle(panel, first, last):
    """The level panel's "Watch" and "Export" controls, round, side by side in its top right
    corner, where the title leaves room on every screen's shape (hidden by their behaviour
    until a replay of one of the panel's levels is kept): its levels' buttons then watch, or
    export, their kept replay."""
    def toggle(word, icon, position, export):
        tid = panel + word
        return button(word + "Toggle", "ui_button_round.png", position, (96, 96),
                      [call(tid, "LevelWatchToggle", "Toggle")], id=tid, anchor=(1, 1),
                      extra=[comp("LevelWatchToggle", FirstLevel=first, LastLevel=last,
                                  Label=tid + "Label", Export=export)], children=[
                          image("Icon", icon, position=(0, 15), size=(38, 38)),
                          text("Label", word, position=(0, -19), size=(96, 29), font=19,
                               bold=True, id=tid + "Label"),
                      ])
    return safe_area([toggle("Watch", "icon_play.png", (-68, -70), False),
                      toggle("Export", "icon_next.png", (-184, -70), True)], name="WatchArea")


# ---- the menu -------------------------------------------------------------------------------

def menu_services():
    """Behaviours of the menu around play: sessions, rating, links, social, analytics."""
    return [
        entity("Sessions", [comp("SessionCountsManager")]),
        entity("Rate", [comp("RateManager", RatePanel="RatePanel")], id="Rate"),
        entity("Links", [comp("GeneralPolicyManager")], id="Links"),
        entity("Social", [comp("SocialManager", LoginButton="LoginButton",
                               LogoutButton="LogoutButton"),
                          comp("SocialRequestScreen", Panel="InvitePanel", Title="InvitePanelTitle",
                               Message="InvitePanelMessage")], id="Social"),
        entity("Analytics", [comp("AnalyticsInit"), comp("AnalyticsInitManager"),
                             comp("AttributionInitManager")]),
        entity("SoundChoice", [comp("ToggleSoundHelper", YesButton="SoundOnButton",
                                    NoButton="SoundOffButton")], id="SoundChoice"),
    ]


def menu_button_row():
    """The main menu's bottom row, left to right (a flow places them)."""
    return [
        icon_button("SoundOnButton", "icon_sound_on.png", (0, 0),
                    [call("SoundChoice", "ToggleSoundHelper", "UseSound")], size=96),
        icon_button("SoundOffButton", "icon_sound_off.png", (0, 0),
                    [call("SoundChoice", "ToggleSoundHelper", "DontUseSound")], size=96),
        icon_button("AchievementsButton", "icon_trophy.png", (0, 0),
                    [call("GameServices", "ReportAchievementsManager", "ShowAchievements")],
                    size=96),
        icon_button("LeaderboardButton", "icon_leaderboard.png", (0, 0),
                    [call("GameServices", "ReportLeaderboardNrStarsGained", "ShowLeaderboard")],
                    size=96),
        label_button("LoginButton", "Log in", (0, 0), [call("Social", "SocialManager",
                                                              "SocialLogin")],
                     size=(170, 90), font=28),
        label_button("LogoutButton", "Log out", (0, 0), [call("Social", "SocialManager",
                                                                "SocialLogout")],
                     size=(170, 90), font=28),
        label_button("InviteButton", "Invite", (0, 0),
                     [call("Social", "SocialManager", "SocialAppRequest")], size=(170, 90),
                     font=28),
        label_button("PrivacyButton", "Privacy", (0, 0),
                     [call("Links", "GeneralPolicyManager", "OpenPrivacyPolicy")],
                     size=(170, 90), font=28),
    ]


def more_games_button():
    return label_button("MoreGamesButton", "More games", (-130, -65),
                        [call("Links", "GeneralPolicyManager", "OpenStorePage")], size=(220, 90),
                        font=26, anchor=(1, 1))


def total_stars_label():
    return entity("TotalStars", [comp("UiRect", Position=[-120, -60], Size=[190, 64],
                                      AnchorMin=[1, 1], AnchorMax=[1, 1]),
                                 comp("UiImage", Sprite=sprite("ui_panel.png"),
                                      Color=[0.05, 0.05, 0.12, 0.8]),
                                 comp("UpdateUITotalStars", TextNrStars="TotalStarsText")], [
        image("Icon", "icon_star.png", position=(-62, 0), size=(44, 44)),
        text("TotalStarsText", "0/135", position=(22, 0), size=(130, 50), font=30, bold=True,
             id="TotalStarsText"),
    ])


def dialog(name, title, message, buttons, size=(700, 400)):
    return entity(name, [full_rect()], [
        blocker(alpha=0.75),
        entity(name + "Window", [comp("UiRect", Size=list(size)), comp("UiFitInside", Margin=16)], [
            image("Window", "ui_panel.png", size=size, color=[0.75, 0.85, 1, 0.97]),
            text(name + "Title", title, position=(0, size[1] / 2 - 70), size=(size[0] - 80, 64),
                 font=44, bold=True, id=name + "Title"),
            text(name + "Message", message, position=(0, 20), size=(size[0] - 80, 90), font=28,
                 id=name + "Message"),
        ] + buttons),
    ], id=name, active=False)


def rate_panel():
    return dialog("RatePanel", "Enjoying Brasvel?", "Tell others what you think in the store.", [
        label_button("RateButton", "Rate", (-130, -110), [call("Rate", "RateManager", "Rate")],
                     size=(220, 90)),
        label_button("RateLaterButton", "Later", (130, -110),
                     [call("Rate", "RateManager", "Close")], size=(220, 90)),
    ])


def quit_panel():
    return dialog("QuitPanel", "Quit the game?", "Your progress is saved.", [
        label_button("QuitYesButton", "Quit", (-130, -110),
                     [call("QuitAsk", "QuitConfirm", "Quit")], size=(220, 90)),
        label_button("QuitNoButton", "Stay", (130, -110),
                     [call("QuitAsk", "QuitConfirm", "Cancel")], size=(220, 90)),
    ])


def quit_confirm(blockers):
    return entity("QuitAsk", [comp("QuitConfirm", Panel="QuitPanel", AskFrom="MainMenuPanel",
                                   Blockers=blockers)], id="QuitAsk")


def invite_panel():
    return dialog("InvitePanel", "", "", [
        text("InvitePick", "Your friends on this device will get the invitation.",
             position=(0, -40), size=(600, 50), font=24),
        label_button("InviteSendButton", "Send", (-130, -120),
                     [call("Social", "SocialRequestScreen", "Send")], size=(220, 90)),
        label_button("InviteCancelButton", "Cancel", (130, -120),
                     [call("Social", "SocialRequestScreen", "Cancel")], size=(220, 90)),
    ], size=(680, 440))


# ---- sharing a kept replay: beside "Watch" on the win panel and on a level's button ---------

def export_button(name, position, size, level, id):
    """A round "Export" button (hidden by its ReplayExporter where no replay of the level is kept;
    "Share" in a browser, where it makes a link), its word under an arrow. `level` 0 is the level
    being played."""
    from scene_kit import button  # the generic button, for this one round control
    label = id + "Label"
    return button(name, "ui_button_round.png", position, (size, size),
                  [call(id, "ReplayExporter", "ExportReplay")], id=id,
                  extra=[comp("ReplayExporter", Level=level, Label=label)], children=[
                      image("Icon", "icon_next.png", position=(0, size * 0.16),
                            size=(size * 0.4, size * 0.4)),
                      text("Label", "Export", position=(0, -size * 0.2), size=(size, size * 0.3),
                           font=int(size * 0.2), bold=True, id=label),
                  ])
