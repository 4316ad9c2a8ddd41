// RMEntitySmokeParticlesPrototype: makes a RMEntitySmokeParticlesType from a definition.
#include "RMEntitySmokeParticlesPrototype.h"

#include "RMEntitySmokeParticlesType.h"

#include <new>

VX5EntityBaseType* RMEntitySmokeParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntitySmokeParticlesType(application, node);
}
