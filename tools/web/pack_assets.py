#!/usr/bin/env python3
"""Packs the assets for the page in two downloads: index.data, what the game needs before it
starts (every scene, template, setting and sound, each sprite that the menu, the first chapter's
levels, a template, a setting or the game's code names, and the two fonts), and later.data, the
art only the later chapters use, fetched once the game runs (those chapters open with stars won
in the first one, long after it has arrived). The fonts keep only the Latin and punctuation characters and no
hinting: the page's text is Latin, and the whole fonts would be a quarter of the download.

Usage: pack_assets.py ASSETS_DIR FONT... OUT_DIR
Writes OUT_DIR/index.data, index.data.js (linked in as a --pre-js), later.data and later.js."""
import os
import re
import subprocess
import sys

assets, fonts, out_dir = sys.argv[1], sys.argv[2:-1], sys.argv[-1]
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
packager = os.path.join(os.environ.get('EMSCRIPTEN_ROOT', '/usr/share/emscripten'), 'tools',
                        'file_packager.py')

# Text that can name a sprite: the data, and the game's and engine's sources (not tools, tests
# or benchmarks, which run on the desktop only).
FIRST_CHAPTER_LAST_LEVEL = 12


def later_chapter_scene(name):
    match = re.fullmatch(r'Level(\d+)\.json', name)
    return bool(match) and int(match.group(1)) > FIRST_CHAPTER_LAST_LEVEL


texts = []
for folder, _, files in os.walk(assets):
    if os.path.relpath(folder, assets).split(os.sep)[0] == 'sprites':
        continue
    texts += [os.path.join(folder, f) for f in files
              if f.endswith(('.json', '.xml', '.txt')) and not later_chapter_scene(f)]
for folder in ('app', 'platform', 'frame', 'drawing', 'level', 'powerups', 'economy', 'menus',
               'stage', 'uiparticles', 'services'):
    for sub, _, files in os.walk(os.path.join(root, folder)):
        texts += [os.path.join(sub, f) for f in files if f.endswith(('.cpp', '.h'))]
words = set()
for path in texts:
    with open(path, encoding='utf-8', errors='replace') as f:
        words.update(re.findall(r'[A-Za-z0-9_]+', f.read()))

first, later = [], []
for folder, _, files in sorted(os.walk(assets)):
    for name in sorted(files):
        if name.endswith('.md'):
            continue
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, assets)
        line = f'{path}@/assets/{rel}'
        is_sprite = rel.split(os.sep)[0] == 'sprites'
        stem = os.path.splitext(name)[0]
        (later if is_sprite and stem not in words else first).append(line)

# Fonts go where the engine looks for them on the desktop.
os.makedirs(os.path.join(out_dir, 'fonts'), exist_ok=True)
for font in fonts:
    small = os.path.join(out_dir, 'fonts', os.path.basename(font))
    subprocess.run(['pyftsubset', font, '--output-file=' + small, '--no-hinting',
                    '--unicodes=U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+FFFD',
                    '--layout-features=kern,liga', '--drop-tables+=FFTM'], check=True)
    first.append(f'{small}@{font}')


def pack(name, lines, js):
    data = os.path.join(out_dir, name)
    subprocess.run([sys.executable, packager, data, '--preload', *lines, '--js-output=' + js],
                   check=True, cwd=out_dir, stdout=subprocess.DEVNULL)


pack('index.data', first, os.path.join(out_dir, 'index.data.js'))
pack('later.data', later, os.path.join(out_dir, 'later.js'))
print(f'index.data: {len(first)} files, later.data: {len(later)} files')
