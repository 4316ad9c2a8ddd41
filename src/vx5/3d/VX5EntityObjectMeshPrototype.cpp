// VX5EntityObjectMeshPrototype: makes a VX5EntityObjectMeshType from a definition.
#include "vx5/3d/VX5EntityObjectMeshPrototype.h"

#include "vx5/3d/VX5EntityObjectMeshType.h"

#include <new>

VX5EntityBaseType* VX5EntityObjectMeshPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityObjectMeshType(application, node);
}
