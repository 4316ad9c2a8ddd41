// VX5Colour: the float RGBA colour, colour texts, and packing colours into ARGB values and pixel formats.
#pragma once

#include "vx5/types/VX5Vector3D.h"

#include <cstdint>
#include <string>

// Red, green, blue and alpha as floats, in that order, each normally 0 to 1 (1 is full
// intensity and full opacity). A plain value: every field is public. Packed colours are 32-bit
// values with alpha in the top byte, then red, green, blue (in memory: blue, green, red, alpha).
// Colour texts are the short hexadecimal forms of definition files and map documents: "#rgb",
// "#rgba", "#rrggbb" and "#rrggbbaa", with "x" in place of "#" as well.
struct VX5Colour
{
    // The display device's pixel-format numbers that ToPixel packs into.
    static constexpr uint32_t FormatR8G8B8 = 20;
    static constexpr uint32_t FormatA8R8G8B8 = 21;
    static constexpr uint32_t FormatX8R8G8B8 = 22;
    static constexpr uint32_t FormatR5G6B5 = 23;
    static constexpr uint32_t FormatX1R5G5B5 = 24;
    static constexpr uint32_t FormatA1R5G5B5 = 25;

    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    VX5Colour() = default;
    VX5Colour(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Red, green and blue from the vector's x, y and z.
    VX5Colour(const VX5Vector3D& rgb, float alpha) : r(rgb.x), g(rgb.y), b(rgb.z), a(alpha) {}

    // Sets the colour from a colour text. Never fails: a text that is not a colour text gives
    // opaque black; a component whose digits do not read stays 0 (alpha stays 1).
    void SetFromText(const std::string& text);

    // Each component becomes its byte divided by 255.
    void SetFromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    void SetRed(float red) { r = red; }
    void SetGreen(float green) { g = green; }
    void SetBlue(float blue) { b = blue; }
    void SetAlpha(float alpha) { a = alpha; }

    // Packs alpha, red, green, blue from the top byte down: each channel is the component times
    // 255 cut toward zero, with no clamping, so a component above 1 spills into the next byte.
    uint32_t ToARGB() const;
    // The colour packed into a pixel format (Format...), or 0 for a format not listed. Each
    // channel is the component times 255 cut toward zero; unlike ToARGB, channels are held
    // within 0 to 255, so that a component outside 0 to 1 cannot spill into its neighbours.
    uint32_t ToPixel(uint32_t format) const;
};

// The 8-bit channel value of a component: times 255, cut toward zero, not clamped. A value no
// 32-bit integer can hold (or NaN) gives 0.
int32_t VX5ColourChannel(float component);

// Packs four bytes as alpha, red, green, blue from the top byte down.
uint32_t VX5PackARGB(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
