// RMEntityGameSceneType: the entity type of the game scene.
#pragma once

#include "game/scene/RMEntityWorldSceneType.h"

// The game scene's type adds no keys to those of the world scene; it makes RMEntityGameScene,
// holds no resources of its own and answers the class ids "GMSN", "WDSN", "SCNE", "WIND" and
// "UNKN".
class RMEntityGameSceneType : public RMEntityWorldSceneType
{
public:
    RMEntityGameSceneType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityGameScene of this type.
    VX5EntityBase* CreateEntity() override;
    bool CacheResources(uint32_t) override { return true; }
    bool ReleaseResources() override { return true; }
    bool IsKindOf(uint32_t classId) const override;
};
