// RMLevelUpWindowType: construction and the windows it makes.
#include "game/frontend/RMLevelUpWindowType.h"

#include "game/frontend/RMLevelUpWindow.h"

#include <new>

// Hands the definition to the scene type and makes level-up windows bound to this type, or null
// when allocation fails.
RMLevelUpWindowType::RMLevelUpWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMLevelUpWindowType::CreateEntity()
{
    return new (std::nothrow) RMLevelUpWindow(this);
}
