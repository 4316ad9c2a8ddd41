// RMEntityLoadingScenePrototype: makes a RMEntityLoadingSceneType from a definition.
#include "game/frontend/RMEntityLoadingScenePrototype.h"

#include "game/frontend/RMEntityLoadingSceneType.h"

#include <new>

VX5EntityBaseType* RMEntityLoadingScenePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityLoadingSceneType(application, node);
}
