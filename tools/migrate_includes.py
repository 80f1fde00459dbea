#!/usr/bin/env python3
"""One-off: rewrites C++ files written against the flat engine folder to its layered layout.

The engine's files moved from platform/ into platform/core, io, scene, host, ... (see MOVES),
and the World's three registries became one context (platform/scene/WorldContext.h):
  world.State<T>()            -> world.Context().Get<T>()
  world.Service<T>()          -> world.Context().Find<T>()
  world.GetSystem<T>()        -> world.Context().Find<T>()
  world.AddService(ptr)       -> world.Context().Emplace(ptr)
  Register<X>("X")            -> Register<X>()
  Field("Name", &X::Name)     -> Field<&X::Name>()     (Method and Routine too)
Given C++ files (or folders, walked for .h and .cpp), this rewrites them and runs clang-format
on what it changed, since the include order follows the path. Running it again changes nothing.
What it cannot decide, it prints (file:line: what to do by hand): an object the World finds by
an interface goes in under that interface, Emplace<GameServices>(...) or
AddSystem<RewardedAds>(...), and only a System goes to AddSystem. The engine's side of the
World (RunFrame, SetPointer, CallHook, AddSystem, ...) is reached through
platform/scene/WorldEngine.h: a World made by the caller is a WorldEngine and has it; a World&
from elsewhere gives it through Engine(world), which the compiler asks for ("is protected").
Usage: tools/migrate_includes.py FILE_OR_FOLDER...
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
# below the scene loader, the bounded JSON parse left the scene loader; a file that uses one
# gets its new header beside the old one.
EXTRA_INCLUDES = {
    "platform/audio/Audio.h": ("platform/environment/SoundFiles.h",
                               re.compile(r"\b(FindClipFile|SoundPathFound)\b")),
    "platform/scene/SceneLoader.h": ("platform/io/BoundedJson.h",
                                     re.compile(r"\bParseBoundedJson\b")),
    "platform/scene/World.h": ("platform/scene/WorldEngine.h", re.compile(r"\bWorldEngine\b")),
}

INCLUDE = re.compile(r'^(\s*#\s*include\s+")([^"]+)(")', re.M)
TYPE = r"((?:[^<>()]|<(?:[^<>]|<[^<>]*>)*>)+)"
CALLS = [
    (re.compile(r"(\.|->)State<" + TYPE + r">\(\)"), r"\1Context().Get<\2>()"),
    (re.compile(r"(\.|->)(?:Service|GetSystem)<" + TYPE + r">\(\)"), r"\1Context().Find<\2>()"),
    (re.compile(r"(\.|->)AddService\("), r"\1Context().Emplace("),
    (re.compile(r"\bSceneLoader::ParseBounded\("), "ParseBoundedJson("),
    (re.compile(r"\bSceneLoader::kMaxJsonDepth\b"), "kMaxJsonDepth"),
    (re.compile(r"\bLocalAdMediation::IsAppKey\b"), "AdMediation::IsAppKey"),
    # Only the engine makes Worlds, as WorldEngine (platform/scene/WorldEngine.h).
    (re.compile(r"\b(make_unique|unique_ptr)<World>"), r"\1<WorldEngine>"),
    (re.compile(r"^(\s*)World (\w+)\((\w+, )", re.M), r"\1WorldEngine \2(\3"),
    (re.compile(r"(\.|->)Scenes\(\)\.Load\("), r"\1EditScenes().Load("),
    # Names derived from the source: a class registered under its own name, a field, operation
    # or routine described under its member's name.
    (re.compile(r'\bRegister<(\w+)>\(\s*"\1"\s*\)'), r"Register<\1>()"),
    (re.compile(r'\b(Field|Method|Routine)\(\s*"(\w+)",\s*&((?:\w+::)*\w+)::\2\s*\)'),
     r"\1<&\3::\2>()"),
]
# Interfaces of the outside services: found under their own name, so a client goes in under it.
INTERFACES = ["AdMediation", "Analytics", "Attribution", "GameServices", "RewardedAds",
              "SocialNetwork", "UrlOpener"]
SUSPECT = re.compile(r"(AddSystem|Emplace)\((std::make_unique<)?\w*(" + "|".join(INTERFACES) +
                     r")|AddSystem\(\w+::(Load|Parse)")


def rewrite(text, path=None):
    text = INCLUDE.sub(lambda m: m.group(1) + MOVES.get(m.group(2), m.group(2)) + m.group(3),
                       text)
    for pattern, replacement in CALLS:
        text = pattern.sub(replacement, text)
    for header, (extra, used) in EXTRA_INCLUDES.items():
        line = f'#include "{header}"'
        if path is not None and path.as_posix().endswith(extra):
            continue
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
    changed, notes = [], []
    for path in files(sys.argv[1:]):
        old = path.read_text()
        new = rewrite(old, path)
        if new != old:
            path.write_text(new)
            changed.append(str(path))
        for n, line in enumerate(new.splitlines(), 1):
            if SUSPECT.search(line):
                notes.append(f"{path}:{n}: check the key: an interface's client goes in under "
                             f"the interface, a non-System in Context().Emplace")
    if changed and shutil.which("clang-format"):
        style = pathlib.Path(__file__).resolve().parents[1] / ".clang-format"
        subprocess.run(["clang-format", f"--style=file:{style}", "-i", *changed], check=True)
    for c in changed:
        print(c)
    for n in notes:
        print(n, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
