// RMAIGoalRout: making the rout goal, its staged think and what it answers the framework about points, brigades and plans.
#include "game/factions/ai/RMAIGoalRout.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <algorithm>

// Sets up the goal for one fleeing brigade and then drives it one stage per Think call. Create
// builds the task force, the points of interest and the first region search that the later stages
// work on. Think first checks that the brigade can still be steered and updates its protection,
// then acts on the stage, which ReleaseBrigade can also set from outside. The other methods answer
// the framework: which objects become points, which points stay, and how a chosen plan turns into
// a command. Brigades, points and goals are compared by id, and an empty link matches nothing.
RMAIGoalRout::RMAIGoalRout(RMEntityFaction* faction, const GoalLink& parent) : RMAIGoal(faction, parent) {}

RMAIGoalRout* RMAIGoalRout::Create(RMEntityFaction* faction, const GoalLink& parent, const BrigadeLink& brigade,
                                   uint32_t parentBrigadeId, const ObjectLink& home, const ObjectLink& forceBase)
{
    RMBrigade* fleeing = brigade.Get();
    // Its point needs a path region: refused before anything is made.
    if (fleeing == nullptr || fleeing->region == nullptr)
        VX5_THROW(VX5Exception, L"Error creating rout goal. Brigade is not valid.");
    auto* goal = new RMAIGoalRout(faction, parent);
    // The half day is not used up yet: Think leaves it alone while firstPlan is set, which it
    // still is here.
    goal->invulnerableDays = ProtectionDays;
    goal->parentBrigadeId = parentBrigadeId;
    goal->routBrigade = brigade;
    goal->taskForce = faction->MakeTaskForce(L"", std::list<RMBrigade*>{fleeing}, fleeing->GetWorldPosition());
    // Think raises an error when the task force names another goal, so this link has to be in
    // place before the goal first runs.
    if (RMFactionTaskForce* held = goal->taskForce.Get())
        held->SetGoal(goal->GetSelf());
    const RMGame* game = goal->GetGame();
    // The brigade's own point is the agent of its plans. Without a game the link stays empty, and
    // ScoreRetreat and WantsObjectPOI turn everything down when the agent point is missing.
    const ObjectLink self = game != nullptr ? game->FindCmdObjectById(fleeing->GetID()) : ObjectLink();
    goal->agentPOI = goal->AddObjectPOI(self, false, nullptr, nullptr);
    // A refuge off every path region cannot be reached, and has no point to stand for it.
    if (home.Get() != nullptr && home->region != nullptr)
    {
        goal->home = home;
        goal->homePOI = goal->AddObjectPOI(home, false, nullptr, nullptr);
    }
    if (forceBase.Get() != nullptr && forceBase->region != nullptr)
    {
        goal->forceBase = forceBase;
        goal->forceBasePOI = goal->AddObjectPOI(forceBase, false, nullptr, nullptr);
    }
    // The refuges already near are known before the brigade takes its first step.
    goal->StartRegionSearch(*fleeing);
    // Runs the search to its end within this call, where StageSearch spends one SearchRegions call
    // per Think.
    while (!goal->GetOpenRegions().empty())
        goal->SearchRegions(goal->SearchRange(), nullptr, nullptr);
    goal->lastPosition = fleeing->GetWorldPosition();
    goal->positionDay = goal->GetCurrentDay();
    return goal;
}

RMAIGoalRout::~RMAIGoalRout()
{
    enemies.clear();
}

RMBrigade* RMAIGoalRout::GetRoutBrigade() const
{
    return routBrigade.Get();
}

const float* RMAIGoalRout::GetConstants() const
{
    return GetKindConstants(GoalRout);
}

const float* RMAIGoalRout::GetThreatTable(int32_t) const
{
    return GetKindThreatTable(GoalRout);
}

// Falls back to a range of 0 when the kind has no constants, so callers need no null check of
// their own.
float RMAIGoalRout::SearchRange() const
{
    const float* constants = GetConstants();
    return constants != nullptr ? constants[ConstSearchRange] : 0.0f;
}

int32_t RMAIGoalRout::OwnFaction() const
{
    return static_cast<int32_t>(GetFaction()->GetIndex());
}

// Two empty links do not count as equal. KeepPOI and ScoreRetreat rely on this, since homePOI and
// forceBasePOI stay empty when there is no such refuge.
bool RMAIGoalRout::IsPOI(const POILink& poi, const POILink& other) const
{
    return poi.Get() != nullptr && other.Get() != nullptr && poi->GetId() == other->GetId();
}

// Create gives these two their own points, so WantsObjectPOI uses this test to turn them down as
// ordinary refuges.
bool RMAIGoalRout::IsHomeOrForceBase(const RMCmdObject& object) const
{
    const RMCmdObject* own = home.Get();
    const RMCmdObject* base = forceBase.Get();
    return (own != nullptr && own->GetID() == object.GetID()) || (base != nullptr && base->GetID() == object.GetID());
}

void RMAIGoalRout::StartRegionSearch(RMBrigade& brigade)
{
    // The old search is dropped even when no new one can start, so regions around an earlier
    // position do not linger.
    ClearRegionSearch();
    // A brigade off every path region has nothing to search from; the refuges it knows stay.
    if (brigade.region != nullptr)
        AddRegion(brigade.region);
}

// The const_cast is there only to reach the list from a const method; nothing is changed through
// it. The front link may itself be empty, which also gives null.
RMAIPlan* RMAIGoalRout::CurrentPlan() const
{
    const std::list<PlanLink>& active = const_cast<RMAIGoalRout*>(this)->GetActivePlans();
    return active.empty() ? nullptr : active.front().Get();
}

void RMAIGoalRout::Think(float)
{
    CheckReinforcement();
    RMBrigade* brigade = routBrigade.Get();
    const RMFactionTaskForce* held = taskForce.Get();
    // A live, routing brigade is not enough: once it has been moved out of this goal's task force,
    // the goal must stop giving it orders.
    const bool steering = brigade != nullptr && brigade->IsRoutingOrSurrendered() && !brigade->IsInContainer() &&
                          held != nullptr && held->HasBrigade(brigade->GetID());
    // Replaces whatever stage was pending. The switch below runs after this, so the goal is marked
    // finished in the same call.
    if (!steering)
        stage = StageFinished;
    else
    {
        const RMAIGoal* commander = held->GetGoal().Get();
        if (commander == nullptr || commander->GetId() != GetId())
            VX5_THROW(VX5Exception, L"Rout AI lost control of brigade. This shouldn't happen ...");
        // A goal that is over stays over, also for a brigade that surrendered before it ended.
        if (brigade->GetCaptiveState() == RMBrigade::CaptiveSurrendered)
        {
            // Clearing both values makes IsProtected false before the flag is written further
            // down, so a surrendered brigade loses its protection in this very call. With
            // firstPlan off, later scoring also skips the initial direction test.
            stage = StageSurrendered;
            invulnerableDays = 0.0f;
            firstPlan = false;
        }
        else if (!firstPlan && invulnerableDays > 0.0f)
        {
            const RMGame* game = GetGame();
            const float msecInDay = game != nullptr ? game->GetGameTime().GetMsecInDay() : 0.0f;
            const float frame = game != nullptr ? game->GetGameTime().GetScaledFrameTime() : 0.0f;
            // Converts the frame into a fraction of a day; a day length of 0 skips the countdown
            // instead of dividing by it. With days of 60000 and a frame of 30, each call takes off
            // 0.0005, and std::max stops the value at 0.
            if (msecInDay > 0.0f)
                invulnerableDays = std::max(0.0f, invulnerableDays - frame / msecInDay);
        }
    }
    // The protection lasts only while the goal runs: it is set here, every frame, and not when the
    // goal is made, so that a brigade whose goal never thinks is not left unharmable for good.
    if (brigade != nullptr)
        brigade->SetFlag(RMWorldObject::FlagInvulnerable, IsProtected());

    // One stage runs per call: a stage set inside the switch takes effect at the next Think, while
    // the checks above can still replace it first.
    switch (stage)
    {
    case StageRestart:
        Restart();
        // A direction that is already known, such as one read from a save, is kept and goes
        // straight to plan building.
        stage = RMAIIsUnitDirection(initialRoutDirection) ? StageBuildPlans : StageInitialDirection;
        break;
    case StageInitialDirection:
        FindInitialDirection();
        stage = StageBuildPlans;
        break;
    case StageBuildPlans:
        BuildPlans();
        stage = StageWaitScores;
        break;
    case StageWaitScores:
        // Stays in this stage, call after call, until CollectScoredPlans returns false.
        if (!CollectScoredPlans())
            stage = StageChoose;
        break;
    case StageChoose:
        Choose();
        break;
    case StageWatch:
        Watch();
        break;
    case StageSurrendered:
        // With positionDay at 10.2, the check first runs once the day is past 11.2. Resetting
        // positionDay then puts a further full day between one check and the next.
        if (GetCurrentDay() - positionDay > RecoveryDays)
        {
            CheckRecovery();
            positionDay = GetCurrentDay();
        }
        break;
    case StageFinished:
        SetFinished(true);
        break;
    case StageSearch:
        SearchRegions(SearchRange(), nullptr, nullptr);
        // A large search is spread over several calls; watching resumes only when no open region
        // is left.
        if (GetOpenRegions().empty())
            stage = StageWatch;
        break;
    case StageRescore:
        Rescore();
        break;
    default:
        break;
    }
}

bool RMAIGoalRout::WantsObjectPOI(const ObjectLink& object)
{
    const RMCmdObject* offered = object.Get();
    const RMAIPointOfInterest* agent = agentPOI.Get();
    const RMBrigade* own = routBrigade.Get();
    // The agent point must still have its object, and the rout brigade must be live, before new
    // points are taken on.
    if (offered == nullptr || agent == nullptr || agent->GetObject().Get() == nullptr || own == nullptr)
        return false;
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(offered))
    {
        const RMBrigade::BrigadeCaptiveState state = brigade->GetCaptiveState();
        // The rout brigade already has its agent point, so it is left out here. Brigades that are
        // routing, surrendered or enslaved are no threat to a route and are turned down too.
        return brigade->GetID() != own->GetID() && !brigade->IsInContainer() && !brigade->IsDummy() &&
               !brigade->IsWaterborne() && RMAITypeHasAttackValue(*brigade->GetType()) &&
               state != RMBrigade::CaptiveRouting && state != RMBrigade::CaptiveSurrendered &&
               state != RMBrigade::CaptiveSlave;
    }
    return offered->GetControllingFaction() == OwnFaction() && !IsHomeOrForceBase(*offered) &&
           RMAIIsRefuge(*offered);
}

bool RMAIGoalRout::KeepPOI(const POILink& poi)
{
    const RMAIPointOfInterest* point = poi.Get();
    if (point == nullptr)
        return false;
    const RMCmdObject* object = point->GetObject().Get();
    // A point without an object is a bare position, as a move plan uses. It lives only as long as
    // some step still refers to it.
    if (object == nullptr)
        return point->GetStepCount() > 0;
    // Has to come before the tests below: the rout brigade is itself routing, so its own point
    // would be dropped by them, and a distant home would fail the distance test.
    if (IsPOI(poi, homePOI) || IsPOI(poi, forceBasePOI) || IsPOI(poi, agentPOI))
        return true;
    if (object->containerLink.Get() != nullptr)
        return false;
    if (const auto* brigade = dynamic_cast<const RMBrigade*>(object);
        brigade != nullptr &&
        (brigade->IsRoutingOrSurrendered() || !RMAITypeHasAttackValue(*brigade->GetType()) || brigade->IsWaterborne()))
        return false;
    const RMAIPointOfInterest* agent = agentPOI.Get();
    // The limit is squared, so it lies at about 31.6 units: a point 30 away (900) stays, one 32
    // away (1024) goes. Without an agent point there is nothing to measure from, and the point
    // stays.
    return agent == nullptr || VX5Vector::DistanceSquared(point->GetPos(), agent->GetPos()) <= KeepDistanceSquared;
}

bool RMAIGoalRout::ImplementPlan(const PlanLink& plan)
{
    RMAIPlan* chosen = plan.Get();
    if (chosen == nullptr || chosen->GetSteps().empty())
        return false;
    for (const auto& step : chosen->GetSteps())
    {
        // Target and brigade are checked before the step's command is handed over, so a step that
        // has lost either leaves the brigade's present orders alone.
        RMBrigade* brigade = RMAIBrigadeOf(step->GetAgent());
        if (step->GetTarget().Get() == nullptr || brigade == nullptr)
            return false;
        if (RMEntityCommand* command = step->GetCommand())
        {
            // Old orders go first so that the retreat is not queued behind them.
            brigade->ClearCommands();
            brigade->ExecuteCommand(command);
        }
    }
    // Reached only when no step was refused; CurrentPlan reads this list, and the task force is
    // told of the same plan.
    GetActivePlans().push_back(plan);
    if (RMFactionTaskForce* held = taskForce.Get())
        held->SetPlan(RMFactionTaskForce::SideLand, plan);
    return true;
}

bool RMAIGoalRout::OwnsObject(void* argument) const
{
    // The framework passes an untyped pointer; anything other than a POILink pointer here would be
    // undefined behaviour.
    const auto* poi = static_cast<const POILink*>(argument);
    const RMCmdObject* object = poi != nullptr && poi->Get() != nullptr ? (*poi)->GetObject().Get() : nullptr;
    const RMBrigade* own = routBrigade.Get();
    return object != nullptr && own != nullptr && object->GetID() == own->GetID();
}

bool RMAIGoalRout::IsBrigadeUsable(const POILink& agent)
{
    if (!IsPOI(agent, agentPOI))
        return false;
    const RMCmdObject* object = agent->GetObject().Get();
    if (object == nullptr)
        return false;
    const auto* brigade = dynamic_cast<const RMBrigade*>(object);
    return brigade == nullptr || (brigade->IsRoutingOrSurrendered() && !brigade->IsInContainer());
}

void RMAIGoalRout::ReleaseBrigade(const RMCmdObject* object)
{
    const RMBrigade* own = routBrigade.Get();
    if (object == nullptr || own == nullptr || object->GetID() != own->GetID())
        return;
    // With the link empty, the next Think finds nothing to steer and keeps the goal in
    // StageFinished, even if something else has changed the stage meanwhile.
    routBrigade = BrigadeLink();
    DropActivePlans();
    DropScoredPlans();
    stage = StageFinished;
}

void RMAIGoalRout::DrawExtraDebug(RMAIDebugBuffers& buffers)
{
    const RMBrigade* brigade = routBrigade.Get();
    if (brigade == nullptr)
        return;
    const VX5Vector from = brigade->GetWorldPosition();
    const float height = brigade->centreHeight + DebugLineHeight;
    buffers.AddLine(from, height, from + initialRoutDirection * DebugLineLength, height);
    // Recolours the last two vertices in the buffer, the ends of the line just added, and leaves
    // earlier lines as they are.
    for (size_t end = buffers.vertices.size() - 2; end < buffers.vertices.size(); ++end)
        buffers.vertices[end].colour = DebugLineColour;
}
