// RMEntitySmokeParticlesPrototype: makes a RMEntitySmokeParticlesType from a definition.
#include "game/scene/RMEntitySmokeParticlesPrototype.h"

#include "game/scene/RMEntitySmokeParticlesType.h"

#include <new>

// Allocates the smoke type with the non-throwing new, so exhausted memory comes back as null
// instead of as an exception.
VX5EntityBaseType* RMEntitySmokeParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntitySmokeParticlesType(application, node);
}
