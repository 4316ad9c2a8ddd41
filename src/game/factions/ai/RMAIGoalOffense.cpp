// RMAIGoalOffense: construction, the slots, the think with its gathering, watching and following stages, and the tests of the task.
#include "game/factions/ai/RMAIGoalOffense.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>

namespace
{
// A mine is built up at this stage, any other building at the next.
constexpr float MineBuiltStage = 2.0f;
constexpr float BuildingBuiltStage = 1.0f;
constexpr float CityBuiltWalls = 1.0f;
// A city or fort adds its hit points over this to its threat.
constexpr float HitPointsPerThreat = 20.0f;
// The wanted strength is twice the target's, in these parts.
constexpr float WantedFactor = 2.0f;
// The three parts add up to 1: a threat of 100 asks for a total of 200, of which 130 is melee, 60
// missile and 10 cavalry.
constexpr float WantedMelee = 0.65f;
constexpr float WantedMissile = 0.3f;
constexpr float WantedCavalry = 0.05f;
// Lower than WantedFactor, so a force brought to twice the threat is not reinforced again at the
// first loss: against 100 it gathers towards 200 and asks again below 150.
constexpr float NeededStrengthFactor = 1.5f;
constexpr int32_t FighterRequestOptions = RMAIGoal::OptionMayRaise | RMAIGoal::OptionGenerals;
constexpr int32_t FighterRequest = 0;
// A point of a force that moved at least this far (squared) in the same region forgets its routes.
constexpr float POIMoveSquared = 0.3f;
// The grid test of a land mover: whether a land force cannot stand at the position.
constexpr uint32_t LandMoverMode = 2;

// Indexed by the status value, so the order has to follow the enum from TaskActive to
// TaskCanceled; TaskStatusFromName reads the same table backwards.
const char* const TaskStatusNames[] = {"active", "completed", "canceled"};

// The object's entity type name; empty for an object that is no entity.
std::string TypeNameOf(const RMCmdObject& object)
{
    const auto* entity = dynamic_cast<const VX5EntityBase*>(&object);
    return entity != nullptr && entity->GetType() != nullptr ? entity->GetType()->GetSpec().typeName : std::string();
}

bool IsFort(const RMCmdObject& object)
{
    return object.GetKind() == RMWorldObject::KindFort;
}

// The brigade sits, through its holders, in the object.
bool IsHeldBy(const RMCmdObject& brigade, const RMCmdObject& holder)
{
    // Starts at the brigade's own container and climbs, so a brigade carried by something that
    // itself stands in the holder counts as inside.
    for (const RMCmdObject* container = brigade.containerLink.Get(); container != nullptr;
         container = container->containerLink.Get())
        if (container == &holder)
            return true;
    return false;
}

} // namespace

const char* RMAIGoalOffense::GetTaskStatusName(int32_t status)
{
    // A value outside the table gives an empty name instead of reading past its ends.
    return status >= TaskActive && status <= TaskCanceled ? TaskStatusNames[status] : "";
}

RMAIGoalOffense::TaskStatus RMAIGoalOffense::TaskStatusFromName(const std::string& name)
{
    for (int32_t status = TaskActive; status <= TaskCanceled; ++status)
        if (name == TaskStatusNames[status])
            return static_cast<TaskStatus>(status);
    VX5_THROW(VX5Exception, VX5FormatString("Unknown offense task status: %s", name.c_str()));
}

// Hands the faction back so that the test can run inside the base class initialiser, before any
// part of the goal is built. When checks are nested the inner one runs first, so a goal lacking
// both target and force reports the target.
RMEntityFaction* RMAIGoalOffense::CheckTaskForce(RMEntityFaction* faction, const TaskForceLink& taskForce)
{
    if (taskForce.Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error creating offense goal. Taskforce is not valid.");
    return faction;
}

RMEntityFaction* RMAIGoalOffense::CheckTarget(RMEntityFaction* faction, const ObjectLink& target)
{
    if (target.Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error creating offense goal. Target object is not valid.");
    return faction;
}

RMEntityFaction* RMAIGoalOffense::CheckForceBase(RMEntityFaction* faction, const ObjectLink& forceBase)
{
    if (forceBase.Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error creating offense goal. Force base must be defined if no task force is given.");
    return faction;
}

RMPathRegion* RMAIGoalOffense::FindRegion(RMGame* game, const VX5Vector& position)
{
    if (game == nullptr)
        return nullptr;
    // The game's own lookup goes first; the walk over all regions is the fallback for a position
    // it does not resolve, and null means no region contains the point.
    if (RMPathRegion* region = game->FindPathRegionAt(position))
        return region;
    for (const auto& region : game->GetPathRegions())
        if (region->ContainsPoint(position))
            return region.get();
    return nullptr;
}

RMEntityFaction* RMAIGoalOffense::CheckPosition(RMEntityFaction* faction, const VX5Vector& position)
{
    // The goal does not exist yet, so the game is reached through the faction's type instead of
    // GetGame. A null faction passes; a faction whose application gives no game fails, as no
    // region can be found.
    auto* application = faction != nullptr ? dynamic_cast<RMApp*>(faction->GetType()->GetApplication()) : nullptr;
    if (faction != nullptr && FindRegion(application != nullptr ? application->GetGame() : nullptr, position) == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error creating offense goal. No region at (%.2f, %.2f).",
                                                static_cast<double>(position.x), static_cast<double>(position.y)));
    return faction;
}

RMAIGoalOffense::RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent) : RMAIGoal(faction, parent) {}

// A goal made with a force keeps its default stage; the two constructors that take a force base
// begin at StageGather, since they have no brigades to plan for yet.
RMAIGoalOffense::RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent, const TaskForceLink& held,
                                 Command wanted, const ObjectLink& object)
    : RMAIGoal(CheckTaskForce(CheckTarget(faction, object), held), parent), command(wanted)
{
    target = AddObjectPOI(object, false, nullptr, nullptr);
    AttachTaskForce(held);
}

RMAIGoalOffense::RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent, const TaskForceLink& held,
                                 Command wanted, const VX5Vector& position)
    : RMAIGoal(CheckPosition(CheckTaskForce(faction, held), position), parent), command(wanted)
{
    target = AddPOI(position, FindRegion(GetGame(), position), false, nullptr, nullptr);
    AttachTaskForce(held);
}

RMAIGoalOffense::RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent, const ObjectLink& base,
                                 Command wanted, const ObjectLink& object)
    : RMAIGoal(CheckForceBase(CheckTarget(faction, object), base), parent), stage(StageGather), command(wanted)
{
    target = AddObjectPOI(object, false, nullptr, nullptr);
    TakeForceBase(base);
}

RMAIGoalOffense::RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent, const ObjectLink& base,
                                 Command wanted, const VX5Vector& position)
    : RMAIGoal(CheckPosition(CheckForceBase(faction, base), position), parent), stage(StageGather), command(wanted)
{
    target = AddPOI(position, FindRegion(GetGame(), position), false, nullptr, nullptr);
    TakeForceBase(base);
}

RMAIGoalOffense::~RMAIGoalOffense()
{
    // The force may belong to another goal by now, and detaching it then would cut that goal's
    // link.
    if (RMFactionTaskForce* held = taskForce.Get(); held != nullptr && held->GetGoal().Get() == this)
        held->DetachGoal();
    if (RMAIGoal* combat = combatGoal.Get())
        combat->Cancel();
    combatGoal.Reset();
    taskForce = TaskForceLink();
    forceBase = ObjectLink();
    forceBasePOI = POILink();
    target = POILink();
    enemies.clear();
    cursorPOIs.clear();
}

// The link runs both ways: CheckReferences drops a force whose own goal is not this one or a
// descendant, so setting one side alone would not last.
void RMAIGoalOffense::AttachTaskForce(const TaskForceLink& held)
{
    taskForce = held;
    if (RMFactionTaskForce* live = taskForce.Get())
        live->SetGoal(GetSelf());
}

void RMAIGoalOffense::TakeForceBase(const ObjectLink& base)
{
    forceBase = base;
    // The base and its point change together; KeepPOI and GetReinforcementPOI rely on the point,
    // and a dead base leaves it empty.
    forceBasePOI = base.Get() != nullptr ? AddObjectPOI(base, false, nullptr, nullptr) : POILink();
}

void RMAIGoalOffense::SetForceBase(const ObjectLink& base)
{
    const RMCmdObject* live = base.Get();
    if (live == nullptr || !(live->IsKindOf(RMWorldObject::KindCity) || IsFort(*live)))
        VX5_THROW(VX5Exception, L"Error setting offense force base. Force base must be a city or fort.");
    TakeForceBase(base);
}

RMCmdObject* RMAIGoalOffense::TargetObject() const
{
    const RMAIPointOfInterest* poi = target.Get();
    // Null stands both for a target at a place and for an object that has gone; IsTargetValid
    // tells them apart.
    return poi != nullptr ? poi->GetObject().Get() : nullptr;
}

bool RMAIGoalOffense::IsTargetValid() const
{
    // A point made for an object whose object went is no target any more: it cannot be reached,
    // captured or besieged, and its tests would refuse it on every think.
    const RMAIPointOfInterest* poi = target.Get();
    return poi != nullptr && (!poi->IsIndexed() || poi->GetObject().Get() != nullptr);
}

void RMAIGoalOffense::Cancel()
{
    // A completed task stays completed. The stage is left alone, and Monitor decides later whether
    // the force still has something to finish.
    if (taskStatus == TaskActive)
        taskStatus = TaskCanceled;
}

RMAIGoal::TaskForceLink RMAIGoalOffense::GetTaskForce(int32_t force) const
{
    return force == RMFactionTaskForce::SideLand ? taskForce : TaskForceLink();
}

const float* RMAIGoalOffense::GetConstants() const
{
    return GetKindConstants(GoalOffense);
}

const float* RMAIGoalOffense::GetThreatTable(int32_t) const
{
    return GetKindThreatTable(GoalOffense);
}

bool RMAIGoalOffense::WantsReinforcements() const
{
    // Help is wanted for the capture or siege of a city under the player's faction; a goal that is
    // itself a reinforcement gets none.
    if (IsFinished() || reinforcement || taskStatus != TaskActive ||
        (command != RMEntityCommandType::CommandCapture && command != RMEntityCommandType::CommandSiege))
        return false;
    const RMCmdObject* object = TargetObject();
    const RMGame* game = GetGame();
    return object != nullptr && game != nullptr && object->IsKindOf(RMWorldObject::KindCity) &&
           object->GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}

void RMAIGoalOffense::AddBrigade(RMBrigade* brigade)
{
    if (brigade == nullptr)
        return;
    // A live force takes the brigade. Otherwise the brigade founds a new force at its own
    // position, which needs a force base point.
    if (RMFactionTaskForce* held = taskForce.Get())
    {
        held->AddBrigade(RMFactionTaskForce::BrigadeLink(brigade->gameListLink));
        return;
    }
    if (forceBasePOI.Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error recieving offense reinforcements. Neither forcebase nor taskforce are defined.");
    const std::list<RMBrigade*> founding{brigade};
    AttachTaskForce(GetFaction()->MakeTaskForce(L"", founding, brigade->GetWorldPosition()));
}

bool RMAIGoalOffense::WantsObjectPOI(const ObjectLink& object)
{
    const RMCmdObject* live = object.Get();
    const RMFactionTaskForce* held = taskForce.Get();
    if (live == nullptr || held == nullptr)
        return false;
    const auto* brigade = dynamic_cast<const RMBrigade*>(live);
    // Things other than brigades are welcome as long as a force exists; brigades of the force, in
    // a container or flagged as dummies are not.
    if (brigade == nullptr)
        return true;
    return !held->HasBrigade(brigade->GetID()) && !brigade->IsInContainer() && !brigade->IsDummy();
}

bool RMAIGoalOffense::KeepPOI(const POILink& poi)
{
    const RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return false;
    // The target and the force base stay whatever else holds them: a target at a place has no
    // object, and no plan step may name it yet.
    if (point == target.Get() || point == forceBasePOI.Get())
        return true;
    const RMCmdObject* object = point->GetObject().Get();
    // A point at a place lives as long as a plan step names it.
    if (object == nullptr)
        return point->GetStepCount() > 0;
    const RMFactionTaskForce* held = taskForce.Get();
    // Tested before the container rule below, which would otherwise drop the point of a force
    // brigade that has gone aboard or inside something.
    if (object == forceBase.Get() || (held != nullptr && held->HasBrigade(object->GetID())))
        return true;
    if (object->containerLink.Get() != nullptr)
        return false;
    // Without a task force no brigade is near: only what a plan still names stays.
    if (held == nullptr)
        return point->GetStepCount() > 0;
    return held->GetMinDistanceSquared(point->GetPos(), RMFactionTaskForce::SideBoth) <= ForgetDistanceSquared;
}

bool RMAIGoalOffense::OwnsObject(void* argument) const
{
    // The argument is cast unchecked: callers have to pass a pointer to a POILink, or null.
    const auto* poi = static_cast<const POILink*>(argument);
    const RMFactionTaskForce* held = taskForce.Get();
    const RMBrigade* brigade = poi != nullptr ? RMAIBrigadeOf(*poi) : nullptr;
    return brigade != nullptr && held != nullptr && held->HasBrigade(brigade->GetID());
}

RMAIGoal::POILink RMAIGoalOffense::GetReinforcementPOI()
{
    // Newcomers go to the target once the force is there, else to the force's first land point,
    // else to the base.
    if (forceAtTarget && IsTargetValid())
        return target;
    if (const RMFactionTaskForce* held = taskForce.Get())
    {
        const auto& pois = held->GetPOIs(RMFactionTaskForce::SideLand);
        if (!pois.empty() && pois.front().Get() != nullptr)
            return pois.front();
    }
    if (forceBasePOI.Get() != nullptr)
        return forceBasePOI;
    VX5_THROW(VX5Exception, L"Error return offense reinforcement pos. Neither taskforce or forcebase are defined.");
}

void RMAIGoalOffense::ClearPlanCommands(RMAIPlan* plan)
{
    if (plan == nullptr)
        return;
    for (const auto& step : plan->GetSteps())
    {
        if (RMBrigade* agent = RMAIBrigadeOf(step->GetAgent()))
            agent->ClearCommands();
        // Agent and members are cleared separately, since either can be missing or be something
        // other than a brigade.
        for (const POILink& member : step->GetAgentMembers())
            if (RMBrigade* brigade = RMAIBrigadeOf(member))
                brigade->ClearCommands();
    }
}

bool RMAIGoalOffense::IsTaskComplete() const
{
    // A target that has gone ends the task, so the cases below meet a null object just when the
    // target is a place.
    if (!IsTargetValid())
        return true;
    RMCmdObject* object = TargetObject();
    const RMGame* game = GetGame();
    const int32_t own = static_cast<int32_t>(GetFaction()->GetIndex());
    // A goal sent as reinforcement loses its purpose when the parent goal is gone; for a move,
    // that counts as completion.
    const bool orphanedReinforcement = reinforcement && !GetParent().IsValid();
    switch (command)
    {
    case RMEntityCommandType::CommandMove:
        // Reaching the object does not end a move; the object going into a container does.
        if (object != nullptr)
            return object->containerLink.Get() != nullptr || orphanedReinforcement;
        // A place where a land force cannot stand cannot be reached, so the move is given up as
        // complete.
        if (game != nullptr && game->IsPositionBlocked(target->GetPos(), target->GetRegion(), LandMoverMode))
            return true;
        return orphanedReinforcement;
    case RMEntityCommandType::CommandCapture:
        // Done when the object answers to this faction; one that is inside a container, or a
        // target at a place, cannot be taken and ends the task too.
        return object == nullptr || object->GetControllingFaction() == own || object->containerLink.Get() != nullptr;
    case RMEntityCommandType::CommandSiege:
    {
        if (const auto* city = dynamic_cast<const RMCity*>(object))
            return city->GetHitPoints() <= 0.0f;
        if (const auto* building = dynamic_cast<const RMEntityBuilding*>(object))
            return building->GetHitPoints() <= 0.0f;
        // Reached for a target at a place or an object that is neither city nor building, as both
        // casts then give null.
        VX5_THROW(VX5Exception, L"Target of siege goal is not valid.");
    }
    case RMEntityCommandType::CommandConstruct:
    {
        if (const auto* city = dynamic_cast<const RMCity*>(object))
            return city->GetWalls() >= CityBuiltWalls;
        // The needed stage depends on the kind: stage 1 completes an ordinary building, while a
        // mine at stage 1 still needs work.
        if (const auto* building = dynamic_cast<const RMEntityBuilding*>(object))
            return building->GetStage() >=
                   (building->GetKind() == RMWorldObject::KindMine ? MineBuiltStage : BuildingBuiltStage);
        VX5_THROW(VX5Exception, L"Target of construct goal is not valid.");
    }
    case RMEntityCommandType::CommandEnter:
    {
        // Brigades still on their way would be left outside if the task ended now.
        if (!GetReinforcements().empty())
            return false;
        const RMFactionTaskForce* held = taskForce.Get();
        if (held == nullptr || held->CountBrigades(RMFactionTaskForce::SideBoth) == 0 || object == nullptr)
            return true;
        // Every live brigade of the force has gone in (a mine's own room is not known here, so a
        // mine is entered as any other place).
        for (int32_t side = RMFactionTaskForce::SideLand; side < RMFactionTaskForce::SideCount; ++side)
            for (const auto& link : held->GetBrigades(side))
                if (const RMBrigade* brigade = link.Get(); brigade != nullptr && !IsHeldBy(*brigade, *object))
                    return false;
        return true;
    }
    default:
        return false;
    }
}

float RMAIGoalOffense::CalcTargetThreat() const
{
    const RMCmdObject* object = TargetObject();
    if (object == nullptr)
        return 0.0f;
    const float* table = GetGameThreatTable();
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(object))
        return CalcBrigadeThreat(*brigade, true, table);
    // A garrison counts with its own threat, and the place through its hit points: a city with 400
    // adds 20. Buildings other than forts add none.
    float threat = CalcGarrisonThreat(*object, table);
    if (const auto* city = dynamic_cast<const RMCity*>(object))
        threat += city->GetHitPoints() / HitPointsPerThreat;
    else if (const auto* building = dynamic_cast<const RMEntityBuilding*>(object); building != nullptr && IsFort(*object))
        threat += building->GetHitPoints() / HitPointsPerThreat;
    return threat;
}

bool RMAIGoalOffense::NeedsMoreForces() const
{
    if (taskStatus != TaskActive || !IsTargetValid())
        return false;
    const RMFactionTaskForce* held = taskForce.Get();
    // No force at all needs filling whatever the command, which is why this comes before the test
    // for a move.
    if (held == nullptr)
        return true;
    const RMCmdObject* object = TargetObject();
    if (command == RMEntityCommandType::CommandMove || object == nullptr)
        return false;
    const uint32_t land = held->CountBrigades(RMFactionTaskForce::SideLand);
    // One land brigade is enough to build.
    if (command == RMEntityCommandType::CommandConstruct)
        return land == 0;
    // The mine's free places are not known here: a mine asks for no more workers.
    if (command == RMEntityCommandType::CommandEnter && object->GetKind() == RMWorldObject::KindMine)
        return false;
    if (land == 0)
        return true;
    // The limit counts brigades, so a weak force at the limit asks for none.
    if (static_cast<int64_t>(land) >= std::lround(GetConstants()[ConstMaxBrigades]))
        return false;
    // With a target threat of 40 and enemies of 20 the force needs 90: at 80 it asks for more, at
    // 90 it does not.
    return NeededStrengthFactor * (CalcTargetThreat() + enemyThreat) >
           held->GetThreat(GetGameThreatTable(), RMFactionTaskForce::SideLand);
}

void RMAIGoalOffense::SetTargetObject(const ObjectLink& object)
{
    // The same object again is ignored, so repeated calls do not throw away a running plan.
    if (object.Get() == nullptr || object.Get() == TargetObject())
        return;
    target = AddObjectPOI(object, false, nullptr, nullptr);
    DropActivePlans();
    // With both days at 0 Monitor measures its waits from the start of the calendar, so a new plan
    // is not held up by the last one's timing.
    replanDay = 0.0f;
    checkDay = 0.0f;
}

void RMAIGoalOffense::SetTargetPosition(const VX5Vector& position)
{
    // A place close to the present one is treated as the same target, and the running plan
    // survives small shifts.
    if (target.Get() != nullptr && TargetObject() == nullptr &&
        VX5Vector::DistanceSquared(target->GetPos(), position) <= POIReuseDistanceSquared)
        return;
    RMPathRegion* region = FindRegion(GetGame(), position);
    // Raised before anything is changed, so the old target and plans stay in force.
    if (region == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error setting offense target. No region at (%.2f, %.2f).",
                                                static_cast<double>(position.x), static_cast<double>(position.y)));
    target = AddPOI(position, region, false, nullptr, nullptr);
    DropActivePlans();
    replanDay = 0.0f;
    checkDay = 0.0f;
}

void RMAIGoalOffense::CheckReferences()
{
    RMFactionTaskForce* held = taskForce.Get();
    const RMAIGoal* owner = held != nullptr ? held->GetGoal().Get() : nullptr;
    // A subgoal may hold the force for a time, so an owner that descends from this goal is
    // accepted; a lost force or one held elsewhere is let go.
    if (owner == nullptr || !owner->IsOrDescendsFrom(GetId()))
    {
        taskForce = TaskForceLink();
        DropActivePlans();
        DropScoredPlans();
        // The planning stages would go on with plans just dropped. Gathering can still found a
        // force, and a finished goal has to stay finished.
        if (stage != StageGather && stage != StageFinished)
            stage = StageMonitor;
    }
    // A base that has changed hands is forgotten together with its point, so Gather and
    // GetReinforcementPOI stop using it.
    if (const RMCmdObject* base = forceBase.Get();
        base != nullptr && base->GetControllingFaction() != static_cast<int32_t>(GetFaction()->GetIndex()))
    {
        forceBase = ObjectLink();
        forceBasePOI = POILink();
    }
    held = taskForce.Get();
    // Reinforcements are dropped when there is neither a base nor a land brigade for them to go
    // to.
    if (forceBase.Get() == nullptr && (held == nullptr || held->GetBrigades(RMFactionTaskForce::SideLand).empty()))
        GetReinforcements().clear();
}

void RMAIGoalOffense::Think(float)
{
    CheckReferences();
    CheckReinforcement();
    // One stage runs per think, which spreads the planning over frames: classify, route, mode,
    // target plan, the other plans, collect and choose, with Monitor as the resting stage between
    // rounds.
    switch (stage)
    {
    case StageGather:
        Gather();
        break;
    case StageStartPlanning:
        StartPlanning();
        break;
    case StageClassify:
        stage = ClassifyPOIs() == AnswerDone ? StageRoute : StageMonitor;
        break;
    case StageRoute:
        // While the answer is AnswerWait the stage stays, and the analysis goes on at the next
        // think.
        if (const int32_t answer = AnalyseRoute(); answer != AnswerWait)
            stage = answer == AnswerDone ? StageMode : StageMonitor;
        break;
    case StageMode:
        UpdateForceAtTarget();
        SetMode();
        // The points are copied as links because the walk over them outlasts this think, and a
        // point can disappear in between.
        cursorPOIs.clear();
        for (RMAIPointOfInterest* poi : GetPOIs())
            cursorPOIs.push_back(poi->GetSelf());
        poiCursor = 0;
        stage = mode == ModeEngage ? StageMonitor : StageTargetPlan;
        break;
    case StageTargetPlan:
        BuildTargetOrWithdrawPlan();
        break;
    case StageNonCombatPlans:
        BuildNextNonCombatPlan();
        break;
    case StageCollect:
        if (!CollectScoredPlans())
            stage = StageChoose;
        break;
    case StageChoose:
        ChoosePlan();
        break;
    case StageMonitor:
        Monitor();
        break;
    case StageFinished:
        SetFinished(true);
        break;
    case StageFollow:
        Follow();
        break;
    case StageSearch:
        SearchRegions(SearchRange, nullptr, nullptr);
        // The search carries on each think until no region is left open.
        if (GetOpenRegions().empty())
            stage = StageMonitor;
        break;
    default:
        stage = StageMonitor;
        break;
    }
}

void RMAIGoalOffense::Gather()
{
    const float strength = CalcTargetThreat() + enemyThreat;
    RMCmdObject* base = forceBase.Get();
    // A fort base is not passed on as home; the request gets a city or null.
    RMCmdObject* home = base != nullptr && base->IsKindOf(RMWorldObject::KindCity) ? base : nullptr;
    const RMFactionTaskForce* held = taskForce.Get();
    const int32_t existing = held != nullptr ? static_cast<int32_t>(held->CountBrigades(RMFactionTaskForce::SideLand)) : 0;
    const auto most = static_cast<int32_t>(std::lround(GetConstants()[ConstMaxBrigades]));
    // Set whether or not the request succeeds, so Monitor waits GatherAgainDays before it comes
    // back here.
    gatherDay = GetCurrentDay();
    const RMAIStrength current =
        held != nullptr ? held->GetInfluence(GetGameThreatTable(), RMFactionTaskForce::SideLand) : RMAIStrength();
    const RMCmdObject* object = TargetObject();
    int32_t kind = FighterRequest;
    int32_t options = FighterRequestOptions;
    if (command == RMEntityCommandType::CommandConstruct)
    {
        kind = RequestConstruction;
        options = 0;
    }
    else if (command == RMEntityCommandType::CommandEnter && object != nullptr &&
             object->GetKind() == RMWorldObject::KindMine)
    {
        kind = RequestWorkers;
        options = OptionMayRaise;
    }
    // Asks up to the brigade limit: with a limit of 8 and 5 in the force, at most 3 are requested.
    if (!dontReinforce && most - existing > 0)
    {
        const float total = WantedFactor * strength;
        const RMAIStrength wanted{total, WantedMelee * total, WantedMissile * total, WantedCavalry * total};
        const RMAIStrength need = StrengthShortfall(wanted, current);
        if (RequestReinforcements(RMFactionTaskForce::SideLand, &need, most - existing, home, kind, options))
        {
            stage = StageMonitor;
            return;
        }
    }
    // No help was found or wanted. The goal goes on if the force at hand has a brigade fit for the
    // job, and ends otherwise.
    if (held != nullptr)
    {
        bool able = false;
        if (kind == RequestWorkers)
            able = held->HasWorkersOrSlaves();
        else if (kind == RequestConstruction)
            able = held->HasPlainBrigade();
        else
            for (const auto& link : held->GetBrigades(RMFactionTaskForce::SideLand))
                if (const RMBrigade* brigade = link.Get(); brigade != nullptr && RMAIIsFree(*brigade) &&
                                                           RMAITypeHasAttackValue(*brigade->GetType()))
                    able = true;
        if (able)
        {
            stage = StageMonitor;
            return;
        }
    }
    stage = StageFinished;
}

void RMAIGoalOffense::MovePOIsToObjects()
{
    for (RMAIPointOfInterest* poi : GetPOIs())
        if (const RMCmdObject* object = poi->GetObject().Get())
            poi->MoveTo(object->GetWorldPosition(), object->region, POIMoveSquared);
}

void RMAIGoalOffense::StartPlanning()
{
    // The order matters: unkept points go first, so MovePOIsToObjects and the preview work on what
    // is left.
    Restart();
    RMAIDropUnkeptPOIs(*this);
    MovePOIsToObjects();
    if (RMFactionTaskForce* held = taskForce.Get())
    {
        held->ResetLeaders();
        // The land force plans as one group: its container, its leader or its position.
        PreviewTaskForceSide(*held, RMFactionTaskForce::SideLand);
    }
    cursorPOIs.clear();
    poiCursor = 0;
    ClearOffenseData();
    stage = StageClassify;
}

void RMAIGoalOffense::RefreshForcePositions()
{
    RMFactionTaskForce* held = taskForce.Get();
    if (held == nullptr)
        return;
    const RMAIPlan* active = GetActivePlans().empty() ? nullptr : GetActivePlans().front().Get();
    // Without steps there is no leading group, so the first live land brigade gives the position,
    // or the base if there is none.
    if (active == nullptr || active->GetSteps().empty())
    {
        for (const auto& link : held->GetBrigades(RMFactionTaskForce::SideLand))
            if (const RMBrigade* brigade = link.Get())
            {
                held->SetPosition(RMFactionTaskForce::SideLand, brigade->GetWorldPosition());
                return;
            }
        if (const RMCmdObject* base = forceBase.Get())
            held->SetPosition(RMFactionTaskForce::SideLand, base->GetWorldPosition());
        return;
    }
    const RMAISubPlan& group = *active->GetSteps().front();
    // A leader inside a container is passed over, and the first member of the group gives the
    // position instead.
    if (const RMBrigade* leader = RMAIBrigadeOf(group.GetAgent()); leader != nullptr && !leader->IsInContainer())
    {
        held->SetPosition(RMFactionTaskForce::SideOf(*leader), leader->GetWorldPosition());
        return;
    }
    if (group.GetAgentMembers().empty())
        return;
    const RMAIPointOfInterest* first = group.GetAgentMembers().front().Get();
    const RMCmdObject* object = first != nullptr ? first->GetObject().Get() : nullptr;
    if (object == nullptr)
        return;
    const auto* brigade = dynamic_cast<const RMBrigade*>(object);
    held->SetPosition(brigade != nullptr ? RMFactionTaskForce::SideOf(*brigade) : RMFactionTaskForce::SideLand,
                      object->GetWorldPosition());
}

void RMAIGoalOffense::SearchAroundForce(const VX5Vector& position, const char* forceName)
{
    RMPathRegion* region = FindRegion(GetGame(), position);
    if (region == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Region not found at (%.2f, %.2f) for %s force.",
                                                static_cast<double>(position.x), static_cast<double>(position.y),
                                                forceName));
    // The region becomes a start for the search that StageSearch carries on.
    AddRegion(region);
}

void RMAIGoalOffense::Monitor()
{
    if (taskForce.Get() == nullptr)
        DropActivePlans();
    std::list<PlanLink>& active = GetActivePlans();
    // Links to plans that are gone are removed first, so the count below sees live plans alone.
    active.remove_if([](const PlanLink& plan) { return plan.Get() == nullptr; });
    if (active.size() > 1)
        VX5_THROW(VX5Exception, L"There should not be more than one active offense plan for any unit.");
    RMAIPlan* current = active.empty() ? nullptr : active.front().Get();
    if (taskStatus == TaskActive && IsTaskComplete())
        taskStatus = TaskCompleted;
    RMFactionTaskForce* held = taskForce.Get();
    if (held != nullptr)
        RefreshForcePositions();
    const bool hasBrigades = held != nullptr && held->CountBrigades(RMFactionTaskForce::SideBoth) > 0;
    const bool pending = !GetReinforcements().empty();
    // After the task is over the goal still runs while its target is valid and its brigades are
    // out in the field, until all stand in one container; a goal to enter something ends at once.
    const bool worthIt = taskStatus == TaskActive ||
                         (hasBrigades && IsTargetValid() && !held->IsAllInOneContainer(nullptr, RMFactionTaskForce::SideBoth) &&
                          command != RMEntityCommandType::CommandEnter);
    // Brigades on the way keep an empty goal alive, but not once the target plan has been carried
    // out.
    const bool hasForce = hasBrigades || (pending && !targetPlanImplemented);
    if (!worthIt || !hasForce)
    {
        stage = StageFinished;
        return;
    }
    const float day = GetCurrentDay();
    if (!dontReinforce && !pending && day - gatherDay > GatherAgainDays && NeedsMoreForces())
    {
        stage = StageGather;
        return;
    }
    if (held == nullptr)
        return;
    const VX5Vector& land = held->GetPosition(RMFactionTaskForce::SideLand);
    const VX5Vector& water = held->GetPosition(RMFactionTaskForce::SideWater);
    const bool landMoved = held->CountBrigades(RMFactionTaskForce::SideLand) > 0 &&
                           VX5Vector::Distance(land, landPosition) > ForceMoveDistance;
    const bool waterMoved = held->CountBrigades(RMFactionTaskForce::SideWater) > 0 &&
                            VX5Vector::Distance(water, waterPosition) > ForceMoveDistance;
    if (landMoved || waterMoved)
    {
        // Cleared once before both sides add their region, or the second would wipe out the first.
        ClearRegionSearch();
        if (landMoved)
        {
            SearchAroundForce(land, "Land");
            // The position is stored when a search begins, so small steps add up until
            // ForceMoveDistance is passed.
            landPosition = land;
        }
        if (waterMoved)
        {
            SearchAroundForce(water, "water");
            waterPosition = water;
        }
        stage = StageSearch;
        return;
    }
    if (current == nullptr)
    {
        if (day - checkDay > ReplanWithoutPlanDays)
        {
            stage = StageStartPlanning;
            checkDay = day;
        }
        return;
    }
    if (day - replanDay > ReevaluateDays)
    {
        MovePOIsToObjects();
        UpdateForceAtTarget();
        SetMode();
        // The old score is thrown away and Follow rates the running plan afresh against the moved
        // points and the new mode.
        current->ResetScore();
        stage = StageFollow;
        replanDay = day;
    }
}

void RMAIGoalOffense::Follow()
{
    if (RMAIPlan* active = GetActivePlans().empty() ? nullptr : GetActivePlans().front().Get())
    {
        const int32_t answer = ScorePlan(active);
        // The stage is still StageFollow, so scoring continues at the next think.
        if (answer == AnswerWait)
            return;
        if (answer == AnswerGiveUp || active->GetScore() < 0.0f)
        {
            // Orders are cleared while the plan still exists, as its steps name the brigades that
            // hold them.
            ClearPlanCommands(active);
            DropActivePlans();
        }
    }
    const float day = GetCurrentDay();
    // Here checkDay moves on a replan alone, so changes seen too early are still found at a later
    // check.
    if (day - checkDay > ChangedReplanDays && POIsChangedSince(checkDay))
    {
        stage = StageStartPlanning;
        checkDay = day;
    }
    else
        stage = StageMonitor;
}

std::string& RMAIGoalOffense::GetDebugText(std::string& text)
{
    const RMAIGoal* parentGoal = GetParent().Get();
    text += VX5FormatString("%d - Offense (Parent: %d)\n\n", GetId(), parentGoal != nullptr ? parentGoal->GetId() : 0);
    if (const RMCmdObject* base = forceBase.Get())
        text += VX5FormatString("Base: %d - %s\n", static_cast<int32_t>(base->GetID()), TypeNameOf(*base).c_str());
    if (const RMCmdObject* object = TargetObject())
        text += VX5FormatString("Target: %d - %s\n", static_cast<int32_t>(object->GetID()), TypeNameOf(*object).c_str());
    text += "Cmd: " + RMEntityCommandType::GetCommandName(command) + "\n";
    // A is active, D completed and C canceled.
    const char* status = taskStatus == TaskActive ? "A" : (taskStatus == TaskCompleted ? "D" : "C");
    text += VX5FormatString("Mode: %d, AtTarget: %s, Completed: %s\n", mode, forceAtTarget ? "Y" : "N", status);
    text += "Enemies: ";
    for (const POILink& enemy : enemies)
        if (const RMBrigade* brigade = RMAIBrigadeOf(enemy))
            text += VX5FormatString("%d, ", static_cast<int32_t>(brigade->GetID()));
    text += "\n";
    return text;
}
