// VX5GUIInputEvent: one input event as the input manager hands it to the window tree.
#pragma once

#include <cstdint>

// A binding fired: its button went down or up, or its axis moved. The mouse wheel's direction
// codes are 1 down and 2 up.
struct VX5GUIInputEvent
{
    enum class Kind : uint32_t
    {
        Press,
        Release,
        Axis,
    };
    static constexpr uint32_t WheelDown = 1;
    static constexpr uint32_t WheelUp = 2;

    Kind kind = Kind::Press;
    uint32_t axisDirection = 0;
    float amount = 0.0f;
};
