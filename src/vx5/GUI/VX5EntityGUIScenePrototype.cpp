// VX5EntityGUIScenePrototype: makes a VX5EntityGUISceneType from a definition.
#include "vx5/GUI/VX5EntityGUIScenePrototype.h"

#include "vx5/GUI/VX5EntityGUISceneType.h"

#include <new>

VX5EntityBaseType* VX5EntityGUIScenePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) VX5EntityGUISceneType(application, node);
}
