// RMBrigade: the progress of the fighting commands: attacks, ranged attacks and swarming, disabling a catapult and sieges.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"

#include <cmath>
#include <memory>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;

// Missiles aimed at a fort strike this far from its anchor toward the brigade, this high above it.
constexpr float FortAimDistance = 0.35f;
constexpr float FortAimHeight = 0.6f;
// A routing enemy caught closer than this (edge to edge) gives itself up.
constexpr float SurrenderContactDistance = 1.0f;

bool HasVariable(const RMEntityCommand& command, Variable variable)
{
    VariableData unused;
    return command.FindVariable(variable, unused);
}
} // namespace

// Decides whether the attack goes on, changes its target or ends. Cities and forts are handed to
// ProgressBombardment, and only brigades are dealt with below.
void RMBrigade::ProgressAttack()
{
    const bool ranged = currentCommand->GetCommand() == RMEntityCommandType::CommandAttackRange;
    // Without morale a brigade keeps only a ranged attack.
    if (morale <= 0.0f && !ranged)
        return EndCommand();
    if (CheckExitStatus(0))
        return EndCommand();
    RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target == nullptr)
        return EndCommand();

    if (target->IsKindOf(KindCity) || target->IsKindOf(KindFort))
        return ProgressBombardment(*target, ranged);
    if (!target->IsKindOf(KindBrigade))
        return EndCommand();

    // The kind test above is what allows the link to be dereferenced here without a null test.
    RMBrigade& enemy = *RMCmdObject::GetLinkedBrigade(currentCommand->GetTarget());
    if (HasVariable(*currentCommand, RMEntityCommandType::VariableEngagedEnemy))
        running = false;
    // A dummy is not fought itself, so the attack moves to a member of its group.
    if (enemy.dummy)
        return RetargetToNearestMember(enemy);
    const bool routStops = HasVariable(*currentCommand, RMEntityCommandType::VariableStopOnTargetRout);
    // An enemy with no units, inside a container or already surrendered leaves nothing to fight. A
    // routing one ends the attack only if the command carries the stop variable.
    if (enemy.units.empty() || enemy.IsInContainer() || enemy.captiveState == CaptiveSurrendered ||
        (routStops && enemy.IsRoutingOrSurrendered()))
        return FinishAttack();
    // The attack is not ended here: once the enemy counts as surrendered, the test above finishes
    // it on a later update.
    if (enemy.captiveState == CaptiveRouting && !enemy.GetInvulnerable() &&
        GetEdgeDistance(enemy, false) < SurrenderContactDistance)
        enemy.ExecuteCommandByName("surrender");
}

// Stores the aim point on the command before any test that may end it. The command then lasts only
// if it is ranged, the target belongs to another faction and the brigade is a catapult or a dummy.
void RMBrigade::ProgressBombardment(RMCmdObject& target, bool ranged)
{
    VX5Vector3D aim;
    if (auto* city = dynamic_cast<RMCity*>(&target))
        aim = city->GetMissileTargetPoint(centre);
    else
    {
        const auto& fort = dynamic_cast<const RMEntityBuilding&>(target);
        const VX5Vector toward = VX5Vector::DirectionTo(fort.position, centre);
        // With the fort at (10, 10) and the brigade due east of it, the point is (10.35, 10).
        const VX5Vector point = fort.position + toward * FortAimDistance;
        aim = VX5Vector3D(point.x, point.y, fort.height + FortAimHeight);
    }
    currentCommand->SetVariable(RMEntityCommandType::VariableMissileTarget,
                                VariableData::FromFloats(aim.x, aim.y, aim.z));

    if (!dummy && GetSubclass() != RMBrigadeType::SubclassCatapult)
        return EndCommand();
    if (!ranged)
        return EndCommand();
    if (target.GetControllingFaction() == GetControllingFaction())
        return EndCommand();
    if (!followGroupCurrent)
        return;
    const VariableData missileTarget = currentCommand->GetVariableValue(RMEntityCommandType::VariableMissileTarget);
    const VX5Vector p(missileTarget.GetFloat(0), missileTarget.GetFloat(1));
    // The range is squared to match the squared distance: a range of 12 is compared as 144.
    const float range = std::pow(m_type->GetConstant(RMBrigadeType::ConstMissileRange), 2.0f);
    if (VX5Vector::DistanceSquared(centre, p) >= range)
        return;
    // The place counts as under attack while the brigade's missiles reach it.
    if (auto* city = dynamic_cast<RMCity*>(&target))
        city->daysUnattacked = 0.0f;
    else
        dynamic_cast<RMEntityBuilding&>(target).daysUnattacked = 0.0f;
}

// Picks the closest group member outside a container. The walk starts after the leader, so the
// dummy that led here is never chosen again, and squared distances are enough to compare.
void RMBrigade::RetargetToNearestMember(const RMBrigade& leader)
{
    RMBrigade* nearest = nullptr;
    float least = 0.0f;
    for (RMBrigade* member = leader.GetNextGroupMember(0, 0); member != nullptr; member = member->GetNextGroupMember(0, 0))
    {
        if (member->IsInContainer())
            continue;
        const float d = VX5Vector::DistanceSquared(member->centre, centre);
        // Ties go to the member first in group order.
        if (nearest == nullptr || d < least)
        {
            nearest = member;
            least = d;
        }
    }
    // No member is left in the open, so the attack has no one to turn to.
    if (nearest == nullptr)
        return EndCommand();
    currentCommand->SetTarget(RMCmdObject::Link(nearest->gameListLink));
    // The old offset was set for the previous target and must not carry over to the new one.
    currentCommand->SetTargetOffset(VX5Vector(0.0f, 0.0f));
}

// Only a brigade of the player's gets a follow-up order, and only if its goal is not blocked;
// otherwise the command simply ends.
void RMBrigade::FinishAttack()
{
    RMGame* game = GetGame();
    if (game == nullptr || GetControllingFaction() != static_cast<int32_t>(game->GetPlayerFaction()))
        return EndCommand();
    if (game->IsPositionBlocked(goalPos, nullptr, GetMovementFlags()))
        return EndCommand();
    // The player's brigade walks on to where it was heading.
    const std::unique_ptr<RMEntityCommand> walkOn =
        RMEntityCommand::CreateCommand(GetApplication(), "move", nullptr, goalPos, VX5Vector(), true);
    // walkOn still owns the command and frees it on return, so ExecuteCommand is only lent the
    // pointer.
    ExecuteCommand(walkOn.get());
}

// Takes effect in a single step: the first update in range makes the catapult surrender and ends
// the command. A target that is no catapult, has surrendered or is of the brigade's own faction
// ends it sooner.
void RMBrigade::ProgressDisableUnit()
{
    RMBrigade* target = RMCmdObject::GetLinkedBrigade(currentCommand->GetTarget());
    if (target == nullptr)
        return EndCommand();
    if (target->GetSubclass() != RMBrigadeType::SubclassCatapult || target->captiveState == CaptiveSurrendered ||
        target->GetControllingFaction() == GetControllingFaction())
        return EndCommand();
    if (!IsCommandInRange(*target, currentCommand))
        return;
    target->SetCaptiveState(CaptiveSurrendered);
    EndCommand();
}

// Only watches for the end of the siege: a city's walls at 0 or below, a building in ruins, or a
// target that is gone or now belongs to the brigade's faction.
void RMBrigade::ProgressSiege()
{
    const RMCmdObject* target = currentCommand->GetTarget().Get();
    if (target == nullptr || target->GetControllingFaction() == GetControllingFaction())
        return EndCommand();
    if (const auto* city = dynamic_cast<const RMCity*>(target))
    {
        if (city->walls <= 0.0f)
            EndCommand();
        return;
    }
    if (const auto* building = dynamic_cast<const RMEntityBuilding*>(target); building != nullptr && building->IsRuined())
        EndCommand();
}
