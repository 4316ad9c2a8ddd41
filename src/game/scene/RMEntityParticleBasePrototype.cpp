// RMEntityParticleBasePrototype: makes a RMEntityParticleBaseType from a definition.
#include "game/scene/RMEntityParticleBasePrototype.h"

#include "game/scene/RMEntityParticleBaseType.h"

#include <new>

VX5EntityBaseType* RMEntityParticleBasePrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityParticleBaseType(application, node);
}
