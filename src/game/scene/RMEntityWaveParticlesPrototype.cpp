// RMEntityWaveParticlesPrototype: makes a RMEntityWaveParticlesType from a definition.
#include "game/scene/RMEntityWaveParticlesPrototype.h"

#include "game/scene/RMEntityWaveParticlesType.h"

#include <new>

VX5EntityBaseType* RMEntityWaveParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityWaveParticlesType(application, node);
}
