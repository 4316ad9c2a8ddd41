// VX5TerrainLightEntry: the light of one season of the terrain's lighting table.
#pragma once

#include "vx5/types/VX5Vector4.h"

// Diffuse, ambient and specular colours (RGB with an intensity in the fourth component) and the
// light direction of one season. The map stores ambient, diffuse, specular and direction in that
// order, four floats each.
struct VX5TerrainLightEntry
{
    VX5Vector4 diffuse{1.0f, 1.0f, 1.0f, 1.0f};
    VX5Vector4 ambient{1.0f, 1.0f, 1.0f, 0.25f};
    VX5Vector4 specular{1.0f, 1.0f, 1.0f, 1.0f};
    VX5Vector4 direction{0.577f, 0.577f, 0.577f, 0.0f};
};
