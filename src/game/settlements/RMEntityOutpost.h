// RMEntityOutpost: the outpost of the countryside, a building that costs its faction a fixed amount a day once begun.
#pragma once

#include "game/settlements/RMChargedBuilding.h"

// Where the outpost differs from the shrine: no cost at stage 0, the construction percentage
// rounded down, "abandon" always allowed.
struct RMOutpostTraits
{
    static constexpr uint32_t Kind = RMWorldObject::KindOutpost;
    static constexpr const char* Constant = "constoutpostcostperday";
    static constexpr bool CostsWhenRuined = false;
    static constexpr bool RoundStageUp = false;
    static constexpr bool AbandonNeedsStage = false;
    static constexpr const char* KindName = "WorldObjects::Outpost";
    static constexpr const char* Rollover = "Stat_Outpost_Cost";
};

// An outpost (kind 17); it keeps no state of its own.
class RMEntityOutpost : public RMChargedBuilding<RMOutpostTraits>
{
public:
    explicit RMEntityOutpost(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMChargedBuilding(type)
    {
    }
};
