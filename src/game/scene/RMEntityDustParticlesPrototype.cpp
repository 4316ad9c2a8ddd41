// RMEntityDustParticlesPrototype: makes a RMEntityDustParticlesType from a definition.
#include "RMEntityDustParticlesPrototype.h"

#include "RMEntityDustParticlesType.h"

#include <new>

VX5EntityBaseType* RMEntityDustParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityDustParticlesType(application, node);
}
