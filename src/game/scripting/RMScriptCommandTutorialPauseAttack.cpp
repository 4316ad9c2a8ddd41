// RMScriptCommandTutorialPauseAttack: how the pause-and-attack step leads "Wardens" against the enemy of the
// alerts.
#include "game/scripting/RMScriptCommandTutorialPauseAttack.h"

#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/camera/CameraLogicActions.h"
#include "game/hud/RMAlertManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/world/RMGame.h"

#include "vx5/3d/VX5Camera.h"

#include <cmath>

namespace
{
// The enemy the alerts point at: the first live object of the enemy alerts, in their order.
RMCmdObject* FirstAlertedEnemy(const RMAlertManager& alerts)
{
    // An alert can outlast its object. Get() then gives null and the search goes on, so a dead
    // first entry does not hide a live second one.
    for (const auto& [id, alert] : alerts.GetTracked(RMAlertManager::EnemyLight))
        if (RMCmdObject* object = alert.object.Get())
            return object;
    return nullptr;
}

// How far the render camera's ray through the view point runs down to the ground plane; 0 without
// a camera, for a camera not above the plane and for a ray that never comes down.
float ViewDistance(const RMGame& game, const VX5Vector& view)
{
    const VX5Camera* camera = game.GetCamera();
    if (camera == nullptr)
        return 0.0f;
    VX5Vector3D origin;
    VX5Vector3D direction;
    // The direction must point strictly down: a level ray would divide by zero below, and a rising
    // one would give a negative distance.
    if (!camera->ScreenToRay(view.x, view.y, origin, direction) || !(direction.y < 0.0f) ||
        !(origin.y > 0.0f))
        return 0.0f;
    // t counts lengths of the direction vector, which need not be 1. From a height of 30 with
    // direction (0, -2, 0), t is 15 and the distance 15 * 2 = 30.
    const float t = origin.y / -direction.y;
    return t * std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
}

// A brigade that stands calm or routs: the enemy the player can look at.
bool IsCalmOrRouting(const RMCmdObject& object)
{
    // An object that is no brigade fails the cast and never counts as looked at; for such an enemy
    // only a camera jump near it leads past caption 1663.
    const auto* brigade = dynamic_cast<const RMBrigade*>(&object);
    return brigade != nullptr && (brigade->GetCaptiveState() == RMBrigade::CaptiveNormal ||
                                  brigade->GetCaptiveState() == RMBrigade::CaptiveRouting);
}
} // namespace

// The branches are tested afresh each frame, the attack order first, so a player who attacks early
// skips the looking, waiting and selecting. The timers keep their values when a branch is left.
uint32_t RMScriptCommandTutorialPauseAttack::Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame)
{
    RMCmdObject* enemy = FirstAlertedEnemy(scene.GetAlertManager());
    RMBrigade* wardens = Named().Brigade(game, WardensName).Get();
    if (enemy == nullptr || wardens == nullptr || wardens->IsRoutingOrSurrendered() ||
        (wardens->GetFlags() & RefusingFlag) != 0)
        return CannotAct;
    CameraLogic& camera = game.GetStrategyCamera();
    VX5Vector enemyPosition;
    enemy->GetPosition(enemyPosition);
    // Null when the slot holds no jump, which leaves near false.
    const auto* jump = dynamic_cast<const CameraLogic::ActionJump*>(camera.GetAction(CameraLogic::SlotJump));
    const bool near =
        jump != nullptr && VX5Vector::DistanceSquared(jump->GetTarget(), enemyPosition) < NearJumpSquared;
    if (IsCalmOrRouting(*enemy))
    {
        // Both sides are squared to spare a root: a view distance of 90 gives 30, so the enemy
        // must be within 900 squared. A view distance of 0 makes the strict comparison fail, and
        // no time is added.
        const float third = ViewDistance(game, VX5Vector(0.0f, 0.0f)) / 3.0f;
        if (VX5Vector::DistanceSquared(enemyPosition, camera.GetFocus()) < third * third)
            m_lookedAtTimer += frame.raw / 1000.0f;
    }
    const RMEntityCommand* order = wardens->currentCommand;
    if (order != nullptr && order->GetCommand() == RMEntityCommandType::CommandAttack)
    {
        if (GetFocus() != FocusAttack)
            SetFocus(game, FocusAttack, wardens, order->GetTarget().Get());
        const RMGameTime& time = game.GetGameTime();
        // The attack timer grows only in the other branch, so time spent paused does not bring the
        // step nearer its end.
        if (time.IsPaused() || time.IsSystemPaused())
            ShowMarkedCaption(1678);
        else
        {
            RMEntityCommand::VariableData engaged;
            // Chosen anew each frame: if the order gains an engaged enemy when the timer stands at
            // 9 seconds, the limit drops from 12 to 8 and the step ends at once.
            const float limit = order->FindVariable(RMEntityCommandType::VariableEngagedEnemy, engaged)
                                    ? AttackLimitEngaged
                                    : AttackLimit;
            if (m_attackTimer > limit)
                return Done;
            ShowCaption(1664, true);
            m_attackTimer += frame.raw / 1000.0f;
        }
    }
    else if (m_lookedAtTimer < LookLimit && !near)
    {
        ClearFocus(game);
        ShowMarkedCaption(1663);
    }
    else if (m_waitTimer < WaitLimit)
    {
        ClearFocus(game);
        ShowMarkedCaption(1648);
        // Filling the look timer keeps this stage from falling back to 1663 when it was reached by
        // a jump whose target is no longer near the enemy.
        m_lookedAtTimer = LookLimit;
        m_waitTimer += frame.raw / 1000.0f;
    }
    else if (!wardens->IsSelected())
    {
        const auto& group = game.GetQuickSelectGroups()[0].objects;
        // The size is tested first, so front() is never called on an empty group.
        if (group.size() == 1 && group.front().Get() == wardens)
            ShowMarkedCaption(1665);
        else
        {
            SetFocus(game, FocusWardens, wardens);
            const RMCmdObject* holder = wardens->containerLink.Get();
            ShowMarkedCaption(holder == nullptr ? 1669 : holder->IsSelected() ? 1670 : 1671);
        }
    }
    else
    {
        SetFocus(game, FocusEnemy, enemy);
        ShowMarkedCaption(1649);
    }
    return Blocked;
}
