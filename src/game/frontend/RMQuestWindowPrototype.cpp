// RMQuestWindowPrototype: makes a RMQuestWindowType from a definition.
#include "RMQuestWindowPrototype.h"

#include "RMQuestWindowType.h"

#include <new>

VX5EntityBaseType* RMQuestWindowPrototype::CreateType(VX5App* application, VX5ConfigNode* node)
{
    return new (std::nothrow) RMQuestWindowType(application, node);
}
