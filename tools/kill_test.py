#!/usr/bin/env python3
"""Kills the real game at random moments while it wins level 1, and checks the data folder
after each kill: every file whole (it parses), old or new (never a mix), and the files
consistent with each other once the next start has run (a level with stars is open past).
Then kills it as many times while it starts on a folder with a torn star file and a torn
preferences file: a file to read must be there after every kill (a repair copies the damaged
file aside before it replaces it), and the next start must find every star and value that
could still be read.

Usage: tools/kill_test.py [kills] [--exe build/brasvel] [--seed N]
A full run is 1000 kills or more; CI runs a short one.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPLAY = os.path.join(ROOT, "assets", "replays", "level01.txt")


def stars_of(path):
    """The 45 counts of a star file, or raise when it is not whole."""
    root = ET.parse(path).getroot()
    levels = root.findall("level")
    if root.tag != "levels" or len(levels) != 45:
        raise ValueError("not 45 level entries")
    counts = []
    for i, level in enumerate(levels):
        number, stars = level.find("number"), level.find("stars")
        if number is None or stars is None or int(number.text) != i + 1:
            raise ValueError("entry %d malformed" % (i + 1))
        counts.append(int(stars.text))
    return counts


def prefs_of(folder):
    """The values the store would use: the file, else its backup (as the game reads them)."""
    for name in ("prefs.json", "prefs.json.bak"):
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)  # raises when torn
        if doc.get("version") != 1 or not isinstance(doc.get("values"), dict):
            raise ValueError(name + " is not a version 1 store")
        return doc["values"]
    return {}


def run(exe, folder, frames, kill_after=None):
    args = [exe, "--headless", "--scene", "1", "--replay", REPLAY, "--frames", str(frames),
            "--data-dir", folder, "--log", os.devnull]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    if kill_after is None:
        return p.wait(timeout=60)
    time.sleep(kill_after)
    p.send_signal(signal.SIGKILL)
    p.wait(timeout=60)
    return None


def start_to_menu(exe, folder, kill_after=None):
    args = [exe, "--headless", "--scene", "MainMenu", "--frames", "5", "--data-dir", folder,
            "--log", os.devnull]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    if kill_after is None:
        return subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              env=env, timeout=60).returncode
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    time.sleep(kill_after)
    p.send_signal(signal.SIGKILL)
    p.wait(timeout=60)
    return None


# The folder the repair kills start from: levels 1 to 3 won with 3 stars, a star file torn in
# level 4's entry, and a torn preferences file beside a good backup.
REPAIR_VALUES = {"MaxLevelReached": 4, "StarsXmlCreated": 1, "TotalNumberOfStars": 9,
                 "TotalNumberOfCoins": 120}


def make_damaged(folder):
    os.makedirs(folder)
    entries = "".join("<level><number>%d</number><stars>%d</stars></level>" %
                      (i, 3 if i <= 3 else 0) for i in range(1, 46))
    whole = '<?xml version="1.0" encoding="UTF-8"?><levels>%s</levels>' % entries
    with open(os.path.join(folder, "stars.xml"), "w") as f:
        f.write(whole[:whole.index("<level><number>4<") + 20])
    doc = json.dumps({"version": 1, "values": REPAIR_VALUES})
    with open(os.path.join(folder, "prefs.json.bak"), "w") as f:
        f.write(doc)
    with open(os.path.join(folder, "prefs.json"), "w") as f:
        f.write(doc[:len(doc) // 2])


def repair_kill(exe, work, whole, rng, k):
    """One kill during a start that repairs; the problem found, or None."""
    folder = os.path.join(work, "r")
    shutil.rmtree(folder, ignore_errors=True)
    make_damaged(folder)
    start_to_menu(exe, folder, kill_after=rng.uniform(0, whole * 1.1))
    try:
        for name in ("stars.xml", "prefs.json"):
            if not os.path.exists(os.path.join(folder, name)):
                return "no %s after the kill: %r" % (name, sorted(os.listdir(folder)))
        if start_to_menu(exe, folder) != 0:
            return "the next start failed"
        stars, values = stars_of(os.path.join(folder, "stars.xml")), prefs_of(folder)
        if stars[:3] != [3, 3, 3] or any(stars[3:]):
            return "stars lost in the repair: %r" % stars[:5]
        for key, value in REPAIR_VALUES.items():
            if values.get(key) != value:
                return "%s is %r after the repair" % (key, values.get(key))
        if [n for n in os.listdir(folder) if ".tmp-" in n]:
            return "temporary files left: %r" % os.listdir(folder)
    except Exception as e:  # a torn file
        return "%s: %s" % (type(e).__name__, e)
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("kills", type=int, nargs="?", default=1000)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "brasvel"))
    ap.add_argument("--seed", type=int, default=None)
    a = ap.parse_args()
    rng = random.Random(a.seed)

    work = tempfile.mkdtemp(prefix="brasvel-kill-")
    try:
        # How long a whole win takes, to spread the kills over it.
        probe = os.path.join(work, "probe")
        t0 = time.monotonic()
        if run(a.exe, probe, 400) != 0:
            sys.exit("the game does not run")
        whole = time.monotonic() - t0
        new_stars = stars_of(os.path.join(probe, "stars.xml"))
        if new_stars[0] != 3 or prefs_of(probe).get("MaxLevelReached") != 2:
            sys.exit("the replay does not win level 1")

        failures = 0
        torn_seen = {"old": 0, "new": 0}
        for k in range(a.kills):
            folder = os.path.join(work, "d")
            shutil.rmtree(folder, ignore_errors=True)
            # Half the runs start from a folder that already holds progress (old state).
            if k % 2 == 1:
                shutil.copytree(probe, folder)
                with open(os.path.join(folder, "stars.xml"), "w") as f:
                    f.write(open(os.path.join(probe, "stars.xml")).read().replace(
                        "<stars>3</stars>", "<stars>0</stars>", 1))
                prefs = prefs_of(folder)
                prefs["MaxLevelReached"] = 1
                doc = json.dumps({"version": 1, "values": prefs})
                for name in ("prefs.json", "prefs.json.bak"):
                    with open(os.path.join(folder, name), "w") as f:
                        f.write(doc)
            run(a.exe, folder, 400, kill_after=rng.uniform(0, whole * 1.1))
            problem = None
            try:
                stars_path = os.path.join(folder, "stars.xml")
                stars = stars_of(stars_path) if os.path.exists(stars_path) else [0] * 45
                values = prefs_of(folder)
                if stars[0] not in (0, 3) or any(stars[1:]):
                    problem = "stars neither old nor new: %r" % stars[:3]
                elif values.get("MaxLevelReached", 1) not in (1, 2):
                    problem = "MaxLevelReached neither old nor new"
                torn_seen["new" if stars[0] == 3 else "old"] += 1
                if os.path.exists(os.path.join(folder, "game_services.json")):
                    json.load(open(os.path.join(folder, "game_services.json")))
                # The next start mends what a kill between two saves left behind.
                if problem is None and start_to_menu(a.exe, folder) != 0:
                    problem = "the next start failed"
                if problem is None:
                    stars, values = stars_of(stars_path), prefs_of(folder)
                    if stars[0] > 0 and values.get("MaxLevelReached", 0) < 2:
                        problem = "level 1 has stars but level 2 is shut"
                    leftovers = [n for n in os.listdir(folder) if ".tmp-" in n]
                    if leftovers:
                        problem = "temporary files left: %r" % leftovers
                    if any(".corrupt-" in n or ".bad-" in n for n in os.listdir(folder)):
                        problem = "a file was damaged: %r" % os.listdir(folder)
            except Exception as e:  # a torn file
                problem = "%s: %s" % (type(e).__name__, e)
            if problem:
                failures += 1
                kept = os.path.join(work, "failed-%d" % k)
                shutil.copytree(folder, kept)
                print("kill %d: %s (kept in %s)" % (k, problem, kept))
        print("%d kills, %d failures; state after the kill: %d old, %d new" %
              (a.kills, failures, torn_seen["old"], torn_seen["new"]))

        # Kills while a start repairs the damaged files.
        probe = os.path.join(work, "repair-probe")
        make_damaged(probe)
        t0 = time.monotonic()
        if start_to_menu(a.exe, probe) != 0:
            sys.exit("the game does not start on a damaged folder")
        whole = time.monotonic() - t0
        repair_failures = 0
        for k in range(a.kills):
            problem = repair_kill(a.exe, work, whole, rng, k)
            if problem:
                repair_failures += 1
                kept = os.path.join(work, "repair-failed-%d" % k)
                shutil.copytree(os.path.join(work, "r"), kept)
                print("repair kill %d: %s (kept in %s)" % (k, problem, kept))
        print("%d kills during a repair, %d failures" % (a.kills, repair_failures))
        failures += repair_failures
        if failures:
            sys.exit(1)
    finally:
        if "failures" in locals() and not failures:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
