// VX5EntityGUIHScrollBarPrototype: makes a VX5EntityGUIHScrollBarType from a definition.
#include "vx5/GUI/VX5EntityGUIHScrollBarPrototype.h"

#include "vx5/GUI/VX5EntityGUIHScrollBarType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIHScrollBarPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUIHScrollBarType(application, node);
}
