// VX5Raster: colour packing, clears, fills, points, lines, circles and polygons drawn into a
// raster region.
#pragma once

#include "vx5/3d/VX5RasterRegion.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>

class VX5Poly;

// A colour given as bytes in the memory order of a packed 32-bit colour: blue, green, red, alpha.
struct VX5ByteColour
{
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;
    uint8_t a = 0;
};

// Free routines that take the target region first, keep no state and never throw. Every row is
// found through the region's own pitch, so padded rows are neither drawn into nor skipped
// wrongly. The drawing routines answer true when they drew (or clipped everything of a shape
// that may lie partly outside), false for a refused request (a line entirely outside, a polygon
// of fewer than 3 points). Main thread only.

// The byte colour packed for a format: R8G8B8 and X8R8G8B8 drop alpha; A8R8G8B8 keeps all four
// bytes; R5G6B5, X1R5G5B5 and A1R5G5B5 keep the top bits (A1 set when alpha > 0); A8 keeps
// alpha; any other format packs to 0.
uint32_t VX5PackColour(uint32_t format, const VX5ByteColour& colour);
// 3 for R8G8B8; 4 for A8R8G8B8 and X8R8G8B8; 2 for the 16-bit formats; 1 for A8 and any other.
int32_t VX5BytesPerPixel(uint32_t format);

// Zeroes width × bytes per texel bytes of every row; padding stays as it was.
void VX5ClearRect(const VX5RasterRegion& target);
// Every texel gets the colour.
void VX5Fill(const VX5RasterRegion& target, const VX5ByteColour& colour);
// The texels of rows y … y+h−1 and columns x … x+w−1 that lie inside the region.
void VX5FillRectangle(const VX5RasterRegion& target, int32_t x, int32_t y, int32_t w, int32_t h,
                      const VX5ByteColour& colour);
// Writes the first bytesPerTexel bytes of the packed value (little-endian) when the texel lies
// inside the region.
void VX5PlotPixel(const VX5RasterRegion& target, int32_t x, int32_t y, uint32_t packed,
                  int32_t bytesPerTexel);

// Row y from x0 to x1, both ends included, clipped; false when entirely outside.
bool VX5DrawHLine(const VX5RasterRegion& target, int32_t y, int32_t x0, int32_t x1,
                  const VX5ByteColour& colour);
// Column x from y0 to y1, both ends included, clipped; false when entirely outside.
bool VX5DrawVLine(const VX5RasterRegion& target, int32_t x, int32_t y0, int32_t y1,
                  const VX5ByteColour& colour);
// A 24.8 fixed-point line from (x0, y0) that stops before (x1, y1); clipped texel by texel.
bool VX5DrawLine(const VX5RasterRegion& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                 const VX5ByteColour& colour);
// The outline of the rectangle of w × h texels at (x, y), clipped.
bool VX5DrawRectangle(const VX5RasterRegion& target, int32_t x, int32_t y, int32_t w, int32_t h,
                      const VX5ByteColour& colour);
// The midpoint circle of radius r about (cx, cy), clipped texel by texel.
bool VX5DrawCircle(const VX5RasterRegion& target, int32_t cx, int32_t cy, int32_t r,
                   const VX5ByteColour& colour);
// Lines from each point to the next and from the last to the first, coordinates cut toward zero.
bool VX5DrawPolygon(const VX5RasterRegion& target, const VX5Poly& polygon, const VX5ByteColour& colour);
// The scanline fill sampled at each row's centre (row + 0.5), both end texels of every span
// filled; rows outside the region are not visited. False for fewer than 3 points.
bool VX5FillPolygon(const VX5RasterRegion& target, const VX5Poly& polygon, const VX5ByteColour& colour);
// The scanline fill with a repeating A8R8G8B8 pattern blended by its alpha; a target position
// maps to a pattern position as (position + offset) ⊙ scale. False unless target and pattern
// are A8R8G8B8 and the polygon has at least 3 points.
bool VX5FillPolygonPattern(const VX5RasterRegion& target, const VX5Poly& polygon,
                           const VX5RasterRegion& pattern, const VX5Vector& offset, const VX5Vector& scale);
