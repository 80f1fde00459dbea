#!/usr/bin/env python3
"""Packs the assets for the page in two downloads: index.data, what the game needs before it
starts (every scene, template, setting and sound, each sprite that the menu, the first chapter's
levels, a template, a setting or the game's code names, and the two fonts), and later.data, the
art only the later chapters and the finale use, fetched once the game runs (those chapters open
with stars won in the first one, long after it has arrived). The fonts keep only the Latin and
punctuation characters and no hinting: the page's text is Latin, and the whole fonts would be a
quarter of the download. Sounds travel as Ogg Vorbis and pictures recompressed, pixel for pixel
the same; the folder of assets itself is left as its generators wrote it.

Usage: pack_assets.py ASSETS_DIR FONT... OUT_DIR
Writes OUT_DIR/index.data, index.data.js (linked in as a --pre-js), later.data and later.js."""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

assets, fonts, out_dir = sys.argv[1], sys.argv[2:-1], sys.argv[-1]
root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
packager = os.path.join(os.environ.get('EMSCRIPTEN_ROOT', '/usr/share/emscripten'), 'tools',
                        'file_packager.py')

FIRST_CHAPTER_LAST_LEVEL = 12
# The music alone was a tenth of the download as a WAV; it is an eighth of that as Vorbis at this
# quality, which is not told apart from the WAV on a phone's speaker (-1 to 10; 4 gives about
# 45 kbit/s for these mono 22 kHz sounds).
VORBIS_QUALITY = 4


def later_chapter_scene(name):
    # The finale comes after the last level, so after the later chapters too.
    if name == 'Finale.json':
        return True
    match = re.fullmatch(r'Level(\d+)\.json', name)
    return bool(match) and int(match.group(1)) > FIRST_CHAPTER_LAST_LEVEL


# Text that can name a sprite: the data, and the game's and engine's sources (not tools, tests
# or benchmarks, which run on the desktop only).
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


def vorbis(wav, rel):
    """The sound as Ogg Vorbis, under the same name: the game looks for NAME.wav, then NAME.ogg.
    A fixed stream serial number keeps the output the same on every run."""
    ogg = os.path.join(out_dir, os.path.splitext(rel)[0] + '.ogg')
    os.makedirs(os.path.dirname(ogg), exist_ok=True)
    subprocess.run(['oggenc', '--quiet', f'--quality={VORBIS_QUALITY}', '--serial=1',
                    '--output=' + ogg, wav], check=True)
    return ogg, os.path.splitext(rel)[0] + '.ogg'


def recompressed(png, rel):
    """The picture with its pixels untouched (same size, colour type and bit depth, so it loads
    into the same surface) and its data compressed harder: 8% smaller."""
    small = os.path.join(out_dir, rel)
    os.makedirs(os.path.dirname(small), exist_ok=True)
    shutil.copyfile(png, small)
    subprocess.run(['optipng', '-quiet', '-o2', '-nx', '-preserve', small], check=True)
    return small, rel


# As many encoders at once as the build runs compilers.
jobs = concurrent.futures.ThreadPoolExecutor(int(os.environ.get('CMAKE_BUILD_PARALLEL_LEVEL', 4)))
first, later = [], []
for folder, _, files in sorted(os.walk(assets)):
    for name in sorted(files):
        if name.endswith('.md'):
            continue
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, assets)
        is_sprite = rel.split(os.sep)[0] == 'sprites'
        stem = os.path.splitext(name)[0]
        if rel.split(os.sep)[0] == 'sounds' and name.endswith('.wav'):
            made = jobs.submit(vorbis, path, rel)
        elif name.endswith('.png'):
            made = jobs.submit(recompressed, path, rel)
        else:
            made = None
        (later if is_sprite and stem not in words else first).append(made or (path, rel))
first, later = [[(item.result() if isinstance(item, concurrent.futures.Future) else item)
                 for item in group] for group in (first, later)]
first = [f'{path}@/assets/{rel}' for path, rel in first]
later = [f'{path}@/assets/{rel}' for path, rel in later]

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
