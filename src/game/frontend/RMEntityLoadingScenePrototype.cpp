// RMEntityLoadingScenePrototype: makes a RMEntityLoadingSceneType from a definition.
#include "RMEntityLoadingScenePrototype.h"

#include "RMEntityLoadingSceneType.h"

#include <new>

VX5EntityBaseType* RMEntityLoadingScenePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityLoadingSceneType(application, node);
}
