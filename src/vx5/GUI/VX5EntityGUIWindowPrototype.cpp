// VX5EntityGUIWindowPrototype: makes a VX5EntityGUIWindowType from a definition.
#include "vx5/GUI/VX5EntityGUIWindowPrototype.h"

#include "vx5/GUI/VX5EntityGUIWindowType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUIWindowType(application, node);
}
