// RMAIGoalRaid: the raid's plans: the move to the node, the plans against its targets and the brigades near it, and how the target manager scores them.
#include "game/factions/ai/RMAIGoalRaid.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMRaidNode.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace
{
// ScoreStep and ScorePlan answer with three codes. Done lets scoring go on to the next step; any
// other answer ends the pass at once. The third code, 0, has no name here and means that a route
// is still pending.
constexpr int32_t Done = 1;
constexpr int32_t Failed = RMAIPlan::EvaluationFailed;
constexpr uint32_t AllSupplyOptions = 0xFF;
// Player brigades this close (squared) to the node are fair game.
constexpr float BrigadeReachSquared = 400.0f;
// A brigade at or below this morale is helpless.
constexpr float BrokenMorale = 0.1f;
// Targets threatened more than this are worth twice as much per distance, plus the agent's threat.
constexpr float ThreatenedTarget = 10.0f;
constexpr float NearScore = 100.0f;
constexpr float ThreatenedNearScore = 200.0f;
// A farm burns while its fire is below this and less than this share of its crop is burnt.
constexpr float FullFire = 1.0f;
constexpr float BurntShare = 0.75f;
// A farm is plundered for food by a force with less than this many days of it, holding more than this.
constexpr float HungryDays = 3.0f;
constexpr float PlunderFood = 10.0f;
constexpr float BuiltStage = 1.0f;
constexpr float WorkingMineStage = 2.0f;
// A sea move whose ships lie this close (squared) to the landing is done unless it is one ship.
constexpr float LandingReachedSquared = 350.0f;
// Scores: a force weaker than this share of the threat on the way fails; the move's value.
constexpr float WeakestRatio = 0.3f;
// Used in three ways by ScoreStep: as a flat score for a sea move, divided by the route length for
// a land move or side trip, and as a flat addition while retreating.
constexpr float MoveValue = 5.0f;
constexpr float TargetBaseValue = 50.0f;
constexpr float RatioPenalty = 10.0f;
constexpr float SideTripFloor = 1.0f;

// What AssignTargetPlan needs to turn a target into a plan: the name the plan carries and the
// command name passed to MakeStepCommand. MakeRaidPlan fills it with string literals, so the
// pointers stay valid.
struct TargetRule
{
    const char* plan;
    const char* command;
};

float StageOf(const RMCmdObject& object)
{
    // An object that is not a building counts as stage 0, so it fails each stage test in
    // MakeRaidPlan, the lowest of which asks for 1.
    const auto* building = dynamic_cast<const RMEntityBuilding*>(&object);
    return building != nullptr ? building->GetStage() : 0.0f;
}

// The siege work the land fighters of the force do in a day.
float SiegeStrength(const RMFactionTaskForce& taskForce)
{
    // Types without attack value and captive slaves add nothing, so a force made up of them has
    // strength 0 and MaySiege turns the siege down.
    float strength = 0.0f;
    for (const auto& link : taskForce.GetBrigades(RMFactionTaskForce::SideLand))
        if (const RMBrigade* brigade = link.Get();
            brigade != nullptr && RMAITypeHasAttackValue(*brigade->GetType()) &&
            brigade->GetCaptiveState() != RMBrigade::CaptiveSlave)
            strength += brigade->GetSiegeDamagePerDay();
    return strength;
}

// The siege work that breaks the holding.
float DefenceOf(const RMCmdObject& holding)
{
    if (const auto* city = dynamic_cast<const RMCity*>(&holding))
        return city->GetHitPoints();
    if (const auto* building = dynamic_cast<const RMEntityBuilding*>(&holding))
        return building->hitpoints;
    return 0.0f;
}

// The threat of the step's brigades by the game-wide table.
float AgentThreat(const RMAISubPlan& step)
{
    float threat = 0.0f;
    // The member list replaces the single agent instead of adding to it. AssignTargetPlan puts its
    // leading brigade in both places, so summing the two would count that brigade twice.
    if (step.GetAgentMembers().empty())
    {
        if (const RMBrigade* agent = RMAIBrigadeOf(step.GetAgent()))
            threat = RMAIGameThreat(*agent);
        return threat;
    }
    for (const auto& member : step.GetAgentMembers())
        if (const RMBrigade* brigade = RMAIBrigadeOf(member))
            threat += RMAIGameThreat(*brigade);
    return threat;
}

// The point names an agent or a member of one of the plan's steps.
bool PlanUses(const RMAIPlan& plan, const RMAIPointOfInterest* poi)
{
    // The comparison is by point, not by brigade, and covers both the agent and the members, since
    // a step may name its brigade in either place.
    for (const auto& step : plan.GetSteps())
    {
        if (step->GetAgent().Get() == poi)
            return true;
        for (const auto& member : step->GetAgentMembers())
            if (member.Get() == poi)
                return true;
    }
    return false;
}
} // namespace

void RMAIGoalRaid::UpdateFreeAgents()
{
    // The list is rebuilt from nothing and stays empty without a task force. It is a snapshot:
    // plans that become active later do not take their brigades out until the next call.
    freeAgents.clear();
    const RMFactionTaskForce* held = taskForce.Get();
    if (held == nullptr)
        return;
    for (const POILink& poi : held->GetPOIs(RMFactionTaskForce::SideLand))
    {
        const RMBrigade* brigade = RMAIBrigadeOf(poi);
        if (brigade == nullptr || !RMAITypeHasAttackValue(*brigade->GetType()) ||
            brigade->GetSubclass() == RMBrigadeType::SubclassCatapult)
            continue;
        // Links to plans that no longer exist are skipped, so a brigade becomes free again once
        // its plan is gone. Plans still waiting for their score do not block a brigade unless they
        // are among the active ones.
        const bool busy = std::any_of(GetActivePlans().begin(), GetActivePlans().end(), [&poi](const PlanLink& plan)
                                      { return plan.Get() != nullptr && PlanUses(*plan.Get(), poi.Get()); });
        if (!busy)
            freeAgents.push_back(poi);
    }
}

bool RMAIGoalRaid::MaySiege(const RMCmdObject& holding) const
{
    const RMFactionTaskForce* held = taskForce.Get();
    const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
    // The own index is both the argument and the answer wanted here; any other index means the
    // siege is not open to this faction.
    const int32_t besieger = holding.GetBesiegingFaction(own);
    // Comparing the sizes demands that the whole land force is free, because a siege plan takes
    // the task force as a unit. It relies on UpdateFreeAgents having run first. The strength test
    // also keeps the later division in SiegeFitsSupplies away from zero.
    return held != nullptr && besieger == own &&
           freeAgents.size() == held->CountBrigades(RMFactionTaskForce::SideLand) && SiegeStrength(*held) > 0.0f;
}

void RMAIGoalRaid::PlanSiege(const POILink& target)
{
    MakeSiegePlan(taskForce, target, "siege", PlanNoApproach, &ScorePlan, KindTarget);
    // Emptying the list ends planning for this pass: MaySiege then fails for further holdings, and
    // AssignTargetPlan finds nobody to take and returns without a plan.
    freeAgents.clear();
}

void RMAIGoalRaid::MakeRaidPlan()
{
    // Must come before the checks and the target loop, as both MaySiege and AssignTargetPlan read
    // the list it fills.
    UpdateFreeAgents();
    const RMFactionTaskForce* held = taskForce.Get();
    const RMRaidNode* raided = GetNode();
    const RMGame* game = GetGame();
    if (freeAgents.empty() || held == nullptr || raided == nullptr || game == nullptr)
        return;
    const float foodDays = held->GetSupplyDays(AllSupplyOptions);
    // A copy of the node's list, so adding points and plans inside the loop cannot disturb the
    // walk.
    const std::list<ObjectLink> targets = raided->nearbyObjects;
    for (const ObjectLink& target : targets)
    {
        const RMCmdObject* object = target.Get();
        if (object == nullptr || !IsPlayerOrUnowned(*object))
            continue;
        const POILink poi = AddObjectPOI(target, false, nullptr, nullptr);
        if (poi.Get() == nullptr)
            continue;
        // A target whose plan is still alive is passed over. When the link has gone dead the
        // target is open to a new plan, though its data remains.
        if (const POIRaidData* data = GetRaidData(poi, false); data != nullptr && data->plan.Get() != nullptr)
            continue;
        // Stays empty when the target is not worth a plan or when PlanSiege has already made one;
        // the check after the switch then does nothing.
        std::optional<TargetRule> rule;
        switch (object->GetKind())
        {
        case RMWorldObject::KindCity:
        {
            const auto* city = dynamic_cast<const RMCity*>(object);
            if (city == nullptr || VX5ToNarrow(city->GetName()) == SparedCityName)
                break;
            // A city without people is simply captured. Otherwise MaySiege has to be asked before
            // the supply test, because it ensures a strength above 0. With 6 days of food the
            // limit is min(5, 6 / 2) = 3 days, so a defence of 300 needs a strength of at least
            // 100.
            if (city->GetPopulation() <= 0)
                rule = TargetRule{"capture city", "capture"};
            else if (MaySiege(*object) && SiegeFitsSupplies(DefenceOf(*object), SiegeStrength(*held), foodDays))
                PlanSiege(poi);
            break;
        }
        case RMWorldObject::KindFort:
            // A fort whose GetCityValueB is 0 is besieged whatever the food; for other forts the
            // supply test decides as it does for a city.
            if (StageOf(*object) >= BuiltStage && MaySiege(*object) &&
                (object->GetCityValueB() == 0 ||
                 SiegeFitsSupplies(DefenceOf(*object), SiegeStrength(*held), foodDays)))
                PlanSiege(poi);
            break;
        case RMWorldObject::KindMine:
            if (StageOf(*object) >= WorkingMineStage)
                rule = TargetRule{"capture mine", "capture"};
            break;
        case RMWorldObject::KindFarm:
        {
            const auto* farm = dynamic_cast<const RMEntityBuilding*>(object);
            if (farm == nullptr)
                break;
            // Burning comes before hunger. A farm with no fire and half its crop burnt gets the
            // burn plan even if the force has one day of food. At a burnt share of 0.8, with 2
            // days of food and 15 supplies on the farm, the food plan is chosen.
            if (farm->activeburnlevel < FullFire && farm->burnlevel < BurntShare)
                rule = TargetRule{"farm burn", "burncrops"};
            else if (foodDays < HungryDays && farm->cargo[RMCmdObject::CargoSupplies].amount > PlunderFood)
                rule = TargetRule{"farm food", "pickupcargo"};
            break;
        }
        case RMWorldObject::KindShrine:
            rule = TargetRule{"capture shrine", "capture"};
            break;
        case RMWorldObject::KindVilla:
            rule = TargetRule{"capture villa", "capture"};
            break;
        case RMWorldObject::KindOutpost:
            if (StageOf(*object) >= BuiltStage)
                rule = TargetRule{"destroy outpost", "destruct"};
            break;
        default:
            break;
        }
        if (rule)
            AssignTargetPlan(poi, rule->plan, rule->command);
    }

    const int32_t player = static_cast<int32_t>(game->GetPlayerFaction());
    const VX5Vector nodeAt = raided->GetWorldPosition();
    // The brigades are gathered as links first, so plans are made after the walk over the goal's
    // points has ended. Each link is resolved again before use.
    std::vector<POILink> brigades;
    for (RMAIPointOfInterest* poi : GetPOIs())
        if (const RMBrigade* brigade = RMAIBrigadeOf(poi->GetSelf());
            brigade != nullptr && brigade->GetControllingFaction() == player &&
            VX5Vector::DistanceSquared(poi->GetPos(), nodeAt) <= BrigadeReachSquared)
            brigades.push_back(poi->GetSelf());
    for (const POILink& poi : brigades)
    {
        const RMBrigade* brigade = RMAIBrigadeOf(poi);
        if (brigade == nullptr)
            continue;
        // Surrendered brigades are sorted out first, so they are executed and not attacked. A
        // fighting brigade that is not routing is attacked at morale 0.1 but left alone at 0.11.
        const RMBrigade::BrigadeCaptiveState state = brigade->GetCaptiveState();
        if (state == RMBrigade::CaptiveSurrendered)
            AssignTargetPlan(poi, "brigade execute", "execute");
        else if (!RMAITypeHasAttackValue(*brigade->GetType()) || state == RMBrigade::CaptiveRouting ||
                 !(brigade->morale > BrokenMorale))
            AssignTargetPlan(poi, "non-combat attack", "attack");
    }
}

void RMAIGoalRaid::AssignTargetPlan(const POILink& target, const char* planName, const char* commandName)
{
    RMCmdObject* object = target.Get() != nullptr ? target->GetObject().Get() : nullptr;
    if (object == nullptr || GetTargetManager() == nullptr)
        return;
    const POIRaidData* data = GetRaidData(target, false);
    const float targetThreat = data != nullptr ? data->targetThreat : 0.0f;
    // Without raid data the target's threat is 0, so nothing is wanted and a single agent is
    // enough.
    const float wanted = RaidThreatRatio() * targetThreat;
    // Ascending by score; an agent scoring the same as one already in keeps out.
    std::map<float, POILink> byScore;
    for (const POILink& agent : freeAgents)
    {
        const RMBrigade* brigade = RMAIBrigadeOf(agent);
        if (brigade == nullptr)
            continue;
        // The floor of 1 keeps an agent standing on the target from causing a division by zero.
        const float q = std::max(VX5Vector::DistanceSquared(agent->GetPos(), target->GetPos()), 1.0f);
        // At a distance of 5, q is 25. A target of threat 10 or less gives 100 / 25 = 4; above
        // that, an agent of threat 3 gets 200 / 25 + 3 = 11.
        const float score =
            targetThreat <= ThreatenedTarget ? NearScore / q : ThreatenedNearScore / q + RMAIGameThreat(*brigade);
        byScore.emplace(score, agent);
    }
    std::list<POILink> taken;
    float threat = 0.0f;
    for (const auto& [score, agent] : byScore)
    {
        // The first agent is taken whatever the wanted threat. With 12 wanted and agents of 5
        // each, the sums run 5, 10, 15, so three go. If the agents run out earlier, the plan is
        // still made with those there are.
        if (!taken.empty() && !(threat < wanted))
            break;
        taken.push_back(agent);
        threat += RMAIGameThreat(*RMAIBrigadeOf(agent));
    }
    // Checked before the command and step are created, so nothing is allocated for a plan that
    // will not be made. The free agents are not reduced by a plan, so several plans of one pass
    // may name the same brigade.
    if (taken.empty())
        return;
    const POILink& first = taken.front();
    const VX5Vector offset = EntryOffset(*object, first->GetPos(), false);
    RMEntityCommand* command = MakeStepCommand(commandName, object, offset, VX5Vector());
    // The first chosen brigade leads the group the others follow.
    auto* step = new RMAISubPlan(first, taken, target, command, false, StepRange);
    auto* plan = new RMAIPlan(&ScorePlan, GetSelf(), planName, KindTarget);
    plan->AddStep(step);
    GetTargetManager()->AddPlan(plan, true);
}

void RMAIGoalRaid::MoveToNode(bool water)
{
    RMFactionTaskForce* held = taskForce.Get();
    const RMRaidNode* raided = GetNode();
    if (held == nullptr || raided == nullptr || GetTargetManager() == nullptr)
        return;
    const int32_t side = water ? RMFactionTaskForce::SideWater : RMFactionTaskForce::SideLand;
    POILink target = nodePOI;
    VX5Vector goal = raided->GetWorldPosition();
    if (water)
    {
        const RMGame* game = GetGame();
        RMPathRegion* region = game != nullptr ? game->FindPathRegionById(raided->landingRegionId) : nullptr;
        // Thrown before the command, step and plan are created, so the error leaves none of them
        // behind. A land move never gets here and needs no landing region.
        if (raided->landingRegionId == 0 || region == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("No landing region defined for amphibious raid node (%d).",
                                                    static_cast<int32_t>(raided->GetID())));
        goal = raided->landingPosition;
        target = AddPOI(goal, region, true, nullptr, nullptr);
    }
    RMEntityCommand* command = MakeStepCommand("move", nullptr, goal, VX5Vector());
    auto* step = new RMAISubPlan(held->GetLeader(side), held->GetPOIs(side), target, command, water, StepRange);
    auto* plan = new RMAIPlan(&ScorePlan, GetSelf(), "move node", KindMoveNode);
    plan->AddStep(step);
    GetTargetManager()->AddPlan(plan, true);
}

int32_t RMAIGoalRaid::RequestRoute(const POILink& from, const POILink& to, bool water, float range, RMPOIRoute** route)
{
    RMGame* game = GetGame();
    if (from.Get() == nullptr || to.Get() == nullptr || game == nullptr)
        return Failed;
    // The route belongs to the starting point and is handed out even while its path is pending.
    // Callers must read its length or segments only after the answer is Done.
    RMPOIRoute& found = from->GetRoute(to, water);
    if (route != nullptr)
        *route = &found;
    return found.RequestPath(*game, range);
}

int32_t RMAIGoalRaid::ScorePlan(RMAIPlan* plan)
{
    if (plan == nullptr)
        return Failed;
    auto* raid = dynamic_cast<RMAIGoalRaid*>(plan->GetGoal().Get());
    if (raid == nullptr)
    {
        plan->SetScore(RMAIPlan::UnscoredScore);
        return Failed;
    }
    if (raid->taskForce.Get() == nullptr)
    {
        plan->SetScore(RMAIPlan::UnscoredScore);
        return Failed;
    }
    const bool watched = RMIsDebuggedGoal(*raid);
    if (watched)
        PlatformDebugOutput(VX5FormatString("Plan: %d %s\n", static_cast<int32_t>(plan->GetGoalPlanNumber()),
                                            plan->GetName().c_str()));
    // Scoring starts from zero on each call. When a route is pending the sum so far is dropped,
    // the plan's stored score stays untouched, and the next call goes through the steps again.
    float score = 0.0f;
    for (const auto& step : plan->GetSteps())
    {
        const int32_t answer = raid->ScoreStep(*plan, *step, score);
        if (answer != Done)
        {
            // A failed plan must not keep the score of an earlier pass: it would be adopted again.
            if (answer == Failed)
                plan->SetScore(RMAIPlan::UnscoredScore);
            return answer;
        }
        if (watched)
            PlatformDebugOutput(VX5FormatString("\t=%.2f\n", static_cast<double>(score)));
    }
    plan->SetScore(score);
    return Done;
}

int32_t RMAIGoalRaid::ScoreStep(RMAIPlan& plan, const RMAISubPlan& step, float& score)
{
    if (step.GetTarget().Get() == nullptr || step.GetAgent().Get() == nullptr)
        return Failed;
    RMPOIRoute* route = nullptr;
    // The route is asked for before the combat check, so a plan with a pending route answers 0
    // even during combat and fails only once the path is ready.
    if (const int32_t answer = RequestRoute(step.GetAgent(), step.GetTarget(), step.GetFlag(), step.GetRange(), &route);
        answer != Done)
        return answer;
    if (inCombat)
        return Failed;
    const RMFactionTaskForce* held = taskForce.Get();
    const RMRaidNode* raided = GetNode();
    if (held == nullptr || raided == nullptr)
        return Failed;
    // The enemy influence along the route and the agent's strength against it.
    const auto strengthRatio = [this, &step, route]()
    {
        float influence = 0.0f;
        // Without constants, or with a day step that is not above 0, the influence stays 0 and the
        // ratio is simply the agents' threat.
        const float* constants = GetConstants();
        if (constants != nullptr && constants[ConstEvalPlanDaysDelta] > 0.0f)
            CalcRouteThreat(*this, &influence, route->GetStartPoint(), route->GetDirection(), route->GetPathSegments(),
                            const_cast<RMAISubPlan*>(&step), constants[ConstEvalPlanDays],
                            constants[ConstEvalPlanDaysDelta], &CalcPOIInfluence, 0.0f);
        // Enemy influence counts as negative, hence the sign change. Agents of threat 6 against an
        // influence of -30 give 0.2, below the 0.3 needed. The floor of 1 prevents a division by
        // zero and keeps faint influence from inflating the ratio.
        return AgentThreat(step) / std::max(1.0f, -influence);
    };
    const int32_t command = step.GetCommand() != nullptr ? step.GetCommand()->GetCommand() : 0;
    // The food the agents could take is not weighed here yet: it needs the agent group's totals.
    const float supplyValue = 0.0f;
    switch (mode)
    {
    case ModeMoveNode:
        if (plan.GetKind() == KindMoveNode)
        {
            if (amphibious)
            {
                // Ships 18 away give 324 and count as arrived; at 19 the square is 361 and the
                // move still scores. A group of one scores at any distance.
                if (VX5Vector::DistanceSquared(held->GetPosition(RMFactionTaskForce::SideWater),
                                               raided->landingPosition) < LandingReachedSquared &&
                    step.GetAgentMembers().size() > 1)
                    return Failed;
                score = MoveValue;
                return Done;
            }
            if (strengthRatio() < WeakestRatio)
                return Failed;
            score += MoveValue / std::max(1.0f, route->GetLength());
            return Done;
        }
        else
        {
            RMPOIRoute* agentToNode = nullptr;
            RMPOIRoute* targetToNode = nullptr;
            if (const int32_t answer =
                    RequestRoute(step.GetAgent(), nodePOI, step.GetFlag(), step.GetRange(), &agentToNode);
                answer != Done)
                return answer;
            if (const int32_t answer =
                    RequestRoute(step.GetTarget(), nodePOI, step.GetFlag(), step.GetRange(), &targetToNode);
                answer != Done)
                return answer;
            const float value = CalcTargetValue(*this, step, command) + supplyValue;
            // The extra way caused by visiting the target before the node. With 30 from target to
            // node, 10 from agent to target and 35 from agent to node, the detour is 5, so a value
            // of 5.5 fails and one of 8 passes.
            const float detour = std::max(0.0f, targetToNode->GetLength() + route->GetLength() - agentToNode->GetLength());
            if (value - detour < SideTripFloor)
                return Failed;
            score += MoveValue / std::max(1.0f, route->GetLength());
            return Done;
        }
    case ModeRaid:
    {
        if (plan.GetKind() == KindMoveNode)
            return Failed;
        const float value = CalcTargetValue(*this, step, command) + supplyValue;
        const float ratio = strengthRatio();
        // This test has to precede the division by the ratio below. It also limits the penalty to
        // about 33, which is 10 / 0.3.
        if (ratio < WeakestRatio)
            return Failed;
        // A value of 20, a ratio of 2 and a route of 10 give (50 + 20 - 5) / 10 = 6.5. Long routes
        // and weak agents both lower the score.
        score = (supplyValue + TargetBaseValue + value - RatioPenalty / ratio) / std::max(1.0f, route->GetLength());
        return Done;
    }
    case ModeRetreat:
        if (plan.GetKind() == KindMoveNode)
            return Failed;
        // While retreating, neither the target's value nor the threat on the way is weighed.
        score += MoveValue;
        return Done;
    default:
        // Gathering forces ends up here: the step counts as done and adds nothing to the score.
        return Done;
    }
}
