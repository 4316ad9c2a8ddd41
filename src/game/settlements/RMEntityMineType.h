// RMEntityMineType: the mine type, class id "MINE"; its buildings are RMEntityMine.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityMine.h"

// The whole building definition and "unitcapacity" (40 by default), which is kept with the type;
// a mine shows 16 portraits, whatever the definition says.
class RMEntityMineType : public RMBuildingKindType<VX5FourCC("MINE"), RMEntityMine>
{
public:
    static constexpr int32_t DefaultUnitCapacity = 40;
    static constexpr int32_t MinePortraits = 16;

    RMEntityMineType(VX5App* application, VX5ConfigNode* node);

    int32_t unitcapacity = DefaultUnitCapacity;
};
