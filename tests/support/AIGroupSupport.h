// AIGroupSupport: what the AI test worlds need for goals to form their groups as in play: path regions found by position, and goals whose new group leaders the test makes.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

/*
 Makes regions of a test world found by position (RMGame::FindPathRegionAt): without a terrain
 every position lies in the game's first world patch, which holds them. Kept by the fixture while
 the game lives.
*/
class AIRegionIndex
{
public:
    void Add(RMGame& game, const std::vector<RMPathRegion*>& regions)
    {
        std::unique_ptr<RMWorldPatch> patch = m_patchType.CreateInstance();
        patch->SetGridPosition(0, 0);
        for (RMPathRegion* region : regions)
            patch->GetPathRegions().push_back(region);
        game.AddWorldPatch(std::move(patch));
    }

private:
    RMWorldPatchType m_patchType{nullptr, nullptr};
};

/*
 A goal of that kind whose new group leaders come from the test, standing for the dummies the
 game makes from its dummy brigade types (which a test game has not): the maker answers the
 leader for the group's first brigade, or null when none can be made (as without a maker).
*/
template <class Goal> class AITestLeaders : public Goal
{
public:
    using LeaderMaker = std::function<RMBrigade*(const RMBrigade& first)>;

    template <class... Arguments>
    explicit AITestLeaders(LeaderMaker maker, Arguments&&... arguments)
        : Goal(std::forward<Arguments>(arguments)...), makeLeader(std::move(maker))
    {
    }

    LeaderMaker makeLeader;

protected:
    RMBrigade* MakeGroupLeader(const RMBrigade& first) override { return makeLeader ? makeLeader(first) : nullptr; }
};
