// VX5EntityGUISpritePrototype: makes a VX5EntityGUISpriteType from a definition.
#include "vx5/GUI/VX5EntityGUISpritePrototype.h"

#include "vx5/GUI/VX5EntityGUISpriteType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUISpritePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUISpriteType(application, node);
}
