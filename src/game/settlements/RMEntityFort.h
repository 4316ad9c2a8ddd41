// RMEntityFort: the fort of the countryside, as far as the building base makes it.
#pragma once

#include "game/settlements/RMBuildingKind.h"
#include "game/settlements/RMSiegeMarks.h"

#include <array>
#include <cstdint>

// A building of world-object kind fort (KindFort); its own keys and behaviour come with the fort.
class RMEntityFort : public RMBuildingKind<RMWorldObject::KindFort>
{
public:
    explicit RMEntityFort(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMBuildingKind(type)
    {
    }

    std::wstring GetKindName() const override { return GameText("WorldObjects::Fort"); }

    // The fort's two route slots: the ids of its trade nodes (0 for none), each carrying at most
    // one route.
    std::array<uint32_t, 2> tradeNodeIds{};

    // The stockpile level, 0 to StockpileLevels - 1, as for a city: how much food the fort stocks
    // and how it shares with the holdings at the other ends of its routes. The HUD's stockpile
    // buttons move it by one.
    static constexpr uint32_t StockpileLevels = 4;
    uint32_t supplylevel = 0;

    // What catapults do to the fort: its wall strength and the marks of the stones.
    float wallStrength = 0.0f;
    RMSiegeMarks siegeMarks;
};
