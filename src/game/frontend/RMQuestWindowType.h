// RMQuestWindowType: the quest log's type: the windows it makes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMQuestWindow", read like every scene type; it makes RMQuestWindow.
class RMQuestWindowType : public VX5EntityGUISceneType
{
public:
    RMQuestWindowType(VX5App* application, VX5ConfigNode* node);

    // A new RMQuestWindow of this type.
    VX5EntityBase* CreateEntity() override;
};
