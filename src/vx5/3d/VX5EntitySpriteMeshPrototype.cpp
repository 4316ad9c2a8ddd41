// VX5EntitySpriteMeshPrototype: makes a VX5EntitySpriteMeshType from a definition.
#include "vx5/3d/VX5EntitySpriteMeshPrototype.h"

#include "vx5/3d/VX5EntitySpriteMeshType.h"

#include <new>

VX5EntityBaseType* VX5EntitySpriteMeshPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntitySpriteMeshType(application, node);
}
