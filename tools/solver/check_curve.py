#!/usr/bin/env python3
"""Checks that the difficulty table (difficulty.md, written by `brasvel_solver --difficulty`)
describes a game that gets harder as it goes:

- within a chapter the three-star share falls from its first level to its last, with a breather
  (a level easier than the one before) now and then: at most one in every four levels;
- each chapter opens easier than the previous one closed (but the Challenges, below);
- the Challenges are the hardest: none easier than any earlier level, and each needs most of its
  ink (its best three-star stroke takes 70% or more);
- every level before the Challenges can be won with three stars by some sampled stroke, so none
  of them is harder than the Challenges.

Prints each broken rule and exits 1, or prints "curve ok".

Usage: check_curve.py [tools/solver/difficulty.md]
"""
import pathlib
import re
import sys

CHALLENGES = "Challenges"
CHALLENGE_INK = 70.0


def read_table(path):
    rows = []
    pattern = re.compile(r"^\|\s*(\d+)\s*\|\s*(\w+)\s*\|\s*\d+\s*\|\s*([\d.]+)%\s*\|\s*([\d.]+)%\s*\|"
                         r"\s*([\d.]+)%\s*\|")
    for line in pathlib.Path(path).read_text().splitlines():
        match = pattern.match(line)
        if match:
            rows.append({"level": int(match[1]), "chapter": match[2],
                         "stars": float(match[4]), "ink": float(match[5])})
    return rows


def chapters(rows):
    grouped = []
    for row in rows:
        if not grouped or grouped[-1][0]["chapter"] != row["chapter"]:
            grouped.append([])
        grouped[-1].append(row)
    return grouped


def problems(rows):
    found = []
    grouped = chapters(rows)
    for chapter in grouped:
        name = chapter[0]["chapter"]
        rises = [later for earlier, later in zip(chapter, chapter[1:])
                 if later["stars"] > earlier["stars"]]
        allowed = len(chapter) // 4
        if len(rises) > allowed:
            found.append(f"{name}: {len(rises)} levels easier than the one before "
                         f"({', '.join(str(r['level']) for r in rises)}); at most {allowed}")
        # The Challenges are all at the bottom of the scale: they only may not climb.
        if name != CHALLENGES and len(chapter) > 1 and chapter[-1]["stars"] >= chapter[0]["stars"]:
            found.append(f"{name}: closes at {chapter[-1]['stars']}% (level "
                         f"{chapter[-1]['level']}), not below its opening {chapter[0]['stars']}%")
    for before, after in zip(grouped, grouped[1:]):
        if after[0]["chapter"] != CHALLENGES and after[0]["stars"] <= before[-1]["stars"]:
            found.append(f"{after[0]['chapter']} opens at {after[0]['stars']}% (level "
                         f"{after[0]['level']}), not easier than {before[0]['chapter']} closed "
                         f"({before[-1]['stars']}%, level {before[-1]['level']})")
    earlier = [row for row in rows if row["chapter"] != CHALLENGES]
    hardest_before = min((row["stars"] for row in earlier), default=0.0)
    for row in rows:
        if row["chapter"] == CHALLENGES:
            if row["stars"] > hardest_before:
                found.append(f"level {row['level']}: {row['stars']}% is easier than the hardest "
                             f"level before the Challenges ({hardest_before}%)")
            if row["ink"] < CHALLENGE_INK:
                found.append(f"level {row['level']}: its best stroke needs {row['ink']}% of the "
                             f"ink, under {CHALLENGE_INK}%")
        elif row["stars"] <= 0.0:
            found.append(f"level {row['level']}: no sampled stroke wins it with three stars")
    return found


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "tools/solver/difficulty.md"
    rows = read_table(path)
    if not rows:
        print(f"{path}: no table rows")
        return 1
    found = problems(rows)
    for problem in found:
        print(problem)
    if found:
        return 1
    print("curve ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
