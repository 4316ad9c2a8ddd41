// VX5EntitySkeletonPrototype: makes a VX5EntitySkeletonType from a definition.
#include "vx5/3d/VX5EntitySkeletonPrototype.h"

#include "vx5/3d/VX5EntitySkeletonType.h"

#include <new>

VX5EntityBaseType* VX5EntitySkeletonPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntitySkeletonType(application, node);
}
