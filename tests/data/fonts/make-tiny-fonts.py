#!/usr/bin/env python3
"""Writes the tests' tiny TrueType faces: a few square and triangular glyphs with a kerning
table, small enough to be read by eye with a hex dump and to seed the font fuzz target.

  tiny.ttf     glyphs .notdef, 'A' (triangle), 'V' (upside-down triangle), 'x' (square),
               ' ' (empty); 1000 units per em; the pair A V kerned by -300 units
  tiny-ul.ttf  the same with an underline of thickness 0 and position far below the descent
"""
import struct
import sys

UNITS = 1000
ASCENT, DESCENT = 800, -200

# Each glyph: (character or None, advance, contours as lists of on-curve points).
GLYPHS = [
    (None, 500, [[(50, 0), (50, 700), (450, 700), (450, 0)]]),
    ('A', 600, [[(0, 0), (300, 700), (600, 0)]]),
    ('V', 600, [[(0, 700), (600, 700), (300, 0)]]),
    ('x', 500, [[(50, 0), (50, 500), (450, 500), (450, 0)]]),
    (' ', 300, []),
]
KERNING = [(1, 2, -300)]


def glyph_data(contours):
    if not contours:
        return b''
    points = [p for c in contours for p in c]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    data = struct.pack('>hhhhh', len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        data += struct.pack('>H', end)
    data += struct.pack('>H', 0)  # no instructions
    data += bytes([0x01] * len(points))  # on curve, 16-bit coordinates
    last = 0
    for x in xs:
        data += struct.pack('>h', x - last)
        last = x
    last = 0
    for y in ys:
        data += struct.pack('>h', y - last)
        last = y
    if len(data) % 2:
        data += b'\0'
    return data


def cmap_table():
    pairs = sorted((ord(c), i) for i, (c, _, _) in enumerate(GLYPHS) if c)
    segments = [(code, code, i) for code, i in pairs] + [(0xFFFF, 0xFFFF, 0)]
    count = len(segments)
    search = 2 ** (count.bit_length() - 1)
    sub = struct.pack('>HHHHHHH', 4, 0, 0, count * 2, search * 2, search.bit_length() - 1, count * 2 - search * 2)
    sub += b''.join(struct.pack('>H', e) for _, e, _ in segments) + struct.pack('>H', 0)
    sub += b''.join(struct.pack('>H', s) for s, _, _ in segments)
    sub += b''.join(struct.pack('>h', (g - s) if s != 0xFFFF else 1) for s, _, g in segments)
    sub += b''.join(struct.pack('>H', 0) for _ in segments)
    sub = sub[:2] + struct.pack('>H', len(sub)) + sub[4:]
    return struct.pack('>HHHHI', 0, 1, 3, 1, 12) + sub


def font(underline_position, underline_thickness):
    glyf = b''
    loca = []
    for _, _, contours in GLYPHS:
        loca.append(len(glyf))
        glyf += glyph_data(contours)
    loca.append(len(glyf))
    points = max(sum(len(c) for c in g[2]) for g in GLYPHS)
    contours = max(len(g[2]) for g in GLYPHS)
    tables = {
        b'head': struct.pack('>IIIIHHqqhhhhHHhhh', 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, UNITS, 0, 0,
                             0, DESCENT, 600, ASCENT, 0, 8, 2, 0, 0),
        b'hhea': struct.pack('>IhhhHhhhhhhhhhhhH', 0x00010000, ASCENT, DESCENT, 0, 600, 0, 0, 600, 1, 0, 0,
                             0, 0, 0, 0, 0, len(GLYPHS)),
        b'maxp': struct.pack('>IHHHHHHHHHHHHHH', 0x00010000, len(GLYPHS), points, contours, 0, 0, 2, 0, 0, 0, 0,
                             0, 0, 0, 0),
        b'cmap': cmap_table(),
        b'hmtx': b''.join(struct.pack('>Hh', advance, 0) for _, advance, _ in GLYPHS),
        b'loca': b''.join(struct.pack('>H', offset // 2) for offset in loca),
        b'glyf': glyf,
        b'post': struct.pack('>IIhhIIIII', 0x00030000, 0, underline_position, underline_thickness, 0, 0, 0, 0, 0),
        b'name': struct.pack('>HHH', 0, 0, 6),
        b'kern': struct.pack('>HHHHHHHHH', 0, 1, 0, 14 + 6 * len(KERNING), 0x0001, len(KERNING), 6, 0, 0) +
        b''.join(struct.pack('>HHh', left, right, value) for left, right, value in KERNING),
    }
    tags = sorted(tables)
    search = 2 ** (len(tags).bit_length() - 1)
    out = struct.pack('>IHHHH', 0x00010000, len(tags), search * 16, search.bit_length() - 1,
                      len(tags) * 16 - search * 16)
    offset = 12 + 16 * len(tags)
    body = b''
    for tag in tags:
        data = tables[tag]
        checksum = sum(struct.unpack('>%dI' % ((len(data) + 3) // 4), data + b'\0' * (-len(data) % 4))) & 0xFFFFFFFF
        out += struct.pack('>4sIII', tag, checksum, offset + len(body), len(data))
        body += data + b'\0' * (-len(data) % 4)
    return out + body


if __name__ == '__main__':
    folder = sys.argv[1] if len(sys.argv) > 1 else '.'
    with open(folder + '/tiny.ttf', 'wb') as f:
        f.write(font(-100, 50))
    with open(folder + '/tiny-ul.ttf', 'wb') as f:
        f.write(font(-30000, 0))
