// VX5ConsoleWindowType: the script console's window type: no keys of its own; it answers the class ids of a
// scene.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

class VX5ConsoleWindowType : public VX5EntityGUISceneType
{
public:
    VX5ConsoleWindowType(VX5App* application, VX5ConfigNode* node);

    // A new VX5ConsoleWindow of this type.
    VX5EntityBase* CreateEntity() override;
};
