// VX5EntityTerrainPatchPrototype: makes a VX5EntityTerrainPatchType from a definition.
#include "vx5/3d/VX5EntityTerrainPatchPrototype.h"

#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include <new>

VX5EntityBaseType* VX5EntityTerrainPatchPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityTerrainPatchType(application, node);
}
