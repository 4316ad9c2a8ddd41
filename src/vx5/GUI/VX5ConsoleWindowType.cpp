// VX5ConsoleWindowType: construction.
#include "vx5/GUI/VX5ConsoleWindowType.h"

VX5ConsoleWindowType::VX5ConsoleWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}
