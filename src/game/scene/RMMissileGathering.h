// RMMissileGathering: which missiles of the running game are drawn, and their meshes placed into the frame's missile batch.
#pragma once

#include "game/scene/RMMissileBatch.h"
#include "game/world/RMGame.h"

#include <unordered_map>
#include <vector>

class RMEntityMissile;
class VX5EntityBaseType;

/*
 Gathers the missiles of a list, in list order, into a batch. A missile is drawn while it has not
 impacted, its type's mesh type is an object mesh with geometry and the position (1), normal (4)
 and texture-coordinate (6) maps for all its vertices, and the world patch under it shows on the
 terrain; a missile that would pass the batch's limit is left out and the rest still go in. Each
 mesh type's maps are read once per gathering. Main thread only.
*/
class RMMissileGathering
{
public:
    // Adds every drawn missile of the list to the batch; answers how many went in.
    uint32_t Gather(RMGame::TrackedList<RMWorldObject>& missiles, RMMissileBatch& batch);
    // Whether the missile is in a state and place to be drawn (its mesh aside).
    static bool IsShown(const RMEntityMissile& missile);

private:
    // The mesh type's geometry as the batch takes it; null when it has none or lacks a map.
    const RMMissileBatch::Mesh* FindMesh(const VX5EntityBaseType* meshType);

    struct MeshArrays
    {
        std::vector<VX5Vector3D> positions;
        std::vector<VX5Vector3D> normals;
        std::vector<VX5Vector> uvs;
        RMMissileBatch::Mesh mesh;
        bool usable = false;
    };
    std::unordered_map<const VX5EntityBaseType*, MeshArrays> m_meshes;
};
