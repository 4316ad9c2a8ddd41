// RMEntityGameSceneType: the game scene type, as far as the entity manager needs it.
#pragma once

#include "game/scene/RMEntityWorldSceneType.h"

// Stands in for the game scene type until the game scene is built: it reads nothing of its
// definition beyond the variables, and makes game scenes.
class RMEntityGameSceneType : public RMEntityWorldSceneType
{
public:
    RMEntityGameSceneType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityGameScene of this type.
    VX5EntityBase* CreateEntity() override;
};
