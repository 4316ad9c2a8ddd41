// RMAIGoal: the plan builders the goal kinds share: how a step's command is made, the non-combat plan, boarding and entering a holding.
#include "game/factions/ai/RMAIGoal.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <memory>

namespace
{
// Non-combat steps are carried out from this close.
constexpr float NonCombatRange = 3.0f;
// A caravan this far (squared) from the nearer end of its route is out in the open.
constexpr float CaravanOpenDistanceSquared = 15.0f;
// A brigade that cannot fight, or this shaken, is worth attacking.
constexpr float BrokenMorale = 0.1f;
// A farm burnt this far gives no food.
constexpr float BurntFarmLevel = 0.75f;
// A boarding step is carried out from this close; an entering one from this close.
constexpr float BoardingRange = 12.0f;
constexpr float EnteringRange = 3.0f;
// A force whose nearest brigade is farther than this (squared) from the entry point goes as one.
constexpr float EnterFarDistanceSquared = 100.0f;

bool MovesOnWater(const RMBrigade& brigade)
{
    return brigade.IsWaterborne();
}

// The type deals damage in melee or with missiles.
bool TypeCanFight(const RMBrigadeType& type)
{
    // One positive constant is enough. A type with neither counts as unable to fight, which makes
    // its brigades a target in BrigadeRow.
    return type.GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f ||
           type.GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f;
}

// Held, not a water unit itself, and carried by a brigade that moves on water.
bool IsAboard(RMBrigade& brigade)
{
    // A water unit is never aboard, whatever holds it, and a brigade that nothing holds is settled
    // here without asking for a carrier.
    if (MovesOnWater(brigade) || brigade.containerLink.Get() == nullptr)
        return false;
    // A carrier that is the brigade itself or a land brigade does not count: MakeBoardingPlan
    // still looks for a ship for such a passenger.
    const RMBrigade* carrier = brigade.GetOutermostBrigade();
    return carrier != nullptr && carrier != &brigade && MovesOnWater(*carrier);
}

// The outermost object that holds the object, or null when nothing holds it.
const RMCmdObject* OutermostContainer(const RMCmdObject& object)
{
    // Climbs the container links to the top: for a brigade in a ship that is itself held by a port
    // the answer is the port, not the ship. The links must not form a ring, or the loop would not
    // end.
    const RMCmdObject* container = object.containerLink.Get();
    while (container != nullptr && container->containerLink.Get() != nullptr)
        container = container->containerLink.Get();
    return container;
}

// One possible non-combat action. BrigadeRow and FindNonCombatRow hand out the address of a row,
// so the rows must outlive the call; MakeNonCombatPlan turns the chosen one into a plan with a
// single step.
struct NonCombatRow
{
    // The command type given to the step. The field after it only names the plan, so several rows
    // may share a command.
    const char* command;
    const char* name;
    // Brigades get no entry offset: they are met where they stand.
    bool entryOffset;
};

constexpr NonCombatRow ExecuteRow{"execute", "execute noncombat", false};
constexpr NonCombatRow CaptureSheepRow{"capture", "capture sheep", false};
constexpr NonCombatRow AttackRow{"attack", "attack noncombat", false};
constexpr NonCombatRow PickupFoodRow{"movesupplyrange", "pickup food", true};
constexpr NonCombatRow CaptureShrineRow{"capture", "capture shrine", true};
constexpr NonCombatRow CaptureMineRow{"capture", "capture mine", true};
constexpr NonCombatRow DestroyOutpostRow{"destruct", "destroy outpost", true};

// A caravan is worth an attack while its route is cut, or while it is out in the open and the
// force is close enough to catch it.
bool IsCaravanExposed(const RMBrigade& caravan, const VX5Vector& forcePosition)
{
    const RMTradeRoute* route = caravan.tradeRouteLink.Get();
    if (route == nullptr)
        return false;
    if (route->IsInterrupted())
        return true;
    const VX5Vector position = caravan.GetWorldPosition();
    float nearerEnd = RMFactionTaskForce::NoDistanceSquared;
    for (const RMCmdObject* end : {route->GetStartHolding(), route->GetEndHolding()})
        if (end != nullptr)
            nearerEnd = std::min(nearerEnd, VX5Vector::DistanceSquared(position, end->GetWorldPosition()));
    // Both tests use the same squared limit of 15, about 3.9 units. A caravan 4 units from its
    // nearer end (16) with the force 3 units away (9) is exposed; 3 units from that end (9) it is
    // not, however close the force is.
    return nearerEnd > CaravanOpenDistanceSquared &&
           VX5Vector::DistanceSquared(forcePosition, position) < CaravanOpenDistanceSquared;
}

// The row of the brigade table that fits the target, or null.
const NonCombatRow* BrigadeRow(const RMBrigade& target, const VX5Vector& forcePosition, int32_t flags)
{
    const bool mayAttack = (flags & RMAIGoal::PlanNoAttack) == 0;
    // Tested before the subclass, so a surrendered caravan is executed whatever the state of its
    // route.
    if (target.GetCaptiveState() == RMBrigade::CaptiveSurrendered)
        return mayAttack ? &ExecuteRow : nullptr;
    // Needs no leave to attack: sheep are captured under PlanNoAttack too.
    if (target.GetSubclass() == RMBrigadeType::SubclassSheep)
        return &CaptureSheepRow;
    // A caravan is decided here for good. An unexposed one gets no row even if its type cannot
    // fight or its morale is broken, because the general test below is not reached.
    if (target.GetSubclass() == RMBrigadeType::SubclassCaravan)
        return mayAttack && IsCaravanExposed(target, forcePosition) ? &AttackRow : nullptr;
    if (mayAttack && (!TypeCanFight(*target.GetType()) || target.morale < BrokenMorale))
        return &AttackRow;
    return nullptr;
}

// The row that fits the target object, or null (see MakeNonCombatPlan).
const NonCombatRow* FindNonCombatRow(const RMCmdObject& target, const RMFactionTaskForce& taskForce, int32_t force,
                                     int32_t flags, int32_t player)
{
    const bool land = force == RMFactionTaskForce::SideLand;
    const bool mayCapture = (flags & RMAIGoal::PlanNoCapture) == 0;
    const int32_t controller = target.GetControllingFaction();
    switch (target.GetKind())
    {
    case RMWorldObject::KindBrigade:
    {
        // PlanNoCapture rules out brigades altogether, attacks and executions included. Past that,
        // the target must belong to the player or to faction 0, and a water force takes only
        // targets that move on water.
        const auto* brigade = dynamic_cast<const RMBrigade*>(&target);
        // A force never turns on its own brigades (the migrants' faction is faction 0 itself).
        if (brigade == nullptr || !mayCapture || (controller != player && controller != 0) ||
            (!land && !MovesOnWater(*brigade)) || taskForce.HasBrigade(brigade->GetID()))
            return nullptr;
        return BrigadeRow(*brigade, taskForce.GetPosition(force), flags);
    }
    case RMWorldObject::KindFarm:
    {
        const auto* farm = dynamic_cast<const RMEntityBuilding*>(&target);
        // Food is fetched only while the supplies are below half the land force's capacity: with a
        // capacity of 40, supplies of 19 send it and 20 do not. A force without capacity never
        // goes. Neither the farm's controller nor PlanNoCapture is looked at.
        const float capacity = taskForce.GetCargoCapacity(RMFactionTaskForce::SideLand);
        if (farm != nullptr && land && farm->activeburnlevel <= 0.0f && farm->burnlevel < BurntFarmLevel &&
            capacity > 0.0f && taskForce.GetTotalSupplies() < 0.5f * capacity)
            return &PickupFoodRow;
        return nullptr;
    }
    case RMWorldObject::KindShrine:
        return land && mayCapture && controller == player ? &CaptureShrineRow : nullptr;
    case RMWorldObject::KindMine:
        return land && mayCapture && controller == player ? &CaptureMineRow : nullptr;
    case RMWorldObject::KindOutpost:
    {
        const auto* outpost = dynamic_cast<const RMEntityBuilding*>(&target);
        return outpost != nullptr && land && mayCapture && outpost->GetStage() > 0.0f && controller == player
                   ? &DestroyOutpostRow
                   : nullptr;
    }
    default:
        // Forts, cities and the rest are matters for the fighting goals.
        return nullptr;
    }
}
} // namespace

// Builds the command for one step. It is released from its smart pointer, so the caller owns the
// result and has to pass it on, as the builders here do by giving it to an RMAISubPlan.
RMEntityCommand* RMAIGoal::MakeStepCommand(const std::string& typeName, const RMCmdObject* target,
                                           const VX5Vector& offset, const VX5Vector& direction) const
{
    RMEntityCommand::TargetLink link;
    const RMGame* game = GetGame();
    // The link is looked up by the target's ID. Without a game it stays empty, but is still passed
    // on, since the call below tests the target and not the link.
    if (target != nullptr && game != nullptr)
        link = game->FindCmdObjectById(target->GetID());
    // The target manager's application goes first; the game's is used when there is no manager or
    // the manager has none.
    VX5App* application = targetManager != nullptr ? static_cast<VX5App*>(targetManager->GetApplication()) : nullptr;
    if (application == nullptr && game != nullptr)
        application = game->GetApp();
    return RMEntityCommand::CreateCommand(application, typeName, target != nullptr ? &link : nullptr, offset, direction,
                                          true)
        .release();
}

// The way from the object's anchor point to its entry for someone coming from the given position.
// MakeEnterPlan adds the anchor back to get the world point, so both must ask for the anchor with
// the same command type.
VX5Vector RMAIGoal::EntryOffset(RMCmdObject& object, const VX5Vector& from, bool water)
{
    if (object.GetKind() == RMWorldObject::KindBrigade)
        return {};
    VX5Vector point;
    VX5Vector direction;
    float width = 0.0f;
    uint32_t gate = 0;
    // Only the point is used; direction, width and gate are there because the call fills them too.
    object.GetExitPosition(from, water, point, direction, width, gate);
    return point - object.GetAnchorPoint(RMEntityCommandType::CommandUnknown);
}

// Only ever sets the variable: without recent combat the command stays as it was made.
void RMAIGoal::SetSprintIfFighting(RMEntityCommand& command, const RMFactionTaskForce& taskForce, int32_t force)
{
    if (taskForce.AnyRecentCombatB(force, SprintCombatDays))
        command.SetVariable(RMEntityCommand::Variable::VariableSprint, RMEntityCommand::VariableData::FromInt(1));
}

// Throws without a task force or without a leader for the chosen force. Otherwise the answer is
// true, also when no row fits and no plan is added, so it does not tell whether there is a new
// plan.
bool RMAIGoal::MakeNonCombatPlan(const TaskForceLink& taskForce, const POILink& target, int32_t flags,
                                 PlanEvaluation evaluate)
{
    const RMFactionTaskForce* held = taskForce.Get();
    if (held == nullptr)
        VX5_THROW(VX5Exception, L"Taskforce is invalid. Cannot make non-combat plan.");
    const int32_t force = (flags & PlanWaterForce) != 0 ? RMFactionTaskForce::SideWater : RMFactionTaskForce::SideLand;
    const POILink& agent = held->GetLeader(force);
    if (agent.Get() == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Cannot make non-combat plan. Leader is not valid. Force Type: %d", force));
    RMCmdObject* object = target.Get() != nullptr ? target->GetObject().Get() : nullptr;
    const RMGame* game = GetGame();
    if (object == nullptr || targetManager == nullptr)
        return true;
    const int32_t player = game != nullptr ? static_cast<int32_t>(game->GetPlayerFaction()) : -1;
    const NonCombatRow* row = FindNonCombatRow(*object, *held, force, flags, player);
    if (row == nullptr)
        return true;
    const VX5Vector offset =
        row->entryOffset ? EntryOffset(*object, held->GetPosition(force), force == RMFactionTaskForce::SideWater)
                         : VX5Vector();
    RMEntityCommand* command = MakeStepCommand(row->command, object, offset, VX5Vector());
    auto* step = new RMAISubPlan(agent, held->GetPOIs(force), target, command, false, NonCombatRange);
    auto* plan = new RMAIPlan(evaluate, self, row->name, NonCombatPlanKind);
    // The step is added after the manager has the plan, through the same pointer, so the plan must
    // still exist when AddPlan returns.
    targetManager->AddPlan(plan, true);
    plan->AddStep(step);
    return true;
}

// Pairs passengers with ships greedily in list order: an earlier brigade takes its best ship and a
// later one chooses from what is left. Answers 1 when nobody lacked a ship and 2 when somebody did
// or the force or manager is missing.
int32_t RMAIGoal::MakeBoardingPlan(const TaskForceLink& taskForce, PlanLink* out, PlanEvaluation evaluate,
                                   int32_t kind)
{
    const RMFactionTaskForce* held = taskForce.Get();
    if (held == nullptr || targetManager == nullptr)
        return 2;
    auto plan = std::make_unique<RMAIPlan>(evaluate, self, "boarding", kind);
    // A copy, because ships are struck off as they are taken and the task force must keep its own
    // list.
    std::list<POILink> ships = held->GetPOIs(RMFactionTaskForce::SideWater);
    int32_t result = 1;
    for (const POILink& passenger : held->GetPOIs(RMFactionTaskForce::SideLand))
    {
        RMBrigade* brigade = RMAIBrigadeOf(passenger);
        if (brigade == nullptr || IsAboard(*brigade))
            continue;
        const RMCmdObject* ownCarrier = OutermostContainer(*brigade);
        auto chosen = ships.end();
        float best = -1.0f;
        for (auto candidate = ships.begin(); candidate != ships.end(); ++candidate)
        {
            RMBrigade* ship = RMAIBrigadeOf(*candidate);
            // Only ships with no live contents are candidates, for generals as well.
            if (ship == nullptr ||
                std::any_of(ship->contents.begin(), ship->contents.end(), [](const auto& held) { return held.Get() != nullptr; }))
                continue;
            // A ship under the same outermost container, such as one in the same port, wins at
            // once, whatever the distance to the others.
            if (ownCarrier != nullptr && OutermostContainer(*ship) == ownCarrier)
            {
                chosen = candidate;
                break;
            }
            const VX5Vector delta = ship->GetWorldPosition() - brigade->GetWorldPosition();
            // Falls from 1 towards 0 with the squared distance, and the added 1 prevents a
            // division by zero. A ship 3 by 4 units away scores 1 / 26, about 0.04. As best starts
            // at -1, the first free ship always beats it.
            const float score = 1.0f / (delta.x * delta.x + delta.y * delta.y + 1.0f);
            if (score > best)
            {
                best = score;
                chosen = candidate;
            }
        }
        // The others are still served: the plan may be added with steps for some passengers while
        // the answer is 2.
        if (chosen == ships.end())
        {
            result = 2;
            continue;
        }
        RMBrigade* ship = RMAIBrigadeOf(*chosen);
        RMEntityCommand* command =
            MakeStepCommand("enter", ship, EntryOffset(*ship, brigade->GetWorldPosition(), false), VX5Vector());
        // Has to be made before the erase below, which destroys the list element that chosen
        // points to.
        plan->AddStep(new RMAISubPlan(passenger, *chosen, command, false, BoardingRange));
        // A general rides along with whoever is aboard already.
        if (!RMAIIsGeneral(*brigade))
            ships.erase(chosen);
    }
    // The unused plan is deleted on return and out stays as it was. The answer is 1 if everybody
    // was aboard already, 2 if no ship was left for those who were not.
    if (plan->GetSteps().empty())
        return result;
    const PlanLink link = targetManager->AddPlan(plan.release(), true);
    if (out != nullptr)
        *out = link;
    return result;
}

// Writes to out only when a plan is added. Without a force, a live target object or a manager it
// returns and leaves out alone, so the caller should have it empty beforehand.
void RMAIGoal::MakeEnterPlan(PlanLink* out, const TaskForceLink& taskForce, const POILink& target, int32_t flags,
                             PlanEvaluation evaluate, int32_t kind)
{
    const RMFactionTaskForce* held = taskForce.Get();
    RMCmdObject* object = target.Get() != nullptr ? target->GetObject().Get() : nullptr;
    if (held == nullptr || object == nullptr || targetManager == nullptr)
        return;
    const int32_t force = (flags & PlanWaterForce) != 0 ? RMFactionTaskForce::SideWater : RMFactionTaskForce::SideLand;
    const bool water = force == RMFactionTaskForce::SideWater;
    const VX5Vector& from = held->GetPosition(force);
    const VX5Vector offset = EntryOffset(*object, from, water);
    const VX5Vector entry = object->GetAnchorPoint(RMEntityCommandType::CommandUnknown) + offset;
    const POILink& agent = held->GetLeader(force);
    bool anyInside = false;
    for (const auto& brigade : held->GetBrigades(force))
        if (brigade.Get() != nullptr && OutermostContainer(*brigade.Get()) == object)
            anyInside = true;
    // One step for the whole force needs a live leader, nobody inside yet, and even the nearest
    // brigade more than 10 units (100 squared) from the entry. A single brigade inside or closer
    // switches to a step for each brigade.
    const bool far = agent.Get() != nullptr && !anyInside &&
                     held->GetMinDistanceSquared(entry, force) > EnterFarDistanceSquared;
    auto* plan = new RMAIPlan(evaluate, self, "enter", kind);
    const PlanLink link = targetManager->AddPlan(plan, true);
    if (out != nullptr)
        *out = link;
    // Makes a new command at each call, so that no two steps share one.
    const auto command = [&]()
    {
        RMEntityCommand* made = MakeStepCommand("enter", object, offset, VX5Vector());
        SetSprintIfFighting(*made, *held, force);
        return made;
    };
    if (far)
    {
        plan->AddStep(new RMAISubPlan(agent, held->GetPOIs(force), target, command(), false, EnteringRange));
        return;
    }
    // Brigades already inside the target get no step; the rest each go on their own, without
    // waiting for the leader's step.
    for (const POILink& member : held->GetPOIs(force))
    {
        const RMBrigade* brigade = RMAIBrigadeOf(member);
        if (brigade != nullptr && OutermostContainer(*brigade) != object)
            plan->AddStep(new RMAISubPlan(member, target, command(), false, EnteringRange));
    }
}
