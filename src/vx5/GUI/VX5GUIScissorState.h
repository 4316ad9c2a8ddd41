// VX5GUIScissorState: whether the scissor test is on and its rectangle in back-buffer pixels.
#pragma once

#include "vx5/types/VX5Rect.h"

// What a window's SetScissor answers and RestoreScissor puts back. The rectangle has a top-left
// origin and runs from left, top to right, bottom (exclusive).
struct VX5GUIScissorState
{
    bool enabled = false;
    VX5IntRect rect;

    bool operator==(const VX5GUIScissorState&) const = default;
};
