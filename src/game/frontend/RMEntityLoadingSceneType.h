// RMEntityLoadingSceneType: the loading scene type, as far as the entity manager needs it: its class id
// "LOAD".
#pragma once

#include "vx5/GUI/VX5EntityGUISceneType.h"

// Stands in for the loading scene type until the front-end scenes are built: it reads nothing of
// its definition beyond the variables.
class RMEntityLoadingSceneType : public VX5EntityGUISceneType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("LOAD");

    RMEntityLoadingSceneType(VX5App* application, VX5ConfigNode* node);

    bool IsKindOf(uint32_t classId) const override;
};
