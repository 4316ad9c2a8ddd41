// RMLStretchedImage: composing the three parts.
#include "RMLStretchedImage.h"

#include <algorithm>

// Blends the three parts side by side into a new RGBA picture; a width or height that is not
// positive gives back an unloaded image.
RMLImage RMLComposeStretchedImage(const RMLImage& left, const RMLImage& middle, const RMLImage& right,
                                  int32_t width, int32_t height)
{
    RMLImage composed;
    if (height == 0)
        height = std::max({left.GetHeight(), middle.GetHeight(), right.GetHeight()});
    if (width <= 0 || height <= 0)
        return composed;
    PlatformImage picture(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                          PlatformPixelFormat::RGBA8);
    left.Blend(picture, 0, 0);
    if (left.IsLoaded() && middle.IsLoaded() && right.IsLoaded())
    {
        int32_t x = left.GetWidth();
        // With width 100, ends of 10 and a middle of 30, full pieces go at 10 and 40. The loop
        // stops at 70, and the last piece is squeezed into the remaining 20.
        while (x < width - right.GetWidth() - middle.GetWidth())
        {
            middle.Blend(picture, x, 0);
            x += middle.GetWidth();
        }
        middle.Blend(picture, x, 0, width - right.GetWidth() - x);
    }
    right.Blend(picture, width - right.GetWidth(), 0);
    composed.Assign(std::move(picture));
    return composed;
}
