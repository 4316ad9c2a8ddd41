#!/usr/bin/env python3
"""Writes the program's window icon, resources/Quendral.png: the gold emblem of the sample pictures at
32 x 32, drawn by the same formulas. The build compiles it into the program as its icon resource.
Run from anywhere: python3 tools/images/make-program-icon.py"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    spec = importlib.util.spec_from_file_location("sample_textures", os.path.join(HERE, "make-sample-textures.py"))
    textures = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(textures)
    textures.ROOT = os.path.join(HERE, "..", "..", "resources")
    textures.write_png("Quendral.png", textures.picture(32, 32, textures.emblem(32)))


if __name__ == "__main__":
    main()
