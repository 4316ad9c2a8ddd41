// RMAIGoal: reinforcements on their way to a goal, their delivery, and the child combat goal that takes the goal's task force into battle.
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>

namespace
{
// A busy force is left to wait and an empty one is dropped; any other state goes on to the
// distance test in CheckReinforcement.
constexpr int32_t StatusBusy = 0;
constexpr int32_t StatusEmpty = 2;

// The goal, or one of its descendants, is this goal.
bool IsOfFamily(const RMAIGoal* goal, const RMAIGoal& root)
{
    return goal != nullptr && goal->IsOrDescendsFrom(root.GetId());
}

// Counts entries, not live brigades: a list holding nothing but dead links still passes.
bool HasListedBrigades(const RMFactionTaskForce& taskForce)
{
    return !taskForce.GetBrigades(RMFactionTaskForce::SideLand).empty() ||
           !taskForce.GetBrigades(RMFactionTaskForce::SideWater).empty();
}

// The least |dx| + |dz| between where the brigades are headed and the point.
float DeliveryGap(const RMFactionTaskForce& taskForce, const VX5Vector& point)
{
    float gap = RMFactionTaskForce::NoDistanceSquared;
    for (int32_t side = RMFactionTaskForce::SideLand; side < RMFactionTaskForce::SideCount; ++side)
        for (const RMFactionTaskForce::BrigadeLink& link : taskForce.GetBrigades(side))
            if (const RMBrigade* brigade = link.Get())
                gap = std::min(gap, std::fabs(brigade->goalPos.x - point.x) + std::fabs(brigade->goalPos.y - point.y));
    return gap;
}
} // namespace

// Goes through the reinforcements once per call and drops, keeps or delivers each. The erasing
// branches take the next entry from erase and must not advance again.
bool RMAIGoal::CheckReinforcement()
{
    const float day = GetCurrentDay();
    if (pendingPlans.empty() && day - lastPruneDay > PruneIntervalDays)
        PruneActivePlans();
    // Read after the pruning, so plans removed just now no longer count as activity.
    if (!activePlans.empty())
        lastActiveDay = day;
    for (auto entry = reinforcements.begin(); entry != reinforcements.end();)
    {
        RMFactionTaskForce* taskForce = entry->Get();
        if (taskForce == nullptr)
        {
            entry = reinforcements.erase(entry);
            continue;
        }
        const POILink point = GetReinforcementPOI();
        const int32_t status = taskForce->GetFlagState();
        const RMAIGoal* owner = taskForce->GetGoal().Get();
        // A force held by a child goal still counts as ours, since the whole family of goals is
        // accepted.
        const bool ours = IsOfFamily(owner, *this) && HasListedBrigades(*taskForce);
        if (!ours || point.Get() == nullptr || status == StatusEmpty)
        {
            // Only a force still in this family is detached. One that another goal has taken over
            // leaves the list but keeps its new goal.
            if (IsOfFamily(owner, *this))
                taskForce->DetachGoal();
            entry = reinforcements.erase(entry);
            continue;
        }
        if (status == StatusBusy)
        {
            ++entry;
            continue;
        }
        if (DeliveryGap(*taskForce, point->GetPos()) < DeliveryDistance)
        {
            // The link is copied because erase destroys the entry, and the entry goes first so
            // that a throwing delivery does not leave it to be tried again.
            const TaskForceLink delivered = *entry;
            entry = reinforcements.erase(entry);
            DeliverReinforcements(delivered);
            continue;
        }
        // A far-away reinforcement is walked by an offense goal of this goal's; until that kind
        // exists here it waits in the list.
        ++entry;
    }
    return true;
}

void RMAIGoal::AddReinforcement(const std::list<BrigadeLink>& brigades)
{
    if (brigades.empty())
        VX5_THROW(VX5Exception, L"Error adding reinforcement. Brigade list is empty.");
    // The brigades leave their old forces before the new one is made from them, so none is listed
    // in two.
    for (const BrigadeLink& brigade : brigades)
        if (RMBrigade* live = brigade.Get())
            live->LeaveTaskForce();
    // The new force starts where the first brigade stands, or at a default position if that link
    // is dead.
    const RMBrigade* first = brigades.front().Get();
    const VX5Vector position = first != nullptr ? first->GetWorldPosition() : VX5Vector();
    const TaskForceLink taskForce = faction->MakeTaskForce(L"", brigades, position);
    // Without this the next CheckReinforcement would find a force outside the family and drop it.
    taskForce->SetGoal(self);
    reinforcements.push_back(taskForce);
}

// Moves every live brigade of the force into this goal, then lets the emptied force go. A force
// that is gone or belongs to another family is ignored.
void RMAIGoal::DeliverReinforcements(const TaskForceLink& taskForce)
{
    RMFactionTaskForce* delivered = taskForce.Get();
    if (delivered == nullptr || !IsOfFamily(delivered->GetGoal().Get(), *this))
        return;
    for (int32_t side = RMFactionTaskForce::SideLand; side < RMFactionTaskForce::SideCount; ++side)
    {
        // Each brigade leaves the task force before the goal takes it in.
        std::list<BrigadeLink> brigades(delivered->GetBrigades(side).begin(), delivered->GetBrigades(side).end());
        // Walks a copy, because RemoveBrigade changes the force's own list during the loop.
        for (const BrigadeLink& link : brigades)
        {
            RMBrigade* brigade = link.Get();
            if (brigade == nullptr)
                continue;
            // The brigade's own link must name the force that lists it. Ids are compared, and a
            // mismatch throws before this brigade is moved.
            const RMFactionTaskForce* named = brigade->taskForce.Get();
            if (named == nullptr || named->GetId() != delivered->GetId())
                VX5_THROW(VX5Exception, L"Brigade taskforce doesn't match when delivering reinforcements.");
            delivered->RemoveBrigade(brigade->GetID());
            AddBrigade(brigade);
        }
    }
    delivered->DetachGoal();
}

// Keeps the caller's combat link in step with engage: false ends a live combat goal, true updates
// it or makes one. Calling it again with the same value is fine, as the link shows what already
// exists.
void RMAIGoal::UpdateCombatGoal(GoalLink& combat, bool engage, const TaskForceLink& taskForce,
                                const std::list<POILink>& enemies)
{
    if (!engage)
    {
        if (RMAIGoal* live = combat.Get())
        {
            // The force returns to this goal first, so the child no longer holds it when Cancel
            // runs.
            if (RMFactionTaskForce* force = taskForce.Get())
                force->SetGoal(self);
            live->Cancel();
            combat.Reset();
        }
        return;
    }
    std::list<BrigadeLink> brigades;
    // Points whose object is gone or is not a brigade are left out, so the resulting list can be
    // empty.
    for (const POILink& enemy : enemies)
        if (const RMAIPointOfInterest* poi = enemy.Get())
            if (auto* brigade = dynamic_cast<RMBrigade*>(poi->GetObject().Get()))
                brigades.push_back(BrigadeLink(brigade->gameListLink));
    // A combat goal that has ended by itself leaves a dead link, which falls through to the
    // creation of a new one. A live goal only gets the new enemies; the task force is used at
    // creation alone.
    if (auto* live = dynamic_cast<RMAIGoalCombat*>(combat.Get()))
    {
        live->SetEnemies(brigades);
        return;
    }
    combat = RMAIGoalCombat::Create(faction, self, taskForce, brigades)->GetSelf();
}

// Stricter than the family test: the force must belong to this very goal. If goal 7 has a child 9,
// a brigade in the force of 9 is in the family of 7 but not owned by it.
bool RMAIGoal::OwnsTaskForceBrigade(const RMBrigade* brigade) const
{
    if (brigade == nullptr)
        return false;
    const RMFactionTaskForce* taskForce = brigade->taskForce.Get();
    const RMAIGoal* owner = taskForce != nullptr ? taskForce->GetGoal().Get() : nullptr;
    return owner != nullptr && owner->GetId() == id;
}

bool RMAIGoal::OwnsPOIBrigade(const POILink& poi) const
{
    const RMAIPointOfInterest* point = poi.Get();
    // An object that is not a brigade casts to null, which the callee answers with false.
    return point != nullptr && OwnsTaskForceBrigade(dynamic_cast<const RMBrigade*>(point->GetObject().Get()));
}
