// VX5ConsoleWindowType: the console window type, as far as the entity manager needs it; it answers the class
// ids of a scene.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// Stands in for the console window type until the GUI framework is built: it reads nothing of its definition
// beyond the variables.
class VX5ConsoleWindowType : public VX5EntityGUISceneType
{
public:
    VX5ConsoleWindowType(VX5App* application, VX5ConfigNode* node);
};
