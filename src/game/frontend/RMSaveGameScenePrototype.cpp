// RMSaveGameScenePrototype: makes a RMSaveGameSceneType from a definition.
#include "game/frontend/RMSaveGameScenePrototype.h"

#include "game/frontend/RMSaveGameSceneType.h"

#include <new>

VX5EntityBaseType* RMSaveGameScenePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMSaveGameSceneType(application, node);
}
