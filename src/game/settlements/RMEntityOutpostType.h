// RMEntityOutpostType: the outpost type, class id "OPST"; its buildings are RMEntityOutpost.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityOutpost.h"

// Reads the whole building definition; the outpost's own keys come with the outpost.
class RMEntityOutpostType : public RMBuildingKindType<VX5FourCC("OPST"), RMEntityOutpost>
{
public:
    using RMBuildingKindType::RMBuildingKindType;
};
