// VX5Colour: the float RGBA colour, and packing colours into 32-bit ARGB values.
#pragma once

#include <cstdint>

// Red, green, blue and alpha as floats, in that order, each normally 0 to 1 (1 is full
// intensity and full opacity). A plain value: every field is public. Packed colours are 32-bit
// values with alpha in the top byte, then red, green, blue (in memory: blue, green, red, alpha).
struct VX5Colour
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    VX5Colour() = default;
    VX5Colour(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    // Each component becomes its byte divided by 255.
    void SetFromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    void SetRed(float red) { r = red; }
    void SetGreen(float green) { g = green; }
    void SetBlue(float blue) { b = blue; }
    void SetAlpha(float alpha) { a = alpha; }

    // Packs alpha, red, green, blue from the top byte down: each channel is the component times
    // 255 cut toward zero, with no clamping, so a component above 1 spills into the next byte.
    uint32_t ToARGB() const;
};

// The 8-bit channel value of a component: times 255, cut toward zero, not clamped. A value no
// 32-bit integer can hold (or NaN) gives 0.
int32_t VX5ColourChannel(float component);

// Packs four bytes as alpha, red, green, blue from the top byte down.
uint32_t VX5PackARGB(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
