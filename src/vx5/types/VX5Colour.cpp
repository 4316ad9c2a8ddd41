// VX5Colour: setting colours from bytes and texts, and packing them into ARGB values and pixel formats.
#include "vx5/types/VX5Colour.h"

#include <algorithm>
#include <ios>
#include <sstream>

namespace
{
// One component's digits read as a hexadecimal number by a string stream; false when the
// extraction fails. Characters after a number that reads are ignored, as the stream leaves them.
bool ReadHex(const std::string& digits, uint32_t& value)
{
    std::istringstream in(digits);
    in >> std::hex >> value;
    return !in.fail();
}

uint32_t ClampedChannel(float component)
{
    return static_cast<uint32_t>(std::clamp(VX5ColourChannel(component), 0, 255));
}
} // namespace

void VX5Colour::SetFromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    r = static_cast<float>(red) / 255.0f;
    g = static_cast<float>(green) / 255.0f;
    b = static_cast<float>(blue) / 255.0f;
    a = static_cast<float>(alpha) / 255.0f;
}

uint32_t VX5Colour::ToARGB() const
{
    // Unsigned arithmetic: channels out of range wrap into their neighbours instead of
    // overflowing a signed value.
    const auto channel = [](float component) { return static_cast<uint32_t>(VX5ColourChannel(component)); };
    return (channel(a) << 24) + (channel(r) << 16) + (channel(g) << 8) + channel(b);
}

int32_t VX5ColourChannel(float component)
{
    const float scaled = component * 255.0f;
    // Converting a float that no int32_t can hold is undefined; such colours are not meaningful.
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return 0;
    return static_cast<int32_t>(scaled);
}

uint32_t VX5PackARGB(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    return (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(red) << 16) |
           (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
}

void VX5Colour::SetFromText(const std::string& text)
{
    if (text.empty() || (text[0] != '#' && text[0] != 'x'))
    {
        SetFromBytes(0, 0, 0, 255);
        return;
    }
    // The length of the whole text tells the form: 4 and 5 have one digit per component, 7 and
    // 9 two; 5 and 9 add alpha. Any other length leaves black.
    size_t count = 0;
    size_t width = 0;
    switch (text.size())
    {
    case 4:
        count = 3;
        width = 1;
        break;
    case 5:
        count = 4;
        width = 1;
        break;
    case 7:
        count = 3;
        width = 2;
        break;
    case 9:
        count = 4;
        width = 2;
        break;
    default:
        break;
    }
    uint32_t components[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < count; ++i)
    {
        // A component whose digits do not read keeps its starting value. One digit stands for
        // the byte with that digit twice (f is ff).
        uint32_t value = 0;
        if (ReadHex(text.substr(1 + i * width, width), value))
            components[i] = width == 1 ? value * 17 : value;
    }
    SetFromBytes(static_cast<uint8_t>(components[0]), static_cast<uint8_t>(components[1]),
                 static_cast<uint8_t>(components[2]), static_cast<uint8_t>(components[3]));
}

uint32_t VX5Colour::ToPixel(uint32_t format) const
{
    const uint32_t red = ClampedChannel(r);
    const uint32_t green = ClampedChannel(g);
    const uint32_t blue = ClampedChannel(b);
    const uint32_t alpha = ClampedChannel(a);
    switch (format)
    {
    case FormatR8G8B8:
    case FormatX8R8G8B8:
        return (red << 16) | (green << 8) | blue;
    case FormatA8R8G8B8:
        return (alpha << 24) | (red << 16) | (green << 8) | blue;
    case FormatR5G6B5:
        return ((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3);
    case FormatX1R5G5B5:
        return ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
    case FormatA1R5G5B5:
        return (alpha != 0 ? 0x8000u : 0u) | ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
    default:
        return 0;
    }
}
