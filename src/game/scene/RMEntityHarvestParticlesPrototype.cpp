// RMEntityHarvestParticlesPrototype: makes a RMEntityHarvestParticlesType from a definition.
#include "game/scene/RMEntityHarvestParticlesPrototype.h"

#include "game/scene/RMEntityHarvestParticlesType.h"

#include <new>

// Builds the harvest type from its definition node, giving null instead of throwing when the
// allocation itself fails.
VX5EntityBaseType* RMEntityHarvestParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityHarvestParticlesType(application, node);
}
