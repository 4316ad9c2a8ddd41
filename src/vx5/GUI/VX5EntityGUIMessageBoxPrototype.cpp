// VX5EntityGUIMessageBoxPrototype: makes a VX5EntityGUIMessageBoxType from a definition.
#include "vx5/GUI/VX5EntityGUIMessageBoxPrototype.h"

#include "vx5/GUI/VX5EntityGUIMessageBoxType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIMessageBoxPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUIMessageBoxType(application, node);
}
