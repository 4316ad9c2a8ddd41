#!/usr/bin/env python3
"""Writes the pictures that stand for keys and mouse inputs when the game names a binding to the
player ("<img src='BindingKeyP'/>"): one atlas of key caps, game/Resources/images/gui/bindingimages.png,
each cap labelled in a small pixel font of our own, and the GUI sprite types that cut it,
game/Resources/Entities/gui/gui elements/binding images.xnt. The names follow the game's binding image
tables. Run from anywhere: python3 tools/images/make-binding-images.py"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("sample_textures", os.path.join(HERE, "make-sample-textures.py"))
textures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(textures)

ENTITIES = os.path.join(HERE, "..", "..", "game", "Resources", "Entities", "gui", "gui elements",
                        "binding images.xnt")

# A 5 x 7 pixel font: each glyph seven rows of five columns, '#' lit.
GLYPHS = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    "~": ["     ", "     ", " #  #", "# ## ", "     ", "     ", "     "],
    "-": ["     ", "     ", "     ", "#####", "     ", "     ", "     "],
    "+": ["     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "],
    "=": ["     ", "     ", "#####", "     ", "#####", "     ", "     "],
    "[": [" ### ", " #   ", " #   ", " #   ", " #   ", " #   ", " ### "],
    "]": [" ### ", "   # ", "   # ", "   # ", "   # ", "   # ", " ### "],
    "\\": ["     ", "#    ", " #   ", "  #  ", "   # ", "    #", "     "],
    "/": ["     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "],
    ";": ["     ", "  ## ", "  ## ", "     ", "  ## ", "   # ", "  #  "],
    "'": ["  ## ", "   # ", "  #  ", "     ", "     ", "     ", "     "],
    ",": ["     ", "     ", "     ", "     ", "  ## ", "   # ", "  #  "],
    ".": ["     ", "     ", "     ", "     ", "     ", "  ## ", "  ## "],
    " ": ["     "] * 7,
}

# Image name (after "Binding") and the label on its cap.
LABELS = [(c, c) for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"]
LABELS = [("Key" + name, label) for name, label in LABELS] + [("Key" + name, label) for name, label in [
    ("Space", "SPACE"), ("Escape", "ESC"), ("F1", "F1"), ("F2", "F2"), ("F3", "F3"), ("F4", "F4"),
    ("F5", "F5"), ("F6", "F6"), ("F7", "F7"), ("F8", "F8"), ("F9", "F9"), ("F10", "F10"), ("F11", "F11"),
    ("F12", "F12"), ("Pause", "PAUSE"), ("Ctrl", "CTRL"), ("Tilde", "~"), ("Minus", "-"), ("Equals", "="),
    ("Shift", "SHIFT"), ("LeftBracket", "["), ("RightBracket", "]"), ("BackSlash", "\\"), ("Alt", "ALT"),
    ("SemiColon", ";"), ("Apostrophe", "'"), ("Enter", "ENTER"), ("Comma", ","), ("Period", "."),
    ("Slash", "/"), ("Ins", "INS"), ("Del", "DEL"), ("Home", "HOME"), ("End", "END"), ("PgUp", "PGUP"),
    ("PgDn", "PGDN"), ("Up", "UP"), ("Left", "LEFT"), ("Down", "DOWN"), ("Tab", "TAB"), ("Right", "RIGHT"),
    ("NumPad1", "NUM1"), ("NumPad2", "NUM2"), ("NumPad3", "NUM3"), ("NumPad4", "NUM4"), ("NumPad5", "NUM5"),
    ("NumPad6", "NUM6"), ("NumPad7", "NUM7"), ("NumPad8", "NUM8"), ("NumPad9", "NUM9"),
    ("Backspace", "BKSP")]] + [
    ("MouseLeft", "LMB"), ("MouseRight", "RMB"), ("MouseMiddle", "MMB"), ("MouseBack", "MB4"),
    ("MouseForward", "MB5"), ("MouseScrollUp", "WHL+"), ("MouseScrollDown", "WHL-"), ("MouseAxisUp", "M UP"),
    ("MouseAxisRight", "M RT"), ("MouseAxisDown", "M DN"), ("MouseAxisLeft", "M LT"), ("MouseXY", "MOUSE"),
    ("MouseZ", "WHEEL"), ("WASD", "WASD"), ("X2", "X2")]

CAP_HEIGHT = 16
ATLAS_WIDTH, ATLAS_HEIGHT = 256, 256
FACE, EDGE, INK = (228, 220, 196, 255), (96, 84, 64, 255), (40, 32, 24, 255)


def cap_width(label):
    """A cap is as wide as its label and a margin, and never narrower than it is high."""
    return max(CAP_HEIGHT, len(label) * 6 + 5)


def layout():
    """Each cap's place in the atlas, filled row by row: (name, label, x, y, width)."""
    places, x, y = [], 0, 0
    for name, label in LABELS:
        width = cap_width(label)
        if x + width > ATLAS_WIDTH:
            x, y = 0, y + CAP_HEIGHT
        places.append((name, label, x, y, width))
        x += width
    assert y + CAP_HEIGHT <= ATLAS_HEIGHT, "the atlas has no room for every cap"
    return places


def cap_texel(label, width):
    """The texel function of one cap: a framed face with its label centred."""
    ink_width = len(label) * 6 - 1
    left, top = (width - ink_width) // 2, (CAP_HEIGHT - 7) // 2

    def texel(x, y):
        if x in (0, width - 1) or y in (0, CAP_HEIGHT - 1):
            return EDGE
        gx, gy = x - left, y - top
        if 0 <= gx < ink_width and 0 <= gy < 7 and gx % 6 < 5 and GLYPHS[label[gx // 6]][gy][gx % 6] == "#":
            return INK
        return FACE
    return texel


def atlas():
    caps = [(x, y, width, cap_texel(label, width)) for _, label, x, y, width in layout()]

    def texel(x, y):
        for left, top, width, cap in caps:
            if left <= x < left + width and top <= y < top + CAP_HEIGHT:
                return cap(x - left, y - top)
        return (0, 0, 0, 0)
    return texel


def definitions():
    out = ["<!-- Written by tools/images/make-binding-images.py: the pictures of keys and mouse inputs",
           "     that binding descriptions show, cut from one atlas. -->"]
    for name, _, x, y, width in layout():
        out += ["<entity>", "\t<class>spritemesh</class>", "\t<type>Binding%smesh</type>" % name,
                "\t<texturewidth>%d</texturewidth>" % ATLAS_WIDTH, "\t<textureheight>%d</textureheight>" % ATLAS_HEIGHT,
                "\t<texturecoordpxl type=\"stringlist\">%d, %d, %d, %d</texturecoordpxl>"
                % (x, y, x + width, y + CAP_HEIGHT),
                "\t<textureparam type=\"stringlist\">TexClr, resources\\images\\gui\\bindingimages.png</textureparam>",
                "</entity>", "<entity>", "\t<class>guisprite</class>", "\t<type>Binding%s</type>" % name,
                "\t<meshent type=\"stringlist\">spritemesh, Binding%smesh</meshent>" % name, "</entity>"]
    return "\n".join(out) + "\n"


def main():
    textures.write_png("gui/bindingimages.png", textures.picture(ATLAS_WIDTH, ATLAS_HEIGHT, atlas()))
    with open(ENTITIES, "w", encoding="utf-8", newline="\n") as out:
        out.write(definitions())


if __name__ == "__main__":
    main()
