// VX5EntityMorphMeshPrototype: makes a VX5EntityMorphMeshType from a definition.
#include "vx5/3d/VX5EntityMorphMeshPrototype.h"

#include "vx5/3d/VX5EntityMorphMeshType.h"

#include <new>

VX5EntityBaseType* VX5EntityMorphMeshPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityMorphMeshType(application, node);
}
