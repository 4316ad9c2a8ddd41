#!/usr/bin/env python3
"""Rewrites the derived parts of a map description's navigation regions in place: each region's
centre (the centroid of its outline) and radius (its farthest corner from the centre), and the
link lines, one per edge two regions share (both edges run between the same two corners).

Every shared edge is linked both ways unless the region element names the neighbours it does not
lead to in its "oneway" list: there the link goes only from the neighbour to the region (a bank
that can be climbed down but not up). mapwrite ignores the attribute.

Corners must meet exactly: a region whose edge ends in the middle of a neighbour's edge is no
neighbour of it, and the script stops with an error naming both, so no gap is written silently.

Usage: python3 tools/maps/link-regions.py [tools/maps/Korthen_full.xml]
"""
import math
import re
import sys
from pathlib import Path

REGION = re.compile(r'^(\s*)<region ([^>]*)/>\s*$')
LINK = re.compile(r'^\s*<link [^>]*/>\s*$')
ATTRIBUTE = re.compile(r'(\w+)="([^"]*)"')


def number(value):
    text = f"{round(value, 4):.4f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def centre_and_radius(points):
    area = cx = cy = 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        cross = x0 * y1 - x1 * y0
        area += cross
        cx += (x0 + x1) * cross
        cy += (y0 + y1) * cross
    if abs(area) < 1e-9:
        raise SystemExit(f"a region without area: {points}")
    cx /= 3.0 * area
    cy /= 3.0 * area
    return (cx, cy), max(math.hypot(x - cx, y - cy) for x, y in points)


def check_convex(region_id, points):
    signs = set()
    for k in range(len(points)):
        (ax, ay), (bx, by), (cx, cy) = points[k - 1], points[k], points[(k + 1) % len(points)]
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if abs(cross) > 1e-6:
            signs.add(cross > 0)
    if len(signs) > 1:
        raise SystemExit(f"region {region_id} is not convex")


def main():
    path = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).with_name("Korthen_full.xml"))
    lines = path.read_text(encoding="utf-8").splitlines()
    regions = []  # (line index, indent, attributes in order)
    for index, line in enumerate(lines):
        match = REGION.match(line)
        if match:
            regions.append((index, match.group(1), dict(ATTRIBUTE.findall(match.group(2)))))
    if not regions:
        raise SystemExit(f"{path}: no regions")

    outlines = {}
    oneway = {}
    for index, indent, attributes in regions:
        region_id = int(attributes["id"])
        values = [float(v) for v in attributes["points"].split()]
        points = [(round(values[k], 4), round(values[k + 1], 4)) for k in range(0, len(values), 2)]
        if region_id in outlines:
            raise SystemExit(f"region {region_id} is described twice")
        check_convex(region_id, points)
        outlines[region_id] = points
        oneway[region_id] = {int(v) for v in attributes.get("oneway", "").split()}
        centre, radius = centre_and_radius(points)
        attributes["centre"] = f"{number(centre[0])} {number(centre[1])}"
        attributes["radius"] = number(radius)
        text = " ".join(f'{key}="{value}"' for key, value in attributes.items())
        lines[index] = f"{indent}<region {text}/>"

    # Edge k of a region runs from corner k to corner k + 1; a neighbour walks it the other way.
    owner = {}
    for region_id, points in outlines.items():
        for k, start in enumerate(points):
            owner[(start, points[(k + 1) % len(points)])] = (region_id, k)
    links = []
    for region_id, points in outlines.items():
        for k, start in enumerate(points):
            end = points[(k + 1) % len(points)]
            across = owner.get((end, start))
            if across is None:
                for (a, b), (other, _) in owner.items():
                    if other != region_id and _on_segment(a, start, end) and _on_segment(b, start, end):
                        raise SystemExit(f"region {other} meets region {region_id} in the middle of an edge")
                continue
            if across[0] not in oneway[region_id]:
                links.append(f'  <link a="{region_id}" b="{across[0]}" slot="{k}"/>')

    first = next(i for i, line in enumerate(lines) if LINK.match(line))
    kept = [line for i, line in enumerate(lines) if i < first or not LINK.match(line)]
    kept[first:first] = links
    path.write_text("\n".join(kept) + "\n", encoding="utf-8")


def _on_segment(point, a, b):
    (px, py), (ax, ay), (bx, by) = point, a, b
    cross = (bx - ax) * (py - ay) - (by - ay) * (px - ax)
    inside = min(ax, bx) - 1e-6 <= px <= max(ax, bx) + 1e-6 and min(ay, by) - 1e-6 <= py <= max(ay, by) + 1e-6
    return abs(cross) < 1e-6 and inside


if __name__ == "__main__":
    main()
