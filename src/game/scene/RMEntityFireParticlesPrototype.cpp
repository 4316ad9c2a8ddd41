// RMEntityFireParticlesPrototype: makes a RMEntityFireParticlesType from a definition.
#include "game/scene/RMEntityFireParticlesPrototype.h"

#include "game/scene/RMEntityFireParticlesType.h"

#include <new>

VX5EntityBaseType* RMEntityFireParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityFireParticlesType(application, node);
}
