// RMEntityMineType: the mine type, class id "MINE"; its buildings are RMEntityMine.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityMine.h"

// Reads the whole building definition; the mine's own keys come with the mine.
class RMEntityMineType : public RMBuildingKindType<VX5FourCC("MINE"), RMEntityMine>
{
public:
    using RMBuildingKindType::RMBuildingKindType;
};
