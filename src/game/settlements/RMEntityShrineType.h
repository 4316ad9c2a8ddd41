// RMEntityShrineType: the shrine type, class id "SHRN"; its buildings are RMEntityShrine.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityShrine.h"

// Reads the whole building definition; the shrine's own keys come with the shrine.
class RMEntityShrineType : public RMBuildingKindType<VX5FourCC("SHRN"), RMEntityShrine>
{
public:
    using RMBuildingKindType::RMBuildingKindType;
};
