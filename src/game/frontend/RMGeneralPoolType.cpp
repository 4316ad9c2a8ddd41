// RMGeneralPoolType: construction and the windows it makes.
#include "game/frontend/RMGeneralPoolType.h"

#include "game/frontend/RMGeneralPool.h"

#include <new>

// Hands the definition to the scene type and makes windows bound to this type, or null when
// allocation fails.
RMGeneralPoolType::RMGeneralPoolType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMGeneralPoolType::CreateEntity()
{
    return new (std::nothrow) RMGeneralPool(this);
}
