// VX5EntityGUIPageLayoutPrototype: makes a VX5EntityGUIPageLayoutType from a definition.
#include "vx5/GUI/VX5EntityGUIPageLayoutPrototype.h"

#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIPageLayoutPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUIPageLayoutType(application, node);
}
