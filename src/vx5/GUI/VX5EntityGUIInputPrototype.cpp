// VX5EntityGUIInputPrototype: makes a VX5EntityGUIInputType from a definition.
#include "vx5/GUI/VX5EntityGUIInputPrototype.h"

#include "vx5/GUI/VX5EntityGUIInputType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIInputPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUIInputType(application, node);
}
