// PlatformGLVertexBuffer: a vertex buffer of the OpenGL device.
#pragma once

#include "platform/PlatformGLBuffer.h"
#include "platform/PlatformGraphicsVertexBuffer.h"

using PlatformGLVertexBuffer = PlatformGLBuffer<PlatformGraphicsVertexBuffer>;
