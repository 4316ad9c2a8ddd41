// RMEntityVillaType: the villa type, class id "VILA"; its buildings are RMEntityVilla.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityVilla.h"

// Reads the whole building definition; the villa's own keys come with the villa.
class RMEntityVillaType : public RMBuildingKindType<VX5FourCC("VILA"), RMEntityVilla>
{
public:
    using RMBuildingKindType::RMBuildingKindType;
};
