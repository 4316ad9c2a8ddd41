// RMGroundCoverPatch: one built patch of a ground-cover type: its size in terrain cells and the object mesh that holds its geometry.
#pragma once

#include <cstdint>
#include <string>

class RMGroundCoverType;
class VX5EntityObjectMesh;

/*
 A square piece of ground cover of size x size terrain cells (1, 2, 4 or 8), built in patch-local
 coordinates with the origin at its centre; a placed patch of the map names it by its place in its
 type's list. The mesh is an entity of the object-mesh type named by the class and type names,
 owned: the patch releases that type's resources and then destroys the mesh when it goes.
*/
class RMGroundCoverPatch
{
public:
    // A terrain cell is this many world units square; a terrain patch has 32 cells a side.
    static constexpr float CellSize = 0.36f;
    static constexpr int32_t TerrainPatchCells = 32;

    explicit RMGroundCoverPatch(RMGroundCoverType* owner) : owner(owner) {}
    ~RMGroundCoverPatch();
    RMGroundCoverPatch(const RMGroundCoverPatch&) = delete;
    RMGroundCoverPatch& operator=(const RMGroundCoverPatch&) = delete;

    // Half the patch's side in world units.
    float HalfExtent() const { return static_cast<float>(size) * 0.5f * CellSize; }

    RMGroundCoverType* owner;
    uint32_t size = 1;
    std::string meshClassName;
    std::string meshTypeName;
    VX5EntityObjectMesh* mesh = nullptr;
};
