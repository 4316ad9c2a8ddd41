#!/usr/bin/env python3
"""Makes the launcher's skin pictures (game/Resources/launcher/<id>.png): plain shaded shapes, our own."""
import os
import struct
import sys
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "Resources", "launcher")


def write_png(name, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def shade(colour, y, height):
    k = 1.15 - 0.3 * y / max(1, height - 1)
    return tuple(min(255, int(c * k)) for c in colour)


def panel(width, height, colour, border, alpha=255):
    def pixel(x, y):
        edge = x == 0 or y == 0 or x == width - 1 or y == height - 1
        c = border if edge else shade(colour, y, height)
        return (*c, alpha)
    return pixel


# Four looks per button: normal, hover, focus, disabled.
LOOKS = [((70, 52, 30), (200, 170, 110)), ((110, 82, 40), (255, 220, 140)),
         ((90, 66, 34), (255, 255, 255)), ((60, 60, 60), (110, 110, 110))]
BUTTONS = [1134, 1138, 1146, 1150, 1154, 1158, 1162, 1166, 1170, 1174, 1178, 1182, 1186, 1194]
for first in BUTTONS:
    for state, (fill, border) in enumerate(LOOKS):
        write_png("%d.png" % (first + state), 100, 50, panel(100, 50, fill, border, 235))

# Check box: checked/unchecked of normal, disabled, hover, focus (ids in pairs, unchecked first).
for pair, (fill, border) in zip([1001, 1003, 1005, 1007], [LOOKS[0], LOOKS[3], LOOKS[1], LOOKS[2]]):
    for checked in (0, 1):
        def pixel(x, y, fill=fill, border=border, checked=checked):
            if x in (0, 19) or y in (0, 19):
                return (*border, 255)
            if checked and 5 <= x <= 14 and 5 <= y <= 14:
                return (*border, 255)
            return (*fill, 230)
        write_png("%d.png" % (pair + checked), 20, 20, pixel)

# Drop-down parts: left, middle, right (with an arrow), 30 high, three looks (1009-1011 left,
# 1012-1014 middle, 1015-1019 right: normal, hover, focus, hover and focus, disabled).
DROP = [LOOKS[0], LOOKS[1], LOOKS[2], LOOKS[3]]
for i, (fill, border) in enumerate([LOOKS[0], LOOKS[1], LOOKS[3]]):
    write_png("%d.png" % (1009 + i), 6, 30, lambda x, y, f=fill, b=border: (*(b if x == 0 or y in (0, 29) else shade(f, y, 30)), 235))
    write_png("%d.png" % (1012 + i), 4, 30, lambda x, y, f=fill, b=border: (*(b if y in (0, 29) else shade(f, y, 30)), 235))
for i, (fill, border) in enumerate([LOOKS[0], LOOKS[1], LOOKS[2], LOOKS[1], LOOKS[3]]):
    def right(x, y, f=fill, b=border):
        if x == 26 or y in (0, 29):
            return (*b, 255)
        if 10 <= y <= 18 and abs(x - 13) <= (18 - y) * 0.7:
            return (*b, 255)
        return (*shade(f, y, 30), 235)
    write_png("%d.png" % (1015 + i), 27, 30, right)

# Slider track parts (1020-1022 left, 1023-1025 middle, 1026-1028 right) and thumbs (1029 normal,
# 1030 hover or focus, 1031 disabled).
for i, (fill, border) in enumerate([LOOKS[0], LOOKS[1], LOOKS[3]]):
    track = lambda x, y, f=fill, b=border: (*(b if 8 <= y <= 11 else (0, 0, 0)), 255 if 8 <= y <= 11 else 0)
    write_png("%d.png" % (1020 + i), 6, 20, track)
    write_png("%d.png" % (1023 + i), 4, 20, track)
    write_png("%d.png" % (1026 + i), 6, 20, track)
for i, (fill, border) in enumerate([LOOKS[0], LOOKS[1], LOOKS[3]]):
    write_png("%d.png" % (1029 + i), 11, 20, panel(11, 20, fill, border))

# Backgrounds: the title (1032) and the plain one (1033).
for name, top, bottom in ((1032, (40, 28, 20), (120, 70, 30)), (1033, (20, 24, 32), (50, 44, 40))):
    def pixel(x, y, top=top, bottom=bottom):
        t = y / 479
        return (*(int(a + (b - a) * t) for a, b in zip(top, bottom)), 255)
    write_png("%d.png" % name, 640, 480, pixel)
sys.exit(0)
