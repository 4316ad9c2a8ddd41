// PlatformGLIndexBuffer: an index buffer of the OpenGL device.
#pragma once

#include "platform/PlatformGLBuffer.h"
#include "platform/PlatformGraphicsIndexBuffer.h"

using PlatformGLIndexBuffer = PlatformGLBuffer<PlatformGraphicsIndexBuffer>;
