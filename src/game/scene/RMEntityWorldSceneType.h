// RMEntityWorldSceneType: the world scene type, as far as the entity manager needs it.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// Stands in for the world scene type until the world scene is built: it reads nothing of its
// definition beyond the variables, and its scenes are RMEntityWorldScene.
class RMEntityWorldSceneType : public VX5EntityGUISceneType
{
public:
    RMEntityWorldSceneType(VX5App* application, VX5ConfigNode* node);
    VX5EntityBase* CreateEntity() override;
};
