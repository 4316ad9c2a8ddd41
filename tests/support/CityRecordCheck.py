#!/usr/bin/env python3
"""Reads one city map record written in the version-54 layout, independently of the game's
reader, and prints its fields: the city, each cluster, the meshes, each wall node, and the
command part with the bytes left after it."""
import struct
import sys


def main(path):
    data = open(path, "rb").read()
    at = 0

    def take(form):
        nonlocal at
        size = struct.calcsize(form)
        if at + size > len(data):
            raise SystemExit("record cut short at %d" % at)
        values = struct.unpack_from(form, data, at)
        at += size
        return values

    def text():
        nonlocal at
        (length,) = take("<I")
        if at + length > len(data):
            raise SystemExit("text cut short at %d" % at)
        value = data[at:at + length].decode("latin-1")
        at += length
        return value

    name = text()
    identity, ax, ay, region, water, flag1, flag2, layer, clusters = take("<I2fI3BIB")
    print("name=%s id=%d anchor=%.3f,%.3f region=%d water=%d flags=%d,%d layer=%d clusters=%d"
          % (name, identity, ax, ay, region, water, flag1, flag2, layer, clusters))
    for _ in range(clusters):
        cid, ox, oy, angle, height, cregion, ex, ey, fx, fy, c1, c2 = take("<I4fI4f2B")
        type_name = text()
        class_name = text()
        print("cluster id=%d offset=%.3f,%.3f angle=%.3f height=%.3f region=%d exit=%.3f,%.3f facing=%.3f,%.3f "
              "flags=%d,%d type=%s class=%s" % (cid, ox, oy, angle, height, cregion, ex, ey, fx, fy, c1, c2,
                                                type_name, class_name))
    meshes = []
    for _ in range(6):
        type_name = text()
        class_name = text()
        meshes.append("%s/%s" % (type_name, class_name))
    print("meshes=" + " ".join(meshes))
    (nodes,) = take("<B")
    for _ in range(nodes):
        x, y, gate, height = take("<4f")
        print("node %.3f,%.3f gate=%.3f height=%.3f" % (x, y, gate, height))
    (dummies,) = take("<B")
    print("dummies=%d left=%d" % (dummies, len(data) - at))


if __name__ == "__main__":
    main(sys.argv[1])
