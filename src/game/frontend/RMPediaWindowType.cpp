// RMPediaWindowType: construction and the windows it makes.
#include "game/frontend/RMPediaWindowType.h"

#include "game/frontend/RMPediaWindow.h"

#include <new>

// Adds nothing to how a scene type is read; what it changes is CreateEntity, which allocates an
// encyclopedia window for this type.
RMPediaWindowType::RMPediaWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMPediaWindowType::CreateEntity()
{
    return new (std::nothrow) RMPediaWindow(this);
}
