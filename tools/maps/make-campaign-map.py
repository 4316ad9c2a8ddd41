#!/usr/bin/env python3
"""Writes the campaign map's description, tools/maps/Korthen_full.xml, the strategic map,
game/Resources/data/strategymap.xml, and its control mesh of the cities' areas, tools/maps/map control layers.xnt
(kept out of the game's entities while the tutorial's map, with two cities, cannot be given its eight layers), from the hand-made heart of the map (korthen-vale.xml: the
Vale's 5 x 5 patches with Korthen, Fellhold, their holdings and their hand-made regions, kept as
they are) and the land this script lays around it: 32 x 32 patches in all, with hills, a river
and its lake, a tarn, woods, roads between the towns, six more towns with a farm or a mine each.

Everything is worked out from fixed numbers, so every run writes the same files. The new land's
navigation regions (land, wood or water) are rectangles of patches of one kind, merged greedily
(up to 6 x 6 patches of land, 8 x 8 of water and 4 x 4 of wood, whose regions become forest stretches with
meshes of their own), so that a way across the map passes few enough regions for the path
finder's search; the towns' and their holdings' patches keep a region each. A region's id is the
one its first patch has in the order of the patches, so those regions' ids do not move. Each
region takes into its edges every corner of the regions beside it (the Vale's and the other
rectangles') that lies on them, so edges meet corner to corner and the links between them are
found. Centres, radii and links are then written by link-regions.py.

Heights are given on a grid of 4 x 4 squares a patch (a patch type's "heights"); the Vale and the
ground about the towns are flat at 0, water lies below the water line. Texture cells (8 x 8 a
patch, a patch type's "splat") are grass, clover in the woods and meadows, and earth on the
roads, under the water and on the hill tops. Patches with the same samples share a patch type.

Usage: python3 tools/maps/make-campaign-map.py [DESCRIPTION.xml [STRATEGYMAP.xml [CONTROLMESH.xnt]]]
"""
import importlib.util
import math
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
VALE = HERE / "korthen-vale.xml"

PATCH = 11.52
FIRST = 44  # the map's first column and row
SIDE = 32  # patches a side
VALE_FIRST, VALE_LAST = 57, 61  # the Vale's columns and rows
STEPS = 4  # height squares a patch side
CELLS = 8  # texture cells a patch side
GRASS, CLOVER, EARTH = 0, 1, 2  # texture slot numbers
WATER_DEPTH = -16  # height samples (0.05 a sample): under the water line at 0.11
LAND, WATER, WOOD = 1, 2, 5  # region flags

# The towns: name, faction, patch (column, row), scripttag, population limit, tooltip, its holding
# (class, type, name, scripttag, the patch step from the town) and its holding's tooltip.
TOWNS = [
    ("Ashford", "Korthenia", (53, 52), "ashford", 90,
     "A Korthenian market town at the ford of the upper river.",
     ("farm", "farmstead", "Ashford Farm", "ashfordfarm", (0, 1)), "The farm that feeds Ashford."),
    ("Brenmoor", "Korthenia", (47, 62), "brenmoor", 70,
     "A Korthenian town on the moor beyond the river, above the Westmere.",
     ("mine", "coppermine", "Brenmoor Mine", "brenmoormine", (1, 0)), "The copper mine in the moor east of Brenmoor."),
    ("Dunwick", "Wardens", (59, 71), "dunwick", 70,
     "A Wardens' town in the southern meadows below the Deepholt.",
     ("farm", "farmstead", "Dunwick Farm", "dunwickfarm", (1, 0)), "The farm that feeds Dunwick."),
    ("Greyhaven", "Wardens", (66, 66), "greyhaven", 80,
     "The Wardens' town in the eastern meadows south-east of Fellhold.",
     ("farm", "farmstead", "Greyhaven Farm", "greyhavenfarm", (0, 1)), "The farm that feeds Greyhaven."),
    ("Marchgate", "Marchmen", (71, 54), "marchgate", 100,
     "The Marchmen's hill town, their gate into the Tarvic Marches.",
     ("mine", "coppermine", "Marchgate Mine", "marchgatemine", (0, 1)), "The copper mine under the hills of Marchgate."),
    ("Harrowby", "Marchmen", (68, 59), "harrowby", 70,
     "A Marchmen's town on the road west toward the Vale.",
     ("farm", "farmstead", "Harrowby Farm", "harrowbyfarm", (1, 0)), "The farm that feeds Harrowby."),
]
FIRST_TOWN_ID = 4161  # a town every 16 ids, its residential cluster and market next
FIRST_HOLDING_ID = 4257
FIRST_PROP_ID = 8193
VALE_CITIES = 2  # Korthen and Fellhold take the control layers 0 and 1, the towns those after them

# Hills: centre patch (column, row), radius in patches, height in samples.
HILLS = [((70.5, 50.5), 4.5, 110), ((73.5, 70.5), 4.0, 90), ((46.5, 46.5), 3.5, 80), ((62.5, 47.5), 3.0, 60),
         ((52.5, 73.5), 3.0, 50)]
WOODS = [((57.0, 48.0), 2.6), ((74.0, 60.0), 2.0), ((62.0, 73.0), 2.2), ((46.0, 55.0), 1.8), ((66.0, 56.0), 1.3)]
LAKES = [((47.0, 72.5), 3.8, "Westmere"), ((68.0, 47.0), 1.3, "Tarn")]
# The roads, as patch points: each town to its neighbours, ending at the Vale's edge.
ROADS = [
    [(53.5, 52.5), (57.5, 57.0)],  # Ashford to the Vale's north edge by Korthen
    [(47.5, 62.5), (51.0, 59.5), (57.0, 59.5)],  # Brenmoor across the river to the Vale's west edge
    [(59.5, 71.5), (59.5, 62.0)],  # Dunwick north to the Vale's south edge
    [(66.5, 66.5), (62.0, 61.5)],  # Greyhaven north-west to Fellhold's corner of the Vale
    [(71.5, 54.5), (68.5, 59.5), (62.0, 59.5)],  # Marchgate by Harrowby west to the Vale's east edge
    [(53.5, 52.5), (71.5, 54.5)],  # Ashford east to Marchgate, north of the Vale
    [(59.5, 71.5), (66.5, 66.5)],  # Dunwick to Greyhaven
]
ROAD_HALF_WIDTH = 0.135  # patches
HILL_TOP = 70  # height samples above which the ground is bare

REGION = re.compile(r'^\s*<region ([^>]*)/>\s*$')
ATTRIBUTE = re.compile(r'(\w+)="([^"]*)"')


def number(value):
    text = f"{round(value, 4):.4f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def in_vale(column, row):
    return VALE_FIRST <= column <= VALE_LAST and VALE_FIRST <= row <= VALE_LAST


def noise(x, y, seed):
    """A fixed value in [0, 1) for an integer point."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


RIVER_END = 71  # the first row past the river's mouth


def river_column(row):
    """The river's column in each row from the north edge down to the Westmere."""
    # It bends west into the lake over its last rows.
    return min(50 + round(1.6 * math.sin((row - FIRST) / 3.5)), 50 + 68 - row)


def segment_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def road_distance(point):
    return min(segment_distance(point, a, b) for road in ROADS for a, b in zip(road, road[1:]))


class Land:
    """What each patch outside the Vale is: water, wood or open land, with its heights and cells."""

    def __init__(self):
        self.kind = {}
        for row in range(FIRST, FIRST + SIDE):
            for column in range(FIRST, FIRST + SIDE):
                if not in_vale(column, row):
                    self.kind[(column, row)] = self._kind(column, row)
        # Fords: where a road crosses water, the patch is land.
        for (column, row), kind in self.kind.items():
            if kind == WATER and road_distance((column + 0.5, row + 0.5)) < 0.75:
                self.kind[(column, row)] = LAND
        self.towns = {tuple(town[2]) for town in TOWNS}
        for town in TOWNS:
            step = town[6][4]
            for spot in (town[2], (town[2][0] + step[0], town[2][1] + step[1])):
                if self.kind.get(spot) != LAND:
                    raise SystemExit(f"{town[0]} or its holding stands on water or in a wood at {spot}")

    def _kind(self, column, row):
        centre = (column + 0.5, row + 0.5)
        for (cx, cy), radius, _ in LAKES:
            if math.hypot(centre[0] - cx, centre[1] - cy) < radius:
                return WATER
        if row < RIVER_END and column in (river_column(row), river_column(row + 1)):
            return WATER
        for (cx, cy), radius in WOODS:
            if math.hypot(centre[0] - cx, centre[1] - cy) < radius and road_distance(centre) > 0.7:
                return WOOD
        return LAND

    def is_water(self, column, row):
        return self.kind.get((column, row)) == WATER

    def height(self, x, y):
        """The height at a corner of the height grid, (x, y) in patches."""
        columns = {x - 1, x} if x == int(x) else {math.floor(x)}
        rows = {y - 1, y} if y == int(y) else {math.floor(y)}
        patches = {(int(c), int(r)) for c in columns for r in rows}
        patches = {p for p in patches if p in self.kind or in_vale(*p)}
        if any(in_vale(*p) for p in patches):
            return 0
        if patches and all(self.is_water(*p) for p in patches):
            return WATER_DEPTH
        if any(self.is_water(*p) for p in patches):
            return 0
        rise = sum(h * math.exp(-((x - cx) ** 2 + (y - cy) ** 2) / (r * r / 2.0)) for (cx, cy), r, h in HILLS)
        # Level ground about the Vale and the towns, rising over two patches.
        gap = max(0.0, max(VALE_FIRST - x, x - VALE_LAST - 1, VALE_FIRST - y, y - VALE_LAST - 1))
        flat = min([gap] + [math.hypot(x - tx - 0.5, y - ty - 0.5) - 0.6 for _, _, (tx, ty), *_ in TOWNS])
        fade = max(0.0, min(1.0, flat / 2.0))
        rough = 6.0 * noise(round(x * STEPS), round(y * STEPS), 1) if rise > 8 else 0.0
        return round((rise + rough) * fade)

    def heights(self, column, row):
        return [self.height(column + i / STEPS, row + j / STEPS) for j in range(STEPS + 1) for i in range(STEPS + 1)]

    def cells(self, column, row):
        """The patch's texture cells: earth on the roads, under the water and on the hill tops, clover
        in the woods and in scattered meadows, grass elsewhere."""
        kind = self.kind[(column, row)]
        cells = []
        for j in range(CELLS):
            for i in range(CELLS):
                x, y = column + (i + 0.5) / CELLS, row + (j + 0.5) / CELLS
                if kind == WATER or road_distance((x, y)) < ROAD_HALF_WIDTH:
                    cells.append(EARTH)
                elif kind == WOOD or noise(math.floor(x * 2), math.floor(y * 2), 2) > 0.8:
                    cells.append(CLOVER)
                elif self.height(round(x * STEPS) / STEPS, round(y * STEPS) / STEPS) > HILL_TOP:
                    cells.append(EARTH)
                else:
                    cells.append(GRASS)
        return cells


def vale_regions(lines):
    regions = {}
    for line in lines:
        match = REGION.match(line)
        if match:
            attributes = dict(ATTRIBUTE.findall(match.group(1)))
            values = [float(v) for v in attributes["points"].split()]
            regions[int(attributes["id"])] = [(values[k], values[k + 1]) for k in range(0, len(values), 2)]
    return regions


# The largest regions the land is merged into, in patches a side: a wood's region becomes a forest
# stretch with a mesh of its own, kept small; open land and water are plain to cross.
MERGE_SIDE = {LAND: 6, WATER: 8, WOOD: 4}


class Rectangle:
    """A navigation region of whole patches, columns column .. column + width - 1 and rows likewise."""

    def __init__(self, region_id, kind, column, row, width, height):
        self.region_id, self.kind = region_id, kind
        self.column, self.row, self.width, self.height = column, row, width, height

    def patches(self):
        return [(c, r) for r in range(self.row, self.row + self.height)
                for c in range(self.column, self.column + self.width)]

    def corners(self):
        x0, y0 = self.column * PATCH, self.row * PATCH
        x1, y1 = (self.column + self.width) * PATCH, (self.row + self.height) * PATCH
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]

    def outline(self, corners):
        """The outline, corner 0 at its low x and z, with every corner of another region that lies on an
        edge taken into that edge, so that each neighbour's edge meets it corner to corner."""
        square = self.corners()
        points = [square[0]]
        for a, b in zip(square, square[1:] + square[:1]):
            between = [p for p in corners if _strictly_between(p, a, b)]
            between.sort(key=lambda p: math.hypot(p[0] - a[0], p[1] - a[1]))
            points += between + [b]
        return points[:-1]


def _merit(width, height):
    """A rectangle's worth in the merging: its area, less for a long thin one, which a way across
    passes as many regions as a row of squares."""
    return width * height - 2 * abs(width - height)


def merge_patches(land, first_id):
    """The land about the Vale as rectangles of patches of one kind, merged greedily in rows from the
    north-west: at each patch not yet taken, the best rectangle (_merit) of free patches of its kind
    that has it as its north-west corner, up to its kind's MERGE_SIDE a side. The towns' and their
    holdings' patches keep a region each, as the places on them name it. A region takes the id its
    first patch has in the patches' order (rows, then columns, past the Vale's ids), so a lone
    patch's id, a town's or a holding's, is the same however the land about it is merged."""
    order = [(c, r) for r in range(FIRST, FIRST + SIDE) for c in range(FIRST, FIRST + SIDE) if not in_vale(c, r)]
    patch_id = {patch: first_id + k for k, patch in enumerate(order)}
    alone = set(land.towns) | {(t[2][0] + t[6][4][0], t[2][1] + t[6][4][1]) for t in TOWNS}
    rectangles = []

    def free(patch, kind):
        return patch in land.kind and patch not in REGION_IDS and patch not in alone and land.kind[patch] == kind

    for column, row in order:
        if (column, row) in REGION_IDS:
            continue
        kind = land.kind[(column, row)]
        width = height = 1
        if (column, row) not in alone:
            side = MERGE_SIDE[kind]
            reach = 1
            while reach < side and free((column + reach, row), kind):
                reach += 1
            # Of the rectangles that start here, the best (the widest of equal ones).
            for across in range(1, reach + 1):
                down = 1
                while down < side and all(free((column + i, row + down), kind) for i in range(across)):
                    down += 1
                if _merit(across, down) >= _merit(width, height):
                    width, height = across, down
        rectangle = Rectangle(patch_id[(column, row)], kind, column, row, width, height)
        for patch in rectangle.patches():
            REGION_IDS[patch] = rectangle.region_id
        rectangles.append(rectangle)
    return rectangles


def _strictly_between(p, a, b):
    if abs(a[0] - b[0]) < 1e-6:
        return abs(p[0] - a[0]) < 1e-3 and min(a[1], b[1]) + 1e-3 < p[1] < max(a[1], b[1]) - 1e-3
    return abs(p[1] - a[1]) < 1e-3 and min(a[0], b[0]) + 1e-3 < p[0] < max(a[0], b[0]) - 1e-3


def points_text(points):
    return " ".join(f"{number(x)} {number(y)}" for x, y in points)


def map_region_of(column, row):
    if row < VALE_FIRST:
        return 3
    if column < VALE_FIRST:
        return 4
    if row > VALE_LAST:
        return 5
    return 6


MAP_REGIONS = [(3, "Ashwold", (FIRST, FIRST, FIRST + SIDE - 1, VALE_FIRST - 1)),
               (4, "Westmere Moors", (FIRST, VALE_FIRST, VALE_FIRST - 1, FIRST + SIDE - 1)),
               (5, "Southern Meadows", (VALE_FIRST, VALE_LAST + 1, FIRST + SIDE - 1, FIRST + SIDE - 1)),
               (6, "Eastern Marches", (VALE_LAST + 1, VALE_FIRST, FIRST + SIDE - 1, VALE_LAST))]


def map_region_line(region_id, name, box):
    c0, r0, c1, r1 = box
    outline = [(c0 * PATCH, r0 * PATCH), ((c1 + 1) * PATCH, r0 * PATCH), ((c1 + 1) * PATCH, (r1 + 1) * PATCH),
               (c0 * PATCH, (r1 + 1) * PATCH)]
    spans = " ".join(f"{row} {c0 * 8} {c1 * 8 + 7}" for row in range(r0 * 8, r1 * 8 + 8))
    return f'  <mapregion id="{region_id}" name="{name}" points="{points_text(outline)}" spans="{spans}"/>'


def town_lines(index, town):
    name, _, (column, row), *_ = town
    town_id = FIRST_TOWN_ID + 16 * index
    x, y = (column + 0.5) * PATCH, (row + 0.5) * PATCH
    # The clusters' way out, as Korthen's gate: just past the town region's north edge, in the land
    # before it, where ways to and from the town begin.
    exit_point = f"{number(x)} {number(row * PATCH - 0.2)}"
    region = town_region(town)
    return [f'  <city name="{name}" id="{town_id}" anchor="{number(x)} {number(y)}" region="{region}" '
            f'controllayer="{VALE_CITIES + index}">',
            f'    <cluster id="{town_id + 1}" type="residentialcluster" offset="0 1.5" region="{region}" '
            f'exit="{exit_point}" facing="0 -1"/>',
            f'    <cluster id="{town_id + 2}" type="marketsquare" offset="1.5 -1.5" region="{region}" '
            f'exit="{exit_point}" facing="0 -1"/>',
            "  </city>"]


REGION_IDS = {}


def town_region(town):
    return REGION_IDS[tuple(town[2])]


def holding_line(index, town):
    name, _, (column, row), *_ = town
    kind, type_name, holding, _, (dx, dy) = town[6]
    x, y = (column + dx + 0.5) * PATCH, (row + dy + 0.5) * PATCH
    # The entrance faces the town.
    fx, fy = -dx, -dy
    entrance = f"{number(x + 3.2 * fx)} {number(y + 3.2 * fy)}"
    region = REGION_IDS[(column + dx, row + dy)]
    head = (f'  <building class="{kind}" type="{type_name}" name="{holding}" id="{FIRST_HOLDING_ID + index}" '
            f'position="{number(x)} {number(y)}" region="{region}" entrance="{entrance}" facing="{fx} {fy}"')
    if kind != "farm":
        return [head + "/>"]
    return [head + ">",
            f'    <cropfield x="{number(x - 2.88)}" z="{number(y + 2.88)}" cellx="0" cellz="0" variant="0"/>',
            f'    <cropfield x="{number(x + 2.88)}" z="{number(y + 2.88)}" cellx="1" cellz="0" variant="1"/>',
            "  </building>"]


def insert_after_last(lines, pattern, new_lines):
    last = max(i for i, line in enumerate(lines) if re.search(pattern, line))
    lines[last + 1:last + 1] = new_lines


def describe(land, lines):
    """The Vale's description with the new land added to each of its lists."""
    vale = vale_regions(lines)
    rectangles = merge_patches(land, max(vale) + 1)
    corners = {p for points in vale.values() for p in points}
    corners |= {p for rectangle in rectangles for p in rectangle.corners()}
    regions, patches, types, props = [], [], {}, []
    type_lines = []
    for rectangle in rectangles:
        regions.append(f'  <region id="{rectangle.region_id}" flags="{rectangle.kind}" '
                       f'points="{points_text(rectangle.outline(corners))}"/>')
    for row in range(FIRST, FIRST + SIDE):
        for column in range(FIRST, FIRST + SIDE):
            if in_vale(column, row):
                continue
            kind = land.kind[(column, row)]
            heights = land.heights(column, row)
            cells = land.cells(column, row)
            key = (tuple(heights), tuple(cells))
            if key == (tuple([0] * len(heights)), tuple([GRASS] * len(cells))):
                type_id = 1
            elif key in types:
                type_id = types[key]
            else:
                type_id = types[key] = len(types) + 2
                type_lines.append(f'  <patchtype id="{type_id}" heights="{" ".join(map(str, heights))}" '
                                  f'splat="{" ".join(map(str, cells))}"/>')
            patches.append(f'  <patch column="{column}" row="{row}" type="{type_id}" '
                           f'regions="{REGION_IDS[(column, row)]}" groundcover="0 1" '
                           f'mapregion="{map_region_of(column, row)}"/>')
            if kind == WOOD:
                for k in range(2):
                    x = (column + 0.25 + 0.5 * noise(column, row, 10 + k)) * PATCH
                    y = (row + 0.25 + 0.5 * noise(column, row, 20 + k)) * PATCH
                    heading = round(6.28 * noise(column, row, 30 + k), 2)
                    props.append(f'  <prop type="Tree" id="{FIRST_PROP_ID + len(props)}" position="{number(x)} '
                                 f'{number(y)}" heading="{number(heading)}"/>')
    out = list(lines)
    out[1] = ("<!-- The sample game's campaign map: written by tools/maps/make-campaign-map.py from korthen-vale.xml"
              " (do not edit; change the script or the Vale), then by \"mapwrite\" (target sample_map) into"
              " game/Resources/data/Korthen_full.map. -->")
    insert_after_last(out, r"<region ", [
        "  <!-- The land about the Vale (land, wood or water), laid by the script: rectangles of patches of one kind,"
        " up to 6 x 6 patches of land, 8 x 8 of water and 4 x 4 of wood, and a region for each town's patch and its holding's."
        " -->"] + regions)
    town_block = ["  <!-- The six towns about the Vale, each in its patch's region, open towns without walls. -->"]
    for index, town in enumerate(TOWNS):
        town_block += town_lines(index, town)
    insert_after_last(out, r"</city>", town_block)
    holdings = ["  <!-- Each town's farm or mine, in the patch beside it, its entrance toward the town. -->"]
    for index, town in enumerate(TOWNS):
        holdings += holding_line(index, town)
    insert_after_last(out, r"<building |</building>", holdings)
    insert_after_last(out, r"<prop ", ["  <!-- Two trees in each patch of the woods about the Vale. -->"] + props)
    insert_after_last(out, r"<mapregion ", [map_region_line(*region) for region in MAP_REGIONS])
    insert_after_last(out, r"<patchtype ", [
        "  <!-- The land's patch types: heights on 5 x 5 points, then 8 x 8 texture cells (0 grass, 1 clover, 2 earth). -->"]
        + type_lines)
    insert_after_last(out, r"<patch ", patches)
    sounds = [f'  <soundregion centre="{number((cx + 0.5) * PATCH)} {number((cy + 0.5) * PATCH)}" '
              f'radius="{number(radius * PATCH)}" sound="1" name="surf"/>' for (cx, cy), radius, _ in LAKES]
    sounds += [f'  <soundregion centre="{number((cx + 0.5) * PATCH)} {number((cy + 0.5) * PATCH)}" '
               f'radius="{number(radius * PATCH)}" sound="2" name="birds"/>' for (cx, cy), radius in WOODS]
    insert_after_last(out, r"<soundregion ", sounds)
    insert_after_last(out, r"<raidnode ", bases_lines(out))
    return out


# The bases part: for every holding and raid node a computer faction may make its target, the
# holdings it may start from toward it (its bases, read by the AI when it chooses where a raid, an
# offense, a defence or a trade route begins): every city, fort and outpost other than itself within
# BASE_REACH. The reach takes in the towns of a side and the Vale's holdings beside them (the towns
# stand 70 to 140 apart) without sending a force across the whole map. Each entry's value is the
# distance to the base, which the file keeps for whoever reads it; the AI scores by its own distances.
BASE_REACH = 150.0
BASE_KINDS = ("city", "fort", "outpost")
PLACE = re.compile(r'^\s*<(city|building|raidnode) ([^>]*?)/?>\s*$')


def places(lines):
    """Every city, building and raid node of the description: id, kind and position."""
    found = []
    for line in lines:
        match = PLACE.match(line)
        if not match:
            continue
        element, attributes = match.group(1), dict(ATTRIBUTE.findall(match.group(2)))
        kind = attributes.get("class", "building") if element == "building" else element
        x, y = (float(v) for v in attributes["anchor" if element == "city" else "position"].split())
        found.append((int(attributes["id"]), kind, (x, y)))
    return sorted(found)


def bases_lines(lines):
    out = ["  <!-- Each holding's and raid node's bases: the cities, forts and outposts within reach, with their"
           f" distance (written by the script, reach {number(BASE_REACH)}). -->"]
    everything = places(lines)
    for owner, _, (x, y) in everything:
        entries = []
        for base, kind, (bx, by) in everything:
            distance = math.hypot(bx - x, by - y)
            if base != owner and kind in BASE_KINDS and distance <= BASE_REACH:
                entries.append(f"{base} {number(distance)}")
        if entries:
            out.append(f'  <bases owner="{owner}" entries="{" ".join(entries)}"/>')
    return out


def check_reach(path):
    """Every town's region reaches Korthen's (7) over the links, so the computer's armies can march on it."""
    text = path.read_text(encoding="utf-8")
    links = {}
    for a, b in re.findall(r'<link a="(\d+)" b="(\d+)"', text):
        links.setdefault(int(a), set()).add(int(b))
    reached, frontier = {7}, [7]
    reverse = {}
    for a, targets in links.items():
        for b in targets:
            reverse.setdefault(b, set()).add(a)
    while frontier:
        region = frontier.pop()
        for other in reverse.get(region, ()):
            if other not in reached:
                reached.add(other)
                frontier.append(other)
    for town in TOWNS:
        if town_region(town) not in reached:
            raise SystemExit(f"{town[0]} has no way by land to Korthen")


def strategic_map(land):
    """The strategic map over the whole campaign map: the land, the river and lakes, the roads and the names."""
    low, high = FIRST * PATCH, (FIRST + SIDE) * PATCH
    river = [((river_column(row) + 0.5) * PATCH, (row + 0.5) * PATCH) for row in range(FIRST, RIVER_END)]
    lines = ["M " + " L ".join(f"{number(x)} {number(y)}" for x, y in river)]
    for (cx, cy), radius, _ in LAKES:
        x, y, r = (cx + 0.5) * PATCH, (cy + 0.5) * PATCH, radius * PATCH
        ring = [(x + r * math.cos(k * math.pi / 6), y + r * math.sin(k * math.pi / 6)) for k in range(13)]
        lines.append("M " + " L ".join(f"{number(px)} {number(py)}" for px, py in ring))
    roads = ["M " + " L ".join(f"{number(x * PATCH)} {number(y * PATCH)}" for x, y in road) for road in ROADS]
    names = [("Korthen", 673.92, 673.92), ("Fellhold", 696.96, 696.96)]
    names += [(town[0], (town[2][0] + 0.5) * PATCH, (town[2][1] + 0.5) * PATCH) for town in TOWNS]
    template = (HERE / "strategymap-layers.xml").read_text(encoding="utf-8")
    sprite = (f"\t\t<quendral:sprite>\n\t\t\t<pos type=\"stringlist\">{number(low)}, {number(low)}, {number(high)}, "
              f"{number(high)}</pos>\n\t\t\t<coord type=\"stringlist\">0, 0, 1, 1</coord>\n\t\t</quendral:sprite>")
    texts = "\n".join(f"\t\t<quendral:text>\n\t\t\t<pos type=\"stringlist\">{number(x)}, {number(y)}</pos>\n"
                      f"\t\t\t<content>{name}</content>\n\t\t</quendral:text>" for name, x, y in names)
    return (template.replace("@LAND@", sprite)
            .replace("@RIVERS@", "\n".join(f"\t\t<quendral:line>{line}</quendral:line>" for line in lines))
            .replace("@ROADS@", "\n".join(f"\t\t<quendral:line>{line}</quendral:line>" for line in roads))
            .replace("@NAMES@", texts))


CITY = re.compile(r'^\s*<city ([^>]*)>\s*$')


def control_mesh(lines):
    """The strategic map's control mesh: the map's patch squares, each given to the city whose anchor is nearest
    its centre, one mesh layer a city in the order of the cities' control layers. A mesh vertex (x, y, 0) is the
    map point (x, -y), on a lattice of the patches' corners."""
    cities = {}
    for line in lines:
        match = CITY.match(line)
        if match:
            attributes = dict(ATTRIBUTE.findall(match.group(1)))
            x, y = map(float, attributes["anchor"].split())
            cities[int(attributes["controllayer"])] = (x, y)
    if sorted(cities) != list(range(len(cities))):
        raise SystemExit(f"The cities' control layers {sorted(cities)} are not numbered from 0 without gaps")
    owner = {}
    for row in range(SIDE):
        for column in range(SIDE):
            u, v = (FIRST + column + 0.5) * PATCH, (FIRST + row + 0.5) * PATCH
            owner[(column, row)] = min(cities, key=lambda k: ((cities[k][0] - u) ** 2 + (cities[k][1] - v) ** 2, k))
    corners = SIDE + 1
    indices, layers = [], []
    for layer in range(len(cities)):
        first = len(indices)
        for (column, row), city in sorted(owner.items(), key=lambda item: (item[0][1], item[0][0])):
            if city != layer:
                continue
            a, b = row * corners + column, row * corners + column + 1
            c, d = a + corners, b + corners
            indices += [a, b, c, c, b, d]
        layers.append(f"\t<layer type=\"stringlist\">{first}, {(len(indices) - first) // 3}, 0, 0, 0, 0</layer>")
    positions = []
    for row in range(corners):
        for column in range(corners):
            positions += [number((FIRST + column) * PATCH), number(-(FIRST + row) * PATCH), "0"]
    return "\n".join([
        '<?xml version="1.0" encoding="utf-8"?>',
        "<!-- The strategic map's control mesh: written by tools/maps/make-campaign-map.py (do not edit). Each layer",
        "     is the area of the campaign map's city with that control layer, tinted in its owner's colour. -->",
        "<entity>",
        "\t<class>objectmesh</class>",
        "\t<type>MapMeshLayers</type>",
        f"\t<numfaces>{len(indices) // 3}</numfaces>",
        f"\t<indices type=\"short\" numvals=\"{len(indices)}\">{', '.join(map(str, indices))}</indices>",
        f"\t<numvertices>{corners * corners}</numvertices>",
        "\t<numshadowpolys>0</numshadowpolys>"] + layers + [
        f"\t<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" "
        f"numvals=\"{len(positions)}\">{', '.join(positions)}</vertexmap>",
        "</entity>"]) + "\n"


def main():
    description = Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "Korthen_full.xml"
    strategy = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "game/Resources/data/strategymap.xml"
    mesh = Path(sys.argv[3]) if len(sys.argv) > 3 else HERE / "map control layers.xnt"
    land = Land()
    lines = describe(land, VALE.read_text(encoding="utf-8").splitlines())
    description.write_text("\n".join(lines) + "\n", encoding="utf-8")
    spec = importlib.util.spec_from_file_location("link_regions", HERE / "link-regions.py")
    link_regions = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(link_regions)
    saved = sys.argv
    sys.argv = [saved[0], str(description)]
    try:
        link_regions.main()
    finally:
        sys.argv = saved
    check_reach(description)
    strategy.write_text(strategic_map(land), encoding="utf-8")
    mesh.write_text(control_mesh(description.read_text(encoding="utf-8").splitlines()), encoding="utf-8")


if __name__ == "__main__":
    main()
