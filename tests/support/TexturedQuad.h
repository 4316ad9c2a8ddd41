// TexturedQuad: drawing a rectangle of screen pixels with texture coordinates on a graphics device, for the
// tests that read back what textures show.
#pragma once

#include "platform/PlatformGraphicsDevice.h"

#include <cstdint>
#include <vector>

// One vertex in screen pixels with a colour and one pair of texture coordinates.
struct TexturedVertex
{
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};

inline constexpr uint32_t TexturedFVF = PlatformFVFXYZRHW | PlatformFVFDiffuse | (1u << PlatformFVFTexCountShift);

// Two triangles over width x height pixels from the top-left corner, texture coordinates 0 to 1
// over them, in the colour.
std::vector<TexturedVertex> TexturedQuad(float width, float height, uint32_t colour = 0xFFFFFFFFu);

// Draws the triangles in one scene from a vertex buffer of their own (stream 0 is unbound again);
// false when the device refuses a step.
bool DrawTexturedTriangles(PlatformGraphicsDevice& device, const std::vector<TexturedVertex>& vertices);
