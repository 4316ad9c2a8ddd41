// VX5EntityGUISpriteGroupPrototype: makes a VX5EntityGUISpriteGroupType from a definition.
#include "vx5/GUI/VX5EntityGUISpriteGroupPrototype.h"

#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"

#include <new>

// Returns null when the allocation fails, because of the nothrow new; an exception raised by the
// type's constructor still propagates.
VX5EntityBaseType* VX5EntityGUISpriteGroupPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUISpriteGroupType(application, node);
}
