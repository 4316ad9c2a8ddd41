// RMOptionsSceneType: the options scene type, as far as the entity manager needs it.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// Stands in for the options scene type until the front-end scenes are built: it reads nothing of
// its definition beyond the variables.
class RMOptionsSceneType : public VX5EntityGUISceneType
{
public:
    RMOptionsSceneType(VX5App* application, VX5ConfigNode* node);
};
