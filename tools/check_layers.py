#!/usr/bin/env python3
"""Fails when an include goes the wrong way between the source folders.

The engine (platform/) includes no game folder. A game folder includes platform/, itself and
the game folders listed before it in LAYERS; app/, tests/, bench/ and tools/ may include
anything. Usage: tools/check_layers.py [repository root]
"""
import pathlib
import re
import sys

LAYERS = ["frame", "services", "uiparticles", "drawing", "level", "economy", "powerups",
          "stage", "menus"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]*"')


def allowed(folder):
    if folder == "platform":
        return {"platform"}
    return {"platform"} | set(LAYERS[:LAYERS.index(folder) + 1])


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = []
    for folder in ["platform"] + LAYERS:
        ok = allowed(folder)
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for n, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if m and m.group(1) not in ok and (root / m.group(1)).is_dir():
                    faults.append(f"{path.relative_to(root)}:{n}: {folder}/ may not include "
                                  f"{m.group(1)}/ ({line.strip()})")
    for f in faults:
        print(f, file=sys.stderr)
    if faults:
        print(f"{len(faults)} include(s) against the layering: {' < '.join(['platform'] + LAYERS)}",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
