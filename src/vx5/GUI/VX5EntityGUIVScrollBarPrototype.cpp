// VX5EntityGUIVScrollBarPrototype: makes a VX5EntityGUIVScrollBarType from a definition.
#include "vx5/GUI/VX5EntityGUIVScrollBarPrototype.h"

#include "vx5/GUI/VX5EntityGUIVScrollBarType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIVScrollBarPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUIVScrollBarType(application, node);
}
