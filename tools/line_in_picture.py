#!/usr/bin/env python3
"""Checks a screenshot for a drawn horizontal line: along the stroke's middle (a fifth to four
fifths of the way), within two rows of it, a bright pixel of the line (its colour goes by the
bounce band the stroke has reached: the level's cyan, then gold, then rose; each has a channel
at 200 or more) that the picture of the same level without a stroke does not have there.

Usage: line_in_picture.py SHOT.png BARE.png Y X0 X1   (exit status 1 when the line is missing)
"""
import struct
import sys
import zlib


def load(path):
    """PNG (8-bit RGB or RGBA, not interlaced) as (width, height, bytes per pixel, rows)."""
    data = open(path, "rb").read()
    pos, compressed = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, _, colour = struct.unpack(">IIBB", chunk[:10])
        elif kind == b"IDAT":
            compressed += chunk
    raw = zlib.decompress(compressed)
    bpp = {6: 4, 2: 3}[colour]
    stride = width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            left = row[x - bpp] if x >= bpp else 0
            up, corner = prev[x], prev[x - bpp] if x >= bpp else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))
                row[x] = (row[x] + near[2]) & 255
        rows.append(row)
        prev = row
    return width, height, bpp, rows


def main():
    shot, bare = load(sys.argv[1]), load(sys.argv[2])
    y, x0, x1 = (int(a) for a in sys.argv[3:6])
    if shot[:2] != bare[:2]:
        print(f"the pictures differ in size: {shot[:2]} and {bare[:2]}")
        return 1
    width, height = shot[:2]

    def pixel(image, x, yy):
        _, _, bpp, rows = image
        return tuple(rows[yy][x * bpp:x * bpp + 3])

    samples = drawn = 0
    for x in range(x0 + (x1 - x0) // 5, x0 + (x1 - x0) * 4 // 5 + 1, 4):
        samples += 1
        for yy in range(max(0, y - 2), min(height, y + 3)):
            p, q = pixel(shot, x, yy), pixel(bare, x, yy)
            if max(p) >= 200 and max(abs(a - b) for a, b in zip(p, q)) >= 80:
                drawn += 1
                break
    print(f"line in {sys.argv[1]}: {drawn} of {samples} points along the stroke's middle")
    return 0 if samples > 10 and drawn == samples else 1


if __name__ == "__main__":
    sys.exit(main())
