// PlatformGLFixedFunction: the OpenGL device's own programs for drawing without a vertex or pixel program:
// the fixed transforms and the texture stages.
#pragma once

#include "platform/PlatformGLShaderTranslation.h"
#include "platform/PlatformGraphicsShaderStateBlock.h"

#include <array>
#include <cstdint>

/*
 The vertex side transforms positions through "vx5_transform" (world · view · projection, rows
 as uploaded, which GLSL reads transposed) or takes them in screen pixels with a reciprocal w
 (POSITIONT, when "vx5_screenPositions" is on, within the viewport "vx5_viewport"), passes the
 diffuse and specular colours (the diffuse black, its alpha kept, with "vx5_lighting" on, as no
 lights exist; opaque white without one) and the eight texture coordinate sets.

 The pixel side is made for the stage states: stages run from 0 until the first whose colour
 operation is Disable; each stage's colour and alpha come from their operation on their
 arguments (diffuse, current, the stage's texture through the coordinate set TexCoordIndex
 names, the texture factor "vx5_textureFactor", specular, temp, the stage's constant
 "vx5_stageConstant[n]"; complemented or alpha-replicated as asked), clamped to 0..1, and go to
 current (or temp). A stage without a texture answers an operation on its texture with the other
 argument (with current when the texture is the only one). An alpha operation Disable keeps the
 alpha of current. The result, with the specular colour added when "vx5_specularEnable" is on,
 is the pixel's colour. Stage n samples "vx5_stage<n>" on unit n.
*/
namespace PlatformGLFixedFunction
{
// The vertex side (the same every time).
PlatformGLShaderTranslation Vertex();
// The pixel side for the stages and the kind of texture each holds: 0 none, '2' 2-D, 'C' cube
// (read through the coordinate set's first three values), '3' volume (the same).
PlatformGLShaderTranslation Pixel(const PlatformGraphicsShaderStateBlock& state,
                                  const std::array<char, PlatformMaxTextureStages>& textures);
} // namespace PlatformGLFixedFunction
