// RMBloodDecal: one blood stain a unit leaves on the ground.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <array>

/*
 A square stain turned at random: its four corners (map x, y) in the order c - u - v, c - u + v,
 c + u - v, c + u + v with the texture coordinates (0, 0), (1, 0), (0, 1), (1, 1) in the same
 order, its centre, and the game day it was made on. The game owns the list of stains; the world
 patch under the centre lists it too. Stains outlive the unit that made them.
*/
struct RMBloodDecal
{
    static inline const std::array<VX5Vector, 4> TextureCoordinates = {VX5Vector(0.0f, 0.0f), VX5Vector(1.0f, 0.0f),
                                                                    VX5Vector(0.0f, 1.0f), VX5Vector(1.0f, 1.0f)};

    // The stain about centre with the half axes u and v.
    static RMBloodDecal Make(const VX5Vector& centre, const VX5Vector& u, const VX5Vector& v, float day);

    std::array<VX5Vector, 4> corners{};
    VX5Vector centre;
    float creationDay = 0.0f;
};
