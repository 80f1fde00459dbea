#!/usr/bin/env python3
"""Writes the shipped replays under assets/replays/ (format: platform/io/Replay.h).

    python3 tools/replays/make_replays.py [assets-folder]

Each stroke is given in world units of its level and converted to screen pixels the way the
level's camera converts back (platform/scene/Camera.cpp: the camera at the origin, orthographic size
5, on a 1280x720 screen), so a stroke stays right if a level is moved, by editing it here.
Frames are the host's 1-based frame numbers; one point is sent per frame, spaced so the finger
travels about STEP_PX screen pixels a frame.
"""

import math
import os
import sys

SCREEN_W, SCREEN_H = 1280, 720
ORTHO_SIZE = 5.0
CAMERA = (0.0, 0.0)
STEP_PX = 14.0


def to_screen(p):
    pixels_per_unit = SCREEN_H / (2 * ORTHO_SIZE)
    return (SCREEN_W / 2 + (p[0] - CAMERA[0]) * pixels_per_unit,
            SCREEN_H / 2 - (p[1] - CAMERA[1]) * pixels_per_unit)


def stroke(first_frame, points):
    """A press at the first point, held moves along the polyline, a release at the last."""
    pixels = [to_screen(p) for p in points]
    path = [pixels[0]]
    for a, b in zip(pixels, pixels[1:]):
        steps = max(1, math.ceil(math.dist(a, b) / STEP_PX))
        path += [(a[0] + (b[0] - a[0]) * i / steps, a[1] + (b[1] - a[1]) * i / steps)
                 for i in range(1, steps + 1)]
    lines = ["%d down %.1f %.1f" % (first_frame, *path[0])]
    frame = first_frame
    for p in path[1:]:
        frame += 1
        lines.append("%d held %.1f %.1f" % (frame, *p))
    lines.append("%d up %.1f %.1f" % (frame + 1, *path[-1]))
    return lines, frame + 1


def tap(frame, point):
    x, y = to_screen(point)
    return ["%d down %.1f %.1f" % (frame, x, y), "%d up %.1f %.1f" % (frame + 2, x, y)]


def click(frame, ui_point):
    """A press and release on a UI control, given in reference pixels from the screen centre
    (y up); the menus' canvases match 1280x720 exactly, so these are screen pixels too."""
    x, y = SCREEN_W / 2 + ui_point[0], SCREEN_H / 2 - ui_point[1]
    return ["%d down %.1f %.1f" % (frame, x, y), "%d up %.1f %.1f" % (frame + 2, x, y)]


def shifted(lines, first_frame):
    """The events of a replay made to start at frame 30, moved to start at `first_frame`."""
    out = []
    for line in lines:
        frame, rest = line.split(" ", 1)
        out.append("%d %s" % (int(frame) - 30 + first_frame, rest))
    return out


def replay(comment, lines):
    return "\n".join(["# " + c for c in comment] + ["screen %d %d" % (SCREEN_W, SCREEN_H)] +
                     lines) + "\n"


REPLAYS = {}

# Level 1: a line under the ball, sloping down to the right.
REPLAYS["level01.txt"] = replay(
    ["Level 1 won: a line under the ball, sloping down to the right, bounces it onto the ramp,",
     "which rolls it through the three stars into the portal."],
    stroke(30, [(-7.0, 1.2), (-4.6, 0.4)])[0])

# Level 2: a short line under the low-hanging ball, sloping down to the right, throws it off the
# tower onto the ramp.
REPLAYS["level02.txt"] = replay(
    ["Level 2 won: a line under the ball, sloping down to the right, throws it off the electric",
     "tower onto the ramp, which rolls it through the three stars into the portal."],
    stroke(30, [(-4.6, -1.75), (-3.4, -2.35)])[0])

# Level 2 lost: a tap drops the ball without a line onto the tower under it.
REPLAYS["level02_lose.txt"] = replay(
    ["Level 2 lost: a tap (no line) drops the ball onto the electric tower under it."],
    tap(30, (3.0, 2.0)))

# Level 3: a short line under the low-hanging ball, sloping down to the left, throws it under the
# UFO onto the ledge, where it lights the lamp.
REPLAYS["level03.txt"] = replay(
    ["Level 3 won: a line under the ball, sloping down to the left, throws it over the spikes",
     "onto the ledge under the UFO, past the lamp and through the three stars into the portal."],
    stroke(30, [(-0.4, -1.4), (-2.0, -2.2)])[0])

# Level 4, straight strokes: a bar under the ball sloping down to the left throws it onto the upper
# ramp, through the speed pickup; off its end it meets the wall and drops onto the lower ramp,
# through the slow-motion pickup and the stars.
REPLAYS["level04.txt"] = replay(
    ["Level 4 won: a straight bar under the ball sloping down to the left throws it onto the",
     "upper ramp, where it takes the speed pickup; it drops onto the lower ramp, takes the",
     "slow-motion pickup and rolls through the three stars into the portal."],
    stroke(30, [(3.9, -1.6), (2.4, -2.2)])[0])

# Level 5: a line under the low-hanging ball sloping down to the left throws it onto the ramp; there
# the magnet pulls in the coins and the invincibility pickup lets the ball roll through the
# balloon. The same line with the pickup taken out of the level loses to the balloon
# (tests/e2e/PowerUpLevelsTest.cpp).
REPLAYS["level05.txt"] = replay(
    ["Level 5 won: a line under the ball sloping down to the left throws it onto the ramp; the",
     "magnet pulls in the coins and the invincibility pickup carries the ball through the balloon."],
    stroke(30, [(-2.3, -1.5), (-3.3, -2.0)])[0])

# Level 6: a line under the low-hanging ball sloping down to the left throws it onto the rocking
# seesaw, which rolls it off its far end onto the moving lift under the portal.
REPLAYS["level06.txt"] = replay(
    ["Level 6 won: a line under the ball, sloping down to the left, throws it onto the rocking",
     "seesaw, which rolls it through the stars onto the moving lift with the portal."],
    stroke(30, [(5.9, -2.2), (4.4, -2.8)])[0])

# Level 7: a line under the ball, sloping down to the right, drawn from its upper end (right of
# the gravity switch, where a press is the switch's) so the ball meets it past the soft first
# part: it throws the ball over the tower onto the ramp, which rolls it into the UFO's beam.
REPLAYS["level07.txt"] = replay(
    ["Level 7 won: a line under the ball throws it over the tower onto the ramp, which rolls it",
     "into the UFO's beam; the beam carries it up under the roof and out onto the shelf with",
     "the portal."],
    stroke(30, [(-5.4, 4.0), (-3.4, 2.8)])[0])

# The whole first loop, from the menu's first visit: the loading bar runs 1.5 s; Play, the first
# chapter, level 1's button (the fade and load take 0.5 s); the level 1 stroke; the win panel's
# menu button, back to the menu, which opens on the chapters.
LEVEL01_STROKE = stroke(30, [(-7.0, 1.2), (-4.6, 0.4)])[0]
# Play, 29 above the centre in the menu's column (see MENU_SKINS); the win panel's menu button.
MENU_PLAY = (0, 29)
WIN_MENU = (-150, -205)
REPLAYS["loop_menu_level01.txt"] = replay(
    ["From the menu into level 1 and back: Play, the first chapter, level 1, the winning line,",
     "then the win panel's menu button."],
    click(110, MENU_PLAY) + click(130, (-410, 95)) + click(150, (-270, 120)) +
    shifted(LEVEL01_STROKE, 220) + click(560, WIN_MENU))

# Coins and videos. The win panel's double button, the video screen's close button (top right)
# and the shops' controls, in reference pixels from the screen centre; the local video service
# loads a video in 1 s and plays one for 6 s (assets/config/ads.json).
WIN_DOUBLE = (120, -85)
VIDEO_CLOSE = (SCREEN_W / 2 - 200, SCREEN_H / 2 - 60)
VIDEO_FRAMES = 6 * 60

REPLAYS["level01_coins_doubled.txt"] = replay(
    ["Level 1 won through its four coins (8), then the win panel's offer: the whole video is",
     "watched, closed at its end, and the level's coins are added once more (16 in all)."],
    LEVEL01_STROKE + click(400, WIN_DOUBLE) + click(400 + VIDEO_FRAMES + 30, VIDEO_CLOSE))

REPLAYS["level01_video_closed_early.txt"] = replay(
    ["Level 1 won with its four coins (8); the doubling video is closed after one second,",
     "which grants nothing: the balance stays 8 and the offer stays on the panel."],
    LEVEL01_STROKE + click(400, WIN_DOUBLE) + click(460, VIDEO_CLOSE))

# The menu's first visit shows the loading bar for 1.5 s. At 1280x720 the menu's column
# (logo 160, Play 110, the shop row 100, the button row 96, 22 apart) is centred, so the
# shop row's two buttons (240 and 280 wide, 60 apart) sit 98 below the centre.
MENU_SKINS = (-170, -98)
MENU_UPGRADES = (150, -98)
SHOP_BACK = (-SCREEN_W / 2 + 80, SCREEN_H / 2 - 70)


def skin_card(n):
    # The shop's list starts 130 below the top, 20 in from the sides, padded by 10: its title
    # (70 high), then rows of six 190x330 cards 14 apart, rows 18 apart.
    return (-510 + 204 * (n % 6), -33 - 348 * (n // 6))


def skin_buy(n):
    x, y = skin_card(n)
    return (x, y - 116)


def skin_select(n):
    x, y = skin_card(n)
    return (x, y + 80)


def upgrade_buy(card):
    # Below the list's title (70) and hint (40), two 600x190 cards a row, 16 apart; Buy sits
    # 200 right of a card's centre and 42 below it.
    x = -308 if card % 2 == 0 else 308
    y = -17 - 206 * (card // 2)
    return (x + 200, y - 42)


REPLAYS["menu_shops.txt"] = replay(
    ["From the menu with 500 coins (a data folder seeded with them): the upgrade shop buys two",
     "speed levels (50 + 100), back, then the skin shop buys skin 3 (200) and wears it;",
     "150 coins are left."],
    click(110, MENU_UPGRADES) + click(130, upgrade_buy(0)) + click(150, upgrade_buy(0)) +
    click(170, SHOP_BACK) + click(190, MENU_SKINS) + click(210, skin_buy(3)) +
    click(230, skin_select(3)) + click(250, SHOP_BACK))

REPLAYS["menu_video_for_coins.txt"] = replay(
    ["From the menu with no coins: the skin shop's buy button of skin 1 opens the not-enough-",
     "coins offer, whose video is watched to the end for 50 coins; then the upgrade shop buys",
     "one magnet level (50) with them."],
    click(110, MENU_SKINS) + click(130, skin_buy(1)) + click(150, (-120, -100)) +
    click(150 + VIDEO_FRAMES + 30, VIDEO_CLOSE) + click(570, SHOP_BACK) +
    click(590, MENU_UPGRADES) + click(610, upgrade_buy(2)))


def main():
    if len(sys.argv) > 2 and sys.argv[1] == "--try":
        # Trying a stroke out: --try OUT.txt "x,y x,y ..." (world units) writes one replay.
        points = [tuple(float(v) for v in p.split(",")) for p in sys.argv[3].split()]
        lines = tap(30, points[0]) if len(points) == 1 else stroke(30, points)[0]
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write(replay(["trial"], lines))
        return
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    folder = os.path.join(root, "replays")
    os.makedirs(folder, exist_ok=True)
    for name, text in REPLAYS.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
