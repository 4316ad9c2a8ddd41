// RMTurretBowShading: the shader values a turret's bow sets before it draws, for the city's and the fort's turrets alike.
#pragma once

#include <array>

class RMEntityTurret;
class VX5EntityMesh;
class VX5Shader;
class VX5ShaderManager;

// What the holding of the turret gives its bow: its ambient colour, its tint (hover highlight,
// fog mark, 0, burn level), the item's alpha and the two texture offsets.
struct RMTurretBowLook
{
    std::array<float, 4> ambient{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 4> tint{};
    float alpha = 1.0f;
    float textureOffsetU = 0.0f;
    float textureOffsetV = 0.0f;
};

/*
 Sets, in this order: "ObjLightDir" (the light direction turned by the turret's bowLightMatrix,
 only when the shader reads it), "TexOffset" (u, v, 0, 0), "ObjAmbient", the skeleton's bones
 (brought up to date when they moved, then uploaded from vertex register 0, three registers a
 bone), "WorldMat" (the transpose of the bow's world matrix), "Tint" and "Alpha" (0, 0, 0,
 alpha); then draws the bow with the shader. Raises the skeleton's VX5Exception for bones it
 cannot compute.
*/
void RMDrawTurretBow(VX5ShaderManager& manager, VX5Shader& shader, RMEntityTurret& turret, VX5EntityMesh& bow,
                     const RMTurretBowLook& look);
