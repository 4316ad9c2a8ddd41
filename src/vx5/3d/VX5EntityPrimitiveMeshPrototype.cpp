// VX5EntityPrimitiveMeshPrototype: makes a VX5EntityPrimitiveMeshType from a definition.
#include "vx5/3d/VX5EntityPrimitiveMeshPrototype.h"

#include "vx5/3d/VX5EntityPrimitiveMeshType.h"

#include <new>

VX5EntityBaseType* VX5EntityPrimitiveMeshPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityPrimitiveMeshType(application, node);
}
