// VX5RasterBlit: copies, blits, brush stamps and cross-fades between raster regions.
#pragma once

#include "vx5/3d/VX5RasterRegion.h"

#include <cstdint>

struct VX5Colour;

// Free routines over regions that each find their rows through their own pitch, so regions of
// different pitches may be mixed and padding is never read or written. Nearest-neighbour
// scaling takes source column (column × source width) / drawn width, and rows likewise.
// Blits at (x, y) clip to the target: columns and rows left of or above it skip that much of
// the source. All answer false for formats they cannot combine and never throw.

// Equal formats: with equal sizes a row-by-row copy, otherwise VX5CopyRectScaled.
bool VX5CopyRect(const VX5RasterRegion& target, const VX5RasterRegion& source);
// Equal formats: the source scaled nearest-neighbour to the whole target.
bool VX5CopyRectScaled(const VX5RasterRegion& target, const VX5RasterRegion& source);

// Equal formats: the source texels copied.
bool VX5Blit(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y);
// A8R8G8B8 on both sides: colour blended by the source alpha, alpha 255.
bool VX5BlitAlpha(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y);
// As VX5BlitAlpha scaled to w × h, except alpha = (α·α) >> 8 + (target α·(255 − α)) >> 8.
bool VX5BlitAlphaScaled(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y,
                        int32_t w, int32_t h);
// A8R8G8B8 on both sides: only texels whose mask byte (one per target texel, rows of the target's
// width) is at most level are drawn, blended as VX5BlitAlpha with alpha max(source, target),
// and their mask byte becomes level.
bool VX5BlitMasked(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y,
                   uint8_t* mask, uint8_t level);
bool VX5BlitMaskedScaled(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y,
                         int32_t w, int32_t h, uint8_t* mask, uint8_t level);
// A8R8G8B8 on both sides: the brush's first byte (blue) is the intensity i with which the
// colour is laid over the target; alpha = min(target α + i, 255).
bool VX5StampBrush(const VX5RasterRegion& target, const VX5RasterRegion& brush, int32_t x, int32_t y,
                   const VX5Colour& colour);
bool VX5StampBrushScaled(const VX5RasterRegion& target, const VX5RasterRegion& brush, int32_t x, int32_t y,
                         int32_t w, int32_t h, const VX5Colour& colour);

// Equal formats of all three: a and b mixed with weights t (for a) and 1 − t (for b); a weight
// of 255 or 0 copies, anything between needs A8R8G8B8. Sources of other sizes are sampled
// nearest-neighbour (VX5CrossFadeScaled).
bool VX5CrossFade(const VX5RasterRegion& target, const VX5RasterRegion& a, const VX5RasterRegion& b, float t);
bool VX5CrossFadeScaled(const VX5RasterRegion& target, const VX5RasterRegion& a, const VX5RasterRegion& b,
                        float t);
