// RMEntityFarmType: the farm type, class id "FARM"; its buildings are RMEntityFarm.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityFarm.h"

// Reads the whole building definition; the farm's own keys come with the farm.
class RMEntityFarmType : public RMBuildingKindType<VX5FourCC("FARM"), RMEntityFarm>
{
public:
    using RMBuildingKindType::RMBuildingKindType;
};
