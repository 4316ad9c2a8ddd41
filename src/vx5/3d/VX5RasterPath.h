// VX5RasterPath: dotted lines and brush strokes along 2-D paths drawn into a raster region.
#pragma once

#include "vx5/3d/VX5RasterRegion.h"
#include "vx5/types/VX5Vector.h"

class VX5PathSegment;
struct VX5Colour;

// A path point maps to a texel as (point + offset) ⊙ scale. The marks are spaced evenly along
// the whole chain from the start distance on; segments that lie well beyond one edge of the
// region (by more than a fifth of its width) are stepped over without drawing, keeping the
// spacing. Both answer false without a path or for a step of 0, and never throw.

// One texel every 1 / |scale| path units, in the colour packed for the target's format.
bool VX5DrawPathDots(const VX5RasterRegion& target, const VX5PathSegment* path, const VX5Colour& colour,
                     float startDistance, const VX5Vector& offset, const VX5Vector& scale);
// The brush (A8R8G8B8, its first byte the intensity) stamped every spacing path units, centred
// on the path and drawn brushSize × scale.x texels wide and high.
bool VX5DrawPathBrush(const VX5RasterRegion& target, const VX5PathSegment* path, const VX5RasterRegion& brush,
                      float brushSize, float spacing, const VX5Colour& colour, float startDistance,
                      const VX5Vector& offset, const VX5Vector& scale);
// Multiplies the point's x and y by the scale's x and y in place.
void VX5ScalePoint(VX5Vector& point, const VX5Vector& scale);
