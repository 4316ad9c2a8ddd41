// RMTitleSceneWindowType: construction and the scenes it makes.
#include "game/frontend/RMTitleSceneWindowType.h"

#include "game/frontend/RMTitleSceneWindow.h"

#include <new>

// Leaves the definition's node to the scene type base and makes title scenes of this type, giving
// null when their memory cannot be allocated.
RMTitleSceneWindowType::RMTitleSceneWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMTitleSceneWindowType::CreateEntity()
{
    return new (std::nothrow) RMTitleSceneWindow(this);
}
