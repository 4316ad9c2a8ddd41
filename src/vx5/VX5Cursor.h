// VX5Cursor: a cursor of the cursor registry and the sprites it is drawn with.
#pragma once

#include "vx5/types/VX5Rect.h"
#include "vx5/types/VX5Vector.h"

#include <vector>

// One sprite of a cursor: the part of the sprite image it shows (texture coordinates), the point
// of the sprite that sits on the cursor position, its size and its rotation in radians.
struct VX5CursorSprite
{
    VX5FloatRect rect;
    VX5Vector offset;
    VX5Vector size;
    float rotation = 0.0f;
};

// A named cursor: its sprites, drawn in order. A cursor without sprites shows nothing.
struct VX5Cursor
{
    std::vector<VX5CursorSprite> sprites;
};
