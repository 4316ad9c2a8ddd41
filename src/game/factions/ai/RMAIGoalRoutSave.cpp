// RMAIGoalRout: the rout goal's saved keys and how a loaded goal finds its task force, brigade and home again.
#include "game/factions/ai/RMAIGoalRout.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/world/RMGame.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
// Writes the goal's lasting state as child elements and rebuilds a working goal from them. Objects
// are stored as ids, with 0 for none, and looked up again on loading, so the faction's task forces
// and the game's objects must exist by then. The rout brigade has no key of its own: it is found
// through the task force. Plans, enemies, the force base and the stage are not written, and a
// loaded goal starts again from StageRestart.
constexpr const wchar_t* TaskForceIdKey = L"taskforceid";
constexpr const wchar_t* FirstPlanKey = L"firstplan";
constexpr const wchar_t* InvulnerableDaysKey = L"invulnerabledays";
constexpr const wchar_t* InitialRoutDirKey = L"initialroutdir";
constexpr const wchar_t* ParentBrigadeKey = L"parentbrigade";
constexpr const wchar_t* HomeKey = L"home";
} // namespace

void RMAIGoalRout::Save(VX5XMLTree& element) const
{
    RMAIGoal::Save(element);
    const RMFactionTaskForce* held = taskForce.Get();
    uint32_t taskForceId = held != nullptr ? held->GetId() : 0;
    bool first = firstPlan;
    float days = invulnerableDays;
    // Load binds the same serializers to have values written into them, so this const method gives
    // them local copies instead of its members.
    VX5Vector direction = initialRoutDirection;
    uint32_t parentId = parentBrigadeId;
    const RMCmdObject* own = home.Get();
    uint32_t homeId = own != nullptr ? own->GetID() : 0;
    VX5Serializer<uint32_t>().Bind(taskForceId)->SaveChild(TaskForceIdKey, element);
    VX5Serializer<bool>().Bind(first)->SaveChild(FirstPlanKey, element);
    VX5Serializer<float>().Bind(days)->SaveChild(InvulnerableDaysKey, element);
    VX5Serializer<VX5Vector>().Bind(direction)->SaveChild(InitialRoutDirKey, element);
    VX5Serializer<uint32_t>().Bind(parentId)->SaveChild(ParentBrigadeKey, element);
    VX5Serializer<uint32_t>().Bind(homeId)->SaveChild(HomeKey, element);
}

RMAIGoalRout* RMAIGoalRout::Load(RMEntityFaction* faction, const VX5XMLTree& element)
{
    auto* goal = new RMAIGoalRout(faction, GoalLink());
    // Taken before loading so that the catch block has a link by which to remove the goal.
    const GoalLink self = goal->GetSelf();
    try
    {
        goal->Load(element);
    }
    catch (...)
    {
        // A half-loaded goal must not stay in the faction's list, where it would be run. The goal
        // pointer is not used again after this.
        faction->RemoveGoal(self);
        throw;
    }
    return goal;
}

void RMAIGoalRout::Load(const VX5XMLTree& element)
{
    RMAIGoal::Load(element);
    uint32_t taskForceId = 0;
    uint32_t homeId = 0;
    // The constructor sets firstPlan to true, which would protect the brigade. Starting from false
    // and 0 days means that protection comes only from what the save says.
    firstPlan = false;
    invulnerableDays = 0.0f;
    initialRoutDirection = VX5Vector();
    parentBrigadeId = 0;
    VX5Serializer<uint32_t>().Bind(taskForceId)->LoadChildren(TaskForceIdKey, element);
    VX5Serializer<bool>().Bind(firstPlan)->LoadChildren(FirstPlanKey, element);
    VX5Serializer<float>().Bind(invulnerableDays)->LoadChildren(InvulnerableDaysKey, element);
    VX5Serializer<VX5Vector>().Bind(initialRoutDirection)->LoadChildren(InitialRoutDirKey, element);
    VX5Serializer<uint32_t>().Bind(parentBrigadeId)->LoadChildren(ParentBrigadeKey, element);
    VX5Serializer<uint32_t>().Bind(homeId)->LoadChildren(HomeKey, element);

    const RMGame* game = GetGame();
    if (taskForceId != 0)
        taskForce = GetFaction()->FindTaskForceById(taskForceId);
    // The first live brigade in the land list becomes the rout brigade. If there is none, the task
    // force is not claimed and routBrigade stays empty, so the first Think ends the goal.
    if (RMFactionTaskForce* held = taskForce.Get())
        for (const BrigadeLink& link : held->GetBrigades(RMFactionTaskForce::SideLand))
            if (const RMBrigade* brigade = link.Get(); brigade != nullptr && game != nullptr)
            {
                held->SetGoal(GetSelf());
                routBrigade = link;
                agentPOI = AddObjectPOI(game->FindCmdObjectById(brigade->GetID()), false, nullptr, nullptr);
                break;
            }
    // A home that no longer exists leaves both links empty, and the goal goes on with its other
    // refuges.
    if (homeId != 0 && game != nullptr)
        if (const ObjectLink found = game->FindCmdObjectById(homeId); found.Get() != nullptr)
        {
            home = found;
            homePOI = AddObjectPOI(home, false, nullptr, nullptr);
        }
    // A loaded goal plans afresh; its first watch starts a new region search.
    stage = StageRestart;
    lastPosition = VX5Vector();
    positionDay = rescoreDay = replanDay = 0.0f;
}
