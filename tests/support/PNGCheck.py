#!/usr/bin/env python3
# PNGCheck: an independent reader of 8-bit RGBA PNG files, written with the standard library only.
# Checks the signature, every chunk's CRC and the header, inflates and unfilters the image data and
# writes the pixels, top row first, four bytes each, to the output file. Exit status 0 when valid.
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def fail(reason):
    sys.stderr.write(reason + "\n")
    sys.exit(1)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def main():
    data = open(sys.argv[1], "rb").read()
    if not data.startswith(SIGNATURE):
        fail("no PNG signature")
    position = len(SIGNATURE)
    header = None
    compressed = b""
    ended = False
    while position < len(data):
        if position + 12 > len(data):
            fail("chunk cut short")
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        (crc,) = struct.unpack(">I", data[position + 8 + length:position + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            fail("bad CRC in chunk " + kind.decode("latin-1"))
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            ended = True
            break
        position += 12 + length
    if header is None or not ended:
        fail("IHDR or IEND missing")
    width, height, depth, colour, method, filtering, interlace = header
    if (depth, colour, method, filtering, interlace) != (8, 6, 0, 0, 0):
        fail("not a non-interlaced 8-bit RGBA picture: %r" % (header,))
    raw = zlib.decompress(compressed)
    stride = width * 4
    if len(raw) != height * (stride + 1):
        fail("image data of the wrong length")
    pixels = bytearray()
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            upper_left = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + paeth(left, up, upper_left)) & 0xFF
            elif kind != 0:
                fail("unknown filter type %d" % kind)
        pixels += row
        previous = row
    open(sys.argv[2], "wb").write(bytes(pixels))


main()
