// RMQuestWindowType: construction and the windows it makes.
#include "game/frontend/RMQuestWindowType.h"

#include "game/frontend/RMQuestWindow.h"

#include <new>

// Hands the definition to the scene type unchanged; each window made keeps to this type, and a
// failed allocation gives null.
RMQuestWindowType::RMQuestWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* RMQuestWindowType::CreateEntity()
{
    return new (std::nothrow) RMQuestWindow(this);
}
