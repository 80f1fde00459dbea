"""The menu scene: loading bar, main menu, chapters, the level buttons of each chapter, the
game-service screen and the screen fade before a level loads."""

import economy
import screens
from scene_kit import (blocker, button, call, camera, background, canvas, column, comp, entity,
                       fit, icon_button, image, label_button, rect, row, safe_area,
                       sound_manager, sprite, text)

# (panel name, title, chapter card, name of its ChaptersUnlockManager fields or None)
CHAPTERS = [
    ("Chapter1Levels", "City Lights", "chapter_1.png", None, None),
    ("EgyptLevels", "Egypt", "chapter_egypt.png", "Egypt", ("icon_star.png", "25 stars")),
    ("JapanLevels", "Japan", "chapter_japan.png", "Japan", ("icon_star.png", "50 stars")),
    ("IndustrialLevels", "Industrial", "chapter_industrial.png", "Industrial",
     ("icon_star.png", "75 stars")),
    ("ChallengesLevels", "Challenges", "chapter_challenges.png", "Challenges",
     ("icon_coin.png", "3000 coins")),
]
# The levels of each chapter, first and last, in the order of CHAPTERS.
CHAPTER_LEVELS = [(1, 12), (13, 24), (25, 30), (31, 40), (41, 45)]
LEVEL_COUNT = CHAPTER_LEVELS[-1][1]

MENU = "Menu"  # the entity carrying BackToMenuHelper and the panel switcher


def show(panel):
    return call(MENU, "PanelSwitcher", "Show", panel)


def back_button(panel):
    return safe_area([icon_button("BackButton", "icon_back.png", (80, -70),
                                  [call(MENU, "PanelSwitcher", "Back")], size=96, anchor=(0, 1),
                                  id=panel + "Back")])


def main_menu_panel():
    # Rows that wrap on a narrow screen rather than shrink, so every button keeps its size.
    return entity("MainMenuPanel", [full_rect_comp()], [
        safe_area([
            column("MainMenuContent", [
                image("Logo", "logo.png", size=(640, 160)),
                label_button("PlayButton", "Play", (0, 0), [show("ChaptersPanel")],
                             size=(340, 110), icon="icon_play.png", font=46),
                row("ShopRow", economy.main_menu_shop_buttons(show), spacing=(60, 20)),
                row("ButtonRow", screens.menu_button_row(), spacing=(16, 16)),
            ], spacing=(20, 22)),
            screens.more_games_button(), economy.balance("MainMenu", left=True)]),
    ], id="MainMenuPanel")


def full_rect_comp():
    return comp("UiRect", AnchorMin=[0, 0], AnchorMax=[1, 1], Size=[0, 0])


def chapter_card(index, chapter, position):
    panel, title, card, unlock_name, requirement = chapter
    kids = [text("Name", title, position=(0, -62), size=(340, 44), font=30, bold=True)]
    if requirement:
        icon, label = requirement
        width = 120 + 14 * len(label)
        kids.append(entity(unlock_name + "Required", [
            rect((0, 14), (width, 64)),
            comp("UiImage", Sprite=sprite("ui_panel.png"), Color=[0.05, 0.05, 0.1, 0.85]),
        ], [
            image("Icon", icon, position=(-width / 2 + 34, 0), size=(46, 46)),
            image("Lock", "icon_lock.png", position=(width / 2 - 30, 0), size=(40, 40)),
            text("Label", label, position=(2, 0), size=(width - 120, 50), font=28, bold=True),
        ], id=unlock_name + "Required"))
    card_button = button("Chapter%dButton" % (index + 1), card, position, (360, 180),
                         [show(panel)], interactable=requirement is None, children=kids,
                         id=(unlock_name + "Button") if unlock_name else "Chapter1Button")
    if unlock_name:
        screens.answer_locked(card_button, [call("Chapters", "ChaptersUnlockManager",
                                                 "ShowRequirement", unlock_name)])
    return card_button


def chapters_panel():
    spots = [(-410, 95), (0, 95), (410, 95), (-205, -150), (205, -150)]
    return entity("ChaptersPanel", [full_rect_comp()], [
        fit("ChaptersContent", (1200, 560), [
            text("Title", "Chapters", position=(0, 230), size=(600, 80), font=56, bold=True),
        ] + [chapter_card(i, c, (x, y - 30)) for i, (c, (x, y)) in
             enumerate(zip(CHAPTERS, spots))], margin=0, position=(0, -40)),
        back_button("ChaptersPanel"),
        safe_area([screens.total_stars_label()]),
    ], id="ChaptersPanel", active=False)


def level_button(number, position):
    name = "Level%02d" % number
    bid = name + "Button"
    stars = [image("Star%d" % (i + 1), "star_empty.png", position=(-34 + 34 * i, 0), size=(32, 32))
             for i in range(3)]
    looks, look_fields = screens.level_button_looks(bid)
    number_label = text("Number", str(number), position=(0, 16), size=(120, 70), font=46,
                        bold=True, id=bid + "Number")
    return screens.answer_locked(button(
        bid, "ui_level_button.png", position, (140, 140),
        [call(bid, "LevelSelector", "GoToLevel", name)], id=bid, children=[
            number_label,
            entity("StarsContainer", [rect((0, -34), (110, 36))], stars, id=bid + "Stars"),
        ] + looks + [screens.level_watch_badge(bid)],
        extra=[comp("LevelSelector", ButtonId=number, TransitionAnimator="ScreenFade",
                    LockedNormalSprite=sprite("ui_level_button.png"),
                    UnlockedSprite=sprite("ui_level_button.png"), WatchBadge=bid + "Watch",
                    **look_fields)]),
        [call(bid, "LevelSelector", "ShowLockedReason")])


def level_panel(chapter_index):
    panel, title = CHAPTERS[chapter_index][0], CHAPTERS[chapter_index][1]
    buttons = []
    first, last = CHAPTER_LEVELS[chapter_index]
    # Up to twelve buttons in rows of four, centred.
    for i, number in enumerate(range(first, last + 1)):
        col, row = i % 4, i // 4
        in_row = min(4, last + 1 - first - 4 * row)
        buttons.append(level_button(number, (-90 * (in_row - 1) + 180 * col, 120 - 170 * row)))
    return entity(panel, [full_rect_comp()], [
        fit("LevelsContent", (600, 640), [
            text("Title", title, position=(0, 285), size=(600, 80), font=56, bold=True),
        ] + buttons, margin=0),
        back_button(panel),
        screens.level_watch_toggle(panel, first, last),
    ], id=panel, active=False)


def services_panel():
    return entity("GameServicesPanel", [full_rect_comp()], [
        blocker(alpha=0.85),
        fit("ServicesWindow", (1060, 640), [
            image("Window", "ui_panel.png", size=(1060, 640), color=[0.7, 0.8, 1, 0.95]),
            text("ServicesTitle", "Achievements", position=(0, 262), size=(700, 70), font=44,
                 bold=True),
            # Eight achievements a column, each its name over how it is earned; the rest on
            # the pages the arrows turn.
            text("ServicesLeft", "", position=(-222, -10), size=(440, 450), font=21, align=0),
            text("ServicesRight", "", position=(222, -10), size=(440, 450), font=21, align=0),
        ], margin=8),
        # Outside the window, in the corner and along the bottom, so the controls keep their
        # size when the window shrinks.
        safe_area([
            icon_button("CloseButton", "icon_back.png", (80, -70),
                        [call("ServicesScreen", "GameServicesScreen", "Close")], size=96,
                        anchor=(0, 1)),
            label_button("PreviousPage", "<", (-100, 62),
                         [call("ServicesScreen", "GameServicesScreen", "PreviousPage")],
                         size=(96, 96), font=44, anchor=(0.5, 0)),
            text("ServicesPage", "", position=(0, 62), size=(90, 60), font=26, bold=True,
                 anchor=(0.5, 0)),
            label_button("NextPage", ">", (100, 62),
                         [call("ServicesScreen", "GameServicesScreen", "NextPage")],
                         size=(96, 96), font=44, anchor=(0.5, 0)),
        ]),
    ], id="GameServicesPanel", active=False)


def loading_panel():
    return entity("LoadingPanel", [
        full_rect_comp(),
        comp("UiImage", Color=[0.02, 0.02, 0.06, 1], RaycastTarget=True),
        comp("LoadingScreen", ProgressImage="LoadingBarFill", LoadingPanel="LoadingPanel"),
    ], [fit("LoadingContent", (800, 460), [
        image("Logo", "logo.png", position=(0, 90), size=(760, 190)),
        image("LoadingBarFrame", "ui_loading_frame.png", position=(0, -140), size=(512, 64),
              children=[image("LoadingBarFill", "ui_loading_fill.png", size=(512, 64), fill=1,
                              fill_amount=0, id="LoadingBarFill")]),
        text("Label", "Loading...", position=(0, -200), size=(400, 50), font=28),
    ])], id="LoadingPanel")


def screen_fade():
    clip = {"name": "endSceneFade", "trigger": "endSceneFade", "duration": 0.5,
            "tracks": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.5, 1]]}]}
    return entity("ScreenFade", [full_rect_comp(), comp("UiImage", Color=[0, 0, 0, 0]),
                                 comp("Animator", Clips=[clip])], id="ScreenFade")


def build():
    level_buttons = ["Level%02dButton" % n
                     for n in range(1, LEVEL_COUNT + 1)]
    panels = ["MainMenuPanel", "ChaptersPanel"] + [c[0] for c in CHAPTERS] + economy.SHOP_PANELS
    back_to = (["", "MainMenuPanel"] + ["ChaptersPanel"] * len(CHAPTERS)
               + ["MainMenuPanel"] * len(economy.SHOP_PANELS))
    unlock = {}
    for c in CHAPTERS:
        if c[3]:
            unlock[c[3] + "Button"] = c[3] + "Button"
            unlock[c[3] + "RequiredContainer"] = c[3] + "Required"
    toast_behaviours, toast_panel = screens.toast()
    blockers = (["LoadingPanel", "GameServicesPanel", "RatePanel", "QuitPanel", "InvitePanel"]
                + economy.BACK_BLOCKERS)
    entities = screens.persistent() + [
        camera(),
        background("bg_menu.png"),
        sound_manager(),
        entity("GameServices", [comp("GameServicesManager"), comp("ReportAchievementsManager"),
                                comp("ReportLeaderboardNrStarsGained")]),
        entity("Stars", [comp("CreateStarsXMLFile"),
                         comp("StarsXML", FullStarImage=sprite("star_full.png"),
                              LevelButtons=level_buttons)]),
        entity("Chapters", [comp("ChaptersUnlockManager", **unlock)]),
        entity(MENU, [
            comp("BackToMenuHelper", LoadingScreenPanel="LoadingPanel",
                 MainMenuPanel="MainMenuPanel", ChaptersSelectPanel="ChaptersPanel"),
            comp("PanelSwitcher", Panels=panels, BackTo=back_to, BackBlockers=blockers),
        ]),
        screens.quit_confirm([b for b in blockers if b != "QuitPanel"]),
        # A replay the game was started to watch (--watch FILE, a page's link).
        entity("SharedReplay", [comp("SharedReplayOpener", LoadingPanel="LoadingPanel")]),
    ] + screens.menu_services() + toast_behaviours + [
        entity("ServicesScreen", [comp("GameServicesScreen", Panel="GameServicesPanel",
                                       Title="ServicesTitle",
                                       Columns=["ServicesLeft", "ServicesRight"],
                                       EntriesPerColumn=8, PageText="ServicesPage")]),
        economy.skin_shop_managers(),
        canvas("Canvas", [main_menu_panel(), chapters_panel()]
               + [level_panel(i) for i in range(len(CHAPTERS))]
               + [economy.skin_shop_panel(), economy.upgrade_shop_panel(),
                  economy.not_enough_coins_panel()]
               + [services_panel(), screens.rate_panel(), screens.invite_panel(),
                  screens.quit_panel(), toast_panel, loading_panel(), screen_fade()]),
    ] + economy.ad_canvas_parts()
    return {"version": 1, "entities": entities}
