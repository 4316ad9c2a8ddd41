// FrameReadBack: the frame drawn and read back, and the pixel checks.
#include "support/FrameReadBack.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Draws one frame through a callback, copies the back buffer into an image and checks its pixels
// against expected colours. DrawAndReadBack yields the image, and CountPixelsNear walks it by
// handing CountPixelsIn the full image area with IsPixelNear as the test. Alpha takes no part in
// these comparisons.
PlatformImage DrawAndReadBack(PlatformGraphicsDevice& device, const std::function<void()>& draw)
{
    PlatformImage image;
    // An EXPECT that fails is recorded and the function carries on, so draw still runs and an
    // image is returned after a failed step.
    EXPECT_EQ(PlatformResultOk, device.SetRenderTarget(0, device.GetBackBuffer()));
    EXPECT_EQ(PlatformResultOk, device.Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    EXPECT_EQ(PlatformResultOk, device.BeginScene());
    draw();
    EXPECT_EQ(PlatformResultOk, device.EndScene());
    EXPECT_EQ(PlatformResultOk, device.ReadSurface(device.GetBackBuffer(), image));
    return image;
}

bool IsPixelNear(const PlatformRGBA& pixel, const PlatformRGBA& colour, int32_t tolerance)
{
    // With a tolerance of 2, a red of 100 matches 98 to 102; one channel outside its range rejects
    // the pixel.
    return std::abs(pixel.r - colour.r) <= tolerance && std::abs(pixel.g - colour.g) <= tolerance &&
           std::abs(pixel.b - colour.b) <= tolerance;
}

int32_t CountPixelsNear(const PlatformImage& image, const PlatformRGBA& colour, int32_t tolerance)
{
    return CountPixelsIn(image,
                         {0, 0, static_cast<int32_t>(image.GetWidth()), static_cast<int32_t>(image.GetHeight())},
                         [&](const PlatformRGBA& pixel) { return IsPixelNear(pixel, colour, tolerance); });
}

int32_t CountPixelsIn(const PlatformImage& image, const PixelArea& area,
                      const std::function<bool(const PlatformRGBA&)>& test)
{
    int32_t count = 0;
    // The right and bottom edges are exclusive: left 8 with width 16 visits x from 8 to 23. A
    // width or height of zero gives a count of 0. The area is not clipped, so it must lie within
    // the image.
    for (int32_t y = area.top; y < area.top + area.height; ++y)
        for (int32_t x = area.left; x < area.left + area.width; ++x)
            if (test(image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y))))
                ++count;
    return count;
}

void ExpectPixelNear(const PlatformRGBA& expected, const PlatformRGBA& actual, const std::string& where)
{
    EXPECT_NEAR(expected.r, actual.r, 2) << where;
    EXPECT_NEAR(expected.g, actual.g, 2) << where;
    EXPECT_NEAR(expected.b, actual.b, 2) << where;
}
