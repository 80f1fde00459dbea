#!/usr/bin/env python3
"""The files that make the page an installable app that plays offline, written into the build
folder once the page is linked:

- icons/icon-192.png, icon-512.png (any use), icon-maskable-512.png (drawn inside the middle 80%,
  which every mask shape keeps) and apple-touch-icon.png (180 px), drawn here from the game's
  colours: the night sky, a drawn line of light and a star;
- manifest.webmanifest: name, icons, full screen, any orientation (the game lays itself out for
  both), theme colours;
- sw.js, the service worker: it keeps every file of this build in one cache named after a hash of
  them all, so that a page runs from one build only, and a new build's worker takes over on the
  next visit, deleting the caches of the builds before.

Usage: make_app_files.py BUILD_DIR
"""
import hashlib
import json
import math
import struct
import sys
import zlib
from pathlib import Path

NAME = "Brasvel"
SKY_TOP = (0x10, 0x1c, 0x3a)
SKY_BOTTOM = (0x05, 0x08, 0x14)
LIGHT = (0xff, 0xe0, 0x70)
STAR = (0xff, 0xc8, 0x30)
THEME = "#101c3a"
BACKGROUND = "#05080f"

# What the page loads, all of it kept for offline play. Listed files that are missing make the
# build fail: a worker that cached half of the page would be worse than none.
PAGE_FILES = ["index.html", "index.js", "index.wasm", "index.data", "later.js", "later.data"]
ICONS = [("icon-192.png", 192, False), ("icon-512.png", 512, False),
         ("icon-maskable-512.png", 512, True), ("apple-touch-icon.png", 180, False)]


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def star_polygon(cx, cy, outer, inner):
    """The ten corners of a five-pointed star centred at (cx, cy), a point upwards."""
    return [(cx + r * math.sin(k * math.pi / 5), cy - r * math.cos(k * math.pi / 5))
            for k, r in ((k, outer if k % 2 == 0 else inner) for k in range(10))]


def inside(x, y, polygon):
    """Even-odd rule."""
    hit = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def draw_icon(size, maskable):
    # A maskable icon keeps its drawing inside the middle 80%; the sky fills the whole square.
    scale = 0.8 if maskable else 1.0
    rows = []
    ss = 2  # samples per pixel each way, for smooth edges
    star = star_polygon(0.66, 0.3, 0.22, 0.09)
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    u = (px + (sx + 0.5) / ss) / size
                    v = (py + (sy + 0.5) / ss) / size
                    # Into the drawing's own square.
                    x = (u - 0.5) / scale + 0.5
                    y = (v - 0.5) / scale + 0.5
                    c = [SKY_TOP[i] + (SKY_BOTTOM[i] - SKY_TOP[i]) * v for i in range(3)]
                    # A line of light: a gentle curve from lower left to the star's foot.
                    cy = 0.78 - 0.42 * x + 0.22 * (x - 0.45) ** 2
                    d = abs(y - cy)
                    if 0.12 < x < 0.88:
                        glow = max(0.0, 1 - d / 0.09) ** 2 * 0.55
                        core = 1.0 if d < 0.028 else 0.0
                        k = min(1.0, glow + core)
                        c = [c[i] + (LIGHT[i] - c[i]) * k for i in range(3)]
                    if inside(x, y, star):
                        c = list(STAR)
                    for i in range(3):
                        acc[i] += c[i]
            row.extend(int(round(a / (ss * ss))) for a in acc)
        rows.append(row)
    return png(size, rows)


def build_hash(out):
    h = hashlib.sha256()
    for name in PAGE_FILES + ["manifest.webmanifest"] + ["icons/" + i[0] for i in ICONS]:
        h.update(name.encode() + b"\0")
        h.update((out / name).read_bytes())
    return h.hexdigest()[:16]


def manifest():
    icons = [{"src": f"icons/{name}", "sizes": f"{size}x{size}", "type": "image/png",
              "purpose": "maskable" if maskable else "any"}
             for name, size, maskable in ICONS if name.startswith("icon-")]
    return {"name": NAME, "short_name": NAME, "id": "./", "start_url": "./index.html", "scope": "./",
            "display": "fullscreen", "orientation": "any", "theme_color": THEME,
            "background_color": BACKGROUND, "icons": icons}


def service_worker(version, files):
    here = Path(__file__).resolve().parent
    text = (here / "sw.template.js").read_text()
    return (text.replace("'__VERSION__'", f"'{version}'")
            .replace("['__FILES__']", json.dumps(files)))


def main():
    out = Path(sys.argv[1])
    missing = [f for f in PAGE_FILES if not (out / f).is_file()]
    if missing:
        sys.exit(f"make_app_files: not in {out}: {', '.join(missing)}")
    (out / "icons").mkdir(exist_ok=True)
    for name, size, maskable in ICONS:
        # Drawn again only when this script changes: drawing takes seconds.
        target = out / "icons" / name
        if not target.is_file() or target.stat().st_mtime < Path(__file__).stat().st_mtime:
            target.write_bytes(draw_icon(size, maskable))
    (out / "manifest.webmanifest").write_text(json.dumps(manifest(), indent=1) + "\n")
    files = PAGE_FILES + ["manifest.webmanifest"] + ["icons/" + i[0] for i in ICONS]
    (out / "sw.js").write_text(service_worker(build_hash(out), ["./"] + files))


if __name__ == "__main__":
    main()
