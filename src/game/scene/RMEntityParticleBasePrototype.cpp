// RMEntityParticleBasePrototype: makes a RMEntityParticleBaseType from a definition.
#include "RMEntityParticleBasePrototype.h"

#include "RMEntityParticleBaseType.h"

#include <new>

VX5EntityBaseType* RMEntityParticleBasePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityParticleBaseType(application, node);
}
