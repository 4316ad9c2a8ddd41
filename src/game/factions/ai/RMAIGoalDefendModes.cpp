// RMAIGoalDefend: the modes of the two forces, the ratio each defended place asks for, and the enter plans of a retreat.
#include "game/factions/ai/RMAIGoalDefend.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <cmath>

namespace
{
// A brigade fought or was shaken within this many days.
constexpr float RecentDays = 0.2f;
// A brigade below this food is hungry.
constexpr float HungryFood = 1.0f;
// A command that began within this many days is a fresh attack on a holding.
constexpr float FreshCommandDays = 0.5f;
// The siege rule: a holding that will stand for longer than this asks for less.
constexpr float SiegeBaseRatio = 1.5f;
constexpr float SiegeSpareDays = 3.0f;
constexpr float SiegeMostDays = 8.0f;
constexpr float SiegeDaysScale = 5.0f;
// A farm with this much food is worth defending against eating enemies.
constexpr float FarmFood = 5.0f;
// The mode rules: the near distance and the ratio scale of each force, the close distances of
// a force without enemy threat, the limits of the land force's hold.
constexpr float CloseDistance = 12.0f;
// Indexed by force, land first. The larger water scale lets ships engage at worse odds for the
// same distance.
constexpr float RatioScale[2] = {10.0f, 20.0f};
constexpr float RatioBase = 0.6f;
constexpr float UnopposedDistance[2] = {15.0f, 25.0f};
constexpr float OutmatchedRatio = 3.0f;
constexpr float FarDistance = 30.0f;
constexpr float LowFoodDays = 3.0f;
constexpr float QuietDays = 3.0f;
// The realms that make the land force ask for more.
constexpr size_t LargeRealm = 20;
constexpr size_t MiddleRealm = 10;

float Food(const RMCmdObject& object)
{
    return object.cargo[RMCmdObject::CargoSupplies].amount;
}

// The command under way on the object, when it began within the fresh days.
bool FreshCommand(const RMCmdObject& object, RMEntityCommandType::RMCommand command, float day)
{
    // An object with no command under way is never fresh. Age is measured from the command's last
    // progress day.
    const RMEntityCommand* pending = object.pendingCommand;
    return pending != nullptr && pending->GetCommand() == command && day - pending->GetLastProgressDay() < FreshCommandDays;
}

// What the besiegers take off a holding's hit points a day. The siege marks keep no daily
// figure yet, so this reads none and the siege rule gives its base ratio.
float SiegeDamagePerDay(const RMCmdObject&)
{
    return 0.0f;
}

float HitPoints(const RMCmdObject& holding)
{
    // Holdings other than cities count as a single hit point.
    return holding.IsKindOf(RMWorldObject::KindCity) ? static_cast<const RMCity&>(holding).GetHitPoints() : 1.0f;
}
} // namespace

// Grows with the player's realm, counting cities and buildings together: 10 holdings give 1, 11 to
// 20 give 1.5, and 21 or more give 2. With no game or no valid player faction it stays at 1.
float RMAIGoalDefend::GetThreatFactor() const
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return 1.0f;
    const auto& factions = game->GetFactions();
    const size_t player = game->GetPlayerFaction();
    if (player >= factions.size() || factions[player] == nullptr)
        return 1.0f;
    const RMEntityFaction& realm = *factions[player];
    const size_t holdings = realm.GetCities().size() + realm.GetBuildings().size();
    if (holdings > LargeRealm)
        return 2.0f;
    return holdings > MiddleRealm ? 1.5f : 1.0f;
}

// Gives the strength-to-threat ratio the land force needs before it fights for this place. Lower
// means readier to fight: zero accepts any odds, and NoFightRatio is the answer when no case
// applies.
float RMAIGoalDefend::GetRequiredRatio(const POILink& defended) const
{
    const RMAIPointOfInterest* poi = defended.Get();
    const RMCmdObject* object = poi != nullptr ? poi->GetObject().Get() : nullptr;
    if (object == nullptr)
        return NoFightRatio;
    const float day = GetCurrentDay();
    const RMEntityCommand* pending = object->pendingCommand;
    const bool holding = object->IsKindOf(RMWorldObject::KindCity) || object->IsKindOf(RMWorldObject::KindFort);
    if (holding)
    {
        // Tested before the siege rule, so a city or fort under a fresh capture is fought for at
        // any odds.
        if (FreshCommand(*object, RMEntityCommandType::CommandCapture, day))
            return 0.0f;
        if (object->IsWithinRange(1.0f))
        {
            const float perDay = SiegeDamagePerDay(*object);
            if (perDay <= 0.0f)
                return SiegeBaseRatio;
            // The longer the holding can stand, the better the odds asked for. 100 hit points
            // losing 10 a day give 10 - 3 = 7 days and a ratio of 1.5 * 7 / 5 = 2.1. Three days or
            // fewer give zero, and the cap of 8 days gives 2.4.
            const float standing = std::min(std::max(HitPoints(*object) / perDay - SiegeSpareDays, 0.0f), SiegeMostDays);
            return SiegeBaseRatio * standing / SiegeDaysScale;
        }
    }
    else if (pending != nullptr && day - pending->GetLastProgressDay() < FreshCommandDays)
    {
        if (pending->GetCommand() == RMEntityCommandType::CommandCapture)
        {
            const RMCmdObject* taker = pending->GetTarget().Get();
            // A command target of the object's own faction asks for no odds at all; another
            // faction's target, or none, asks for the base ratio.
            return taker != nullptr && taker->GetControllingFaction() == object->GetControllingFaction() ? 0.0f
                                                                                                          : SiegeBaseRatio;
        }
        // Burning crops asks for even strength.
        if (object->IsKindOf(RMWorldObject::KindFarm) && pending->GetCommand() == RMEntityCommandType::CommandBurnCrops)
            return 1.0f;
    }
    // Also reached by a farm whose fresh command matched neither case above. A farm with less food
    // than this gives the enemy too little to count.
    if (object->IsKindOf(RMWorldObject::KindFarm) && Food(*object) >= FarmFood)
    {
        const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
        for (const RMAIPointOfInterest* other : GetPOIs())
        {
            // Points of interest that are not brigades fail the cast and are skipped. One foreign
            // brigade that eats and is within reach is enough.
            const auto* brigade = dynamic_cast<const RMBrigade*>(other->GetObject().Get());
            if (brigade != nullptr && brigade->GetControllingFaction() != own && brigade->GetType()->consumesupplies &&
                object->IsInReachOf(*brigade))
                return SiegeBaseRatio;
        }
    }
    return NoFightRatio;
}

// Gathers the figures of both forces and their enemies first and decides the modes last, because
// DecideMode reads the enemy lists, the threats and the pruned targets stored here.
void RMAIGoalDefend::SetMode()
{
    const float day = GetCurrentDay();
    std::array<ForceFigures, ForceCount> figures;
    bool hungry = false;
    float foodDays = 0.0f;
    for (int32_t force = ForceLand; force < ForceCount; ++force)
    {
        const size_t i = Index(force);
        // Cleared before the test for a missing force, so no force keeps enemies from the previous
        // pass and the sums below start at zero.
        enemyThreat[i] = 0.0f;
        enemies[i].clear();
        const RMFactionTaskForce* held = taskForce[i].Get();
        if (held == nullptr)
            continue;
        for (const auto& link : held->GetBrigades(force))
            if (const RMBrigade* brigade = link.Get())
            {
                figures[i].engaged = figures[i].engaged || brigade->IsWithinRange(RecentDays);
                figures[i].shaken = figures[i].shaken || brigade->IsBelowLevel(RecentDays);
                // A single land brigade that eats and has less than one food marks the whole force
                // as hungry.
                if (force == ForceLand && brigade->GetType()->consumesupplies && Food(*brigade) < HungryFood)
                    hungry = true;
            }
        figures[i].strength = held->GetThreat(GetGameThreatTable(), force);
        if (force == ForceLand)
            foodDays = held->GetSupplyDays(0);
    }

    // Dead targets go before the ratios are read, and DecideMode relies on an empty list meaning
    // that nothing is left to defend.
    defendTargets.remove_if([](const POILink& defended)
                            { return defended.Get() == nullptr || defended->GetObject().Get() == nullptr; });

    const RMCmdObject* base = target.Get();
    const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
    for (RMAIPointOfInterest* poi : GetPOIs())
    {
        const auto* brigade = dynamic_cast<const RMBrigade*>(poi->GetObject().Get());
        // Brigades inside a container and those of the own faction are no enemies here.
        if (brigade == nullptr || base == nullptr || brigade->GetControllingFaction() == own || brigade->IsInContainer())
            continue;
        const float threat = RMAIGameThreat(*brigade);
        // A land brigade counts against the land force alone. A ship counts against the water
        // force, and against the land force as well when its region carries the land flag, so it
        // can stand in both lists.
        bool counts[ForceCount] = {true, false};
        if (brigade->GetType()->waterunit)
        {
            const RMPathRegion* region = brigade->region;
            counts[ForceLand] = region != nullptr && (region->GetFlags() & RMPathRegion::FlagLand) != 0;
            counts[ForceWater] = true;
        }
        const float distance = std::sqrt(VX5Vector::DistanceSquared(poi->GetPos(), base->GetWorldPosition()));
        // Measured from the edge of the target's range, not its centre: 18 away with a range of 5
        // gives 13, and anything inside the range gives zero.
        const float edge = std::max(0.0f, distance - base->GetRangeValue());
        if (edge >= EnemyEdgeReach)
            continue;
        for (int32_t force = ForceLand; force < UsedForces(); ++force)
            if (counts[force])
            {
                const size_t i = Index(force);
                enemyThreat[i] += threat;
                enemies[i].push_back(poi->GetSelf());
                figures[i].nearest = std::min(figures[i].nearest, edge);
            }
    }
    float ratio = NoFightRatio;
    for (const POILink& defended : defendTargets)
        ratio = std::min(ratio, GetRequiredRatio(defended));

    for (int32_t force = ForceLand; force < UsedForces(); ++force)
    {
        const size_t i = Index(force);
        mode[i] = DecideMode(force, figures[i], ratio, hungry, foodDays);
        // DecideMode answers a missing force with a retreat, so this throws only if a change to
        // its rules breaks that.
        if (mode[i] != ModeRetreat && taskForce[i].Get() == nullptr)
            VX5_THROW(VX5Exception, L"Cannot set defend mode to non-retreat if there is no task force defined.");
        // Renewed on each pass spent in combat, so the quiet days counted in DecideMode run from
        // the last such pass.
        if (mode[i] == ModeCombat)
            lastCombatDay[i] = day;
    }
}

// The first rule that matches wins, so their order matters: an empty force retreats before its
// strength is looked at, and a force already fighting stays in combat before any odds are weighed.
int32_t RMAIGoalDefend::DecideMode(int32_t force, const ForceFigures& figures, float ratio, bool hungry,
                                   float foodDays) const
{
    const size_t i = Index(force);
    const RMFactionTaskForce* held = taskForce[i].Get();
    const size_t count = enemies[i].size();
    const float threat = enemyThreat[i];
    const float strength = figures.strength;
    const float nearest = figures.nearest;
    if (held == nullptr || held->CountBrigades(RMFactionTaskForce::SideBoth) == 0)
        return ModeRetreat;
    if (strength > 0.0f && figures.engaged)
        return ModeCombat;
    if (strength <= 0.0f)
        return ModeRetreat;
    if (defendTargets.empty() && count == 0)
        return ModeRetreat;
    // The threat is tested first to keep the division from a zero. Strength 16 against threat 10
    // is 1.6, enough for a ratio of 1.5. Distance plays no part in this rule.
    if (force == ForceLand && count > 0 && (threat <= 0.0f || strength / threat >= ratio))
        return ModeCombat;
    // The nearer the enemy, the worse the odds accepted. At distance 5 the land force needs 5 / 10
    // + 0.6 = 1.1 and the water force 5 / 20 + 0.6 = 0.85.
    if (count > 0 && nearest < CloseDistance &&
        (threat <= 0.0f || strength / threat >= nearest / RatioScale[i] + RatioBase))
        return ModeCombat;
    if (count > 0 && threat <= 0.0f && nearest < UnopposedDistance[i])
        return ModeCombat;
    // The water force is settled here in either case, so the food, shaken and quiet-day rules
    // below concern the land force alone. Without a game it holds.
    if (force == ForceWater)
    {
        const RMGame* game = GetGame();
        return game != nullptr && game->GetGameTime().RMSeasonOfTime() > 0.0f ? ModeRetreat : ModeHold;
    }
    // Any one of these ends the hold: threat 35 against strength 10 is 3.5 and too much. The floor
    // of one keeps a tiny strength from inflating the ratio.
    if (count == 0 || threat / std::max(strength, 1.0f) > OutmatchedRatio || nearest > FarDistance || figures.shaken ||
        hungry || foodDays < LowFoodDays)
        return ModeRetreat;
    // A hold lasts only for the days just after combat; a force that has not fought within them
    // goes back in.
    return GetCurrentDay() - lastCombatDay[i] <= QuietDays ? ModeHold : ModeRetreat;
}

// Makes the plan that brings the force into the target. Nothing is planned for an empty force, for
// one without points of interest, or for one already wholly inside.
void RMAIGoalDefend::SetPlan(int32_t force)
{
    const size_t i = Index(force);
    const RMFactionTaskForce* held = taskForce[i].Get();
    const RMCmdObject* base = target.Get();
    if (held == nullptr || targetPOI.Get() == nullptr || base == nullptr)
        return;
    if (held->CountBrigades(RMFactionTaskForce::SideBoth) == 0 || held->GetPOIs(force).empty() ||
        held->IsAllInOneContainer(base, force))
        return;
    // The slot must be empty: a plan still waiting there raises an exception instead of being
    // replaced.
    if (newPlan[i].Get() != nullptr)
        VX5_THROW(VX5Exception, L"We shouldn't be overwriting defend plans.");
    // The water force is marked by a flag on the plan, and EvaluatePlan is handed over as the
    // callback that judges it.
    MakeEnterPlan(&newPlan[i], taskForce[i], targetPOI, force == ForceWater ? PlanWaterForce : 0, &EvaluatePlan,
                  EnterPlanKind);
}

// Keeps a plan only while its kind fits the present mode of its force: hold plans in hold, enter
// plans in retreat. In combat mode neither kind is kept.
int32_t RMAIGoalDefend::EvaluatePlan(RMAIPlan* plan)
{
    if (plan == nullptr)
        return PlanFailed;
    auto* goal = dynamic_cast<RMAIGoalDefend*>(plan->GetGoal().Get());
    // The cast fails when the goal is gone or is no defend goal; the plan then gets the unscored
    // mark as well as failing.
    if (goal == nullptr)
    {
        plan->SetScore(RMAIPlan::UnscoredScore);
        return PlanFailed;
    }
    // The plan's force is the one whose task force's water side holds the plan's agent.
    int32_t force = ForceLand;
    // Only the first step's agent is looked at. A plan without steps, or whose agent is no
    // brigade, is judged by the land force's mode.
    if (!plan->GetSteps().empty())
        if (const RMBrigade* agent = RMAIBrigadeOf(plan->GetSteps().front()->GetAgent()))
            force = agent->GetType()->waterunit ? ForceWater : ForceLand;
    const int32_t current = goal->mode[Index(force)];
    if (current == ModeHold && plan->GetKind() == HoldPlanKind)
        return PlanKept;
    if (current == ModeRetreat && plan->GetKind() == EnterPlanKind)
        return PlanKept;
    return PlanFailed;
}
