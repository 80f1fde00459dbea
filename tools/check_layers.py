#!/usr/bin/env python3
"""Fails when an include goes the wrong way between the source folders.

The engine (platform/) includes no game folder. A game folder includes platform/, itself and
the game folders listed before it in LAYERS; app/, tests/, bench/ and tools/ may include
anything. Inside the engine each sub-folder includes itself and the sub-folders under it in
ENGINE_LAYERS, so the engine's own layers hold too. The engine's back room (ENGINE_ONLY: the
host, the World's engine side and its parts, which the game reaches through the World's face,
the scene loader, the physics internals, the local service clients the program installs) is
for the engine, app/, tests/, bench/ and tools/ only.
Usage: tools/check_layers.py [repository root]
"""
import pathlib
import re
import sys

LAYERS = ["frame", "services", "uiparticles", "drawing", "level", "economy", "powerups",
          "stage", "menus"]
# Each engine sub-folder with the sub-folders it stands directly on. physics, audio and render
# sit side by side on the scene and do not see each other; the host puts everything together.
ENGINE_LAYERS = {
    "core": [],
    "environment": [],
    "io": ["core", "environment"],
    "scene": ["io"],
    "physics": ["scene"],
    "audio": ["scene"],
    "render": ["scene"],
    "ui": ["render"],
    "services": ["scene"],
    "host": ["physics", "audio", "ui", "services"],
}
# Headers an engine sub-folder may not include although they sit below it: physics picks with
# world points the World works out through its camera, so it never sees one.
KEPT_FROM = {
    "physics": {
        "platform/scene/Camera.h": "physics is handed world points (World::PointerInWorld)",
    },
}
ENGINE_ONLY = re.compile(r"platform/(host/.*|"
                         r"scene/(WorldEngine|WorldInternal|HostState|Scheduler|SceneDirector|"
                         r"SceneLoader)\.h|"
                         r"physics/(ShapeGuard|PhysicsWorld|FixtureBuilder|ContactTracker|"
                         r"SmoothJoins)\.h|services/Local\w*\.h)")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/(?:([^"/]+)/)?[^"]*"')
QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def below(layer):
    """The engine sub-folders `layer` may include: itself and everything under it."""
    seen = {layer}
    for lower in ENGINE_LAYERS[layer]:
        seen |= below(lower)
    return seen


def allowed(folder):
    if folder == "platform":
        return {"platform"}
    return {"platform"} | set(LAYERS[:LAYERS.index(folder) + 1])


def sources(root, folder):
    for path in sorted((root / folder).rglob("*")):
        if path.suffix in (".h", ".cpp"):
            yield path, path.read_text(errors="replace").splitlines()


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    faults = []
    for folder in ["platform"] + LAYERS:
        ok = allowed(folder)
        for path, lines in sources(root, folder):
            for n, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if m and m.group(1) not in ok and (root / m.group(1)).is_dir():
                    faults.append(f"{path.relative_to(root)}:{n}: {folder}/ may not include "
                                  f"{m.group(1)}/ ({line.strip()})")
                target = QUOTED.match(line)
                if folder != "platform" and target and ENGINE_ONLY.fullmatch(target.group(1)):
                    faults.append(f"{path.relative_to(root)}:{n}: {target.group(1)} is the "
                                  f"engine's own; the game reaches the engine through its "
                                  f"public headers ({line.strip()})")
    engine = root / "platform"
    for path, lines in sources(root, "platform"):
        rel = path.relative_to(engine)
        if len(rel.parts) < 2 or rel.parts[0] not in ENGINE_LAYERS:
            faults.append(f"{path.relative_to(root)}: engine files live in one of "
                          f"platform/{{{','.join(ENGINE_LAYERS)}}}/")
            continue
        layer = rel.parts[0]
        ok = below(layer)
        for n, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if m and m.group(1) == "platform" and m.group(2) and m.group(2) not in ok:
                faults.append(f"{path.relative_to(root)}:{n}: platform/{layer}/ may not include "
                              f"platform/{m.group(2)}/ ({line.strip()})")
            target = QUOTED.match(line)
            why = target and KEPT_FROM.get(layer, {}).get(target.group(1))
            if why:
                faults.append(f"{path.relative_to(root)}:{n}: platform/{layer}/ may not include "
                              f"{target.group(1)}: {why}")
    for f in faults:
        print(f, file=sys.stderr)
    if faults:
        print(f"{len(faults)} include(s) against the layering: {' < '.join(['platform'] + LAYERS)};"
              f" inside platform/: " +
              ", ".join(f"{k} on {'+'.join(v) or 'nothing'}" for k, v in ENGINE_LAYERS.items()),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
