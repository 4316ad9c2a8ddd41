// VX5Camera: construction of the render camera.
#include "vx5/3d/VX5Camera.h"

VX5Camera::VX5Camera(VX5Display* display) : m_display(display) {}
