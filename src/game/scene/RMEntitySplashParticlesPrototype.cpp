// RMEntitySplashParticlesPrototype: makes a RMEntitySplashParticlesType from a definition.
#include "game/scene/RMEntitySplashParticlesPrototype.h"

#include "game/scene/RMEntitySplashParticlesType.h"

#include <new>

// Allocates the splash type with the non-throwing new, so exhausted memory comes back as null
// instead of as an exception.
VX5EntityBaseType* RMEntitySplashParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntitySplashParticlesType(application, node);
}
