// RMLevelUpWindowType: construction.
#include "game/frontend/RMLevelUpWindowType.h"

RMLevelUpWindowType::RMLevelUpWindowType(VX5App* application, VX5ConfigNode* node)
    : RMDialogBaseType(application, node)
{
}
