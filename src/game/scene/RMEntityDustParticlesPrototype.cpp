// RMEntityDustParticlesPrototype: makes a RMEntityDustParticlesType from a definition.
#include "game/scene/RMEntityDustParticlesPrototype.h"

#include "game/scene/RMEntityDustParticlesType.h"

#include <new>

VX5EntityBaseType* RMEntityDustParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityDustParticlesType(application, node);
}
