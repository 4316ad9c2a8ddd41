// VX5EntityGUIFramePrototype: makes a VX5EntityGUIFrameType from a definition.
#include "vx5/GUI/VX5EntityGUIFramePrototype.h"

#include "vx5/GUI/VX5EntityGUIFrameType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIFramePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUIFrameType(application, node);
}
