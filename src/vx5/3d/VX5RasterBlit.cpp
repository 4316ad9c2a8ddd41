// VX5RasterBlit: the copies, blits, stamps and cross-fades.
#include "vx5/3d/VX5RasterBlit.h"

#include "vx5/3d/VX5Raster.h"
#include "vx5/types/VX5Colour.h"

#include <algorithm>
#include <cstring>

namespace
{
// Copies, blends and stamps one region into another, mostly through one loop that clips the
// placement, picks the nearest source texel and hands both texels to a small routine. The public
// functions compare formats first, because that loop addresses both regions with the target's
// texel size. The cross-fade reads two sources and so has a loop of its own, but at either end of
// its range it becomes a plain copy, which turns into a scaled one when the sizes differ. False
// means a refused request; a blit that lands wholly outside the target still returns true.
constexpr uint32_t Argb = VX5Colour::FormatA8R8G8B8;

// Nearest-neighbour source index of a target index when size texels are drawn from sourceSize.
int32_t Scaled(int32_t index, int32_t sourceSize, int32_t size)
{
    // Drawing 4 texels as 8 sends index 5 to 5 × 4 / 8 = 2. An index below size always gives a
    // result below sourceSize, and equal sizes return the index unchanged. The product is formed
    // in 64 bits so it cannot overflow.
    return static_cast<int32_t>(static_cast<int64_t>(index) * sourceSize / size);
}

uint8_t Over(uint8_t source, uint8_t target, uint32_t weight)
{
    // The weights add up to 255 while the shift divides by 256, so the sum stays at 254 or below
    // and needs no clamp.
    return static_cast<uint8_t>(((source * weight) >> 8) + ((target * (255u - weight)) >> 8));
}

// Calls texel(target texel, source texel, mask index) for every texel of the source drawn at
// (x, y) with size w × h (the source's own size when not scaled), clipped to the target.
template <class Texel>
void BlitTexels(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y, int32_t w,
                int32_t h, Texel texel)
{
    // Also keeps Scaled from dividing by 0.
    if (w <= 0 || h <= 0 || source.width <= 0 || source.height <= 0)
        return;
    const int32_t bytes = VX5BytesPerPixel(target.format);
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + w, target.width);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + h, target.height);
    for (int64_t ty = top; ty < bottom; ++ty)
    {
        // Measured from the unclipped origin, so clipping cuts the picture instead of shifting it:
        // at y = -3 without scaling, target row 0 shows source row 3.
        const int32_t sy = Scaled(static_cast<int32_t>(ty - y), source.height, h);
        for (int64_t tx = left; tx < right; ++tx)
        {
            const int32_t sx = Scaled(static_cast<int32_t>(tx - x), source.width, w);
            // The mask index counts target texels with rows packed at the target's width, not its
            // pitch, so a mask needs width × height bytes.
            texel(target.Texel(static_cast<int32_t>(tx), static_cast<int32_t>(ty), bytes),
                  source.Texel(sx, sy, bytes), ty * target.width + tx);
        }
    }
}

bool BothArgb(const VX5RasterRegion& target, const VX5RasterRegion& source)
{
    return target.format == Argb && source.format == Argb;
}

bool BlitMaskedTexels(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y,
                      int32_t w, int32_t h, uint8_t* mask, uint8_t level)
{
    if (!BothArgb(target, source) || mask == nullptr)
        return false;
    BlitTexels(target, source, x, y, w, h,
               [&](uint8_t* d, const uint8_t* s, int64_t at)
               {
                   // A texel last drawn at level 5 refuses levels 0 to 4 and accepts 5 and above.
                   if (mask[at] > level)
                       return;
                   for (int c = 0; c < 3; ++c)
                       d[c] = Over(s[c], d[c], s[3]);
                   d[3] = std::max(s[3], d[3]);
                   // The level is recorded even where the source is fully transparent.
                   mask[at] = level;
               });
    return true;
}

bool StampTexels(const VX5RasterRegion& target, const VX5RasterRegion& brush, int32_t x, int32_t y, int32_t w,
                 int32_t h, const VX5Colour& colour)
{
    if (!BothArgb(target, brush))
        return false;
    const uint32_t packed = colour.ToPixel(Argb);
    // The paint bytes are taken in the order texels are stored, lowest byte first, so index c
    // means the same channel in paint and target.
    const uint8_t paint[3] = {static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 8),
                              static_cast<uint8_t>(packed >> 16)};
    BlitTexels(target, brush, x, y, w, h,
               [&](uint8_t* d, const uint8_t* s, int64_t)
               {
                   // The brush's first byte alone is its strength; its other channels and its
                   // alpha are not read.
                   const uint32_t i = s[0];
                   for (int c = 0; c < 3; ++c)
                       d[c] = static_cast<uint8_t>(((d[c] * (255u - i)) >> 8) + ((paint[c] * i) >> 8));
                   // Strength adds to the target's alpha and stops at full: 200 + 100 gives 255.
                   d[3] = static_cast<uint8_t>(std::min<uint32_t>(d[3] + i, 255u));
               });
    return true;
}
} // namespace

bool VX5CopyRect(const VX5RasterRegion& target, const VX5RasterRegion& source)
{
    // The scaled copy makes its own format check, so leaving before the one below skips nothing.
    if (target.width != source.width || target.height != source.height)
        return VX5CopyRectScaled(target, source);
    if (target.format != source.format)
        return false;
    const int32_t bytes = VX5BytesPerPixel(target.format);
    // Copied row by row because the two regions may have different pitches. The regions must not
    // overlap, as memcpy requires.
    for (int32_t y = 0; y < target.height; ++y)
        std::memcpy(target.Texel(0, y, bytes), source.Texel(0, y, bytes),
                    static_cast<size_t>(target.width) * bytes);
    return true;
}

bool VX5CopyRectScaled(const VX5RasterRegion& target, const VX5RasterRegion& source)
{
    if (target.format != source.format)
        return false;
    const int32_t bytes = VX5BytesPerPixel(target.format);
    BlitTexels(target, source, 0, 0, target.width, target.height,
               [&](uint8_t* d, const uint8_t* s, int64_t) { std::memcpy(d, s, static_cast<size_t>(bytes)); });
    return true;
}

bool VX5Blit(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y)
{
    if (target.format != source.format)
        return false;
    const int32_t bytes = VX5BytesPerPixel(target.format);
    // Passing the source's own size makes the scaling a one-to-one mapping.
    BlitTexels(target, source, x, y, source.width, source.height,
               [&](uint8_t* d, const uint8_t* s, int64_t) { std::memcpy(d, s, static_cast<size_t>(bytes)); });
    return true;
}

bool VX5BlitAlpha(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y)
{
    if (!BothArgb(target, source))
        return false;
    BlitTexels(target, source, x, y, source.width, source.height,
               [](uint8_t* d, const uint8_t* s, int64_t)
               {
                   for (int c = 0; c < 3; ++c)
                       d[c] = Over(s[c], d[c], s[3]);
                   // The target ends up opaque wherever the source is drawn, even under a
                   // transparent source texel; the scaled version blends alpha instead.
                   d[3] = 255;
               });
    return true;
}

bool VX5BlitAlphaScaled(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y,
                        int32_t w, int32_t h)
{
    if (!BothArgb(target, source))
        return false;
    BlitTexels(target, source, x, y, w, h,
               [](uint8_t* d, const uint8_t* s, int64_t)
               {
                   const uint32_t alpha = s[3];
                   for (int c = 0; c < 3; ++c)
                       d[c] = Over(s[c], d[c], alpha);
                   // Alpha is weighted by itself, so a source alpha of 255 leaves 254 in the
                   // target.
                   d[3] = static_cast<uint8_t>(((alpha * alpha) >> 8) + ((d[3] * (255u - alpha)) >> 8));
               });
    return true;
}

bool VX5BlitMasked(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y,
                   uint8_t* mask, uint8_t level)
{
    return BlitMaskedTexels(target, source, x, y, source.width, source.height, mask, level);
}

bool VX5BlitMaskedScaled(const VX5RasterRegion& target, const VX5RasterRegion& source, int32_t x, int32_t y,
                         int32_t w, int32_t h, uint8_t* mask, uint8_t level)
{
    return BlitMaskedTexels(target, source, x, y, w, h, mask, level);
}

bool VX5StampBrush(const VX5RasterRegion& target, const VX5RasterRegion& brush, int32_t x, int32_t y,
                   const VX5Colour& colour)
{
    return StampTexels(target, brush, x, y, brush.width, brush.height, colour);
}

bool VX5StampBrushScaled(const VX5RasterRegion& target, const VX5RasterRegion& brush, int32_t x, int32_t y,
                         int32_t w, int32_t h, const VX5Colour& colour)
{
    return StampTexels(target, brush, x, y, w, h, colour);
}

bool VX5CrossFade(const VX5RasterRegion& target, const VX5RasterRegion& a, const VX5RasterRegion& b, float t)
{
    // The scaled version maps equal sizes one to one, so it serves both cases.
    return VX5CrossFadeScaled(target, a, b, t);
}

bool VX5CrossFadeScaled(const VX5RasterRegion& target, const VX5RasterRegion& a, const VX5RasterRegion& b,
                        float t)
{
    if (target.format != a.format || target.format != b.format)
        return false;
    // t is the share of a: 1 gives only a, 0 only b, and 0.5 gives the weights 127 and 128.
    const uint32_t ta = static_cast<uint32_t>(std::clamp(t, 0.0f, 1.0f) * 255.0f);
    const uint32_t tb = 255u - ta;
    // The two ends are copied unchanged, without the blend's rounding, and work in any format the
    // regions share. Only a real mixture needs A8R8G8B8, which is why that test comes after them.
    if (tb == 0)
        return VX5CopyRect(target, a);
    if (ta == 0)
        return VX5CopyRect(target, b);
    if (target.format != Argb || a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0)
        return false;
    for (int32_t y = 0; y < target.height; ++y)
    {
        for (int32_t x = 0; x < target.width; ++x)
        {
            uint8_t* d = target.Texel(x, y, 4);
            const uint8_t* sa =
                a.Texel(Scaled(x, a.width, target.width), Scaled(y, a.height, target.height), 4);
            const uint8_t* sb =
                b.Texel(Scaled(x, b.width, target.width), Scaled(y, b.height, target.height), 4);
            // Alpha is mixed like the colours. With weights 127 and 128, 200 and 100 give 99 + 50
            // = 149.
            for (int c = 0; c < 4; ++c)
                d[c] = static_cast<uint8_t>(((sa[c] * ta) >> 8) + ((sb[c] * tb) >> 8));
        }
    }
    return true;
}
