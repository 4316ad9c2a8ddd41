// VX5EntityGUIButtonPrototype: makes a VX5EntityGUIButtonType from a definition.
#include "vx5/GUI/VX5EntityGUIButtonPrototype.h"

#include "vx5/GUI/VX5EntityGUIButtonType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIButtonPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUIButtonType(application, node);
}
