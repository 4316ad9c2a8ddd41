// RMGeneralPoolType: the general pool window type, as far as the entity manager needs it.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// Stands in for the general pool window type until the in-game dialogs are built: it reads nothing
// of its definition beyond the variables.
class RMGeneralPoolType : public VX5EntityGUISceneType
{
public:
    RMGeneralPoolType(VX5App* application, VX5ConfigNode* node);
};
