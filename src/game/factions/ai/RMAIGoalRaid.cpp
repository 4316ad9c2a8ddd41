// RMAIGoalRaid: the raid's life: its making and end, the staged think and what it answers to the goal framework.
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
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMHabitation.h"
#include "game/settlements/RMRaidNode.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
// A name's place in the array is its mode's number, which GetModeName reads by and FindMode
// returns, so the order must follow the mode constants.
constexpr std::array<const char*, RMAIGoalRaid::ModeCount> ModeNames = {"gatherforces", "movenode", "raid", "retreat"};
// The share of the wanted strength in melee, missile and cavalry threat.
constexpr float WantedMeleeShare = 0.4f;
constexpr float WantedMissileShare = 0.3f;
constexpr float WantedCavalryShare = 0.3f;
// A forces' position this far (squared) from where the regions were seeded seeds them again.
constexpr float RegionMoveSquared = 25.0f;
// Days between reviews of the running plans; between planning passes without one, in combat and not.
constexpr float RetargetDays = 0.25f;
constexpr float CombatReplanDays = 1.0f;
constexpr float ReplanDays = 0.3f;
// Adopted plans are planned again after this long when the points changed, or this long with
// brigades left idle.
constexpr float ChangedReplanDays = 2.0f;
constexpr float IdleReplanDays = 0.5f;
// A running plan gives way to one that scores this many times as much.
constexpr float ReplaceRatio = 1.2f;
// Empty retreat passes tolerated before the raid gives up.
constexpr uint32_t MaxFailedPlanPasses = 5;
// A POI this close (squared) to the force stays in the goal.
constexpr float KeepDistanceSquared = 1000.0f;
// The debug square's half side and height, the label's height.
constexpr float DebugHalfSide = 0.5f;
constexpr float DebugSquareHeight = 0.1f;
constexpr float DebugLabelHeight = 2.0f;
// The request options of the gathering: raise brigades, and take ships along by sea.
constexpr int32_t GatherOptions = RMAIGoal::OptionMayRaise;
// The one kind of other building that a raid keeps in mind.
constexpr const char* OutpostTypeName = "outpost";
constexpr int32_t AmphibiousGatherOptions = RMAIGoal::OptionMayRaise | RMAIGoal::OptionAmphibious;

bool HasLiveBrigade(const RMFactionTaskForce& taskForce, int32_t side)
{
    return taskForce.CountBrigades(side) > 0;
}
} // namespace

// Any number outside the modes gives an empty string rather than reading past the array.
const char* RMAIGoalRaid::GetModeName(int32_t value)
{
    return value >= 0 && value < ModeCount ? ModeNames[static_cast<size_t>(value)] : "";
}

// Needs an exact match, case included, and returns -1 for an unknown name.
int32_t RMAIGoalRaid::FindMode(const std::string& name)
{
    for (int32_t value = 0; value < ModeCount; ++value)
        if (name == ModeNames[static_cast<size_t>(value)])
            return value;
    return -1;
}

RMAIGoalRaid::RMAIGoalRaid(RMEntityFaction* faction, const GoalLink& parent) : RMAIGoal(faction, parent) {}

// Ties the raid to its node in both directions: the goal holds a link and a point for the node,
// and the node names this goal as its raider. AddObjectPOI throws when the node can no longer be
// found or has no region, and that ends the construction. A missing home is accepted here, but
// GatherForces then finishes the raid at once.
RMAIGoalRaid::RMAIGoalRaid(RMEntityFaction* faction, const GoalLink& parent, RMRaidNode* raidNode,
                           const ObjectLink& homeObject, bool isAmphibious)
    : RMAIGoal(faction, parent), stage(StageGatherForces), mode(ModeGatherForces), amphibious(isAmphibious),
      home(homeObject)
{
    if (const RMGame* game = GetGame(); raidNode != nullptr && game != nullptr)
    {
        node = game->FindCmdObjectById(raidNode->GetID());
        nodePOI = AddObjectPOI(node, false, nullptr, nullptr);
        raidNode->raider = GetSelf();
    }
    if (home.Get() != nullptr)
        homePOI = AddObjectPOI(home, false, nullptr, nullptr);
}

// Lets go only of what still refers to this goal. The task force may have passed to another goal
// and the node may have another raider by now, and those ties must stay.
RMAIGoalRaid::~RMAIGoalRaid()
{
    if (RMFactionTaskForce* held = taskForce.Get(); held != nullptr && held->GetGoal().Get() == this)
        held->DetachGoal();
    if (RMAIGoal* combat = combatGoal.Get())
        combat->Cancel();
    if (RMRaidNode* raided = GetNode(); raided != nullptr && raided->raider.Get() == this)
        raided->raider = GoalLink();
}

// Null both when the node has gone and when the linked object is not a raid node, so callers test
// the result.
RMRaidNode* RMAIGoalRaid::GetNode() const
{
    return dynamic_cast<RMRaidNode*>(node.Get());
}

// One task force serves both sides and is reported under the land side only; asking for any other
// side gives an empty link, so it is not counted twice.
RMAIGoal::TaskForceLink RMAIGoalRaid::GetTaskForce(int32_t force) const
{
    return force == RMFactionTaskForce::SideLand ? taskForce : TaskForceLink();
}

const float* RMAIGoalRaid::GetConstants() const
{
    return GetKindConstants(GoalRaid);
}

const float* RMAIGoalRaid::GetThreatTable(int32_t) const
{
    return GetKindThreatTable(GoalRaid);
}

// Without a game the ratio is 0, which makes the strength wanted by GatherForces 0 as well.
float RMAIGoalRaid::RaidThreatRatio() const
{
    // The second setting of the AI difficulty row.
    constexpr uint32_t SettingRaidThreatRatio = 1;
    const RMGame* game = GetGame();
    if (game == nullptr)
        return 0.0f;
    RMGame::AIDifficultyRow row{};
    game->GetAIDifficultySettings(row);
    return RMGame::AISetting(row, SettingRaidThreatRatio);
}

bool RMAIGoalRaid::IsPlayerOrUnowned(const RMCmdObject& object) const
{
    const RMGame* game = GetGame();
    const int32_t owner = object.GetControllingFaction();
    return owner == 0 || (game != nullptr && owner == static_cast<int32_t>(game->GetPlayerFaction()));
}

// The first brigade founds the task force, placed at the home point or, without one, where the
// brigade stands. Later brigades join that force.
void RMAIGoalRaid::AddBrigade(RMBrigade* brigade)
{
    if (brigade == nullptr)
        return;
    if (RMFactionTaskForce* held = taskForce.Get())
    {
        held->AddBrigade(RMFactionTaskForce::BrigadeLink(brigade->gameListLink));
        return;
    }
    const VX5Vector at = homePOI.Get() != nullptr ? homePOI->GetPos() : brigade->GetWorldPosition();
    taskForce = GetFaction()->MakeTaskForce(L"", std::list<RMBrigade*>{brigade}, at);
    // Without this link Think would find a force with no goal and drop it on its next call.
    if (RMFactionTaskForce* made = taskForce.Get())
        made->SetGoal(GetSelf());
}

// Decides which objects get a point. Nothing is wanted without a task force, since the force's own
// brigades could not be told from others.
bool RMAIGoalRaid::WantsObjectPOI(const ObjectLink& object)
{
    const RMCmdObject* live = object.Get();
    const RMFactionTaskForce* held = taskForce.Get();
    if (live == nullptr || held == nullptr)
        return false;
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(live))
        return !held->HasBrigade(brigade->GetID()) && !brigade->IsInContainer() && !brigade->IsDummy();
    const auto* building = dynamic_cast<const RMEntityBuilding*>(live);
    // The order of the tests matters. Forts count once their stage reaches 1, mines are refused,
    // and shrines and farms are accepted before the building type is looked at. After that an
    // object that is no building passes, and a building passes only if its type is the outpost.
    if (live->IsKindOf(RMWorldObject::KindFort))
        return building != nullptr && building->GetStage() >= 1.0f;
    if (live->IsKindOf(RMWorldObject::KindMine))
        return false;
    if (live->IsKindOf(RMWorldObject::KindShrine) || live->IsKindOf(RMWorldObject::KindFarm))
        return true;
    if (building == nullptr)
        return true;
    const RMEntityBuildingType* type = building->GetBuildingType();
    return type != nullptr && type->GetSpec().typeName == OutpostTypeName;
}

// Tells RefreshAndPrunePOIs what to keep. A point without a live object stays only while plan
// steps use it.
bool RMAIGoalRaid::KeepPOI(const POILink& poi)
{
    const RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return false;
    const RMCmdObject* object = point->GetObject().Get();
    if (object == nullptr)
        return point->GetStepCount() > 0;
    const RMFactionTaskForce* held = taskForce.Get();
    // Tested before the container check, so that the raid's own brigades keep their points while
    // they are aboard or inside something.
    if (point == nodePOI.Get() || point == homePOI.Get() || (held != nullptr && held->HasBrigade(object->GetID())))
        return true;
    if (object->containerLink.Get() != nullptr)
        return false;
    // Compared as squares: a limit of 1000 is a distance of about 31.6 from the nearest part of
    // the force, on land or water.
    return held != nullptr &&
           held->GetMinDistanceSquared(point->GetPos(), RMFactionTaskForce::SideBoth) <= KeepDistanceSquared;
}

// The argument must point to a POILink, as it is cast without a check; a null pointer or a dead
// link gives false.
bool RMAIGoalRaid::OwnsObject(void* argument) const
{
    const auto* poi = static_cast<const POILink*>(argument);
    const RMFactionTaskForce* held = taskForce.Get();
    const RMAIPointOfInterest* point = poi != nullptr ? poi->Get() : nullptr;
    const RMCmdObject* object = point != nullptr ? point->GetObject().Get() : nullptr;
    return held != nullptr && object != nullptr && held->HasBrigade(object->GetID());
}

// Extends the base method by recording the plan on the task force, under the side named by the
// first step's flag. Plans without steps are refused first, which makes reading that step valid.
bool RMAIGoalRaid::ImplementPlan(const PlanLink& plan)
{
    RMAIPlan* chosen = plan.Get();
    RMFactionTaskForce* held = taskForce.Get();
    if (chosen == nullptr || chosen->GetSteps().empty() || held == nullptr)
        return false;
    const bool water = chosen->GetSteps().front()->GetFlag();
    if (!RMAIGoal::ImplementPlan(plan))
        return false;
    // A join hands the brigades over and records no plan of this goal's.
    if (!GetActivePlans().empty() && GetActivePlans().back().Get() == chosen)
        held->SetPlan(water ? RMFactionTaskForce::SideWater : RMFactionTaskForce::SideLand, plan);
    return true;
}

// Runs one stage per call, so a raid advances over many calls. It gathers forces, then returns to
// Monitor between rounds. A planning round goes StartPlanning, RegisterTargets (in raid mode
// only), Plan, WaitScores and Choose. Running plans are reviewed through WaitRescores and Adopt
// instead, and a moved force passes through Regions. The checks ahead of the switch repair the
// state first, so the stages see a home and a force that still belong to the raid.
void RMAIGoalRaid::Think(float)
{
    CheckReinforcement();
    const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
    // A home that changed hands is forgotten together with its point, so no retreat is planned to
    // it.
    if (const RMCmdObject* base = home.Get(); base != nullptr && base->GetControllingFaction() != own)
    {
        home = ObjectLink();
        homePOI = POILink();
    }
    if (const RMFactionTaskForce* held = taskForce.Get())
    {
        const RMAIGoal* commander = held->GetGoal().Get();
        // The force may be led by a goal below this one and still count as the raid's; only a
        // force led from elsewhere is let go.
        if (commander == nullptr || !commander->IsOrDescendsFrom(GetId()))
            taskForce = TaskForceLink();
    }
    const RMFactionTaskForce* held = taskForce.Get();
    // A planning stage makes no sense without brigades. Monitor then either waits for
    // reinforcements on their way or ends the raid.
    if ((held == nullptr || held->CountBrigades(RMFactionTaskForce::SideBoth) == 0) && stage != StageGatherForces &&
        stage != StageFinished)
        stage = StageMonitor;
    // The day is renewed on each call while the raid has a force and is not retreating, so it
    // marks the last day of pressure on the node, not the first.
    if (RMRaidNode* raided = GetNode(); held != nullptr && raided != nullptr && mode != ModeRetreat)
        raided->SetLastRaid(GetCurrentDay());
    switch (stage)
    {
    case StageGatherForces:
        GatherForces();
        break;
    case StageStartPlanning:
        StartPlanning();
        break;
    case StageRegisterTargets:
        RegisterTargets();
        break;
    case StagePlan:
        Plan();
        break;
    case StageWaitScores:
        // A false result means that no more scores are awaited; until then the stage stays and the
        // next call asks again.
        if (!CollectScoredPlans())
            stage = StageChoose;
        break;
    case StageChoose:
        Choose();
        break;
    case StageMonitor:
        Monitor();
        break;
    case StageFinished:
        SetFinished(true);
        break;
    case StageRegions:
    {
        // The search goes on over several calls and ends when no open regions are left. Without
        // constants its range is 0.
        const float* constants = GetConstants();
        SearchRegions(constants != nullptr ? constants[ConstSearchRange] : 0.0f, nullptr, nullptr);
        if (GetOpenRegions().empty())
            stage = StageMonitor;
        break;
    }
    case StageWaitRescores:
        if (!CollectScoredPlans())
            stage = StageAdopt;
        break;
    case StageAdopt:
        Adopt();
        break;
    default:
        // An unknown stage number falls back to Monitor, which can reach the other stages from
        // there.
        stage = StageMonitor;
        break;
    }
}

// Asks for brigades once. If the home or the node is lost, or no brigade turns up, the raid
// finishes instead of trying again.
void RMAIGoalRaid::GatherForces()
{
    RMCmdObject* base = homePOI.Get() != nullptr ? homePOI->GetObject().Get() : nullptr;
    const RMRaidNode* raided = GetNode();
    if (base == nullptr || base->GetControllingFaction() != static_cast<int32_t>(GetFaction()->GetIndex()) ||
        raided == nullptr)
    {
        stage = StageFinished;
        return;
    }
    // With a node threat of 50 and a ratio of 1.2 the wanted strength is 60, split into 24 melee,
    // 18 missile and 18 cavalry. The three shares add up to 1.
    const float wanted = raided->GetThreat(GetCurrentDay()) * RaidThreatRatio();
    const RMAIStrength strength{wanted, WantedMeleeShare * wanted, WantedMissileShare * wanted,
                                WantedCavalryShare * wanted};
    const float* constants = GetConstants();
    const int32_t most = constants != nullptr ? static_cast<int32_t>(std::lround(constants[ConstMaxBrigades])) : 0;
    // The brigades are gathered here and handed on as this goal's reinforcement once: the
    // framework's request would send them a second time.
    const Reinforcement found =
        GatherForcesAt(*base, &strength, most, 0, amphibious ? AmphibiousGatherOptions : GatherOptions);
    const bool any = std::any_of(found.brigades.begin(), found.brigades.end(),
                                 [](const BrigadeLink& brigade) { return brigade.Get() != nullptr; });
    if (!any)
    {
        PlatformDebugOutput("** Raid Cancelled. Could not find reinforcements\n");
        stage = StageFinished;
        return;
    }
    AddReinforcement(found.brigades);
    stage = StageMonitor;
    // Set together with the stage: with the mode still at gathering, Monitor would send the raid
    // back here and request brigades again.
    mode = ModeMoveNode;
    GetNode()->SetLastThreat(0.0f);
}

void RMAIGoalRaid::RefreshAndPrunePOIs()
{
    // Collected first and deleted afterwards, since DeletePOI erases from the list that the first
    // loop walks.
    std::vector<POILink> dropped;
    for (RMAIPointOfInterest* poi : GetPOIs())
        if (!KeepPOI(poi->GetSelf()))
            dropped.push_back(poi->GetSelf());
    for (const POILink& poi : dropped)
        if (poi.Get() != nullptr)
            DeletePOI(poi);
    // Comes last, so KeepPOI above measured distances with the positions of the previous refresh.
    RefreshPOIPositions();
}

void RMAIGoalRaid::StartPlanning()
{
    Restart();
    if (RMFactionTaskForce* held = taskForce.Get())
    {
        held->ResetLeaders();
        // Plan goes by this stored value, so a force that has boarded since is treated as embarked
        // only after the next StartPlanning.
        embarked = held->AreAllAboardOwnShips();
    }
    RefreshAndPrunePOIs();
    // Only raid mode needs target threats; moving and retreating go straight to Plan.
    stage = mode == ModeRaid ? StageRegisterTargets : StagePlan;
}

// The time step is tested as "not greater than 0", which also catches a NaN. In that case, as
// without constants, the result is 0.
float RMAIGoalRaid::InfluenceAt(const VX5Vector& position, RMAISubPlan* step)
{
    const float* constants = GetConstants();
    float influence = 0.0f;
    // Without a time step the walk along the route would never end: no influence is measured.
    if (constants == nullptr || !(constants[ConstEvalPlanDaysDelta] > 0.0f))
        return influence;
    CalcRouteThreat(*this, &influence, position, VX5Vector(), nullptr, step, constants[ConstEvalPlanDays],
                    constants[ConstEvalPlanDaysDelta], &CalcPOIInfluence, 0.0f);
    return influence;
}

void RMAIGoalRaid::RegisterTargets()
{
    if (const RMRaidNode* raided = GetNode())
    {
        // A copy, so the loop does not depend on the node's list staying unchanged while points
        // are added.
        const std::list<ObjectLink> targets = raided->nearbyObjects;
        for (const ObjectLink& target : targets)
        {
            const RMCmdObject* object = target.Get();
            if (object == nullptr || !IsPlayerOrUnowned(*object))
                continue;
            const POILink poi = AddObjectPOI(target, false, nullptr, nullptr);
            if (poi.Get() == nullptr)
                continue;
            // Only negative influence counts as threat, with its sign turned: an influence of -12
            // is stored as 12, and one of 5 as 0.
            GetRaidData(poi, true)->targetThreat = std::max(0.0f, -InfluenceAt(object->GetWorldPosition(), nullptr));
        }
    }
    stage = StagePlan;
}

void RMAIGoalRaid::PreviewForce(int32_t side)
{
    if (RMFactionTaskForce* held = taskForce.Get())
        PreviewTaskForceSide(*held, side);
}

// An amphibious node must have a landing region that the game knows; otherwise this throws and
// names the node's id, or 0 if there is no node.
void RMAIGoalRaid::MakeLandingPlan(int32_t kind)
{
    const RMRaidNode* raided = GetNode();
    const RMGame* game = GetGame();
    RMPathRegion* region =
        raided != nullptr && game != nullptr ? game->FindPathRegionById(raided->landingRegionId) : nullptr;
    if (raided == nullptr || region == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("No landing region defined for amphibious raid node (%d).",
                                                raided != nullptr ? static_cast<int32_t>(raided->GetID()) : 0));
    FindShipLanding(taskForce, raided->landingPosition, region, 0, &ScorePlan, kind);
}

// Only builds plans and hands them in for scoring; Choose picks one later. The target and the
// combat state are brought up to date first, because fighting rules out the raid's own plans.
void RMAIGoalRaid::Plan()
{
    SelectTarget();
    UpdateCombatGoal(combatGoal, inCombat, taskForce, enemies);
    if (inCombat)
    {
        // While in combat the raid's plans are withdrawn. Monitor then finds none running and
        // tries again after the longer combat delay.
        DropActivePlans();
        stage = StageMonitor;
        return;
    }
    RMFactionTaskForce* held = taskForce.Get();
    const RMRaidNode* raided = GetNode();
    if (held == nullptr || raided == nullptr)
    {
        stage = StageMonitor;
        return;
    }
    switch (mode)
    {
    case ModeMoveNode:
    {
        // An amphibious raid goes in order: board, sail, land. Each planning round works out which
        // of these comes next.
        if (amphibious && !embarked)
        {
            MakeBoardingPlan(taskForce, nullptr, &ScorePlan, KindMoveNode);
            break;
        }
        const int32_t side = amphibious ? RMFactionTaskForce::SideWater : RMFactionTaskForce::SideLand;
        // 400 is a squared distance, so ships within 20 of the landing position plan the landing
        // instead of sailing on.
        if (amphibious && VX5Vector::DistanceSquared(held->GetPosition(side), raided->landingPosition) < 400.0f)
        {
            MakeLandingPlan(KindMoveNode);
            break;
        }
        if (HasLiveBrigade(*held, side))
        {
            PreviewForce(side);
            MoveToNode(side == RMFactionTaskForce::SideWater);
            // The list is copied: a builder may add points.
            std::vector<POILink> targets;
            for (RMAIPointOfInterest* poi : GetPOIs())
                targets.push_back(poi->GetSelf());
            for (const POILink& target : targets)
                MakeNonCombatPlan(taskForce, target, side == RMFactionTaskForce::SideWater ? PlanWaterForce : 0,
                                  &ScorePlan);
        }
        break;
    }
    case ModeRaid:
        // With no land brigade no plan is made, yet the scoring stage follows all the same; Choose
        // then finds nothing running and turns the raid to retreat.
        if (HasLiveBrigade(*held, RMFactionTaskForce::SideLand))
            MakeRaidPlan();
        break;
    case ModeRetreat:
    {
        // An amphibious force that is ashore needs its ships first. Until they are in the landing
        // region a landing is planned, and only then the boarding.
        if (amphibious && !embarked)
        {
            const RMGame* game = GetGame();
            const RMPathRegion* region = game != nullptr ? game->FindPathRegionById(raided->landingRegionId) : nullptr;
            if (region == nullptr || !held->AreShipsAt(region))
                MakeLandingPlan(KindTarget);
            else
                MakeBoardingPlan(taskForce, nullptr, &ScorePlan, KindTarget);
            break;
        }
        const int32_t side = embarked ? RMFactionTaskForce::SideWater : RMFactionTaskForce::SideLand;
        if (HasLiveBrigade(*held, side))
        {
            PreviewForce(side);
            // Without a home no plan results, which Choose counts as a failed pass.
            if (homePOI.Get() != nullptr)
            {
                PlanLink entering;
                MakeEnterPlan(&entering, taskForce, homePOI, embarked ? PlanWaterForce : 0, &ScorePlan, KindTarget);
            }
        }
        break;
    }
    default:
        // Still gathering: nothing to plan.
        return;
    }
    // Reached even when no plan was built, since Choose is the one that deals with an empty
    // result.
    stage = StageWaitScores;
}

// Picks from the scored plans, then settles the next stage by whether any plan is running. A raid
// without one first turns to retreat, and a retreat without one is given up after several passes.
void RMAIGoalRaid::Choose()
{
    bool skipped = false;
    if (!RMAIDebugMayChoose(*this, &skipped))
    {
        // If the debug check holds the choice back without skipping it, the stage stays and the
        // next call asks again.
        if (skipped)
            stage = StageMonitor;
        return;
    }
    bool implemented = false;
    if (!GetScoredPlans().empty())
    {
        const PlanLink best = GetScoredPlans().begin()->second;
        const float bestScore = best.Get() != nullptr ? best->GetScore() : RMAIPlan::UnscoredScore;
        bool kept = false;
        // In raid mode several plans may run side by side, so a new one does not compete with
        // those already running.
        if (mode != ModeRaid && !GetActivePlans().empty())
        {
            // With a running score of 10, a best score of 11 gives 1.1 and the running plan stays,
            // while 13 gives 1.3 and it is dropped. A negative running score is dropped without
            // the division, as the quotient would mislead. If both scores are 0 the quotient is
            // NaN, the comparison fails and the running plan stays.
            const RMAIPlan* active = GetActivePlans().front().Get();
            const float activeScore = active != nullptr ? active->GetScore() : RMAIPlan::UnscoredScore;
            // A running plan that scored 0 gives way to any better one (the quotient is infinite).
            if (activeScore < 0.0f || bestScore / activeScore > ReplaceRatio)
                DropActivePlans();
            else
                kept = true;
        }
        if (!kept && best.Get() != nullptr && bestScore > 0.0f && ImplementPlan(best))
        {
            implemented = true;
            // Taken out of the scored list, so that the emptiness test further down sees only the
            // rival plans left over.
            TakeScoredPlan(best);
            if (mode == ModeRaid && !best->GetSteps().empty())
                if (const POILink& target = best->GetSteps().front()->GetTarget(); target.Get() != nullptr)
                    GetRaidData(target, true)->plan = best;
        }
        // Both clocks restart even when the running plan was kept, so Monitor does not review it
        // again at once.
        planDay = retargetDay = GetCurrentDay();
    }
    const bool active = std::any_of(GetActivePlans().begin(), GetActivePlans().end(),
                                    [](const PlanLink& plan) { return plan.Get() != nullptr; });
    if (active)
    {
        failedPlanPasses = 0;
        // One raid plan may not use every brigade. If one was just started, rivals remain and some
        // brigades are free, another planning round follows to find work for them.
        if (mode == ModeRaid && implemented && !GetScoredPlans().empty())
        {
            UpdateFreeAgents();
            stage = freeAgents.empty() ? StageMonitor : StageStartPlanning;
        }
        else
            stage = StageMonitor;
        return;
    }
    if (mode != ModeRetreat)
    {
        PlatformDebugOutput("** Raid Retreating. No valid plans.\n");
        // The first failure outside a retreat costs only the attack: planning starts again at
        // once, now for the way home.
        mode = ModeRetreat;
        stage = StageStartPlanning;
        return;
    }
    // Passes 1 to 5 return with the stage still at Choose, so the next call comes back here; the
    // sixth cancels the raid.
    ++failedPlanPasses;
    if (failedPlanPasses <= MaxFailedPlanPasses)
        return;
    PlatformDebugOutput("** Raid Cancelled. No valid plans.\n");
    Cancel();
    stage = StageFinished;
}

// Seeds the region search again when a side that has brigades moved more than 5 from its last
// seed. A move by (3, 4) gives 25 and is not enough, one by (4, 4) gives 32 and is. Returns true
// only after seeding.
bool RMAIGoalRaid::RefreshRegions()
{
    const RMFactionTaskForce* held = taskForce.Get();
    const RMGame* game = GetGame();
    if (held == nullptr || game == nullptr)
        return false;
    const bool land = HasLiveBrigade(*held, RMFactionTaskForce::SideLand);
    const bool water = HasLiveBrigade(*held, RMFactionTaskForce::SideWater);
    const VX5Vector& landAt = held->GetPosition(RMFactionTaskForce::SideLand);
    const VX5Vector& waterAt = held->GetPosition(RMFactionTaskForce::SideWater);
    if (!(land && VX5Vector::DistanceSquared(landAt, landRegionPosition) > RegionMoveSquared) &&
        !(water && VX5Vector::DistanceSquared(waterAt, waterRegionPosition) > RegionMoveSquared))
        return false;
    // Clears the search for both sides, which is why both are seeded again below even if only one
    // of them moved.
    ClearRegionSearch();
    if (land)
    {
        RMPathRegion* region = game->FindPathRegionAt(landAt);
        if (region == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Region not found at (%.2f, %.2f) for Land force.",
                                                    static_cast<double>(landAt.x), static_cast<double>(landAt.y)));
        AddRegion(region);
        landRegionPosition = landAt;
    }
    if (water)
    {
        RMPathRegion* region = game->FindPathRegionAt(waterAt);
        if (region == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Region not found at (%.2f, %.2f) for water force.",
                                                    static_cast<double>(waterAt.x), static_cast<double>(waterAt.y)));
        AddRegion(region);
        waterRegionPosition = waterAt;
    }
    return true;
}

// The resting stage between rounds, whose checks run in order of urgency: the force's position,
// pending reinforcements, the end of the raid, moved regions, and last the timed reviews.
void RMAIGoalRaid::Monitor()
{
    RMFactionTaskForce* held = taskForce.Get();
    const RMAIPlan* active = GetActivePlans().empty() ? nullptr : GetActivePlans().front().Get();
    if (held != nullptr && active != nullptr && !active->GetSteps().empty())
    {
        // The force is where the brigade that carries out the first step is.
        const RMAISubPlan& step = *active->GetSteps().front();
        const RMCmdObject* at = nullptr;
        // A brigade whose leader is sieging does not serve as the position; the first member with
        // a live object stands in for it.
        if (const RMBrigade* agent = RMAIBrigadeOf(step.GetAgent()); agent != nullptr && !agent->IsLeaderSieging())
            at = agent;
        else
            for (const POILink& member : step.GetAgentMembers())
                if (member.Get() != nullptr && member->GetObject().Get() != nullptr)
                {
                    at = member->GetObject().Get();
                    break;
                }
        if (at != nullptr)
            held->SetPosition(step.GetFlag() ? RMFactionTaskForce::SideWater : RMFactionTaskForce::SideLand,
                              at->GetWorldPosition());
    }
    // Nothing is ended or planned while reinforcements are pending, so a raid whose force is still
    // empty survives until they arrive.
    if (!GetReinforcements().empty())
        return;
    if (mode == ModeGatherForces)
    {
        stage = StageGatherForces;
        return;
    }
    // The raid is over when no brigade is left, or when a retreating force has come together in
    // one container.
    if (held == nullptr || held->CountBrigades(RMFactionTaskForce::SideBoth) == 0 ||
        (mode == ModeRetreat && held->IsAllInOneContainer(nullptr, RMFactionTaskForce::SideBoth)))
    {
        stage = StageFinished;
        return;
    }
    // Relies on the position set above; with an old one the move would go unnoticed.
    if (RefreshRegions())
    {
        stage = StageRegions;
        return;
    }
    const float day = GetCurrentDay();
    if (active != nullptr)
    {
        if (day - retargetDay > RetargetDays)
        {
            RefreshPOIPositions();
            SelectTarget();
            // Old scores go first, so the review that follows collects only the plans queued here.
            DropScoredPlans();
            // Walks a copy, so that requeueing cannot disturb the loop.
            const std::list<PlanLink> running = GetActivePlans();
            for (const PlanLink& plan : running)
                if (plan.Get() != nullptr && GetTargetManager() != nullptr)
                    GetTargetManager()->RequeuePlan(plan);
            stage = StageWaitRescores;
            retargetDay = day;
        }
        return;
    }
    // With the last pass on day 10, day 10.2 is too early, while day 10.5 starts a new round,
    // unless the raid is in combat and has to wait until after day 11.
    if (day - planDay > (inCombat ? CombatReplanDays : ReplanDays))
    {
        stage = StageStartPlanning;
        planDay = day;
    }
}

// Ends a review. Plans that still score above 0 become the running ones, and the others lose their
// commands and are deleted.
void RMAIGoalRaid::Adopt()
{
    std::vector<PlanLink> kept;
    std::vector<PlanLink> dropped;
    for (const auto& [score, plan] : GetScoredPlans())
    {
        if (plan.Get() == nullptr)
            continue;
        if (score <= 0.0f)
            dropped.push_back(plan);
        else
            kept.push_back(plan);
    }
    // Works from the collected links, because TakeScoredPlan changes the list that the loop above
    // walked.
    for (const PlanLink& plan : dropped)
    {
        // The commands are cleared while the plan still exists to name them.
        ClearPlanCommands(plan.Get());
        TakeScoredPlan(plan);
        if (GetTargetManager() != nullptr)
            GetTargetManager()->DeletePlan(plan);
    }
    // The re-scored plans, best first, are the running ones now; any other running plan goes.
    std::list<PlanLink> previous;
    // The swap empties the running list, so it can be refilled in score order while the old list
    // is kept for comparison.
    previous.swap(GetActivePlans());
    for (const PlanLink& plan : kept)
    {
        TakeScoredPlan(plan);
        GetActivePlans().push_back(plan);
    }
    for (const PlanLink& plan : previous)
    {
        // Plans are matched by address. A link whose plan went with the dropped ones is null by
        // now and is passed over.
        const bool stays = std::any_of(kept.begin(), kept.end(),
                                       [&plan](const PlanLink& other) { return other.Get() == plan.Get(); });
        if (!stays && plan.Get() != nullptr && GetTargetManager() != nullptr)
        {
            ClearPlanCommands(plan.Get());
            GetTargetManager()->DeletePlan(plan);
        }
    }
    // The kept plans were taken out before, so this clears only what is left over.
    DropScoredPlans();
    UpdateFreeAgents();
    const float day = GetCurrentDay();
    // With planning last done on day 10, a free brigade brings a new round after day 10.5. With
    // all of them busy it takes changed points and a day past 12.
    if ((day - planDay > ChangedReplanDays && POIsChangedSince(planDay)) ||
        (day - planDay > IdleReplanDays && !freeAgents.empty()))
    {
        stage = StageStartPlanning;
        planDay = day;
    }
    else
        stage = StageMonitor;
}

// Appends to the caller's text and returns that same string; nothing is cleared first.
std::string& RMAIGoalRaid::GetDebugText(std::string& text)
{
    text += VX5FormatString("%d - Raid\n", GetId());
    if (const RMCmdObject* base = home.Get())
    {
        // A base that is not a habitation has no name to show, so only its id is printed.
        const auto* holding = dynamic_cast<const RMHabitation*>(base);
        text += VX5FormatString("Base: %d - %s\n", static_cast<int32_t>(base->GetID()),
                                holding != nullptr ? VX5ToNarrow(holding->GetName()).c_str() : "");
    }
    if (const RMCmdObject* raided = node.Get())
        text += VX5FormatString("Target: %d\n", static_cast<int32_t>(raided->GetID()));
    text += VX5FormatString("Amphibious: %s, Mode: %d\n", amphibious ? "Y" : "N", mode);
    text += "Enemies: ";
    for (const POILink& enemy : enemies)
        if (const RMAIPointOfInterest* poi = enemy.Get(); poi != nullptr && poi->GetObject().Get() != nullptr)
            text += VX5FormatString("%d, ", static_cast<int32_t>(poi->GetId()));
    text += "\n";
    return text;
}

void RMAIGoalRaid::DrawExtraDebug(RMAIDebugBuffers& buffers)
{
    const RMRaidNode* raided = GetNode();
    if (raided == nullptr)
        return;
    const RMGame* game = GetGame();
    const VX5Vector at = raided->GetWorldPosition();
    const float ground = game != nullptr ? game->GetTerrainHeight(at.x, at.y, false) : 0.0f;
    const float height = ground + DebugSquareHeight;
    const std::array<VX5Vector, 4> corners = {
        VX5Vector(at.x - DebugHalfSide, at.y - DebugHalfSide), VX5Vector(at.x + DebugHalfSide, at.y - DebugHalfSide),
        VX5Vector(at.x + DebugHalfSide, at.y + DebugHalfSide), VX5Vector(at.x - DebugHalfSide, at.y + DebugHalfSide)};
    // The remainder closes the square: after corner 3 comes (3 + 1) % 4 = 0, the first corner
    // again.
    for (size_t corner = 0; corner < corners.size(); ++corner)
        buffers.AddLine(corners[corner], height, corners[(corner + 1) % corners.size()], height);
    buffers.AddLabel(at, ground + DebugLabelHeight,
                     VX5FormatString("%d %.2f/%.2f", static_cast<int32_t>(raided->GetID()),
                                     static_cast<double>(raided->raidValue), static_cast<double>(raided->raidThreat)));
    for (const ObjectLink& target : raided->nearbyObjects)
        if (const RMCmdObject* object = target.Get())
        {
            const VX5Vector to = object->GetWorldPosition();
            // Each target has its own ground height, so the line ends just above the terrain
            // there; without a game the ground counts as 0.
            const float toGround = game != nullptr ? game->GetTerrainHeight(to.x, to.y, false) : 0.0f;
            buffers.AddLine(at, height, to, toGround + DebugSquareHeight);
        }
}
