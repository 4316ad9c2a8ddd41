// FrameReadBack: one frame drawn on a real device and read back, and the pixel checks the drawing
// tests make of it.
#pragma once

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformImage.h"

#include <cstdint>
#include <functional>
#include <string>

// Makes the back buffer the target, clears it to opaque black (and the depth buffer to 1), runs draw
// inside a scene and answers the back buffer's pixels. Each device step is expected to succeed.
PlatformImage DrawAndReadBack(PlatformGraphicsDevice& device, const std::function<void()>& draw);

// The pixels of the image whose red, green and blue are each within tolerance of the colour's.
int32_t CountPixelsNear(const PlatformImage& image, const PlatformRGBA& colour, int32_t tolerance = 2);

// A rectangle of pixels: from (left, top), width across and height down.
struct PixelArea
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;

    int32_t Size() const { return width * height; }
};
// Whether the pixel's red, green and blue are each within tolerance of the colour's.
bool IsPixelNear(const PlatformRGBA& pixel, const PlatformRGBA& colour, int32_t tolerance = 2);
// The pixels of the area that pass the test.
int32_t CountPixelsIn(const PlatformImage& image, const PixelArea& area,
                      const std::function<bool(const PlatformRGBA&)>& test);

// Expects the pixel's red, green and blue each within 2 of the expected colour's; where names the
// pixel in a failure.
void ExpectPixelNear(const PlatformRGBA& expected, const PlatformRGBA& actual, const std::string& where);
