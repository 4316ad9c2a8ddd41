// RMGroundCoverPatch: the patch's mesh released and destroyed with it.
#include "game/scene/RMGroundCoverPatch.h"

#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"

RMGroundCoverPatch::~RMGroundCoverPatch()
{
    if (mesh == nullptr)
        return;
    if (VX5EntityObjectMeshType* type = mesh->GetObjectType())
        type->ReleaseResources();
    VX5EntityMesh::Destroy(mesh);
}
