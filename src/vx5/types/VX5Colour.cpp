// VX5Colour: setting colours from bytes and packing them into ARGB values.
#include "vx5/types/VX5Colour.h"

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
