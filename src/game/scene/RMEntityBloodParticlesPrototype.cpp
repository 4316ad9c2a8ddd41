// RMEntityBloodParticlesPrototype: makes a RMEntityBloodParticlesType from a definition.
#include "game/scene/RMEntityBloodParticlesPrototype.h"

#include "game/scene/RMEntityBloodParticlesType.h"

#include <new>

// Builds the blood type from its definition node, giving null instead of throwing when the
// allocation itself fails.
VX5EntityBaseType* RMEntityBloodParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityBloodParticlesType(application, node);
}
