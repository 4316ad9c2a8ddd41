// RMQuestWindowPrototype: makes a RMQuestWindowType from a definition.
#include "game/frontend/RMQuestWindowPrototype.h"

#include "game/frontend/RMQuestWindowType.h"

#include <new>

VX5EntityBaseType* RMQuestWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMQuestWindowType(application, node);
}
