// VX5EntityLoftMeshPrototype: makes a VX5EntityLoftMeshType from a definition.
#include "vx5/3d/VX5EntityLoftMeshPrototype.h"

#include "vx5/3d/VX5EntityLoftMeshType.h"

#include <new>

VX5EntityBaseType* VX5EntityLoftMeshPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityLoftMeshType(application, node);
}
