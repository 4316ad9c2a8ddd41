// VX5Raster: the packing, fills, lines, circles and polygon fills.
#include "vx5/3d/VX5Raster.h"

#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/2d/VX5Poly.h"
#include "vx5/types/VX5Colour.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// Draws into the regions passed in by limiting shapes to the region's width and height and then
// writing a packed colour byte by byte. Rectangle fills and horizontal or vertical lines end in
// runs of texels, while sloped lines and circles plot single tested texels. Polygon fills find the
// edge crossings of each row and hand them on as spans, to the horizontal line or to the pattern
// blend. The rectangle fill and the line routines compute their limits in 64 bits and narrow them
// only after clipping, so that extreme coordinates cannot wrap back into the region.
constexpr uint32_t FormatA4R4G4B4 = 26;
constexpr uint32_t FormatA8 = 28;

void WriteTexel(uint8_t* texel, uint32_t packed, int32_t bytesPerTexel)
{
    // Low byte first, whatever the byte order of the machine: 0x00FF8040 in a 3-byte format is
    // written as 40, 80, FF.
    for (int32_t i = 0; i < bytesPerTexel; ++i)
        texel[i] = static_cast<uint8_t>(packed >> (8 * i));
}

// Writes the packed colour into count texels of row y from column x; the caller has clipped.
void WriteRun(const VX5RasterRegion& target, int32_t x, int32_t y, int32_t count, uint32_t packed)
{
    const int32_t bytes = VX5BytesPerPixel(target.format);
    uint8_t* texel = target.Texel(x, y, bytes);
    for (int32_t i = 0; i < count; ++i, texel += bytes)
        WriteTexel(texel, packed, bytes);
}

// The value cut toward zero, held inside the 32-bit range first: a coordinate far outside any
// region stays far outside, and the conversion never meets a value it cannot represent. Not a
// number counts as 0.
int32_t BoundedInt(float value)
{
    // The largest float below 2^31, and -2^31.
    constexpr float Largest = 2147483520.0f;
    constexpr float Smallest = -2147483648.0f;
    // Has to come before the clamp, which would pass a NaN through because both of its comparisons
    // are false.
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(value, Smallest, Largest));
}

// The first row of the fill: the smallest y rounded up, but no row above the region.
int32_t FirstFillRow(const VX5Poly& polygon)
{
    // A smallest y of 2.3 starts at row 3, one of -5.5 at row 0. The large start value is replaced
    // by the first ordinary point; a NaN y never compares smaller and is passed over.
    float minY = 1e10f;
    for (uint32_t i = 0; i < polygon.GetCount(); ++i)
        minY = std::min(minY, polygon.GetPoint(i)->y);
    return BoundedInt(std::max(std::ceil(minY), 0.0f));
}

// Rounds the quotient toward minus infinity; divisor > 0.
int64_t FloorDivide(int64_t value, int64_t divisor)
{
    // Plain division cuts toward zero, which would be one too high for negative values: -7 / 4
    // gives -1, while this gives -((7 + 3) / 4) = -2.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// Narrows [first, last) to the steps i at which the 24.8 coordinate start + i * step falls on a
// texel of 0 ... size - 1 (the texel is the coordinate shifted down, rounded toward minus infinity).
void ClipSteps(int64_t start, int64_t step, int64_t size, int64_t& first, int64_t& last)
{
    // The bounds only ever tighten, so calling this for x and then y leaves the steps valid on
    // both axes. A result with last at or below first means no steps.
    const int64_t end = size * 256;
    if (step == 0)
    {
        // The coordinate never moves, so either all steps stay or none do.
        if (start < 0 || start >= end)
            last = first;
        return;
    }
    if (step > 0)
    {
        // The negated floor is a ceiling. With start -300, step 128 and size 4, first becomes 3
        // (coordinate 84, while step 2 gives -44) and last becomes 11 (step 10 gives 980, step 11
        // passes 1024).
        first = std::max(first, -FloorDivide(start, step));
        last = std::min(last, -FloorDivide(start - end, step));
        return;
    }
    // Walking down, the upper edge limits the first step and zero the last. With start 1100, step
    // -100 and size 4, first is 0 + 1 = 1 (coordinate 1000) and last is 11 + 1 = 12, as step 11
    // lands exactly on 0.
    first = std::max(first, FloorDivide(start - end, -step) + 1);
    last = std::min(last, FloorDivide(start, -step) + 1);
}

// Calls span(row, a, b) for every pair of crossings of the rows from the first fill row until
// the first row no edge crosses or the bottom of the region.
template <class Span> void ScanPolygon(const VX5RasterRegion& target, const VX5Poly& polygon, Span span)
{
    std::vector<float> crossings;
    for (int32_t row = FirstFillRow(polygon); row < target.height; ++row)
    {
        VX5ScanlineCrossings(polygon.GetPoints(), polygon.GetCount(), static_cast<float>(row) + 0.5f,
                             crossings);
        if (crossings.empty())
            return;
        // Crossings are used two at a time: 1, 4, 6, 9 gives the spans 1 to 4 and 6 to 9 and
        // leaves the gap alone. An unpaired last crossing is ignored.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            span(row, crossings[i], crossings[i + 1]);
    }
}

// The 8-bit blend of a source channel over a target channel with weight alpha.
uint8_t BlendChannel(uint8_t source, uint8_t target, uint32_t alpha)
{
    // The shift divides by 256, not 255. Source 200 over target 100 at alpha 128 gives 100 + 49 =
    // 149; at alpha 255 the source 200 comes out as 199.
    return static_cast<uint8_t>(((source * alpha) >> 8) + ((target * (255u - alpha)) >> 8));
}
} // namespace

uint32_t VX5PackColour(uint32_t format, const VX5ByteColour& c)
{
    const uint32_t r = c.r;
    const uint32_t g = c.g;
    const uint32_t b = c.b;
    switch (format)
    {
    case VX5Colour::FormatR8G8B8:
    case VX5Colour::FormatX8R8G8B8:
        return r << 16 | g << 8 | b;
    case VX5Colour::FormatA8R8G8B8:
        return static_cast<uint32_t>(c.a) << 24 | r << 16 | g << 8 | b;
    case VX5Colour::FormatR5G6B5:
        // Red keeps 5 bits, green 6 and blue 5. Red 255, green 128 and blue 64 give 0xF800 |
        // 0x0400 | 0x0008 = 0xFC08.
        return (r & 0xF8) << 8 | (g & 0xFC) << 3 | b >> 3;
    case VX5Colour::FormatX1R5G5B5:
        return (r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3;
    case VX5Colour::FormatA1R5G5B5:
        // The three colour fields end at bit 14, so adding 0x8000 sets bit 15 without a carry.
        return (c.a > 0 ? 0x8000u : 0u) + ((r & 0xF8) << 7 | (g & 0xF8) << 2 | b >> 3);
    case FormatA8:
        return c.a;
    default:
        return 0;
    }
}

int32_t VX5BytesPerPixel(uint32_t format)
{
    switch (format)
    {
    case VX5Colour::FormatR8G8B8:
        return 3;
    case VX5Colour::FormatA8R8G8B8:
    case VX5Colour::FormatX8R8G8B8:
        return 4;
    case VX5Colour::FormatR5G6B5:
    case VX5Colour::FormatX1R5G5B5:
    case VX5Colour::FormatA1R5G5B5:
    case FormatA4R4G4B4:
        return 2;
    default:
        return 1;
    }
}

void VX5ClearRect(const VX5RasterRegion& target)
{
    const int32_t bytes = VX5BytesPerPixel(target.format);
    for (int32_t y = 0; y < target.height; ++y)
        std::memset(target.Texel(0, y, bytes), 0, static_cast<size_t>(target.width) * bytes);
}

void VX5Fill(const VX5RasterRegion& target, const VX5ByteColour& colour)
{
    VX5FillRectangle(target, 0, 0, target.width, target.height, colour);
}

void VX5FillRectangle(const VX5RasterRegion& target, int32_t x, int32_t y, int32_t w, int32_t h,
                      const VX5ByteColour& colour)
{
    // The right and bottom limits are exclusive. For x = -3 and w = 10 in a region 5 wide, left is
    // 0 and right is min(7, 5) = 5.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + w, target.width);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + h, target.height);
    const uint32_t packed = VX5PackColour(target.format, colour);
    for (int64_t row = top; row < bottom; ++row)
        if (right > left)
            WriteRun(target, static_cast<int32_t>(left), static_cast<int32_t>(row),
                     static_cast<int32_t>(right - left), packed);
}

void VX5PlotPixel(const VX5RasterRegion& target, int32_t x, int32_t y, uint32_t packed, int32_t bytesPerTexel)
{
    if (x >= 0 && x < target.width && y >= 0 && y < target.height)
        WriteTexel(target.Texel(x, y, bytesPerTexel), packed, bytesPerTexel);
}

bool VX5DrawHLine(const VX5RasterRegion& target, int32_t y, int32_t x0, int32_t x1,
                  const VX5ByteColour& colour)
{
    if (y < 0 || y >= target.height)
        return false;
    // The ends may come in either order, and the added 1 makes end exclusive: x0 = 7 and x1 = 3
    // give start 3 and end 8, so columns 3 to 7.
    const int64_t start = std::min(x0, x1);
    const int64_t end = start + std::llabs(static_cast<int64_t>(x1) - x0) + 1;
    if (end < 0 || start >= target.width)
        return false;
    const int64_t first = std::max<int64_t>(start, 0);
    const int64_t last = std::min<int64_t>(end, target.width);
    if (last > first)
        WriteRun(target, static_cast<int32_t>(first), y, static_cast<int32_t>(last - first),
                 VX5PackColour(target.format, colour));
    return true;
}

bool VX5DrawVLine(const VX5RasterRegion& target, int32_t x, int32_t y0, int32_t y1,
                  const VX5ByteColour& colour)
{
    if (x < 0 || x >= target.width)
        return false;
    const int64_t start = std::min(y0, y1);
    const int64_t end = start + std::llabs(static_cast<int64_t>(y1) - y0) + 1;
    if (end < 0 || start >= target.height)
        return false;
    // Packed once here, because each row of the column is written as its own run of one texel.
    const uint32_t packed = VX5PackColour(target.format, colour);
    for (int64_t y = std::max<int64_t>(start, 0); y < std::min<int64_t>(end, target.height); ++y)
        WriteRun(target, x, static_cast<int32_t>(y), 1, packed);
    return true;
}

bool VX5DrawLine(const VX5RasterRegion& target, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                 const VX5ByteColour& colour)
{
    // In 64 bits: the difference of two 32-bit ends and its 24.8 form need more than 32.
    const int64_t dx = static_cast<int64_t>(x1) - x0;
    const int64_t dy = static_cast<int64_t>(y1) - y0;
    const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    // Two equal ends give 0 steps; the divisor of 1 avoids a division by zero, and the walk then
    // draws nothing.
    const int64_t divisor = std::max<int64_t>(steps, 1);
    // The longer axis moves by 256, one texel, and the other by a fraction. From (0, 0) to (4, 2)
    // the steps are 256 and 128, which plots (0, 0), (1, 0), (2, 1) and (3, 1).
    const int64_t stepX = dx * 256 / divisor;
    const int64_t stepY = dy * 256 / divisor;
    const int64_t startX = static_cast<int64_t>(x0) * 256;
    const int64_t startY = static_cast<int64_t>(y0) * 256;
    // Only the steps that land in the region are walked: the long axis advances a whole texel a
    // step, so they are never more than the region is long.
    int64_t first = 0;
    int64_t last = steps;
    ClipSteps(startX, stepX, target.width, first, last);
    ClipSteps(startY, stepY, target.height, first, last);
    const uint32_t packed = VX5PackColour(target.format, colour);
    const int32_t bytes = VX5BytesPerPixel(target.format);
    for (int64_t i = first; i < last; ++i)
        VX5PlotPixel(target, static_cast<int32_t>((startX + i * stepX) >> 8),
                     static_cast<int32_t>((startY + i * stepY) >> 8), packed, bytes);
    return true;
}

bool VX5DrawRectangle(const VX5RasterRegion& target, int32_t x, int32_t y, int32_t w, int32_t h,
                      const VX5ByteColour& colour)
{
    // The answers of the four sides are dropped, so an outline with sides outside the region still
    // reports true. Corners are written by two sides, which does no harm because the colour
    // replaces the texel.
    VX5DrawHLine(target, y, x, x + w - 1, colour);
    VX5DrawHLine(target, y + h - 1, x, x + w - 1, colour);
    VX5DrawVLine(target, x, y, y + h - 1, colour);
    VX5DrawVLine(target, x + w - 1, y, y + h - 1, colour);
    return true;
}

bool VX5DrawCircle(const VX5RasterRegion& target, int32_t cx, int32_t cy, int32_t r,
                   const VX5ByteColour& colour)
{
    const uint32_t packed = VX5PackColour(target.format, colour);
    const int32_t bytes = VX5BytesPerPixel(target.format);
    const auto plot = [&](int32_t px, int32_t py) { VX5PlotPixel(target, px, py, packed, bytes); };
    int32_t x = 0;
    int32_t y = r;
    // The sign of d decides whether the next point also moves one row inward. For r = 3, d starts
    // at -2 and the walk goes through (0, 3), (1, 3) and (2, 2), where x meets y and it stops.
    int32_t d = 1 - r;
    plot(cx, cy + r);
    plot(cx, cy - r);
    plot(cx + r, cy);
    plot(cx - r, cy);
    while (x < y)
    {
        ++x;
        if (d >= 0)
        {
            --y;
            d += 2 * (x - y) + 2;
        }
        else
        {
            d += 2 * x + 1;
        }
        // One eighth of the circle is computed and mirrored into the other seven. Each point is
        // tested against the region by itself, so any part may lie outside.
        plot(cx + x, cy + y);
        plot(cx - x, cy + y);
        plot(cx + x, cy - y);
        plot(cx - x, cy - y);
        plot(cx + y, cy + x);
        plot(cx - y, cy + x);
        plot(cx + y, cy - x);
        plot(cx - y, cy - x);
    }
    return true;
}

bool VX5DrawPolygon(const VX5RasterRegion& target, const VX5Poly& polygon, const VX5ByteColour& colour)
{
    const uint32_t count = polygon.GetCount();
    // Each line leaves out its end point, which the next line draws as its start. With no points
    // the loop never runs, so the remainder is never taken by 0.
    for (uint32_t i = 0; i < count; ++i)
    {
        const VX5Vector& a = *polygon.GetPoint(i);
        const VX5Vector& b = *polygon.GetPoint((i + 1) % count);
        VX5DrawLine(target, BoundedInt(a.x), BoundedInt(a.y), BoundedInt(b.x), BoundedInt(b.y), colour);
    }
    return true;
}

bool VX5FillPolygon(const VX5RasterRegion& target, const VX5Poly& polygon, const VX5ByteColour& colour)
{
    if (polygon.GetCount() < 3)
        return false;
    // The line routine clips each span at the sides and fills both end texels: crossings at 2.7
    // and 5.2 fill columns 2 to 5.
    ScanPolygon(target, polygon,
                [&](int32_t row, float a, float b)
                { VX5DrawHLine(target, row, BoundedInt(a), BoundedInt(b), colour); });
    return true;
}

bool VX5FillPolygonPattern(const VX5RasterRegion& target, const VX5Poly& polygon,
                           const VX5RasterRegion& pattern, const VX5Vector& offset, const VX5Vector& scale)
{
    // The pattern needs at least one texel each way, because its size is the divisor of the
    // remainders below.
    if (target.format != VX5Colour::FormatA8R8G8B8 || pattern.format != VX5Colour::FormatA8R8G8B8 ||
        polygon.GetCount() < 3 || pattern.width <= 0 || pattern.height <= 0)
        return false;
    ScanPolygon(
        target, polygon,
        [&](int32_t row, float a, float b)
        {
            a = std::max(a, 0.0f);
            b = std::min(b, static_cast<float>(target.width));
            // Not a number on either side is no span.
            if (!(a < b))
                return;
            const float v = (static_cast<float>(row) + 0.5f + offset.y) * scale.y;
            // A negative position turns into a large unsigned number, so the remainder is still a
            // valid row: with height 4, v = -1 becomes 4294967295 and row 3.
            const uint32_t patternRow =
                static_cast<uint32_t>(BoundedInt(v)) % static_cast<uint32_t>(pattern.height);
            // Starts at the exact left edge, not at a texel centre, and moves by scale.x for each
            // texel.
            float u = (a + offset.x) * scale.x;
            const int32_t first = static_cast<int32_t>(std::floor(a));
            // Edges 2.3 and 7.8 start at texel 2 and cover 7 - 3 = 4 texels, 2 to 5. A span inside
            // one texel gives 0 or less and draws nothing, and the run never passes floor(b),
            // hence never the region's right side.
            const int32_t count = static_cast<int32_t>(std::floor(b)) - static_cast<int32_t>(std::ceil(a));
            uint8_t* texel = target.Texel(first, row, 4);
            for (int32_t i = 0; i < count; ++i, texel += 4, u += scale.x)
            {
                const uint32_t column =
                    static_cast<uint32_t>(BoundedInt(u)) % static_cast<uint32_t>(pattern.width);
                const uint8_t* source =
                    pattern.Texel(static_cast<int32_t>(column), static_cast<int32_t>(patternRow), 4);
                const uint32_t alpha = source[3];
                for (int c = 0; c < 3; ++c)
                    texel[c] = BlendChannel(source[c], texel[c], alpha);
                // The pattern's alpha is weighted by itself: 128 over a target alpha of 255 gives
                // 64 + 126 = 190.
                texel[3] = static_cast<uint8_t>(((alpha * alpha) >> 8) + ((texel[3] * (255u - alpha)) >> 8));
            }
        });
    return true;
}
