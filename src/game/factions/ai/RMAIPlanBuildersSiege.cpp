// RMAIGoal: the siege plan builder: the march to a holding's siege line and the brigades chosen to fill it.
#include "game/factions/ai/RMAIGoal.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/factions/ai/RMPOIRoute.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5PathSegment.h"

#include <memory>

namespace
{
constexpr int32_t Done = 1;
constexpr int32_t Failed = 2;
// The width asked of the approach route.
constexpr float ApproachRouteWidth = 3.0f;
// A route longer than this ends in a march that stops this far before the line.
constexpr float ApproachLength = 15.0f;
constexpr float ApproachStop = 10.0f;
// Siege steps are carried out from this close.
constexpr float SiegeRange = 3.0f;
// Room kept between the last brigade of a line and the end of its path.
constexpr float LineSpare = 0.25f;
constexpr uint32_t SkillEngineering = 3;
constexpr float EngineeringWeight = 10.0f;
constexpr float SiegeWeightFactor = 10.0f;
// Outside a true siege the line is dug by workers and slaves first.
constexpr float LabourValue = 5.0f;
constexpr uint32_t GroupLayer = 0;

// What a brigade is worth in the line: its engineering, and its type's siege weight in a true
// siege or its being labour otherwise.
float SiegeValue(const RMBrigade& brigade, bool trueSiege)
{
    float value = EngineeringWeight * brigade.GetSkillBonus(SkillEngineering);
    if (trueSiege)
        value += SiegeWeightFactor * brigade.GetType()->siegeweight;
    else if (brigade.GetSubclass() == RMBrigadeType::SubclassWorker ||
             brigade.GetCaptiveState() == RMBrigade::CaptiveSlave)
        value += LabourValue;
    return value;
}

// A brigade that may stand in this kind of siege line: fighters in a true siege, plain brigades
// in the others.
bool MayStandInLine(const RMBrigade& brigade, bool trueSiege)
{
    return trueSiege ? RMAITypeHasAttackValue(*brigade.GetType()) : brigade.IsPlainSubclass();
}

// Before the first candidate of equal or lower value: of equals, the later one comes first.
void InsertByValue(std::list<RMAIGoal::SiegeCandidate>& candidates, RMAIGoal::SiegeCandidate candidate)
{
    auto place = candidates.begin();
    while (place != candidates.end() && place->value > candidate.value)
        ++place;
    candidates.insert(place, std::move(candidate));
}
} // namespace

void RMAIGoal::FillSiegeLine(std::list<SiegeCandidate>& candidates, std::list<POILink>& line, float lineLength,
                             float pathLength)
{
    while (lineLength < pathLength && !candidates.empty())
    {
        const SiegeCandidate next = candidates.front();
        candidates.pop_front();
        if (!line.empty() && lineLength + next.width + LineSpare >= pathLength)
            break;
        line.push_back(next.poi);
        lineLength += next.width;
    }
}

int32_t RMAIGoal::MakeSiegePlan(const TaskForceLink& taskForce, const POILink& target, const std::string& commandName,
                                int32_t flags, PlanEvaluation evaluate, int32_t kind)
{
    const RMFactionTaskForce* held = taskForce.Get();
    RMCmdObject* holding = target.Get() != nullptr ? target->GetObject().Get() : nullptr;
    RMGame* game = GetGame();
    if (held == nullptr || held->CountBrigades(RMFactionTaskForce::SideLand) == 0 || holding == nullptr ||
        game == nullptr || targetManager == nullptr)
        return Failed;
    RMBrigade* siegeLeader = holding->FindSiegeLeader(false);
    if (siegeLeader == nullptr)
        return Done;
    const POILink leaderPOI = AddObjectPOI(game->FindCmdObjectById(siegeLeader->GetID()), false, nullptr, nullptr);
    const POILink& forcePOI = held->GetLeader(RMFactionTaskForce::SideLand);
    const std::list<POILink>& forcePOIs = held->GetPOIs(RMFactionTaskForce::SideLand);

    if ((flags & PlanNoApproach) == 0)
    {
        if (forcePOI.Get() == nullptr)
            return Failed;
        RMPOIRoute& route = forcePOI->GetRoute(target, false);
        if (const int32_t answer = route.RequestPath(*game, ApproachRouteWidth); answer != Done)
            return answer;
        const VX5PathSegment* path = route.GetPathSegments();
        const float length = path != nullptr ? path->GetChainLength() : 0.0f;
        VX5Vector stop;
        RMPathRegion* region = nullptr;
        if (length > ApproachLength && path->FindPointAtDistance(length - ApproachStop, stop) != 0 &&
            (region = game->FindPathRegionAt(stop)) != nullptr)
        {
            const POILink stopPOI = AddPOI(stop, region, true, nullptr, nullptr);
            RMEntityCommand* command = MakeStepCommand("move", nullptr, stop, VX5Vector());
            SetSprintIfFighting(*command, *held, RMFactionTaskForce::SideLand);
            auto* step = new RMAISubPlan(forcePOI, forcePOIs, stopPOI, command, false, SiegeRange);
            auto* plan = new RMAIPlan(evaluate, self, "move to siege", kind);
            targetManager->AddPlan(plan, true);
            plan->AddStep(step);
            return Done;
        }
    }

    const int32_t own = faction != nullptr ? static_cast<int32_t>(faction->GetIndex()) : 0;
    if (holding->GetBesiegingFaction(own) != own)
        return Failed;

    const bool trueSiege = commandName == "siege";
    std::list<POILink> catapults;
    std::list<POILink> line;
    std::list<SiegeCandidate> candidates;
    float lineLength = 0.0f;
    for (const POILink& poi : forcePOIs)
    {
        const RMBrigade* brigade = RMAIBrigadeOf(poi);
        if (brigade == nullptr)
            continue;
        if (brigade->GetSubclass() == RMBrigadeType::SubclassCatapult)
            catapults.push_back(poi);
        else if (RMAIIsGeneral(*brigade) || !MayStandInLine(*brigade, trueSiege))
            continue;
        else if (brigade->GetGroupLeader(GroupLayer) == siegeLeader)
        {
            line.push_back(poi);
            lineLength += brigade->GetMinSiegeWidth();
        }
        else
            InsertByValue(candidates, {poi, SiegeValue(*brigade, trueSiege), brigade->GetMinSiegeWidth()});
    }
    FillSiegeLine(candidates, line, lineLength, siegeLeader->GetSiegePathLength());
    if (line.empty() && catapults.empty())
        return Failed;

    const VX5Vector& from = held->GetPosition(RMFactionTaskForce::SideLand);
    const VX5Vector offset = EntryOffset(*holding, from, false);
    auto plan = std::make_unique<RMAIPlan>(evaluate, self, "target siege", kind);
    if (!line.empty())
    {
        RMEntityCommand* command = MakeStepCommand(commandName, holding, offset, VX5Vector());
        SetSprintIfFighting(*command, *held, RMFactionTaskForce::SideLand);
        plan->AddStep(new RMAISubPlan(leaderPOI, line, target, command, false, SiegeRange));
    }
    if (trueSiege && !catapults.empty())
    {
        const POILink battery = PreviewGroup(catapults, from, POILink());
        RMEntityCommand* command = MakeStepCommand("attackrange", holding, offset, VX5Vector());
        plan->AddStep(new RMAISubPlan(battery, catapults, target, command, false, SiegeRange));
    }
    targetManager->AddPlan(plan.release(), true);
    return Done;
}
