// RMAIGoal: the base keys of a saved goal, with its points of interest and visited regions.
#include "game/factions/ai/RMAIGoal.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAIRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>

namespace
{
constexpr const wchar_t* GoalTypeKey = L"goaltype";
constexpr const wchar_t* FactionKey = L"faction";
constexpr const wchar_t* ScriptTagKey = L"scripttag";
constexpr const wchar_t* POIKey = L"poi";
constexpr const wchar_t* RegionKey = L"region";

// The element is given the new child at once; the reference lets the caller fill it in after it
// has been added.
VX5XMLTree& AddChild(const wchar_t* name, VX5XMLTree& element)
{
    auto* child = new VX5XMLTree(name);
    element.AddChild(child);
    return *child;
}
} // namespace

// The goal type and the faction are written here, but Load does not read them and leaves both as
// the goal already has them.
void RMAIGoal::Save(VX5XMLTree& element) const
{
    std::string goalType = GetGoalTypeName(GetGoalType());
    std::string factionName = faction->GetTypeName();
    // The serializer is bound to a copy, because the member is const in this method; Load binds
    // the member itself.
    std::wstring tag = scriptTag;
    VX5Serializer<std::string>().Bind(goalType)->SaveChild(GoalTypeKey, element);
    VX5Serializer<std::string>().Bind(factionName)->SaveChild(FactionKey, element);
    VX5Serializer<std::wstring>().Bind(tag)->SaveChild(ScriptTagKey, element);
    for (const RMAIPointOfInterest* poi : pois)
        poi->Save(AddChild(POIKey, element));
    for (const auto& region : visitedOrder)
        region->Save(AddChild(RegionKey, element), false);
}

void RMAIGoal::Load(const VX5XMLTree& element)
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        VX5_THROW(VX5Exception, L"Cannot load an ai goal without a game.");
    VX5Serializer<std::wstring>().Bind(scriptTag)->LoadChildren(ScriptTagKey, element);
    // The regions are not read back: a loaded goal searches again.
    for (VX5XMLChildIterator child(element, POIKey); !child.AtEnd(); child.Next())
    {
        // The unique_ptr frees the point if its Load throws. Only a fully read point is passed on
        // to IndexObjectPOI, and it joins the points the goal already has, as nothing is cleared
        // first.
        auto poi = std::make_unique<RMAIPointOfInterest>(this);
        poi->Load(child.Current(), *game);
        IndexObjectPOI(poi.release(), false);
    }
}
