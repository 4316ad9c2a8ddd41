// RMFactionTaskForce: construction, membership, the commanding goal and the saved "aitaskforce" element.
#include "game/factions/RMFactionTaskForce.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/world/RMGameSaveReferences.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
constexpr const wchar_t* IdKey = L"id";
constexpr const wchar_t* FactionKey = L"faction";
constexpr const wchar_t* ScriptTagKey = L"scripttag";
constexpr const wchar_t* ScriptedKey = L"scripted";
constexpr const wchar_t* BrigadeIdKey = L"brigadeid";
constexpr const wchar_t* PositionKey = L"pos";
constexpr const wchar_t* WaterPositionKey = L"waterpos";

// Whether the point stands for a live object of that id.
bool NamesObject(const RMAIGoal::POILink& poi, uint32_t objectId)
{
    // Two links are followed here, since a live point may still hold a reference to an object that
    // is gone. Either being empty means no match.
    const RMAIPointOfInterest* point = poi.Get();
    const RMCmdObject* object = point != nullptr ? point->GetObject().Get() : nullptr;
    return object != nullptr && object->GetID() == objectId;
}
} // namespace

// The null check must come first because the next step calls into the faction. The id stays 0
// here, so a task force destroyed before it gets one gives nothing back.
RMFactionTaskForce::RMFactionTaskForce(RMEntityFaction* owner) : faction(owner)
{
    if (faction == nullptr)
        VX5_THROW(VX5Exception, L"A task force needs a faction.");
    self = faction->AddTaskForce(this);
}

RMFactionTaskForce::~RMFactionTaskForce()
{
    // An id of 0 was never taken from the faction, so there is none to release.
    if (id != 0)
        faction->ReleaseId(id);
}

// Guards each array that has one slot per side. SideBoth (3) is rejected too: it is meant for the
// queries' side argument and would index past the two slots.
size_t RMFactionTaskForce::Index(int32_t side)
{
    if (side != SideLand && side != SideWater)
        VX5_THROW(VX5Exception, VX5FormatString("Invalid task force side: %d", side));
    return static_cast<size_t>(side);
}

// AddBrigade and Load both file by this answer, so a brigade lands on the same side whether it
// joins in play or from a saved game.
int32_t RMFactionTaskForce::SideOf(const RMBrigade& brigade)
{
    return brigade.GetType()->waterunit ? SideWater : SideLand;
}

// Needs a live goal, which both callers check before calling. The goal makes the point, and the
// task force keeps only the link to it.
void RMFactionTaskForce::AddGoalPOI(int32_t side, const BrigadeLink& brigade)
{
    pois[Index(side)].push_back(goal->AddObjectPOI(RMAIGoal::ObjectLink(brigade), false, nullptr, nullptr));
}

void RMFactionTaskForce::AddBrigade(const BrigadeLink& brigade)
{
    RMBrigade* joining = brigade.Get();
    if (joining == nullptr)
        return;
    // The old membership has to end while the brigade's reference still names the old task force.
    // RemoveBrigade raises when that reference names a live task force with another id, so setting
    // it to this one first would break the removal.
    joining->LeaveTaskForce();
    joining->taskForce = self;
    const int32_t side = SideOf(*joining);
    BrigadeList& list = brigades[Index(side)];
    list.push_back(brigade);
    // The size is 1 only when the side's list was empty before this call. Later joiners leave the
    // position as it is.
    if (list.size() == 1)
        positions[Index(side)] = joining->GetWorldPosition();
    if (goal.Get() != nullptr)
    {
        AddGoalPOI(side, brigade);
        // The plan dates from before this brigade joined, so it is dropped once the goal has a
        // point for the newcomer.
        goal->ClearPlan();
    }
}

bool RMFactionTaskForce::RemoveBrigade(uint32_t objectId)
{
    for (BrigadeList& list : brigades)
        for (auto entry = list.begin(); entry != list.end(); ++entry)
        {
            RMBrigade* brigade = entry->Get();
            if (brigade == nullptr || brigade->GetID() != objectId)
                continue;
            // Membership is compared by task force id. A brigade whose reference is already empty
            // passes this check and is still taken out of the list.
            if (const RMFactionTaskForce* other = brigade->taskForce.Get(); other != nullptr && other->id != id)
                VX5_THROW(VX5Exception, L"Error removing brigade from taskforce. Brigade is in a different taskforce.");
            brigade->taskForce.Reset();
            // Erasing invalidates the loop's iterator, so the method must return without another
            // step. The point is then looked up by the id, which does not depend on the erased
            // entry.
            list.erase(entry);
            RemoveObjectPOI(objectId);
            return true;
        }
    return false;
}

void RMFactionTaskForce::RemoveObjectPOI(uint32_t objectId)
{
    for (POIList& list : pois)
        for (auto entry = list.begin(); entry != list.end(); ++entry)
            if (NamesObject(*entry, objectId))
            {
                list.erase(entry);
                return;
            }
}

bool RMFactionTaskForce::PurgeLostPOIs()
{
    bool removed = false;
    // The result is gathered with |=, which does not short-circuit, so the water points are purged
    // even when land points have already gone.
    for (POIList& list : pois)
        removed |= std::erase_if(list,
                                 [](const POILink& poi)
                                 { return poi.Get() == nullptr || poi->GetObject().Get() == nullptr; }) > 0;
    return removed;
}

// Brigades, positions and the goal reference are left alone. DetachGoal relies on this, as it
// still walks the brigades afterwards.
void RMFactionTaskForce::ClearSides()
{
    for (int32_t side = SideLand; side < SideCount; ++side)
    {
        plans[Index(side)].Reset();
        leaders[Index(side)].Reset();
        pois[Index(side)].clear();
    }
}

void RMFactionTaskForce::SetGoal(const GoalLink& newGoal)
{
    goal = newGoal;
    // An empty or dead goal is stored, but plans, leaders and points stay as they were.
    // DetachGoalIfDead is what clears them.
    if (goal.Get() == nullptr)
        return;
    for (int32_t side = SideLand; side < SideCount; ++side)
    {
        plans[Index(side)].Reset();
        leaders[Index(side)].Reset();
        // The points are rebuilt from the brigade list, not added to. Otherwise points made by the
        // former goal would stay beside the new ones, and a brigade could have two.
        pois[Index(side)].clear();
        for (const BrigadeLink& brigade : brigades[Index(side)])
            if (brigade.Get() != nullptr)
                AddGoalPOI(side, brigade);
    }
}

void RMFactionTaskForce::DetachGoal()
{
    const bool goalLives = goal.Get() != nullptr;
    ClearSides();
    // With a dead goal the brigades keep the commands they have. Only detaching from a live goal
    // stops them.
    if (goalLives)
        for (const BrigadeList& list : brigades)
            for (const BrigadeLink& brigade : list)
                if (RMBrigade* member = brigade.Get())
                    member->ClearCommands();
    goal.Reset();
}

// A task force that never had a goal also takes this path. It then only has its sides cleared, and
// its brigades' commands are untouched.
void RMFactionTaskForce::DetachGoalIfDead()
{
    if (goal.Get() == nullptr)
        DetachGoal();
}

void RMFactionTaskForce::ResetLeaders()
{
    for (POILink& leader : leaders)
        leader.Reset();
}

void RMFactionTaskForce::ScoreBrigades(int32_t side, ScoredBrigades& scores, ScoreFunction score, void* first,
                                       void* second) const
{
    // The map is added to, not cleared, so scores from several calls can be collected. Equal
    // scores keep list order: brigades scored 2, 5 and 2 come out as first, third, second.
    for (const BrigadeLink& brigade : brigades[Index(side)])
        if (RMBrigade* member = brigade.Get())
            scores.emplace(score(first, second, member), brigade);
}

void RMFactionTaskForce::Save(VX5XMLTree& element, bool (*isSaved)(const RMBrigade&)) const
{
    // The serializer is bound to local copies because the members are const in this method. The
    // goal, points, plans and leaders are not written to this element.
    uint32_t savedId = id;
    std::string factionName = faction->GetTypeName();
    std::wstring tag = scriptTag;
    bool savedScripted = scripted;
    VX5Serializer<uint32_t>().Bind(savedId)->SaveAttribute(IdKey, element);
    VX5Serializer<std::string>().Bind(factionName)->SaveAttribute(FactionKey, element);
    VX5Serializer<std::wstring>().Bind(tag)->SaveChild(ScriptTagKey, element);
    VX5Serializer<bool>().Bind(savedScripted)->SaveChild(ScriptedKey, element);
    for (const BrigadeList& list : brigades)
        for (const BrigadeLink& brigade : list)
            if (const RMBrigade* member = brigade.Get(); member != nullptr && (isSaved == nullptr || isSaved(*member)))
            {
                uint32_t brigadeId = member->GetID();
                VX5Serializer<uint32_t>().Bind(brigadeId)->SaveChild(BrigadeIdKey, element);
            }
    VX5Vector land = positions[SideLand];
    VX5Vector water = positions[SideWater];
    VX5Serializer<VX5Vector>().Bind(land)->SaveChild(PositionKey, element);
    VX5Serializer<VX5Vector>().Bind(water)->SaveChild(WaterPositionKey, element);
}

void RMFactionTaskForce::Load(const VX5XMLTree& element, const RMCmdObjectIndex& objects)
{
    uint32_t savedId = 0;
    VX5Serializer<uint32_t>().Bind(savedId)->LoadAttribute(IdKey, element);
    // Ids are handed out from 1; a task force saved without one cannot be found by its goals.
    if (savedId == 0)
        VX5_THROW(VX5Exception, L"Error loading task force. Task force has no id.");
    // The id is reserved before it is stored. If the reservation raises, the member is still 0 and
    // the destructor does not release an id that belongs to another task force.
    faction->ReserveId(savedId);
    id = savedId;
    VX5Serializer<std::wstring>().Bind(scriptTag)->LoadChildren(ScriptTagKey, element);
    VX5Serializer<bool>().Bind(scripted)->LoadChildren(ScriptedKey, element);
    for (VX5XMLChildIterator child(element, BrigadeIdKey); !child.AtEnd(); child.Next())
    {
        uint32_t brigadeId = 0;
        VX5Serializer<uint32_t>().Bind(brigadeId)->LoadFrom(child.Current());
        RMBrigade* brigade = objects.FindBrigade(brigadeId);
        // The brigade's own game list link is what the side's list stores below, so a brigade
        // without a valid one cannot be held.
        if (brigade == nullptr || !brigade->gameListLink.IsValid())
            VX5_THROW(VX5Exception, L"Taskforce brigade not found.");
        // A brigade in another task force is an error here, not moved as in AddBrigade. The same
        // id listed twice in one element also ends here, because the first pass has already set
        // the reference.
        if (brigade->taskForce.Get() != nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error loading task force. Brigade is already in another taskforce. (%d, %s)",
                                      static_cast<int32_t>(brigade->GetID()), brigade->GetTypeName().c_str()));
        // The link is made directly instead of through AddBrigade, which would set the side's
        // position from its first brigade and ask a goal for points.
        brigade->taskForce = self;
        brigades[Index(SideOf(*brigade))].push_back(BrigadeLink(brigade->gameListLink));
    }
    VX5Serializer<VX5Vector>().Bind(positions[SideLand])->LoadChildren(PositionKey, element);
    VX5Serializer<VX5Vector>().Bind(positions[SideWater])->LoadChildren(WaterPositionKey, element);
}
