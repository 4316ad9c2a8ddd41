// PlatformCanvasKeys: the keys a dialog drawn by the program uses.
#pragma once

#include <cstdint>

// Every other key is Other.
enum class PlatformCanvasKey : uint32_t
{
    Other,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Return,
    Escape,
    Space,
    PageUp,
    PageDown,
    Backspace,
};
