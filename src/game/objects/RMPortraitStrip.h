// RMPortraitStrip: where a holding's portrait strip stands in the selection HUD's bottom bar, and how long it runs.
#pragma once

#include "vx5/types/VX5Vector.h"

/*
 The bottom bar, in screen heights: the portrait strip starts at its top left corner and runs up
 to the panels on the right (the right panel, the pillar gap and a gap), and beside a holding that
 shows its stock also the stock column. The status icons are laid out across the same length.
 Pure values; no state.
*/
namespace RMPortraitStrip
{
inline const VX5Vector Corner(0.41093746f, 0.925f);

// The strip's length in a scene window of that width, taken away in doubles in this order and
// handed on as a float.
float Length(float sceneWidth, bool besideStock);
} // namespace RMPortraitStrip
