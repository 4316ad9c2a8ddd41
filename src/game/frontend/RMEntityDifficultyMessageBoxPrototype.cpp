// RMEntityDifficultyMessageBoxPrototype: makes a RMEntityDifficultyMessageBoxType from a definition.
#include "game/frontend/RMEntityDifficultyMessageBoxPrototype.h"

#include "game/frontend/RMEntityDifficultyMessageBoxType.h"

#include <new>

// Makes the type with the non-throwing new, so a failed allocation gives the caller a null pointer
// instead of an exception.
VX5EntityBaseType* RMEntityDifficultyMessageBoxPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMEntityDifficultyMessageBoxType(application, node);
}
