// RMEntityFortType: the fort type, class id "Fort"; its buildings are RMEntityFort.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityFort.h"

// Reads the whole building definition; the fort's own keys come with the fort.
class RMEntityFortType : public RMBuildingKindType<VX5FourCC("Fort"), RMEntityFort>
{
public:
    using RMBuildingKindType::RMBuildingKindType;
};
