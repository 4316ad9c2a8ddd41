// RMMiniatureFigure: drawing one strategy-map figure of a brigade, shared by its miniature and the footprint of an order.
#pragma once

class VX5EntityMesh;
class VX5Shader;
struct VX5Colour;
struct VX5Matrix;

// Draws the figure's mesh, all subsets, with the world matrix and the colour (the mesh's own
// "FlatColour", which it sets after the shader's default).
void RMDrawMiniatureFigure(VX5EntityMesh& mesh, VX5Shader& shader, const VX5Matrix& world,
                           const VX5Colour& colour);
