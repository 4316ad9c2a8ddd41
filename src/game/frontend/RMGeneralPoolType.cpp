// RMGeneralPoolType: construction.
#include "game/frontend/RMGeneralPoolType.h"

RMGeneralPoolType::RMGeneralPoolType(VX5App* application, VX5ConfigNode* node)
    : RMDialogBaseType(application, node)
{
}
