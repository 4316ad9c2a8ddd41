#!/usr/bin/env python3
"""Writes the sample game's building meshes into game/Resources/Entities/meshes/: object meshes of
our own, built here from boxes. The plain building is a tower of eight layers, one box each, so
that its construction stages show more of it as they rise; its ruins, scaffold and miniature are
single boxes of their own colours. A city's walls are a loft of our own swept along the wall line,
with a tower box at every wall point and a gate where the wall opens. The turret on a tower is a
low base box with a bow beam on it, and a skeleton of two bones (frame and throwing arm) whose
shot swings the arm forward and back. The content marker that
stands over a holding for each brigade it holds is a small box too, and a cargo pile is a stack of
five sacks, one layer each, three on the ground and two on them. The terrain props are a rock (two
stacked boulders), a tree (a trunk and two tiers of crown) and a ruin (the stumps of three walls
and a fallen block). An objective's pillar on the map is four meshes: a plinth, a segment 1.77 tall
(the pillar stacks as many as its objective has tasks, each scaled to its share of the height), a
cap and a small crown that the pillar draws twelve times its size. Meshes are in map units, as
the buildings and walls are drawn unscaled. Run from anywhere: python3 tools/buildings/make-sample-buildings.py"""

import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "Resources", "Entities", "meshes")

# Colours as 32-bit ARGB words.
WALL_COLOURS = [0xFFB08050, 0xFFA07040, 0xFFB08050, 0xFFA07040, 0xFFB08050, 0xFFA07040, 0xFFC09060, 0xFF903020]
RUINS_COLOUR = 0xFF505050
SCAFFOLD_COLOUR = 0xFFD0C080
MINIATURE_COLOUR = 0xFFE0E0E0
TOWER_COLOUR = 0xFFC8C0B0
GATE_COLOUR = 0xFF806040
MARKER_COLOUR = 0xFFFFFFFF
TURRET_BASE_COLOUR = 0xFF705030
TURRET_BOW_COLOUR = 0xFF9A7048
SACK_COLOURS = [0xFFC8A878, 0xFFB89868, 0xFFD0B080, 0xFFBFA070, 0xFFC8A878]
ROCK_COLOUR = 0xFF8C8C88
TRUNK_COLOUR = 0xFF6A4A2A
CROWN_COLOUR = 0xFF2E7A32
RUIN_COLOUR = 0xFFA89C88
# The pillar's pieces are white: the miniatures' shader colours each piece by the objective's state.
PILLAR_COLOUR = 0xFFFFFFFF


def box(x0, y0, z0, x1, y1, z1):
    """The four sides and the top of a box as quads, each four corners (bottom left, top left,
    bottom right, top right)."""
    return [
        [(x0, y0, z0), (x0, y1, z0), (x1, y0, z0), (x1, y1, z0)],
        [(x1, y0, z0), (x1, y1, z0), (x1, y0, z1), (x1, y1, z1)],
        [(x1, y0, z1), (x1, y1, z1), (x0, y0, z1), (x0, y1, z1)],
        [(x0, y0, z1), (x0, y1, z1), (x0, y0, z0), (x0, y1, z0)],
        [(x0, y1, z0), (x0, y1, z1), (x1, y1, z0), (x1, y1, z1)],
    ]


def numbers(values, per_line=12):
    lines = []
    for start in range(0, len(values), per_line):
        lines.append("\t\t" + ", ".join(values[start:start + per_line]))
    return ",\n".join(lines)


def quad_normal(quad):
    """The unit normal of a quad (bottom left, top left, bottom right, top right), facing out of its box."""
    (ax, ay, az), (bx, by, bz), (cx, cy, cz) = quad[0], quad[1], quad[2]
    u = (bx - ax, by - ay, bz - az)
    v = (cx - ax, cy - ay, cz - az)
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = (n[0] ** 2 + n[1] ** 2 + n[2] ** 2) ** 0.5
    return tuple(c / length for c in n)


def mesh(type_name, comment, layers, marker=False):
    """An object mesh with one layer per entry of layers: (quads, colour). A marker mesh also has a
    normal at each corner and asks the miniatures' shader to colour it by its draw's colour, lit."""
    positions, colours, indices, layer_lines = [], [], [], []
    normals = []
    for quads, colour in layers:
        first_index = len(indices)
        for quad in quads:
            base = len(positions)
            positions.extend(quad)
            normals.extend([quad_normal(quad)] * 4)
            colours.extend([colour] * 4)
            indices.extend([base, base + 1, base + 2, base + 2, base + 1, base + 3])
        faces = (len(indices) - first_index) // 3
        layer_lines.append(f"\t<layer type=\"stringlist\">{first_index}, {faces}, 0, 0, 0, 0</layer>")
    def fmt(v):
        return f"{v:g}"
    position_values = [fmt(c) for p in positions for c in p]
    marker_lines = []
    if marker:
        normal_values = [fmt(c + 0.0) for n in normals for c in n]
        marker_lines = [
            "\t<vectorparam type=\"stringlist\">MarkerShading, 1, 0, 0, 0</vectorparam>",
            f"\t<vertexmap name=\"normal\" usage=\"normal\" dimensions=\"3\" type=\"float\" numvals=\"{len(normal_values)}\">",
            numbers(normal_values),
            "\t</vertexmap>",
        ]
    return "\n".join([
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        f"<!-- {comment} Written by tools/buildings/make-sample-buildings.py. -->",
        "<entity>",
        "\t<class>objectmesh</class>",
        f"\t<type>{type_name}</type>",
        f"\t<numfaces>{len(indices) // 3}</numfaces>",
        f"\t<indices type=\"short\" numvals=\"{len(indices)}\">",
        numbers([str(i) for i in indices]),
        "\t</indices>",
        f"\t<numvertices>{len(positions)}</numvertices>",
        "\t<numshadowpolys>0</numshadowpolys>",
        *layer_lines,
        f"\t<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"{len(position_values)}\">",
        numbers(position_values),
        "\t</vertexmap>",
        f"\t<vertexmap name=\"color\" usage=\"color\" dimensions=\"1\" type=\"uint\" numvals=\"{len(colours)}\">",
        numbers([str(c) for c in colours], 8),
        "\t</vertexmap>",
        *marker_lines,
        "</entity>",
        "",
    ])


def loft(type_name, comment, width, height):
    """A loft mesh whose cross-section is a wall of that width and height, standing on the path."""
    half = width / 2
    profile = [-half, 0, -half, height, half, height, half, 0]
    return "\n".join([
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        f"<!-- {comment} Written by tools/buildings/make-sample-buildings.py. -->",
        "<entity>",
        "\t<class>loftmesh</class>",
        f"\t<type>{type_name}</type>",
        "\t<texturelength>4</texturelength>",
        "\t<numvertices>4</numvertices>",
        "\t<profile>",
        f"\t\t<length>{2 * (width + height):g}</length>",
        f"\t\t<vertices type=\"float\" numvals=\"8\">{', '.join(f'{v:g}' for v in profile)}</vertices>",
        "\t\t<texcoords type=\"float\" numvals=\"4\">0, 0.375, 0.5, 0.875</texcoords>",
        "\t\t<capindices type=\"short\" numvals=\"6\">0, 1, 2, 0, 2, 3</capindices>",
        "\t\t<captexcoords type=\"float\" numvals=\"8\">0, 0, 0, 1, 1, 1, 1, 0</captexcoords>",
        "\t</profile>",
        "</entity>",
        "",
    ])


def skeleton(type_name, comment):
    """Two bones: the frame at the origin and the arm hinged 0.2 above it; the shot swings the arm
    a quarter turn forward about x and back again."""
    hinge = 0.2
    forward = 0.70710678
    return "\n".join([
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        f"<!-- {comment} Written by tools/buildings/make-sample-buildings.py. -->",
        "<entity>",
        "\t<class>skeleton</class>",
        f"\t<type>{type_name}</type>",
        "\t<animlength>0.6</animlength>",
        "\t<numbones>2</numbones>",
        "\t<restoffsets type=\"stringlist\">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1,",
        f"\t\t1,0,0,0, 0,1,0,0, 0,0,1,0, 0,{-hinge:g},0,1</restoffsets>",
        "\t<numstates>2</numstates>",
        "\t<skeletonstate>",
        "\t\t<name>fire</name>",
        "\t\t<duration>0.2</duration>",
        f"\t\t<positions type=\"stringlist\">0,0,0, 0,{hinge:g},0</positions>",
        "\t\t<quaternions type=\"stringlist\">0,0,0,1, 0,0,0,1</quaternions>",
        "\t</skeletonstate>",
        "\t<skeletonstate>",
        "\t\t<duration>0.4</duration>",
        f"\t\t<positions type=\"stringlist\">0,0,0, 0,{hinge:g},0</positions>",
        f"\t\t<quaternions type=\"stringlist\">0,0,0,1, {forward:.8f},0,0,{forward:.8f}</quaternions>",
        "\t</skeletonstate>",
        "</entity>",
        "",
    ])


def save(name, text):
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, name), "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main():
    storey = 0.5
    tower = [(box(-1.0, k * storey, -1.0, 1.0, (k + 1) * storey, 1.0), WALL_COLOURS[k]) for k in range(8)]
    save("building plain.xnt", mesh("buildingplain", "A plain building: eight storeys of a 2 by 2 tower.", tower))
    low = [(box(-1.0, 0.0, -1.0, 1.0, 4.0, 1.0), WALL_COLOURS[0])]
    save("building plain low.xnt", mesh("buildingplainlow", "The plain building from afar: one box.", low))
    ruins = [(box(-1.2, 0.0, -1.2, 1.2, 0.4, 1.2), RUINS_COLOUR)]
    save("building ruins.xnt", mesh("buildingruins", "The rubble of a building: a low, wide box.", ruins))
    scaffold = [(box(-1.3, 0.0, -1.3, 1.3, 4.2, -1.1), SCAFFOLD_COLOUR)]
    save("building scaffold.xnt", mesh("buildingscaffold", "Scaffolding along one side of a building.", scaffold))
    miniature = [(box(-0.5, 0.0, -0.5, 0.5, 1.0, 0.5), MINIATURE_COLOUR)]
    save("building miniature.xnt", mesh("buildingminiature", "A building's miniature: a small box.", miniature))
    # The scaffolds that stand on a wall piece (0.88 along the wall) while the wall is worked: two
    # posts and planks, the second kind with its planks lower, so that neighbours differ.
    for name, type_name, planks in (("city wall scaffold a.xnt", "WallScaffold_1A", (0.5, 1.1, 1.7)),
                                    ("city wall scaffold b.xnt", "WallScaffold_1B", (0.3, 0.9, 1.5))):
        posts = [(box(x - 0.04, 0.0, -0.42, x + 0.04, 1.9, -0.34), SCAFFOLD_COLOUR) for x in (-0.4, 0.4)]
        boards = [(box(-0.44, y, -0.46, 0.44, y + 0.05, -0.3), SCAFFOLD_COLOUR) for y in planks]
        save(name, mesh(type_name, "Scaffolding on one piece of a city's wall under work.", posts + boards))
    # The cities on the strategic map: a few houses, and the same within a ring of wall.
    houses = [(box(x - 0.5, 0.0, z - 0.5, x + 0.5, h, z + 0.5), MINIATURE_COLOUR)
              for x, z, h in ((-0.7, -0.6, 1.0), (0.7, -0.5, 1.4), (0.0, 0.7, 1.2))]
    save("city miniature.xnt", mesh("cityminiature", "A city on the strategic map: three houses.", houses))
    ring = [(box(-1.8, 0.0, -1.8, 1.8, 0.6, -1.6), TOWER_COLOUR), (box(-1.8, 0.0, 1.6, 1.8, 0.6, 1.8), TOWER_COLOUR),
            (box(-1.8, 0.0, -1.6, -1.6, 0.6, 1.6), TOWER_COLOUR), (box(1.6, 0.0, -1.6, 1.8, 0.6, 1.6), TOWER_COLOUR)]
    save("walled city miniature.xnt",
         mesh("walledcityminiature", "A walled city on the strategic map: three houses in a ring of wall.", houses + ring))
    save("city wall tall.xnt", loft("WallWhiteTall", "A city's tall wall: 0.5 wide and 1.4 high along the wall line.", 0.5, 1.4))
    tower_box = [(box(-0.6, 0.0, -0.6, 0.6, 2.2, 0.6), TOWER_COLOUR)]
    save("city wall tower.xnt", mesh("WallTower02", "A tower of a city's wall: a box 1.2 square and 2.2 high.", tower_box))
    gate_box = [(box(-0.45, 0.0, -0.9, 0.45, 1.8, 0.9), GATE_COLOUR)]
    save("city gate.xnt", mesh("Gate01", "A city's gate: a box 1.8 wide and 1.8 high across the wall.", gate_box))
    turret_base = [(box(-0.4, 0.0, -0.4, 0.4, 0.2, 0.4), TURRET_BASE_COLOUR)]
    save("turret base.xnt", mesh("turretbase", "A turret's base on its tower: a box 0.8 square and 0.2 high.", turret_base))
    turret_bow = [(box(-0.08, 0.0, -0.6, 0.08, 0.12, 0.6), TURRET_BOW_COLOUR)]
    save("turret bow.xnt", mesh("turretbow", "A turret's bow: a beam 1.2 long along its aim.", turret_bow))
    save("turret bones.xnt", skeleton("turretbones", "The two bones of a turret: its frame and its throwing arm."))
    # The content marker's shader gives it its colour; 0.4 high, so that a column's markers 0.6
    # apart stand clear of each other.
    marker_box = [(box(-0.25, 0.0, -0.25, 0.25, 0.4, 0.25), MARKER_COLOUR)]
    save("content marker.xnt", mesh("contentmarker", "A content marker over a holding: a box 0.5 square and 0.4 high.", marker_box))
    # A pile's items in stacking order: the sacks it shows one by one as its cargo grows.
    sacks = [(-0.6, 0.0, -0.3), (0.0, 0.0, -0.3), (0.6, 0.0, -0.3), (-0.3, 0.3, -0.3), (0.3, 0.3, -0.3)]
    pile = [(box(x - 0.28, y, z, x + 0.28, y + 0.3, z + 0.6), SACK_COLOURS[k]) for k, (x, y, z) in enumerate(sacks)]
    save("cargo pile sacks.xnt", mesh("cargopilesacks", "A cargo pile: five sacks, three below and two on them.", pile))

    # The terrain props of the sample map.
    rock = [(box(-0.5, 0.0, -0.4, 0.5, 0.45, 0.4), ROCK_COLOUR), (box(-0.25, 0.45, -0.2, 0.3, 0.7, 0.25), ROCK_COLOUR)]
    save("prop rock.xnt", mesh("proprock", "A rock: a boulder with a smaller one on it.", rock))
    tree = [(box(-0.1, 0.0, -0.1, 0.1, 1.0, 0.1), TRUNK_COLOUR), (box(-0.6, 1.0, -0.6, 0.6, 1.8, 0.6), CROWN_COLOUR),
            (box(-0.35, 1.8, -0.35, 0.35, 2.4, 0.35), CROWN_COLOUR)]
    save("prop tree.xnt", mesh("proptree", "A tree: a trunk under two tiers of crown.", tree))
    ruin = [(box(-1.0, 0.0, -1.0, 1.0, 0.9, -0.8), RUIN_COLOUR), (box(-1.0, 0.0, -0.8, -0.8, 0.6, 1.0), RUIN_COLOUR),
            (box(0.8, 0.0, -0.8, 1.0, 1.3, 0.3), RUIN_COLOUR), (box(-0.2, 0.0, 0.2, 0.4, 0.3, 0.7), RUIN_COLOUR)]
    save("prop ruin.xnt", mesh("propruin", "A ruin: the stumps of three walls and a fallen block.", ruin))

    # An objective's pillar: the plinth stands on the ground and ends 0.15 below the first segment
    # (at 1.705), the segments fill the 12 units above it, and the cap sits at 13.63 and ends at
    # 14.285, where the crown and the fire are placed.
    plinth = [(box(-0.9, 0.0, -0.9, 0.9, 0.6, 0.9), PILLAR_COLOUR), (box(-0.6, 0.6, -0.6, 0.6, 1.555, 0.6), PILLAR_COLOUR)]
    save("quest pillar base.xnt", mesh("questpillarbase", "The plinth of an objective's pillar.", plinth, marker=True))
    segment = [(box(-0.5, 0.0, -0.5, 0.5, 1.77, 0.5), PILLAR_COLOUR)]
    save("quest pillar segment.xnt", mesh("questpillarsegment", "A segment of an objective's pillar: 1.77 tall.", segment, marker=True))
    cap = [(box(-0.7, 0.0, -0.7, 0.7, 0.4, 0.7), PILLAR_COLOUR), (box(-0.4, 0.4, -0.4, 0.4, 0.655, 0.4), PILLAR_COLOUR)]
    save("quest pillar top.xnt", mesh("questpillartop", "The cap of an objective's pillar: 0.655 tall.", cap, marker=True))
    # The crown at a twelfth of its size: a band with four points, 1.2 wide once drawn.
    crown = [(box(-0.05, 0.0, -0.05, 0.05, 0.015, 0.05), PILLAR_COLOUR)]
    crown += [(box(x - 0.01, 0.015, z - 0.01, x + 0.01, 0.045, z + 0.01), PILLAR_COLOUR)
              for x, z in ((-0.04, -0.04), (0.04, -0.04), (-0.04, 0.04), (0.04, 0.04))]
    save("quest pillar crown.xnt", mesh("questpillarcrown", "The crown over a critical objective's pillar.", crown, marker=True))


if __name__ == "__main__":
    main()
