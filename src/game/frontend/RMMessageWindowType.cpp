// RMMessageWindowType: construction and the windows it makes.
#include "game/frontend/RMMessageWindowType.h"

#include "game/frontend/RMMessageWindow.h"

#include <new>

// Leaves reading the definition to the base scene type and makes message windows from it, null
// when memory runs out.
RMMessageWindowType::RMMessageWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMMessageWindowType::CreateEntity()
{
    return new (std::nothrow) RMMessageWindow(this);
}
