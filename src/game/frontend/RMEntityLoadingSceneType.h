// RMEntityLoadingSceneType: the loading scene type: its class id "LOAD" and the scenes it makes.
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// The type of the class "RMLoadingScene", read like every scene type (its layout's elements). It
// is a kind of "LOAD" and of the base "UNKN" only, so that nothing looking for windows, scenes or
// dialogs by class id takes it; it has no resources of its own to cache or release.
class RMEntityLoadingSceneType : public VX5EntityGUISceneType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("LOAD");

    RMEntityLoadingSceneType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityLoadingScene of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    // Nothing to do; true.
    bool CacheResources(uint32_t argument) override;
    bool ReleaseResources() override;
};
