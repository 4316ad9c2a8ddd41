// RMEntityWorldSceneType: the entity type of the world scene.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The world scene's type has no keys of its own beyond those of GUI scenes; it makes
// RMEntityWorldScene and answers the class ids "WDSN", "SCNE", "WIND" and "UNKN", so a world
// scene is found by any search for scenes or windows.
class RMEntityWorldSceneType : public VX5EntityGUISceneType
{
public:
    RMEntityWorldSceneType(VX5App* application, VX5ConfigNode* node);
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
};
