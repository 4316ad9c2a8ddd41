// RMLevelUpWindowType: the level-up window type, as far as the entity manager needs it.
#pragma once

#include "game/frontend/RMDialogBaseType.h"

// Stands in for the level-up window type until its window is built: it reads nothing of
// its definition beyond the variables and makes a plain in-game dialog.
class RMLevelUpWindowType : public RMDialogBaseType
{
public:
    RMLevelUpWindowType(VX5App* application, VX5ConfigNode* node);
};
