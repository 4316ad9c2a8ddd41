// VX5RasterPath: the walk along a path chain and its marks.
#include "vx5/3d/VX5RasterPath.h"

#include "vx5/2d/VX5PathSegment.h"
#include "vx5/3d/VX5Raster.h"
#include "vx5/3d/VX5RasterBlit.h"
#include "vx5/types/VX5Colour.h"

#include <cmath>

namespace
{
// The offset is added before scaling, so it is in path units: x 10 with offset 5 and scale 2 lands
// on texel 30.
VX5Vector ToTexels(const VX5Vector& point, const VX5Vector& offset, const VX5Vector& scale)
{
    VX5Vector texel(point.x + offset.x, point.y + offset.y);
    VX5ScalePoint(texel, scale);
    return texel;
}

// Whether both points lie beyond the same edge of the region by more than the margin.
bool BeyondOneEdge(const VX5RasterRegion& target, const VX5Vector& a, const VX5Vector& b, float margin)
{
    const float right = static_cast<float>(target.width) + margin;
    const float bottom = static_cast<float>(target.height) + margin;
    // One edge must have both points past it, so a segment that might cross the region is kept.
    // With width 100 and margin 20, x values of -30 and -25 are skipped, while -30 and 130 are
    // not.
    return (a.x < -margin && b.x < -margin) || (a.y < -margin && b.y < -margin) ||
           (a.x > right && b.x > right) || (a.y > bottom && b.y > bottom);
}

// Calls mark(texel position) every step path units along the chain from the start distance.
template <class Mark>
void WalkPath(const VX5RasterRegion& target, const VX5PathSegment* path, float step, float startDistance,
              const VX5Vector& offset, const VX5Vector& scale, Mark mark)
{
    float distance = startDistance - path->pathOffset;
    const float margin = static_cast<float>(target.width) * 0.2f;
    for (const VX5PathSegment* segment = path; segment != nullptr; segment = segment->next)
    {
        const bool skipped = BeyondOneEdge(target, ToTexels(segment->start, offset, scale),
                                           ToTexels(segment->end, offset, scale), margin);
        // The distance runs on across segments: with step 3 and two segments of length 10 at
        // offsets 0 and 10, marks fall at 0, 3, 6 and 9, then at 12, which is 2 into the second. A
        // distance equal to the length is left to the next segment.
        while (distance - segment->pathOffset < segment->length)
        {
            if (!skipped)
            {
                VX5Vector point;
                segment->GetPointAt(distance - segment->pathOffset, point);
                mark(ToTexels(point, offset, scale));
            }
            // Stands outside the skip test because it also ends the loop for a segment that is not
            // drawn.
            distance += step;
        }
    }
}
} // namespace

void VX5ScalePoint(VX5Vector& point, const VX5Vector& scale)
{
    point.x *= scale.x;
    point.y *= scale.y;
}

bool VX5DrawPathDots(const VX5RasterRegion& target, const VX5PathSegment* path, const VX5Colour& colour,
                     float startDistance, const VX5Vector& offset, const VX5Vector& scale)
{
    const float scaleLength = scale.Length();
    // The reciprocal is tested too, since a length as tiny as 1e-40 is not zero yet would give an
    // infinite step.
    if (path == nullptr || scaleLength == 0.0f || !std::isfinite(1.0f / scaleLength))
        return false;
    const uint32_t packed = colour.ToPixel(target.format);
    const int32_t bytes = VX5BytesPerPixel(target.format);
    // Scale (3, 4) has length 5 and gives a step of 0.2 path units, which is 0.6 texel along x or
    // 0.8 along y, so neighbouring dots are never more than a texel apart on a straight run.
    WalkPath(target, path, 1.0f / scaleLength, startDistance, offset, scale,
             [&](const VX5Vector& texel) {
                 VX5PlotPixel(target, static_cast<int32_t>(texel.x), static_cast<int32_t>(texel.y), packed,
                              bytes);
             });
    return true;
}

bool VX5DrawPathBrush(const VX5RasterRegion& target, const VX5PathSegment* path, const VX5RasterRegion& brush,
                      float brushSize, float spacing, const VX5Colour& colour, float startDistance,
                      const VX5Vector& offset, const VX5Vector& scale)
{
    // Written as a negated comparison so that a NaN spacing is refused along with zero and
    // negative ones, with which the walk would not end.
    if (path == nullptr || target.bits == nullptr || brush.bits == nullptr || !(spacing > 0.0f))
        return false;
    // The drawn size is rounded down but the centring uses the unrounded half: brush size 10 at
    // scale 0.75 draws 7 texels and starts 3.75 left of and above the path point.
    const int32_t size = static_cast<int32_t>(std::floor(brushSize * scale.x));
    const float halfSize = brushSize * scale.x * 0.5f;
    WalkPath(target, path, spacing, startDistance, offset, scale,
             [&](const VX5Vector& texel)
             {
                 const int32_t x = static_cast<int32_t>(texel.x - halfSize);
                 const int32_t y = static_cast<int32_t>(texel.y - halfSize);
                 if (size == brush.width)
                     VX5StampBrush(target, brush, x, y, colour);
                 else
                     VX5StampBrushScaled(target, brush, x, y, size, size, colour);
             });
    return true;
}
