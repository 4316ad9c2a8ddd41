#!/usr/bin/env python3
"""Reads the building map records of a file written in the version-43 layout, independently of
the game's reader, and prints each record's fields one a line as name=value."""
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

    while at < len(data):
        (length,) = take("<I")
        name = data[at:at + length].decode("latin-1")
        at += length
        identity, p0, p1, region, ex, ey, dx, dy, angle, height, flag1, flag2, part = take("<I2fI4f2f3B")
        print("name=%s id=%d position=%.3f,%.3f region=%d entrance=%.3f,%.3f dir=%.3f,%.3f angle=%.3f "
              "height=%.3f flags=%d,%d part=%d" % (name, identity, p0, p1, region, ex, ey, dx, dy, angle, height,
                                                 flag1, flag2, part))


if __name__ == "__main__":
    main(sys.argv[1])
