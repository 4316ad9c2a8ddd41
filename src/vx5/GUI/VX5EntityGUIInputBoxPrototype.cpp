// VX5EntityGUIInputBoxPrototype: makes a VX5EntityGUIInputBoxType from a definition.
#include "vx5/GUI/VX5EntityGUIInputBoxPrototype.h"

#include "vx5/GUI/VX5EntityGUIInputBoxType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIInputBoxPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUIInputBoxType(application, node);
}
