#!/usr/bin/env python3
"""Writes the sample game's textures into game/Resources/images/: small pictures of our own, drawn
here from simple formulas, in the formats the texture loader reads (DDS with DXT1, DXT3, DXT5 or
A8R8G8B8 texels and mip levels, PNG, TGA). Run from anywhere: python3 tools/images/make-sample-textures.py"""

import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "Resources", "images")


# A picture is (width, height, rows), each row a list of (r, g, b, a) tuples.
def picture(width, height, texel):
    return (width, height, [[tuple(max(0, min(255, int(c))) for c in texel(x, y)) for x in range(width)]
                            for y in range(height)])


def halve(pic):
    width, height, rows = pic
    w, h = max(1, width // 2), max(1, height // 2)
    out = []
    for y in range(h):
        row = []
        for x in range(w):
            near = [rows[min(height - 1, 2 * y + dy)][min(width - 1, 2 * x + dx)] for dy in (0, 1) for dx in (0, 1)]
            row.append(tuple((sum(t[c] for t in near) + 2) // 4 for c in range(4)))
        out.append(row)
    return (w, h, out)


def chain(pic):
    levels = [pic]
    while levels[-1][0] > 1 or levels[-1][1] > 1:
        levels.append(halve(levels[-1]))
    return levels


# --- DXT compression: end points from the block's darkest and brightest texels, nearest index.
def to565(c):
    return (c[0] >> 3) << 11 | (c[1] >> 2) << 5 | (c[2] >> 3)


def from565(v):
    r, g, b = (v >> 11) & 31, (v >> 5) & 63, v & 31
    return (r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2)


def block_texels(pic, bx, by):
    width, height, rows = pic
    return [rows[min(height - 1, by * 4 + y)][min(width - 1, bx * 4 + x)] for y in range(4) for x in range(4)]


def colour_block(texels):
    light = max(texels, key=lambda t: t[0] * 3 + t[1] * 6 + t[2])
    dark = min(texels, key=lambda t: t[0] * 3 + t[1] * 6 + t[2])
    c0, c1 = to565(light), to565(dark)
    if c0 < c1:
        c0, c1 = c1, c0
    if c0 == c1:
        return struct.pack("<HHI", c0, c1, 0)
    p0, p1 = from565(c0), from565(c1)
    palette = [p0, p1, tuple((2 * a + b) // 3 for a, b in zip(p0, p1)), tuple((a + 2 * b) // 3 for a, b in zip(p0, p1))]
    indices = 0
    for i, t in enumerate(texels):
        best = min(range(4), key=lambda k: sum((palette[k][c] - t[c]) ** 2 for c in range(3)))
        indices |= best << (2 * i)
    return struct.pack("<HHI", c0, c1, indices)


def dxt3_alpha(texels):
    value = 0
    for i, t in enumerate(texels):
        value |= (t[3] >> 4) << (4 * i)
    return struct.pack("<Q", value)


def dxt5_alpha(texels):
    a0, a1 = max(t[3] for t in texels), min(t[3] for t in texels)
    if a0 == a1:
        return bytes([a0, a1, 0, 0, 0, 0, 0, 0])
    alphas = [a0, a1] + [((7 - i) * a0 + i * a1) // 7 for i in range(1, 7)]
    value = 0
    for i, t in enumerate(texels):
        value |= min(range(8), key=lambda k: abs(alphas[k] - t[3])) << (3 * i)
    return bytes([a0, a1]) + value.to_bytes(6, "little")


def level_bytes(pic, fmt):
    width, height, rows = pic
    if fmt == "ARGB":
        return b"".join(bytes((t[2], t[1], t[0], t[3])) for row in rows for t in row)
    out = bytearray()
    for by in range((height + 3) // 4):
        for bx in range((width + 3) // 4):
            texels = block_texels(pic, bx, by)
            if fmt == "DXT3":
                out += dxt3_alpha(texels)
            elif fmt == "DXT5":
                out += dxt5_alpha(texels)
            out += colour_block(texels)
    return bytes(out)


def write_dds(path, pic, fmt):
    levels = chain(pic)
    width, height = pic[0], pic[1]
    flags = 0x1007 | 0x20000
    if fmt == "ARGB":
        pixel_format = struct.pack("<IIIIIIII", 32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000)
        flags |= 0x8
        pitch = width * 4
    else:
        pixel_format = struct.pack("<II4sIIIII", 32, 0x4, fmt.encode(), 0, 0, 0, 0, 0)
        flags |= 0x80000
        pitch = len(level_bytes(levels[0], fmt))
    header = struct.pack("<IIIIIII", 124, flags, height, width, pitch, 0, len(levels)) + bytes(44)
    header += pixel_format + struct.pack("<IIIII", 0x401008, 0, 0, 0, 0)
    save(path, b"DDS " + header + b"".join(level_bytes(level, fmt) for level in levels))


def write_png(path, pic):
    width, height, rows = pic

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + b"".join(bytes(t) for t in row) for row in rows)
    save(path, b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
         chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_tga(path, pic):
    width, height, rows = pic
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    save(path, header + b"".join(bytes((t[2], t[1], t[0], t[3])) for row in rows for t in row))


def save(relative, data):
    path = os.path.join(ROOT, *relative.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


# --- The pictures.
def ground(x, y):
    wave = math.sin(x * 0.21) * math.cos(y * 0.17) * 18 + math.sin((x + y) * 0.05) * 12
    return (96 + wave, 120 + wave * 1.2, 60 + wave * 0.5, 255)


def meadow(base, speckle):
    # The terrain's slot textures: a colour with a soft wave and a speckle that repeat across the
    # texture's edges, so that the ground tiles without seams.
    def texel(x, y):
        wave = math.sin(x * math.pi / 16) * math.cos(y * math.pi / 16) * 10
        spot = speckle if (x * 7 + y * 13) % 11 == 0 else 0
        return tuple(c + wave + spot for c in base) + (255,)
    return texel


def bump(scale):
    # A normal map of gentle bumps: x, y, z of the normal in red, green, blue.
    def texel(x, y):
        nx, ny = math.cos(x * scale) * 0.3, math.cos(y * scale) * 0.3
        nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        return (128 + 127 * nx, 128 + 127 * ny, 128 + 127 * nz, 255)
    return texel


def stripes(colour1, colour2, width, alpha=lambda x, y: 255):
    def texel(x, y):
        c = colour1 if ((x + y) // width) % 2 == 0 else colour2
        return c + (alpha(x, y),)
    return texel


def round_mask(size):
    def alpha(x, y):
        d = math.hypot(x % size - size / 2 + 0.5, y % size - size / 2 + 0.5)
        return 255 if d < size / 2 - 1 else 0
    return alpha


def cursors(x, y):
    # Two arrow cursors side by side on a transparent sheet.
    cx, cy = x % 32, y % 32
    inside = cx <= cy and cy < 24 and cx < 16
    edge = inside and (cx == 0 or cx == cy or cy == 23)
    colour = (0, 0, 0) if edge else ((255, 255, 255) if x < 32 else (255, 200, 40))
    return colour + (255 if inside else 0,)


def solid(colour):
    return lambda x, y: colour + (255,)


def framed(border, edge, centre, size):
    # A nine-part frame: a border of edge colour round a centre.
    def texel(x, y):
        inside = border <= x < size - border and border <= y < size - border
        return (centre if inside else edge) + (255,)
    return texel


def sign(size, edge, centre, mark, cross):
    # A framed box holding a dash of the mark colour, crossed by an upright for a plus.
    frame = framed(3, edge, centre, size)
    def texel(x, y):
        bar = size // 2 - 1 <= y <= size // 2 and 4 <= x < size - 4
        upright = cross and size // 2 - 1 <= x <= size // 2 and 4 <= y < size - 4
        return mark + (255,) if bar or upright else frame(x, y)
    return texel


def emblem(size):
    # A gold disc with a dark ring on a transparent square: the maker's logo.
    def texel(x, y):
        d = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
        if d >= 1.0:
            return (0, 0, 0, 0)
        ring = 0.62 < d < 0.78
        return ((90, 50, 20) if ring else (250, 210, 90)) + (255,)
    return texel


def spinner(size):
    # A round shield with one bright wedge, so that its turning shows.
    def texel(x, y):
        dx, dy = x - size / 2 + 0.5, y - size / 2 + 0.5
        if math.hypot(dx, dy) >= size / 2:
            return (0, 0, 0, 0)
        wedge = dy < 0 and abs(dx) < -dy * 0.5
        return ((255, 240, 200) if wedge else (150, 30, 30)) + (255,)
    return texel


def arrow(size, colour, left):
    # A triangle pointing left or right on a transparent square: the arrows of the option rows.
    def texel(x, y):
        reach = x if not left else size - 1 - x
        inside = abs(y - (size - 1) / 2) <= (size - 1 - reach) / 2
        return colour + (255,) if inside else (0, 0, 0, 0)
    return texel


def vertical_fade(top, bottom, height):
    def texel(x, y):
        t = y / max(1, height - 1)
        return tuple(a + (b - a) * t for a, b in zip(top, bottom)) + (255,)
    return texel


def pillar(width):
    # A bronze column, lit down its middle and darker to both edges.
    def texel(x, y):
        t = 1.0 - abs((x + 0.5) / width * 2.0 - 1.0)
        return (90 + 100 * t, 64 + 70 * t, 30 + 36 * t, 255)
    return texel


def season_wheel(size):
    # A disc of four quarters, one a season: spring green at the top, then summer gold, autumn rust
    # and winter white clockwise, with a dark rim; clear outside the disc.
    seasons = [(90, 170, 70), (230, 190, 60), (190, 90, 40), (230, 235, 240)]
    def texel(x, y):
        dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
        d = math.hypot(dx, dy)
        if d >= size / 2 - 0.5:
            return (0, 0, 0, 0)
        if d >= size / 2 - 2.5:
            return (40, 30, 20, 255)
        quarter = int(((math.atan2(dx, -dy) + 2 * math.pi) % (2 * math.pi)) // (math.pi / 2))
        return seasons[quarter] + (255,)
    return texel


def compass_band(width, height):
    # A full turn across the width: a dark band with a tick every eighth of a turn, the four
    # quarters marked taller, north red and the others light.
    def texel(x, y):
        eighth = width // 8
        if x % eighth == 0:
            quarter = (x // eighth) % 2 == 0
            if quarter or y >= height // 2:
                return ((220, 40, 30) if x == 0 else (230, 220, 190)) + (255,)
        return (36, 30, 24, 255)
    return texel


def icon_grid(cells, size):
    # The command buttons' icons: cells x cells squares numbered row by row, each a square of its own
    # colour on a darker ground, so that every icon can be told from the others.
    step = size // cells

    def texel(x, y):
        column, row = x // step, y // step
        colour = (40 + column * 30, 40 + row * 30, 230 - (column + row) * 12)
        u, v = x % step, y % step
        inside = step // 4 <= u < step - step // 4 and step // 4 <= v < step - step // 4
        return (colour if inside else tuple(c // 3 for c in colour)) + (255,)
    return texel


def hud_sheet32(size):
    # The selection bar's 32 x 32 sheet: the frame of a wholly selected group (a white border two
    # cells square at cell (26, 20)) and the group digits 1 to 9 and 0 at cells (13, 20) onwards,
    # each a white 3 x 5 glyph; the rest is clear.
    step = size // 32
    glyphs = {
        0: ("111", "101", "101", "101", "111"), 1: ("010", "110", "010", "010", "111"),
        2: ("111", "001", "111", "100", "111"), 3: ("111", "001", "111", "001", "111"),
        4: ("101", "101", "111", "001", "001"), 5: ("111", "100", "111", "001", "111"),
        6: ("111", "100", "111", "101", "111"), 7: ("111", "001", "010", "010", "010"),
        8: ("111", "101", "111", "101", "111"), 9: ("111", "101", "111", "001", "111"),
    }
    cells = [(13, 20), (14, 20), (15, 20), (12, 21), (13, 21), (14, 21), (15, 21), (12, 22), (13, 22), (14, 22)]
    digit_at = {cell: (k + 1) % 10 for k, cell in enumerate(cells)}
    clear, white = (0, 0, 0, 0), (255, 255, 255, 255)

    def texel(x, y):
        column, row = x // step, y // step
        fx, fy = x - 26 * step, y - 20 * step
        if 0 <= fx < 2 * step and 0 <= fy < 2 * step:
            edge = min(fx, fy, 2 * step - 1 - fx, 2 * step - 1 - fy)
            return white if edge < max(1, step // 4) else clear
        digit = digit_at.get((column, row))
        if digit is None:
            return clear
        gx, gy = (x % step) * 4 // step, (y % step) * 6 // step
        if 0 < gx <= 3 and 0 < gy <= 5 and glyphs[digit][gy - 1][gx - 1] == "1":
            return white
        return clear
    return texel


def wheel_frames(size):
    # The context wheel's frames: a sheet of 4 x 2 cells, each segment frame of its own colour
    # (plain, refused, current; refused and current, the cancel slot), the centre's small disc and
    # its outer ring, and the pointer's arrow in the first quarter of the third lower cell. A
    # segment frame is drawn pointing up with the wheel's centre at the middle of its cell's lower
    # edge: a wedge of a ring, 45 degrees wide, so that the eight frames lie side by side.
    cell = size // 4
    colours = {(0, 0): (60, 160, 60), (1, 0): (160, 40, 40), (2, 0): (240, 220, 60),
               (0, 1): (240, 90, 40), (1, 1): (120, 120, 120)}

    def segment(u, v):
        # From the centre (the cell's lower middle): the distance in cell heights and the angle
        # from straight up.
        across, up = u - 0.5, 1.0 - v
        return 0.3 < math.hypot(across, up) < 0.98 and abs(math.atan2(across, up)) < math.pi / 8

    def texel(x, y):
        column, row = x // cell, y // cell
        u, v = (x % cell + 0.5) / cell, (y % cell + 0.5) / cell
        r = math.hypot(u - 0.5, v - 0.5) * 2
        if (column, row) in colours:
            return colours[(column, row)] + (255 if segment(u, v) else 0,)
        if (column, row) == (3, 0):
            return (40, 40, 140, 255 if r < 0.8 else 0)
        if (column, row) == (3, 1):
            return (200, 200, 230, 255 if 0.9 < r < 1.0 else 0)
        arrow = 0.563 <= (x + 0.5) / size < 0.625 and 0.5 <= (y + 0.5) / (size // 2) < 0.625
        return (250, 250, 250, 255) if arrow else (0, 0, 0, 0)
    return texel


# The highlight atlas of the ground marks: each rectangle holds a quarter of a symmetric white mark
# whose centre is the rectangle's corner (uA, vA); the marks' colours come from their vertices.
HIGHLIGHT_MARKS = [
    # (uA, uB, vA, vB, shape)
    (0.3125, 0.4006, 0.0, 0.188, "disc"),  # unit dot, strategy-map square
    (0.125, 0.266, 0.0, 0.281, "disc"),  # dot of a marked unit
    (0.1919531, 0.498046875, 0.3819531, 0.998046875, "ring"),  # selection ring of a holding
    (0.406, 0.5, 0.0, 0.188, "bracket"),  # formation brackets
    (0.406, 0.5, 0.188, 0.375, "fill"),  # formation handles
    (0.5, 0.75, 0.0, 0.5, "thinring"),  # supply ring
    (0.5, 0.75, 0.5, 1.0, "thinring"),  # buff ring
    (0.75, 1.0, 0.5, 1.0, "thinring"),  # catapult and missile range ring
]


def outline_texels(size):
    def texel(x, y):
        cell = size // 16
        # Only the first column of the bottom eighth holds the slot squares' round marks; the rest
        # is white, for the bands of the other kinds and the join marker.
        if y < size * 7 // 8 or x >= cell:
            return (255, 255, 255, 255)
        dx = (x % cell) - cell / 2 + 0.5
        dy = (y % cell) - cell / 2 + 0.5
        return (255, 255, 255, 255 if dx * dx + dy * dy <= (cell / 2) ** 2 else 0)
    return texel


def ribbon_texels(size):
    def texel(x, y):
        edge = min(x, size - 1 - x)
        return (255, 255, 255, min(255, 64 + edge * 48))
    return texel


# The trade route line: seven bands across u (the four length classes from yellow to red, the water
# band, two spare), each darker at its two edges. The caps take the top and bottom eighths of v;
# as the line's v runs through the whole height again every 3.5 path units, they look as the line
# does, so that no stretch of it shows a cap's end.
ROUTE_BANDS = [(255, 255, 0), (255, 168, 0), (255, 84, 0), (255, 0, 0), (90, 170, 255), (160, 160, 160),
               (160, 160, 160)]


def route_line_texels(band_width):
    def texel(x, y):
        band, across = divmod(x, band_width)
        shade = 0.55 if across < band_width // 8 or across >= band_width - band_width // 8 else 1.0
        return tuple(c * shade for c in ROUTE_BANDS[band]) + (255,)
    return texel


def highlight_atlas(size):
    def texel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        for ua, ub, va, vb, shape in HIGHLIGHT_MARKS:
            if ua <= u < ub and va <= v < vb:
                fu, fv = (u - ua) / (ub - ua), (v - va) / (vb - va)
                r = math.hypot(fu, fv)
                shown = {"disc": r < 0.95, "ring": 0.78 < r < 0.97, "thinring": 0.9 < r < 0.99,
                         "bracket": fu > 0.6 or fv > 0.6, "fill": True}[shape]
                return (255, 255, 255, 255 if shown else 0)
        return (255, 255, 255, 0)
    return texel


def blood_stain(size):
    def texel(x, y):
        r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        return (200, 20, 20, max(0, min(255, int((1.0 - r) * 400))))
    return texel


# A soft white puff for the particles: opaque at the middle, fading smoothly to nothing at the rim, so
# that the particle's vertex colour alone gives its tint and fade.
def particle_puff(size):
    def texel(x, y):
        r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        fade = max(0.0, 1.0 - r)
        return (255, 255, 255, int(255 * fade * fade * (3 - 2 * fade)))
    return texel


# The pictures that the tooltip lines show before their words, one 16 x 16 cell each, left to right: a
# general's head, the morale flag, the silver skill star, a camp tent, a supply sack, the initiative
# arrow, the engineering gear, and the recruit figures of the home folk (red) and of foreigners (grey).
PEDIA_ICONS = ["pedia_GeneralPortrait", "pedia_BuffMorale", "pedia_SilverStar.png", "pedia_BuffCamping",
               "pedia_BuffLogistics", "pedia_Initiative", "pedia_Gear.png", "pedia_KorthenianCombatPop.png",
               "pedia_NonKorthenianCombatPop.png"]


# The pictures of the in-game dialogs, one 16 x 16 cell each, left to right: the asset list's two tabs (a
# blue troop of three heads and a green walled town), its refresh arrow plain and lit, the mauve sort
# arrows (down and up, plain and lit), the units icon of a holding's row, the jump arrow of a row and the
# general pool's promotion plus.
DIALOG_ICONS = ["portraitgroup", "portraitcity", "refresharrow", "refresharrowlit", "sortarrowdown", "sortarrowup",
                "sortarrowdownlit", "sortarrowuplit", "unitsicon", "pedia_GotoArrow.png", "pedia_AddGeneral"]


def dialog_icons(cell):
    gold, lit = (200, 160, 60, 255), (255, 230, 140, 255)

    def texel(x, y):
        name = DIALOG_ICONS[x // cell]
        u = (x % cell + 0.5) / cell - 0.5
        v = (y + 0.5) / cell - 0.5
        clear = (0, 0, 0, 0)
        if name == "portraitgroup":
            heads = any(math.hypot(u - c, v + 0.1) < 0.12 for c in (-0.3, 0.0, 0.3))
            return (70, 100, 220, 255) if heads or (v > 0.1 and abs(u) < 0.45) else clear
        if name == "portraitcity":
            towers = v > -0.4 and (abs(u + 0.3) < 0.1 or abs(u - 0.3) < 0.1)
            return (60, 170, 60, 255) if towers or (v > -0.1 and abs(u) < 0.4) else clear
        if name.startswith("refresharrow"):
            r = math.hypot(u, v)
            return (lit if name.endswith("lit") else gold) if 0.22 < r < 0.4 and not (u > 0 and v < 0) else clear
        if name.startswith("sortarrow"):
            # Mauve, so that the arrow stands apart from the gold column labels beside it.
            pointing_down = "down" in name
            reach = v + 0.35 if pointing_down else 0.35 - v
            inside = 0.0 <= reach <= 0.7 and abs(u) <= (0.7 - reach) / 2 * 1.2
            return ((230, 110, 230, 255) if name.endswith("lit") else (180, 60, 180, 255)) if inside else clear
        if name == "unitsicon":
            return (220, 220, 210, 255) if math.hypot(u, v + 0.2) < 0.15 or (v > 0.0 and abs(u) < 0.25) else clear
        if name == "pedia_GotoArrow.png":
            return gold if 0.0 <= u + 0.35 <= 0.7 and abs(v) <= (0.7 - (u + 0.35)) / 2 else clear
        # the promotion plus
        return (60, 200, 60, 255) if (abs(u) < 0.08 or abs(v) < 0.08) and abs(u) < 0.4 and abs(v) < 0.4 else clear
    return texel


def pedia_icons(cell):
    def inside_star(u, v):
        # A five-pointed star: the radius swings between the outer and the inner radius by angle.
        r = math.hypot(u, v)
        a = math.atan2(v, u) + math.pi / 2
        swing = abs(((a / (2 * math.pi / 5)) % 1.0) - 0.5) * 2
        return r < 0.45 * (0.5 + 0.5 * swing)

    def texel(x, y):
        k = x // cell
        u = (x % cell + 0.5) / cell - 0.5
        v = (y + 0.5) / cell - 0.5
        clear = (0, 0, 0, 0)
        if k == 0:  # a head over shoulders
            if math.hypot(u, v + 0.15) < 0.2:
                return (230, 190, 150, 255)
            return (60, 60, 150, 255) if v > 0.12 and abs(u) < 0.4 else clear
        if k == 1:  # a red flag on a pole
            if abs(u + 0.3) < 0.05:
                return (120, 90, 50, 255)
            return (220, 40, 40, 255) if -0.25 < u < 0.35 and -0.4 < v < 0.05 else clear
        if k == 2:
            return (200, 205, 215, 255) if inside_star(u, v) else clear
        if k == 3:  # a tent
            return (170, 140, 90, 255) if v > -0.35 + abs(u) * 1.2 and v < 0.4 else clear
        if k == 4:  # a sack of food
            return (190, 160, 100, 255) if math.hypot(u, v - 0.1) < 0.33 or (abs(u) < 0.1 and -0.35 < v < 0) else clear
        if k == 5:  # an arrow pointing up
            return (240, 200, 40, 255) if (v < 0 and abs(u) < -v * 0.9) or (0 <= v < 0.4 and abs(u) < 0.1) else clear
        if k == 6:  # a gear: a ring with eight teeth
            r = math.hypot(u, v)
            teeth = math.cos(8 * math.atan2(v, u)) > 0.3
            return (150, 150, 160, 255) if 0.15 < r < (0.45 if teeth else 0.34) else clear
        # a recruit: a head over a body, red for the home folk, grey for foreigners
        colour = (200, 40, 40, 255) if k == 7 else (140, 140, 140, 255)
        return colour if math.hypot(u, v + 0.25) < 0.14 or (abs(u) < 0.22 and -0.08 < v < 0.42) else clear
    return texel


def main():
    write_dds("terrain/terrainclr.dds", picture(64, 64, ground), "DXT1")
    write_png("terrain/ground.png", picture(300, 200, ground))  # not a power of two
    write_png("terrain/groundbump.png", picture(64, 64, bump(0.4)))
    # The sample map's texture slots: grass, clover and earth.
    write_dds("terrain/grass.dds", picture(64, 64, meadow((84, 140, 60), 24)), "DXT1")
    write_dds("terrain/clover.dds", picture(64, 64, meadow((60, 118, 52), -20)), "DXT1")
    write_dds("terrain/earth.dds", picture(64, 64, meadow((132, 104, 70), -18)), "DXT1")
    write_png("buildings/wallbump.png", picture(64, 64, bump(0.8)))
    write_png("buildings/yard.png", picture(32, 32, stripes((150, 120, 80), (120, 95, 60), 4)))
    # The banners that the sides fly from their buildings, in their colours with a lighter band.
    for side, colour, band in (("korthenia", (204, 26, 26), (240, 200, 60)),
                               ("wardens", (51, 102, 204), (230, 230, 230)),
                               ("marchmen", (77, 153, 51), (220, 210, 150))):
        write_png("banners/" + side + ".png",
                  picture(32, 64, lambda x, y, c=colour, b=band: (b if 28 <= y < 36 else c) + (255,)))
    write_png("units/shieldbump.png", picture(32, 32, bump(0.6)))
    # The skin of the sample infantry (its mode's "skintex"): tunic over mail, tinted per faction by
    # the unit shader.
    write_png("units/soldier.png", picture(32, 32, stripes((220, 220, 210), (170, 170, 165), 4)))
    write_png("gui/cursors.png", picture(64, 32, cursors))
    # The start-up scene's panels, its button and its nine-part frame, and the red marker picture.
    write_png("gui/welcomepanel.png", picture(8, 8, solid((42, 92, 58))))
    write_png("gui/parchment.png", picture(8, 8, solid((216, 200, 160))))
    write_png("gui/buttonrow.png", picture(8, 8, solid((122, 90, 48))))
    write_png("gui/marker.png", picture(8, 8, solid((255, 0, 0))))
    write_png("gui/button.png", picture(8, 8, solid((100, 100, 100))))
    # The script console's background and the line commands are typed into.
    write_png("gui/consoleback.png", picture(8, 8, solid((32, 40, 48))))
    write_png("gui/consoleline.png", picture(8, 8, solid((48, 60, 72))))
    write_png("gui/frame.png", picture(16, 16, framed(4, (200, 160, 60), (40, 30, 20), 16)))
    # The loading scene: the logo, the backdrop, the turning shield and the progress bar.
    write_png("gui/loadinglogo.png", picture(32, 32, emblem(32)))
    write_png("gui/loadingbackground.png", picture(16, 16, vertical_fade((30, 50, 90), (10, 15, 30), 16)))
    write_png("gui/loadingshield.png", picture(32, 32, spinner(32)))
    write_png("gui/loadingprogressbar.png", picture(8, 8, solid((230, 120, 30))))
    # The title scene: its picture, the cover that fades out after start-up and the check boxes
    # of the front end's choices, plain and lit.
    write_png("gui/titlepicture.png", picture(32, 32, stripes((200, 160, 60), (120, 30, 20), 4, round_mask(32))))
    write_png("gui/titlebackdrop.png", picture(16, 16, vertical_fade((60, 30, 20), (15, 10, 5), 16)))
    write_png("gui/blackout.png", picture(8, 8, solid((0, 0, 0))))
    write_png("gui/checked.png", picture(16, 16, framed(3, (230, 200, 120), (200, 40, 30), 16)))
    write_png("gui/unchecked.png", picture(16, 16, framed(3, (230, 200, 120), (40, 30, 20), 16)))
    write_png("gui/checkedlit.png", picture(16, 16, framed(3, (255, 240, 180), (240, 70, 50), 16)))
    write_png("gui/uncheckedlit.png", picture(16, 16, framed(3, (255, 240, 180), (80, 60, 40), 16)))
    # The quest window's expand and collapse icons, plain and lit, and the blank box that stands in
    # for the check box of a task that cannot be tracked.
    write_png("gui/plus.png", picture(16, 16, sign(16, (230, 200, 120), (40, 30, 20), (230, 200, 120), True)))
    write_png("gui/pluslit.png", picture(16, 16, sign(16, (255, 240, 180), (80, 60, 40), (255, 240, 180), True)))
    write_png("gui/minus.png", picture(16, 16, sign(16, (230, 200, 120), (40, 30, 20), (230, 200, 120), False)))
    write_png("gui/minuslit.png", picture(16, 16, sign(16, (255, 240, 180), (80, 60, 40), (255, 240, 180), False)))
    write_png("gui/blankbox.png", picture(16, 16, framed(3, (110, 105, 95), (40, 30, 20), 16)))
    # The arrows of the options list, plain, lit and disabled.
    write_png("gui/arrowleft.png", picture(16, 16, arrow(16, (200, 160, 60), True)))
    write_png("gui/arrowright.png", picture(16, 16, arrow(16, (200, 160, 60), False)))
    write_png("gui/arrowleftlit.png", picture(16, 16, arrow(16, (255, 230, 140), True)))
    write_png("gui/arrowrightlit.png", picture(16, 16, arrow(16, (255, 230, 140), False)))
    write_png("gui/arrowdisabled.png", picture(16, 16, solid((110, 110, 110))))
    write_tga("gui/buttons01.tga", picture(64, 64, stripes((90, 70, 40), (140, 110, 60), 8)))
    write_tga("gui/buttons01.tga", picture(128, 128, icon_grid(8, 128)))
    write_tga("gui/contextwheel.tga", picture(128, 64, wheel_frames(128)))
    write_tga("gui/hudsheet32.tga", picture(256, 256, hud_sheet32(256)))
    # The game scene's HUD band along the bottom of the screen and the panels on it.
    write_png("gui/hudband.png", picture(16, 16, vertical_fade((120, 92, 52), (60, 44, 24), 16)))
    write_png("gui/hudpanel.png", picture(8, 8, solid((24, 30, 40))))
    # The world scene's HUD: the pillars between its panels, the panels' backgrounds, the frame
    # strips along their tops and bottom, the season wheel and the compass band (a full turn).
    write_png("gui/hudpillar.png", picture(8, 32, pillar(8)))
    write_png("gui/huddetailsback.png", picture(16, 16, vertical_fade((52, 44, 34), (26, 22, 16), 16)))
    write_png("gui/hudcommandsback.png", picture(16, 16, vertical_fade((44, 40, 52), (20, 18, 26), 16)))
    write_png("gui/hudframe.png", picture(16, 4, vertical_fade((230, 190, 90), (120, 90, 40), 4)))
    write_png("gui/seasonwheel.png", picture(32, 32, season_wheel(32)))
    write_png("gui/compassstrip.png", picture(64, 8, compass_band(64, 8)))
    write_png("gui/pediaicons.png", picture(16 * len(PEDIA_ICONS), 16, pedia_icons(16)))
    write_png("gui/dialogicons.png", picture(16 * len(DIALOG_ICONS), 16, dialog_icons(16)))
    write_tga("gui/guiicons1.tga", picture(64, 64, stripes((200, 40, 40), (40, 40, 200), 16, round_mask(16))))
    write_tga("map/mapsprites.tga", picture(64, 64, stripes((230, 230, 230), (30, 30, 30), 4, round_mask(32))))
    # The strategic vector map: its background, detail and table textures, the land sprites and
    # the brush its lines are drawn with (white, so that a line takes its layer's colour).
    write_png("map/mapbackground.png", picture(16, 16, solid((196, 182, 140))))
    write_png("map/mapdetail.png", picture(16, 16, stripes((200, 190, 150), (180, 170, 130), 4)))
    write_png("map/maptable.png", picture(16, 16, stripes((90, 60, 30), (70, 45, 20), 8)))
    write_png("map/mapland.png", picture(16, 16, solid((70, 140, 60))))
    write_png("map/mapbrush.png", picture(8, 8, solid((255, 255, 255))))
    write_dds("UV/shields.dds", picture(32, 32, stripes((160, 20, 20), (220, 200, 60), 6)), "DXT1")
    write_dds("UV/shieldbump.dds", picture(32, 32, bump(0.6)), "ARGB")
    write_dds("UV/sails.dds", picture(32, 32, stripes((240, 235, 220), (150, 30, 30), 8, lambda x, y: 255 - 4 * y)),
              "DXT3")
    write_dds("UV/sails_bump.dds", picture(32, 32, bump(0.3)), "ARGB")
    write_dds("UV/faces.dds", picture(32, 32, lambda x, y: (200 - x, 150 - y, 120, 255 if (x // 8 + y // 8) % 2 else 128)),
              "DXT5")
    write_dds("UV/Peltast06.dds", picture(32, 32, stripes((120, 90, 60), (70, 50, 30), 3, round_mask(32))), "DXT5")
    # The ground marks' atlas and the blood stain, which the world scene paints on the ground.
    write_tga("highlight.tga", picture(128, 128, highlight_atlas(128)))
    write_tga("blood decal.tga", picture(32, 32, blood_stain(32)))
    write_tga("particles/puff.tga", picture(32, 32, particle_puff(32)))
    # The formation outlines' texture: opaque white bands, so a band shows in its vertex colour, and
    # in the first column of its bottom eighth the round squares that mark a formation's slots.
    write_tga("brigade outline.tga", picture(64, 64, outline_texels(64)))
    # The path ribbon's texture: white across the ribbon, its edges fading out.
    write_tga("path ribbon.tga", picture(32, 32, ribbon_texels(32)))
    write_tga("trade route.tga", picture(7 * 16, 64, route_line_texels(16)))


if __name__ == "__main__":
    main()
