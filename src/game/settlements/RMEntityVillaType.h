// RMEntityVillaType: the villa type, class id "VILA"; its buildings are RMEntityVilla.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityVilla.h"

// Reads the whole building definition; a villa shows 8 portraits, whatever the definition says.
class RMEntityVillaType : public RMBuildingKindType<VX5FourCC("VILA"), RMEntityVilla>
{
public:
    static constexpr int32_t VillaPortraits = 8;

    RMEntityVillaType(VX5App* application, VX5ConfigNode* node) : RMBuildingKindType(application, node)
    {
        numportraits = VillaPortraits;
    }
};
