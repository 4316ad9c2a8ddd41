// RMEntityStoneImpactParticlesPrototype: makes a RMEntityStoneImpactParticlesType from a definition.
#include "game/scene/RMEntityStoneImpactParticlesPrototype.h"

#include "game/scene/RMEntityStoneImpactParticlesType.h"

#include <new>

// Allocates the stone impact type with the non-throwing new, so exhausted memory comes back as
// null instead of as an exception.
VX5EntityBaseType* RMEntityStoneImpactParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityStoneImpactParticlesType(application, node);
}
