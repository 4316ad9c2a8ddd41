// RMEntitySplinterParticlesPrototype: makes a RMEntitySplinterParticlesType from a definition.
#include "game/scene/RMEntitySplinterParticlesPrototype.h"

#include "game/scene/RMEntitySplinterParticlesType.h"

#include <new>

// Allocates the splinter type with the non-throwing new, so exhausted memory comes back as null
// instead of as an exception.
VX5EntityBaseType* RMEntitySplinterParticlesPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntitySplinterParticlesType(application, node);
}
