// VX5Display: the application's display, as far as the render camera needs it.
#pragma once

// The display owns the window and the graphics device. Only its identity is needed so far: the
// render camera is made for a display. The device, the mode changes and the frame query come
// with the display layer.
class VX5Display
{
public:
    VX5Display() = default;
    VX5Display(const VX5Display&) = delete;
    VX5Display& operator=(const VX5Display&) = delete;
    virtual ~VX5Display() = default;
};
