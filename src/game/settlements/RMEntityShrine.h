// RMEntityShrine: the shrine of the countryside, a building that costs its faction a fixed amount a day; its effect on armies comes from its stages' buffs.
#pragma once

#include "game/settlements/RMChargedBuilding.h"

// Where the shrine differs from the outpost: it costs also at stage 0, rounds the construction
// percentage up and refuses "abandon" at stage 0.
struct RMShrineTraits
{
    static constexpr uint32_t Kind = RMWorldObject::KindShrine;
    static constexpr const char* Constant = "constshrineincomeperday";
    static constexpr bool CostsWhenRuined = true;
    static constexpr bool RoundStageUp = true;
    static constexpr bool AbandonNeedsStage = true;
    static constexpr const char* KindName = "WorldObjects::Shrine";
    static constexpr const char* Rollover = "Stat_Shrine_Income";
};

// A shrine (kind 16); it keeps no state of its own.
class RMEntityShrine : public RMChargedBuilding<RMShrineTraits>
{
public:
    explicit RMEntityShrine(RMEntityBuildingType* type)
        : RMWorldObject(ApplicationOf(type)), RMChargedBuilding(type)
    {
    }
};
