// RMAIGoalHoldGround: the plans of the hold-ground goal: facing the enemy, camping, joining a friend, retreating, leaving the map and taking shelter.
#include "game/factions/ai/RMAIGoalHoldGround.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAIRegion.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>
#include <map>
#include <vector>

namespace
{
// The move plan is not worth making while the force faces the enemy this well already.
constexpr float FacingDot = 0.98f;
// A camp is made this many quiet days after the last threat.
constexpr float CampQuietDays = 6.0f;
// The enemies must stand this much on one side (squared length of the mean away direction).
constexpr float RetreatSidedness = 0.25f;
// Path regions of this flag lead off the map.
constexpr uint32_t ExitRegionFlag = 0x100;
// A fort is a shelter once built this far; a city below this condition is none.
constexpr float FinishedFortStage = 1.0f;
constexpr float ShelterCondition = 0.5f;
// How a land and a water force ask whether a point is open to them.
constexpr uint32_t LandMode = 2;
constexpr uint32_t WaterMode = 1;

// A city counts whatever its condition, since ShelterCondition is applied only in the wider city
// search of MakeSafehousePlans. A fort needs both the fort kind and a finished stage, so one still
// being built draws no shelter plan.
bool IsHolding(const RMCmdObject& object)
{
    if (object.IsKindOf(RMWorldObject::KindCity))
        return true;
    const auto* fort = dynamic_cast<const RMEntityBuilding*>(&object);
    return fort != nullptr && object.GetKind() == RMWorldObject::KindFort && fort->GetStage() >= FinishedFortStage;
}
} // namespace

// The weight falls with distance by a power curve and is capped at 1. At distance 0, q is about
// 0.117 and the raw value 1.07 is cut to 1; at 10, q is 1 and the weight 0.125; at 22 it is about
// 0.054. The added 2 keeps q above zero, so the division holds for an enemy standing on the
// leader.
float RMAIGoalHoldGround::RetreatWeight(float distance)
{
    const float q = std::pow((distance + 2.0f) / 12.0f, 1.2f);
    return std::max(0.0f, std::min(1.0f, 1.0f / (8.0f * q)));
}

void RMAIGoalHoldGround::AddLeaderPlan(const char* name, RMEntityCommand* command, const POILink& target, bool flag)
{
    const RMFactionTaskForce* held = taskForce.Get();
    RMAITargetManager* manager = GetTargetManager();
    // The unique_ptr holds the step until a plan takes it over, so the early return without a
    // manager frees it. A task force that has gone gives an empty member list, not a failure.
    auto step = std::make_unique<RMAISubPlan>(leader, held != nullptr ? held->GetPOIs(force) : std::list<POILink>(),
                                              target, command, flag, StepRange);
    if (manager == nullptr)
        return;
    auto* plan = new RMAIPlan(&EvaluatePlan, GetSelf(), name, 0);
    manager->AddPlan(plan, true);
    plan->AddStep(step.release());
}

// Any answer of the path search other than 1 gives null, and the callers then leave that point out
// of their sums for this round instead of waiting. The route comes from the leader's own point, so
// the caller must not delete it.
RMPOIRoute* RMAIGoalHoldGround::StraightRoute(const POILink& poi, bool water)
{
    RMGame* game = GetGame();
    if (leader.Get() == nullptr || poi.Get() == nullptr || game == nullptr)
        return nullptr;
    RMPOIRoute& route = leader->GetRoute(poi, water);
    return route.FindPathToObject(*game, RMPOIRoute::ModeStraight) == 1 ? &route : nullptr;
}

void RMAIGoalHoldGround::MakeMovePlan()
{
    RMBrigade* own = LeaderBrigade();
    if (own == nullptr)
        return;
    const int32_t faction = static_cast<int32_t>(GetFaction()->GetIndex());
    VX5Vector sum;
    std::vector<POILink> points;
    // The links are copied first, so the loop that asks for routes does not depend on the goal's
    // point list staying unchanged meanwhile.
    for (RMAIPointOfInterest* poi : GetPOIs())
        points.push_back(poi->GetSelf());
    for (const POILink& poi : points)
    {
        const RMBrigade* enemy = RMAIBrigadeOf(poi);
        if (enemy == nullptr || enemy->GetControllingFaction() == faction || !RMAIHasAttackValue(*enemy) ||
            enemy->IsDummy())
            continue;
        const RMPOIRoute* route = StraightRoute(poi, enemy->IsWaterborne());
        // An enemy standing on the leader gives no direction to turn to.
        if (route == nullptr || route->GetStraightDistance() <= 0.0f)
            continue;
        const float distance = route->GetStraightDistance();
        // Each enemy pulls the facing towards itself by the inverse square of its distance: one at
        // 2 adds 0.25, one at 10 only 0.01, so near enemies settle the direction. This division is
        // why a distance of zero is skipped above.
        sum = sum + route->GetDirection() * (1.0f / (distance * distance));
    }
    // With no usable enemy, or with pulls that cancel out, the sum stays zero and must not be
    // normalised. The dot product below is then 0, so a plan without a direction is still made and
    // is left to ScoreMove to judge.
    if (sum.LengthSquared() > 0.0f)
        sum = sum * (1.0f / sum.Length());
    if (own->GetDirection().Dot(sum) >= FacingDot)
        return;
    // The target is the leader's own position, so the move only turns the force on the spot
    // towards the summed direction.
    const VX5Vector position = own->GetWorldPosition();
    const POILink target = AddPOI(position, own->region, true, nullptr, nullptr);
    AddLeaderPlan("", MakeStepCommand("move", nullptr, position, sum), target, false);
}

void RMAIGoalHoldGround::MakeCampPlan()
{
    // The wait here is longer than the CampDays that ScoreCommand asks for, so a camp plan made
    // here already meets the scoring's quiet time unless a new threat turns up. The camp's target
    // is the leader's own point.
    if (force != RMFactionTaskForce::SideLand || GetCurrentDay() - lastThreatDay <= CampQuietDays || !canAttack)
        return;
    AddLeaderPlan("camp", MakeStepCommand("camp", nullptr, VX5Vector(), VX5Vector()), leader, false);
}

void RMAIGoalHoldGround::MakeJoinPlans()
{
    const RMFactionTaskForce* held = taskForce.Get();
    if (held == nullptr)
        return;
    const int32_t faction = static_cast<int32_t>(GetFaction()->GetIndex());
    const VX5Vector& position = held->GetPosition(force);
    // One candidate per other task force, in the order they were met.
    std::vector<uint32_t> order;
    // The map finds a task force's candidate by id but sorts by id; the separate order list keeps
    // the plans in the order in which the forces were met.
    std::map<uint32_t, POILink> candidates;
    for (RMAIPointOfInterest* poi : GetPOIs())
    {
        const RMBrigade* brigade = RMAIBrigadeOf(poi->GetSelf());
        const RMFactionTaskForce* other = brigade != nullptr ? brigade->taskForce.Get() : nullptr;
        if (other == nullptr || brigade->GetControllingFaction() != faction || held->HasBrigade(brigade->GetID()) ||
            (leader.Get() != nullptr && leader->GetId() == poi->GetId()) ||
            brigade->GetSubclass() == RMBrigadeType::SubclassCaravan)
            continue;
        // A force without a goal can be joined freely. One with a goal is asked here, and
        // ScoreCommand asks again for a joingoal step, because the answer may have changed by
        // then.
        if (RMAIGoal* owner = other->GetGoal().Get(); owner != nullptr && !owner->AcceptsJoin(this))
            continue;
        auto [entry, added] = candidates.emplace(other->GetId(), poi->GetSelf());
        if (added)
        {
            order.push_back(other->GetId());
            continue;
        }
        // The brigade that is headed nearest to the force stands for its task force.
        if (VX5Vector::DistanceSquared(position, brigade->goalPos) <
            VX5Vector::DistanceSquared(position, entry->second->GetPos()))
            entry->second = poi->GetSelf();
    }
    const bool water = force == RMFactionTaskForce::SideWater;
    for (const uint32_t id : order)
    {
        const POILink& candidate = candidates[id];
        // The limit is squared, so it means 5 units: a friend 4 away (16) is joined at once, one 6
        // away (36) is only approached, and a later round of plans can join it.
        const bool join = VX5Vector::DistanceSquared(candidate->GetPos(), position) < JoinDistanceSquared;
        RMEntityCommand* command =
            MakeStepCommand(join ? "joingoal" : "movenear", candidate->GetObject().Get(), VX5Vector(), VX5Vector());
        AddLeaderPlan(join ? "join goal" : "move to group", command, candidate, water);
    }
}

void RMAIGoalHoldGround::MakeRetreatPlan()
{
    const RMBrigade* own = LeaderBrigade();
    RMGame* game = GetGame();
    if (own == nullptr || game == nullptr)
        return;
    const bool water = force == RMFactionTaskForce::SideWater;
    const int32_t side = own->GetControllingFaction();
    VX5Vector away;
    float total = 0.0f;
    std::vector<POILink> points;
    for (RMAIPointOfInterest* poi : GetPOIs())
        points.push_back(poi->GetSelf());
    for (const POILink& poi : points)
    {
        const RMBrigade* enemy = RMAIBrigadeOf(poi);
        // Unlike the move plan, this counts brigades without attack value too: every brigade of
        // another faction pushes the force away.
        if (enemy == nullptr || enemy->GetControllingFaction() == side)
            continue;
        const RMPOIRoute* route = StraightRoute(poi, water);
        if (route == nullptr)
            continue;
        const float weight = RetreatWeight(route->GetStraightDistance());
        total += weight;
        away = away - route->GetDirection() * weight;
    }
    // A zero total means that no enemy had a route, and it would make the average below divide by
    // zero.
    if (total <= 0.0f)
        return;
    // Dividing by the total weight makes this a weighted mean of directions, whose length tells
    // how one-sided the enemies are. One enemy gives 1; two of equal weight at right angles give a
    // squared length of 0.5 and a retreat; two on opposite sides give 0 and none, as no direction
    // leads away from both.
    away = away * (1.0f / total);
    if (away.LengthSquared() <= RetreatSidedness)
        return;
    away = away * (1.0f / away.Length());
    const VX5Vector point = leader->GetPos() + away * RetreatDistance;
    // The point must lie in a region where the force can stand; the leader's own is the likeliest.
    RMPathRegion* region = leader->GetRegion();
    if (region == nullptr || !region->ContainsPoint(point))
        region = game->FindPathRegionAt(point);
    if (region == nullptr || game->IsPositionBlocked(point, region, water ? WaterMode : LandMode))
        return;
    const POILink target = AddPOI(point, region, true, nullptr, nullptr);
    AddLeaderPlan("retreat", MakeStepCommand("move", nullptr, point, VX5Vector()), target, water);
}

void RMAIGoalHoldGround::MakeExitPlan()
{
    const RMBrigade* own = LeaderBrigade();
    const RMPathRegion* standing = own != nullptr ? own->region : nullptr;
    const bool water = force == RMFactionTaskForce::SideWater;
    // The exits are gathered before any point is added, so AddPOI is not called during the walk
    // over the visited regions. The region the leader stands in is left out, as it needs no move.
    std::vector<RMPathRegion*> exits;
    for (const auto& visited : GetVisitedRegions())
    {
        RMPathRegion* region = visited->GetRegion();
        if (region != nullptr && (region->GetFlags() & ExitRegionFlag) != 0 && region != standing)
            exits.push_back(region);
    }
    for (RMPathRegion* region : exits)
    {
        const VX5Vector centre = region->GetCenter();
        const POILink target = AddPOI(centre, region, true, nullptr, nullptr);
        AddLeaderPlan("exit", MakeStepCommand("move", nullptr, centre, VX5Vector()), target, water);
    }
}

void RMAIGoalHoldGround::MakeSafehousePlans()
{
    const RMGame* game = GetGame();
    const RMFactionTaskForce* held = taskForce.Get();
    if (game == nullptr || held == nullptr || game->GetGamePhase() < RMGame::GamePhase::FirstLeader)
        return;
    const int32_t faction = static_cast<int32_t>(GetFaction()->GetIndex());
    const bool water = force == RMFactionTaskForce::SideWater;
    const VX5Vector& position = held->GetPosition(force);
    const auto shelter = [&](RMCmdObject& holding, const POILink& target)
    {
        // A holding with no way in from the force's side gives no shelter plan; the other plans
        // are still made (the error would end the goal, and the faction would make it again).
        VX5Vector offset;
        try
        {
            // EntryOffset may throw for a holding that cannot be entered from this side, so it is
            // called before any command or plan is made for it.
            offset = EntryOffset(holding, position, water);
        }
        catch (const VX5Exception& error)
        {
            VX5WriteLog(VX5FormatString("Hold-ground goal %d: no shelter in %d: %s", GetId(),
                                        static_cast<int32_t>(holding.GetID()), error.what()));
            return;
        }
        AddLeaderPlan("safehouse", MakeStepCommand("enter", &holding, offset, VX5Vector()), target, water);
    };
    std::vector<POILink> holdings;
    for (RMAIPointOfInterest* poi : GetPOIs())
    {
        const RMCmdObject* object = poi->GetObject().Get();
        if (object != nullptr && object->GetControllingFaction() == faction && IsHolding(*object))
            holdings.push_back(poi->GetSelf());
    }
    for (const POILink& target : holdings)
        shelter(*target->GetObject().Get(), target);
    // A holding in sight stops the wider search even when its entry failed above and it gave no
    // plan. Outside a retreat the force does not look for distant cities.
    if (!holdings.empty() || stance != StanceRetreat)
        return;
    // In retreat with no shelter in sight: the nearest city of the faction.
    RMCity* nearest = nullptr;
    float best = 0.0f;
    for (const auto& link : GetFaction()->GetCities())
    {
        RMCity* city = link.Get();
        if (city == nullptr || city->GetControllingFaction() != faction || city->IsWithinRange(ShelterCondition) ||
            (water && !city->IsCoastal()))
            continue;
        const float distance = VX5Vector::DistanceSquared(city->GetWorldPosition(), position);
        // The null test comes first because best starts at 0, which no distance could undercut. On
        // equal distances the city met first stays.
        if (nearest == nullptr || distance < best)
        {
            nearest = city;
            best = distance;
        }
    }
    if (nearest == nullptr || game == nullptr)
        return;
    const POILink target = AddObjectPOI(game->FindCmdObjectById(nearest->GetID()), true, nullptr, nullptr);
    if (target.Get() != nullptr)
        shelter(*nearest, target);
}
