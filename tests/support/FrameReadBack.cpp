// FrameReadBack: the frame drawn and read back, and the pixel checks.
#include "support/FrameReadBack.h"

#include <gtest/gtest.h>

#include <cstdlib>

PlatformImage DrawAndReadBack(PlatformGraphicsDevice& device, const std::function<void()>& draw)
{
    PlatformImage image;
    EXPECT_EQ(PlatformResultOk, device.SetRenderTarget(0, device.GetBackBuffer()));
    EXPECT_EQ(PlatformResultOk, device.Clear(PlatformClearTarget | PlatformClearZBuffer, 0xFF000000u, 1.0f, 0));
    EXPECT_EQ(PlatformResultOk, device.BeginScene());
    draw();
    EXPECT_EQ(PlatformResultOk, device.EndScene());
    EXPECT_EQ(PlatformResultOk, device.ReadSurface(device.GetBackBuffer(), image));
    return image;
}

int32_t CountPixelsNear(const PlatformImage& image, const PlatformRGBA& colour, int32_t tolerance)
{
    int32_t count = 0;
    for (uint32_t y = 0; y < image.GetHeight(); ++y)
        for (uint32_t x = 0; x < image.GetWidth(); ++x)
        {
            const PlatformRGBA pixel = image.GetPixel(x, y);
            if (std::abs(pixel.r - colour.r) <= tolerance && std::abs(pixel.g - colour.g) <= tolerance &&
                std::abs(pixel.b - colour.b) <= tolerance)
                ++count;
        }
    return count;
}

void ExpectPixelNear(const PlatformRGBA& expected, const PlatformRGBA& actual, const std::string& where)
{
    EXPECT_NEAR(expected.r, actual.r, 2) << where;
    EXPECT_NEAR(expected.g, actual.g, 2) << where;
    EXPECT_NEAR(expected.b, actual.b, 2) << where;
}
