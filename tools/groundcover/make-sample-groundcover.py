#!/usr/bin/env python3
"""Writes the small object meshes that the sample game's ground cover scatters into
game/Resources/Entities/meshes/groundcover/: a short and a long grass tuft and a flower (crossed
blades), a bush (three crossed quads under a flat top) and a crop row (a low fence of stalks).
Each is a few triangles in world units around its own origin, standing on y = 0, with texture
coordinates into the type's colour texture. The ground-cover patches are generated from them
when the game first draws its ground cover. Run from anywhere:
python3 tools/groundcover/make-sample-groundcover.py"""

import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "Resources", "Entities",
                    "meshes", "groundcover")


def blade(width, height, angle, lean=0.0):
    """An upright quad through the origin, turned by angle about the vertical, its top moved by lean
    along its facing: corners (bottom left, top left, bottom right, top right) and their (u, v)."""
    dx, dz = math.cos(angle) * width / 2, math.sin(angle) * width / 2
    nx, nz = -math.sin(angle) * lean, math.cos(angle) * lean
    corners = [(-dx, 0, -dz), (-dx + nx, height, -dz + nz), (dx, 0, dz), (dx + nx, height, dz + nz)]
    return corners, [(0, 1), (0, 0), (1, 1), (1, 0)]


def flat(size, height):
    """A level quad of that size at that height."""
    h = size / 2
    return [(-h, height, -h), (-h, height, h), (h, height, -h), (h, height, h)], [(0, 0), (0, 1), (1, 0), (1, 1)]


def numbers(values, per_line=12):
    return ",\n".join("\t\t" + ", ".join(values[k:k + per_line]) for k in range(0, len(values), per_line))


def mesh(type_name, comment, quads):
    positions, uvs, indices = [], [], []
    for corners, coords in quads:
        base = len(positions)
        positions.extend(corners)
        uvs.extend(coords)
        indices.extend([base, base + 1, base + 2, base + 2, base + 1, base + 3])
    position_values = [f"{round(c, 4) + 0.0:g}" for p in positions for c in p]
    uv_values = [f"{c:g}" for t in uvs for c in t]
    return "\n".join([
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        f"<!-- {comment} Written by tools/groundcover/make-sample-groundcover.py. -->",
        "<entity>",
        "\t<class>objectmesh</class>",
        f"\t<type>{type_name}</type>",
        f"\t<numfaces>{len(indices) // 3}</numfaces>",
        f"\t<indices type=\"short\" numvals=\"{len(indices)}\">",
        numbers([str(i) for i in indices]),
        "\t</indices>",
        f"\t<numvertices>{len(positions)}</numvertices>",
        f"\t<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"{len(position_values)}\">",
        numbers(position_values),
        "\t</vertexmap>",
        f"\t<vertexmap name=\"texcoord\" usage=\"texcoord\" dimensions=\"2\" type=\"float\" numvals=\"{len(uv_values)}\">",
        numbers(uv_values),
        "\t</vertexmap>",
        "</entity>",
        "",
    ])


MESHES = {
    "gctuft": ("A short tuft of grass: two crossed blades.",
               [blade(0.16, 0.10, 0.0, 0.02), blade(0.16, 0.09, math.pi / 2, -0.02)]),
    "gctuftlong": ("A long tuft of grass: three crossed blades leaning out.",
                   [blade(0.14, 0.22, a, 0.05) for a in (0.0, math.pi / 3, 2 * math.pi / 3)]),
    "gcflower": ("A flower: two crossed blades under a small level head.",
                 [blade(0.08, 0.16, 0.0), blade(0.08, 0.16, math.pi / 2), flat(0.07, 0.16)]),
    "gcbush": ("A bush: three crossed quads under a flat top.",
               [blade(0.7, 0.6, a) for a in (0.0, math.pi / 3, 2 * math.pi / 3)] + [flat(0.5, 0.6)]),
    "gccroprow": ("A crop row: a low fence of stalks along x.",
                  [blade(0.4, 0.3, 0.0), blade(0.4, 0.25, 0.0, 0.04)]),
}


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, (comment, quads) in MESHES.items():
        with open(os.path.join(ROOT, name + ".xnt"), "w", encoding="utf-8", newline="\n") as out:
            out.write(mesh(name, comment, quads))


if __name__ == "__main__":
    main()
