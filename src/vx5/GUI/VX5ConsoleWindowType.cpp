// VX5ConsoleWindowType: construction and its windows.
#include "vx5/GUI/VX5ConsoleWindowType.h"

#include "vx5/GUI/VX5ConsoleWindow.h"

// Hands the definition to the scene type unchanged and makes console windows, each given this
// object as its type.
VX5ConsoleWindowType::VX5ConsoleWindowType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityGUISceneType(application, node)
{
}

VX5EntityBase* VX5ConsoleWindowType::CreateEntity()
{
    return new VX5ConsoleWindow(this);
}
