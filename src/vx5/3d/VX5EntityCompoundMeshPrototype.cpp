// VX5EntityCompoundMeshPrototype: makes a VX5EntityCompoundMeshType from a definition.
#include "vx5/3d/VX5EntityCompoundMeshPrototype.h"

#include "vx5/3d/VX5EntityCompoundMeshType.h"

#include <new>

VX5EntityBaseType* VX5EntityCompoundMeshPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityCompoundMeshType(application, node);
}
