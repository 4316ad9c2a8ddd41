// RMQuestWindowType: construction.
#include "game/frontend/RMQuestWindowType.h"

RMQuestWindowType::RMQuestWindowType(VX5App* application, VX5ConfigNode* node)
    : RMDialogBaseType(application, node)
{
}
