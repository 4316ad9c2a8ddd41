// RMPediaWindowType: construction.
#include "game/frontend/RMPediaWindowType.h"

RMPediaWindowType::RMPediaWindowType(VX5App* application, VX5ConfigNode* node)
    : RMDialogBaseType(application, node)
{
}
