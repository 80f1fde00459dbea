#!/usr/bin/env python3
"""Writes the game's scene files under assets/scenes/: the scene list, the menu, the built
levels and the shared placeholder of the levels not built yet.

    python3 tools/scenes/make_scenes.py [assets-folder]

The scenes are data (the engine reads only the JSON); this script is where their repeated parts
are written once. Edit the layouts in main_menu.py and levels.py and run it again.
"""

import json
import os
import sys

import chapters
import levels
import main_menu
import screens
import powerup_levels
import stage_levels
from scene_kit import background, call, camera, canvas, comp, image, label_button, text

LEVEL_COUNT = 45
LEVELS = stage_levels.all_levels(levels.LEVELS)
# Every built level: number -> (layout, the builder of its scene).
BUILT = {n: (layout, levels.level) for n, layout in LEVELS.items()}
BUILT.update({n: (layout, powerup_levels.level) for n, layout in powerup_levels.LEVELS.items()})
BUILT.update({n: (layout, powerup_levels.level) for n, layout in chapters.LEVELS.items()})


def scene_list():
    scenes = ["MainMenu"]
    for n in range(1, LEVEL_COUNT + 1):
        name = "Level%02d" % n
        scenes.append(name if n in BUILT else {"name": name, "file": "LevelNotBuilt"})
    # After the last level: "next" on its win panel leads here, never nowhere.
    scenes.append("Finale")
    return {"version": 1, "scenes": scenes}


def level_not_built():
    # LevelSelector's menu handler serves the button; the level manager is not used here, so
    # the contact flags a previous level left behind can never win or lose this scene.
    back = label_button("MenuButton", "Menu", (0, -110), [], size=(300, 100), icon="icon_menu.png")
    back["components"].append(comp("LevelSelector", UnlockedSprite="sprites/ui_button.png",
                                   LockedNormalSprite="sprites/ui_button.png"))
    back["components"][2]["OnClick"].insert(0, call("MenuButton", "LevelSelector", "GoToMainMenu"))
    return {"version": 1, "entities": screens.persistent() + [
        camera(),
        background("bg_chapter1.png"),
        levels.sound_manager(),
        canvas("Canvas", [
            image("Window", "ui_panel.png", size=(760, 420), color=[0.75, 0.85, 1, 0.95]),
            text("Title", "Coming soon", position=(0, 110), size=(640, 70), font=50, bold=True),
            text("Message", "This level is not built yet.", position=(0, 25), size=(640, 50),
                 font=30),
            back,
        ]),
    ]}


def finale():
    """The closing scene for a player who has won the last level: a word of thanks and the
    way back to the menu (whose chapter screen shows the stars still to be won)."""
    back = label_button("MenuButton", "Menu", (0, -150), [], size=(300, 100), icon="icon_menu.png")
    back["components"].append(comp("LevelSelector", UnlockedSprite="sprites/ui_button.png",
                                   LockedNormalSprite="sprites/ui_button.png"))
    back["components"][2]["OnClick"].insert(0, call("MenuButton", "LevelSelector", "GoToMainMenu"))
    return {"version": 1, "entities": screens.persistent() + [
        camera(),
        background("bg_challenges.png"),
        levels.sound_manager(),
        canvas("Canvas", [
            image("Window", "ui_panel.png", size=(820, 500), color=[0.75, 0.85, 1, 0.95]),
            image("Trophy", "icon_trophy.png", position=(0, 150), size=(120, 120)),
            text("Title", "Every light is lit!", position=(0, 45), size=(700, 70), font=50,
                 bold=True),
            text("Message", "All 45 levels won. Thank you for playing!",
                 position=(0, -35), size=(740, 50), font=30),
            back,
        ]),
    ]}


def write(folder, name, data):
    path = os.path.join(folder, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    folder = os.path.join(root, "scenes")
    os.makedirs(folder, exist_ok=True)
    write(folder, "scenes", scene_list())
    write(folder, "MainMenu", main_menu.build())
    write(folder, "LevelNotBuilt", level_not_built())
    write(folder, "Finale", finale())
    for n, (layout, build) in sorted(BUILT.items()):
        write(folder, "Level%02d" % n, build(layout))
    templates = os.path.join(root, "templates")
    os.makedirs(templates, exist_ok=True)
    for name, data in powerup_levels.templates().items():
        write(templates, name, data)


if __name__ == "__main__":
    main()
