// RMHoldingMiniature: how a holding stands on the strategic map: its miniature's height and the two items of its figure.
#pragma once

#include "vx5/types/VX5Colour.h"

class RMCmdObject;
class RMEntityWorldScene;
class VX5EntityMesh;
struct VX5Matrix;

/*
 A holding's miniature is drawn in the two miniature passes (the figure and the copy its shadow
 comes from), each item with its own record in the scene's marker store: the world matrix, the
 inverse rotation that turns the light into the figure's space, and the colour. The command
 object's marker draw sets their shader values. Main thread only.
*/
class RMHoldingMiniature
{
public:
    // The figure stands on the column of what the holding holds: max(0, 0.6 x held - 0.288).
    static float MarkerHeight(const RMCmdObject& holding);
    // Files the two items of the miniature mesh for the owner; nothing without a mesh.
    static void File(RMEntityWorldScene& scene, RMCmdObject& owner, VX5EntityMesh* mesh, const VX5Matrix& world,
                     const VX5Matrix& inverseRotation, const VX5Colour& colour);
};
