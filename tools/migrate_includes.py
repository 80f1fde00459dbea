#!/usr/bin/env python3
"""One-off: rewrites C++ files written against the flat engine folder to its layered layout.

The engine's files moved from platform/ into platform/core, io, scene, host, ... (see MOVES).
Given C++ files (or folders, walked for .h and .cpp), this rewrites their include paths to the
new places and runs clang-format on what it changed, since the include order follows the path.
Running it again changes nothing. Usage: tools/migrate_includes.py FILE_OR_FOLDER...
"""
import pathlib
import re
import shutil
import subprocess
import sys

# Old path -> new path, for every moved header (sources are listed so that text naming them,
# like a comment pointing at a .cpp, follows too).
FOLDERS = {
    "core": "Math.h Ids.h Log.h Log.cpp FloatText.h FloatText.cpp BlockPool.h BlockPool.cpp "
            "PoolAllocator.h SlotStorage.h Random.h PointSet.h Task.h Camera2D.h Camera2D.cpp",
    "io": "AtomicFile.h AtomicFile.cpp DataFolderLock.h DataFolderLock.cpp PreferencesStore.h "
          "PreferencesStore.cpp SceneList.h SceneList.cpp",
    "scene": "Component.h Refs.h Entity.h Entity.cpp Behaviour.h ClassTable.h FieldCodec.h "
             "FieldCodec.cpp ComponentIndex.h ComponentIndex.cpp System.h FrameClock.h "
             "PointerFrame.h World.h World.cpp WorldInternal.h WorldDestruction.cpp "
             "WorldFrame.cpp WorldLifecycle.cpp WorldScenes.cpp WorldTasks.cpp SceneLoader.h "
             "SceneLoader.cpp Camera.h Camera.cpp",
    "host": "Host.h Host.cpp HostOptions.h HostOptions.cpp EngineTypes.h EngineTypes.cpp "
            "PointerState.h PointerState.cpp Replay.h Replay.cpp",
    "services": "UrlOpener.h UrlOpener.cpp",
}
MOVES = {f"platform/{name}": f"platform/{folder}/{name}"
         for folder, names in FOLDERS.items() for name in names.split()}
# The engine's own tests mirror it.
TEST_FOLDERS = {
    "core": "Camera2DTest.cpp FloatTextTest.cpp LogTest.cpp PointSetTest.cpp",
    "io": "AtomicFileTest.cpp PreferencesStoreTest.cpp",
    "scene": "CameraTest.cpp SceneLoaderTest.cpp TaskTest.cpp WorldHookFailureTest.cpp "
             "WorldHookListTest.cpp WorldIndexTest.cpp WorldLifecycleTest.cpp "
             "WorldMemoryTest.cpp WorldStateTest.cpp WorldTestSupport.h",
    "host": "PointerStateTest.cpp ReplayTest.cpp",
}
MOVES.update({f"tests/platform/{name}": f"tests/platform/{folder}/{name}"
              for folder, names in TEST_FOLDERS.items() for name in names.split()})
# Pieces that moved between files: the sound file lookup left audio/Audio.h for the layer
# below the scene loader; a file that used it now needs both headers.
EXTRA_INCLUDES = {
    "platform/audio/Audio.h": ("platform/environment/SoundFiles.h",
                               re.compile(r"\b(FindClipFile|SoundPathFound)\b")),
}

INCLUDE = re.compile(r'^(\s*#\s*include\s+")([^"]+)(")', re.M)


def rewrite(text):
    text = INCLUDE.sub(lambda m: m.group(1) + MOVES.get(m.group(2), m.group(2)) + m.group(3),
                       text)
    for header, (extra, used) in EXTRA_INCLUDES.items():
        line = f'#include "{header}"'
        if line in text and f'#include "{extra}"' not in text and used.search(text):
            text = text.replace(line, f'{line}\n#include "{extra}"', 1)
    return text


def files(args):
    for arg in args:
        p = pathlib.Path(arg)
        if p.is_dir():
            yield from sorted(q for q in p.rglob("*") if q.suffix in (".h", ".cpp"))
        elif p.suffix in (".h", ".cpp"):
            yield p


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    changed = []
    for path in files(sys.argv[1:]):
        old = path.read_text()
        new = rewrite(old)
        if new != old:
            path.write_text(new)
            changed.append(str(path))
    if changed and shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", *changed], check=True)
    for c in changed:
        print(c)
    return 0


if __name__ == "__main__":
    sys.exit(main())
