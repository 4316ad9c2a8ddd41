// RMEntityFormationBoxType: construction.
#include "game/units/RMEntityFormationBoxType.h"

RMEntityFormationBoxType::RMEntityFormationBoxType(VX5App* application, VX5ConfigNode* node)
    : RMEntityFormationType(application, node)
{
}
