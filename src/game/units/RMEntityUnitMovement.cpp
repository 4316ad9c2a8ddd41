// RMEntityUnit: the movement step: the five behaviours carried out, the actions they ask for, speed, turning and the move itself.
#include "game/units/RMEntityUnit.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitBrigadeQueries.h"
#include "game/units/RMUnitLogistic.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cmath>

namespace
{
using Action = RMUnitAction;
constexpr int32_t RoutingMode = 2;
constexpr uint32_t BrigadeArrived = 0x8;
// With this bit set and the goal open, ChooseTarget steers by target 1, the lead point, and holds
// when that point is blocked.
constexpr uint32_t BrigadeFollowsTarget = 0x1000;
// The bit works in two places: a brigade that carries it takes no push in Follow, and a target
// whose brigade carries it gets an approach of 0 in Close.
constexpr uint32_t BrigadeUntouchable = 0x8000;

// A link that is no longer valid becomes null, so callers test one pointer and need not check the
// iterator themselves.
template <class T> T* Live(const VX5PtrListIterTypes::tracked_iterator<T>& link)
{
    return link.IsValid() ? link.Get() : nullptr;
}

bool IsIdleKind(int32_t type)
{
    return RMEntityUnit::IsStandingActionType(type);
}
bool IsWalkKind(int32_t type)
{
    return type == Action::Walk || type == Action::WalkCombat || type == Action::WalkDefend;
}
// The melee charge counts as running, so a unit in that action goes through the marching branches
// and not the standing ones.
bool IsRunKind(int32_t type)
{
    return type == Action::Run || type == Action::RunCombat || type == Action::RunAttackMelee;
}
bool IsShuffleKind(int32_t type)
{
    return type == Action::Shuffle || type == Action::ShuffleCombat;
}
bool IsMovingKind(int32_t type)
{
    return IsWalkKind(type) || IsRunKind(type) || IsShuffleKind(type);
}
int32_t TypeOf(const RMUnitAction* action)
{
    return action != nullptr ? action->type : Action::None;
}
bool IsPlainGait(int32_t type)
{
    return type == Action::Walk || type == Action::Run;
}
bool IsCombatGait(int32_t type)
{
    return type == Action::WalkCombat || type == Action::RunCombat;
}

// One movement step of one unit.
class UnitMovement
{
public:
    UnitMovement(RMEntityUnit& unit, int32_t given)
        : m_unit(unit), m_given(given), m_brigade(unit.GetBrigade()), m_dt(unit.GetDaysSinceUpdate()),
          m_game(unit.GetGame()), m_medium(unit.GetMovementFlags())
    {
    }

    // The order matters. The behaviour is settled first, because it decides the branch, and the
    // terms read after it are shared by the helpers below. A helper that runs before these reads
    // would see the member defaults, such as a null mode and a plain move style.
    void Run()
    {
        RMEntityUnit& unit = m_unit;
        // Cleared on each step, so a value from an earlier Close does not linger once the unit
        // follows or stands. Close computes a new one.
        unit.approachFactor = 0.0f;
        unit.UpdateMoveBehaviour();
        // The behaviour may change the mode's terms, so they are read after it.
        m_mode = unit.GetCurrentMode();
        m_style = m_mode != nullptr ? m_mode->movestyle : RMUnitMode::MovePlain;
        m_walk = unit.GetWalkSpeed();
        m_run = unit.GetRunSpeed();
        m_moving = m_brigade != nullptr && m_brigade->TestStateB();
        m_ownPath = unit.CanMove();
        switch (unit.moveBehaviour)
        {
        case RMEntityUnit::BehaviourFollow:
            Follow();
            break;
        case RMEntityUnit::BehaviourStand:
            Stand();
            break;
        case RMEntityUnit::BehaviourFightInPlace:
            FightInPlace();
            break;
        case RMEntityUnit::BehaviourClose:
            Close();
            break;
        case RMEntityUnit::BehaviourHalt:
            // Halt bypasses ByStance, so even a unit in combat stance is asked for plain Idle
            // here.
            unit.SetAction(Action::Idle);
            break;
        default:
            break;
        }
    }

private:
    // Requests.
    // The combat variant of Idle, Walk, Run and Shuffle while in combat stance.
    int32_t ByStance(int32_t type) const
    {
        if (m_unit.combatStance == 0)
            return type;
        switch (type)
        {
        case Action::Idle:
            return Action::IdleCombat;
        case Action::Walk:
            return Action::WalkCombat;
        case Action::Run:
            return Action::RunCombat;
        case Action::Shuffle:
            return Action::ShuffleCombat;
        default:
            return type;
        }
    }
    // Ask lets the stance choose the variant, while AskExactly keeps the type as given. Code that
    // wants plain Walk or Shuffle during combat stance must use AskExactly, or ByStance would turn
    // the request back into the combat form.
    void Ask(int32_t type) { m_unit.SetAction(ByStance(type)); }
    void AskExactly(int32_t type) { m_unit.SetAction(type); }
    // This writes nextAction directly instead of going through SetAction. UpdateMovement then
    // reports the type of the current action, or None when there is no current action.
    void KeepAction() { m_unit.nextAction = m_unit.currentAction; }
    int32_t Current() const { return TypeOf(m_unit.currentAction); }

    // Terms.
    bool BrigadeFlag(uint32_t bit) const { return m_brigade != nullptr && m_brigade->HasFlag(bit); }
    bool IsBlocked(const VX5Vector& point) const
    {
        return m_game != nullptr && m_game->IsPositionBlocked(point, m_unit.region, m_medium);
    }
    // Moves the unit unless the point is closed to its medium; answers whether it moved. The
    // region the test finds holding the point is the one the unit then stands in.
    bool MoveTo(const VX5Vector& point)
    {
        // Without a game there is no ground to test, so the move is unconditional and no region is
        // handed over.
        if (m_game == nullptr)
        {
            m_unit.SetPosition(point);
            return true;
        }
        RMPathRegion* holding = nullptr;
        if (m_game->IsPositionBlocked(point, m_unit.region, m_medium, holding))
            return false;
        m_unit.SetPosition(point, holding);
        return true;
    }
    // True while the pose still blends out of a non-moving action. The moving branches do not
    // advance the unit during that time, so it does not slide while its animation is still
    // standing. No blend at all gives false.
    bool BlendsFromStanding() const
    {
        return m_unit.blendFromAction != nullptr && !IsMovingKind(m_unit.blendFromAction->type);
    }
    // A result of 0, when there is no current action, makes SetAnimationSpeed fall back to a rate
    // of 1.
    float DefaultSpeed() const
    {
        return m_unit.currentAction != nullptr ? m_unit.currentAction->defaultspeed : 0.0f;
    }
    float Target() const { return m_unit.targetDistance[static_cast<size_t>(m_unit.targetIndex)]; }
    const VX5Vector& TargetDirection() const { return m_unit.targetDirection[static_cast<size_t>(m_unit.targetIndex)]; }
    float FinalDistanceSquared() const
    {
        return m_brigade != nullptr ? VX5Vector::DistanceSquared(m_brigade->pos, m_brigade->goalPos) : 0.0f;
    }
    bool ScriptedWalk() const { return m_brigade != nullptr && m_brigade->running; }
    bool RoutingBrigade() const { return m_brigade != nullptr && m_brigade->IsRoutingOrSurrendered(); }
    // The direction of the brigade's combat target while it stands, else the slot's facing.
    VX5Vector CombatReference() const
    {
        if (m_brigade != nullptr && !m_moving && Live(m_brigade->enemy) != nullptr)
            return m_brigade->enemyDir;
        return m_unit.slotFacing;
    }
    // The speed that reaches a pending sync's point on time.
    float SyncSpeed() const
    {
        const RMUnitActionSync& sync = *m_unit.actionSync;
        const float distance = VX5Vector::Distance(m_unit.position, VX5Vector(sync.point[0], sync.point[1]));
        return sync.time > 0.01f ? distance / (sync.time - 0.01f) : distance / m_dt;
    }
    // Plays the animation in proportion to the real speed: speed 0.5 against reference 2 gives
    // 0.25. The floor keeps a slow unit's animation from freezing, and a reference of 0 or less
    // gives 1 and avoids the division.
    void SetAnimationSpeed(float reference, float least)
    {
        m_unit.animationSpeed = reference > 0.0f ? std::max(std::fabs(m_unit.speed / reference), least) : 1.0f;
    }

    // Facing on the spot, with the phalanx limit; turns unless told not to.
    void FaceOnSpot(float phalanxLimit, bool turnsAfterPhalanx, bool skipTurnBeforeShuffle = false)
    {
        RMEntityUnit& unit = m_unit;
        const VX5Vector wanted = unit.GetWantedDirection();
        const float c = unit.facing.Dot(wanted);
        if (c >= 0.999f)
        {
            if (IsMovingKind(m_given))
                Ask(Action::Idle);
            return;
        }
        if (!IsShuffleKind(m_given))
        {
            Ask(Action::Shuffle);
            return;
        }
        if (m_style == RMUnitMode::MovePhalangite && m_given == Action::ShuffleCombat && c < phalanxLimit)
        {
            // A phalangite that must turn far drops the combat shuffle for the plain one. Limit
            // 0.8 is about 37 degrees and 0.5 is 60. Ask would map Shuffle back to ShuffleCombat
            // in combat stance, hence the exact request.
            AskExactly(Action::Shuffle);
            if (!turnsAfterPhalanx)
                return;
        }
        else if (skipTurnBeforeShuffle && unit.currentAction != nullptr &&
                 unit.currentAction->nextactiontype == Action::Shuffle)
            return;
        unit.TurnTowards(wanted);
    }

    // The distance beyond which a unit of the given type walks instead of shuffling.
    float WalkThreshold(int32_t type, float q) const
    {
        if (m_style == RMUnitMode::MoveShip)
            return 3.0f * q + 0.2f;
        if (m_style == RMUnitMode::MoveCavalry)
            return 0.4f;
        if (type == Action::IdleCombat)
        {
            // A phalangite standing in combat shuffles further, up to 0.6, when its way is more
            // than about 16 degrees off its facing. Ahead, it already walks beyond 0.3.
            if (m_style == RMUnitMode::MovePhalangite)
                return m_unit.moveDirection.Dot(m_unit.facing) >= 0.96f ? 0.3f : 0.6f;
            return 0.4f;
        }
        return 0.1f;
    }
    // Grows as the present and the wanted facing turn away from the target direction. If both
    // point along it the result is 1 - 3/4 = 0.25, and if both point against it the result is 1 +
    // 1/4 = 1.25.
    float TurnShare(const VX5Vector& wanted) const
    {
        const VX5Vector& direction = TargetDirection();
        return 1.0f - (m_unit.facing.Dot(direction) + wanted.Dot(direction) + 1.0f) / 4.0f;
    }

    // Behaviour 1.
    void Stand()
    {
        RMEntityUnit& unit = m_unit;
        unit.targetIndex = 0;
        unit.SetFlag(RMEntityUnit::FlagAgainstThreat, false);
        unit.UpdateCollision();
        unit.UpdateMeleeTarget();
        m_ownPath = unit.CanMove();
        // A unit within 0.3 of its goal counts as settled, but it turns on the spot only below
        // 0.1, with no path and with its brigade not moving. Between the two distances no action
        // is asked for here.
        unit.settled = unit.targetDistance[0] <= 0.3f && unit.path == nullptr ? 1 : 0;
        if (m_moving || unit.targetDistance[0] >= 0.1f || unit.path != nullptr)
            return;
        FaceOnSpot(0.8f, true);
    }

    // Behaviour 0, steps 2 and 3: which target, and whether to hold.
    bool ChooseTarget()
    {
        RMEntityUnit& unit = m_unit;
        const VX5Vector ahead = VX5Vector::DirectionTo(unit.goal, unit.leadPoint);
        // A negative value means that the direction between goal and lead point opposes the way to
        // the goal, so going there would lead the unit back.
        const float advance = ahead.Dot(unit.targetDirection[0]);
        // A unit moving on its own heads for its goal and skips the holds below.
        if (m_ownPath)
        {
            unit.targetIndex = 0;
            return false;
        }
        // A brigade linked behind another one waits as long as it has no goal of its own and is
        // not moving.
        if (m_brigade != nullptr && m_brigade->GetLinkedBrigade(RMFormationManager::front, 0) != nullptr &&
            !m_brigade->hasGoal && !m_moving)
            return true;
        if (IsBlocked(unit.goal))
        {
            if (IsBlocked(unit.leadPoint))
                return true;
            unit.targetIndex = 1;
            return advance < 0.0f;
        }
        if (BrigadeFlag(BrigadeFollowsTarget))
        {
            unit.targetIndex = 1;
            return IsBlocked(unit.leadPoint);
        }
        unit.targetIndex = 0;
        // The limit is on the squared distance, so points closer than about 0.45 count as one
        // place and their direction is not used.
        if (VX5Vector::DistanceSquared(unit.goal, unit.leadPoint) < 0.2f)
            return false;
        float threshold = 0.0f;
        if (m_brigade != nullptr && m_brigade->GetType()->GetMoveStyle() == RMUnitMode::MoveShip)
        {
            // Ships near their goal hold more readily. At distance 1 or less the threshold is
            // 0.707, at 2.5 it is about -0.15, and from 4 on it is -1, which a dot of unit vectors
            // does not fall below.
            const float s = std::min(std::max(unit.targetDistance[0] - 1.0f, 0.0f) / 3.0f, 1.0f);
            threshold = (1.0f - s) * 1.707f - 1.0f;
        }
        else if (m_brigade != nullptr && m_brigade->GetUnitCount() == 1 &&
                 m_brigade->GetSubclass() != RMBrigadeType::SubclassSheep)
            threshold = -0.707f;
        return advance < threshold;
    }

    // Behaviour 0, step 4.
    float FollowSpeedFactor(bool hold) const
    {
        const RMEntityUnit& unit = m_unit;
        const float d = Target();
        if (hold || d <= 0.0f)
            return 0.0f;
        if (BrigadeFlag(RMBrigade::FlagEntering))
            return 1.0f;
        const RMEntityFormation* formation = m_brigade != nullptr ? m_brigade->GetFormation() : nullptr;
        float spacing = 0.2f;
        float jitter = 0.0f;
        if (m_brigade != nullptr && m_brigade->GetUnitCount() != 1 && formation != nullptr)
            spacing = std::min(formation->GetColSpace(), formation->GetRowSpace());
        // A unit faster than a walk begins to slow further out: spacing 1 at speed 3 with walk 2
        // becomes 1.5.
        if (m_walk < unit.speed)
            spacing = spacing * unit.speed / m_walk;
        if (formation != nullptr)
            jitter = formation->GetPos(unit.formationSlot).jitter.Length();
        // Slot jitter widens the tolerance. With jitter 0.4 and spacing 1 the ramp runs from 0.2
        // to 1. The lower bound of 0.01 keeps the near distance above zero when there is no
        // jitter.
        return RMEntityUnit::FollowSpeedFactor(std::max(0.01f, jitter * 0.5f), std::max(spacing, jitter), d);
    }

    // Behaviour 0.
    void Follow()
    {
        RMEntityUnit& unit = m_unit;
        // Evaluated anew at both calls, so a change made by UpdateCollision between them is taken
        // into account.
        const auto pushed = [this] {
            return m_brigade != nullptr && m_brigade->enemyNear && !m_brigade->HasFlag(BrigadeUntouchable);
        };
        if (pushed())
            unit.PrefetchPushCells();
        unit.UpdateCollision();
        if (pushed())
            unit.UpdatePushVector();
        else
        {
            // A zero weight makes the later push tests fail, so an old push cannot stop the unit
            // once no enemy is near.
            unit.pushVector = VX5Vector(0.0f, 0.0f);
            unit.pushWeight = 0.0f;
        }
        unit.UpdateMeleeTarget();
        m_ownPath = unit.CanMove();
        // The order from here is fixed: the hold and index feed the speed factor, the factor
        // scales the wish, and the averaged wish feeds the gait branches.
        m_hold = ChooseTarget();
        unit.speedFactor = FollowSpeedFactor(m_hold);
        unit.settled = unit.speedFactor < 0.5f ? 1 : 0;
        const VX5Vector wish = TargetDirection() * unit.speedFactor;
        unit.SetContactBlocked(false);
        // Set when the unit really wants to go, is noticeably pushed, and the push comes from more
        // than 135 degrees off its way.
        unit.SetFlag(RMEntityUnit::FlagAgainstThreat, unit.speedFactor > 0.04f && unit.pushWeight > 0.1f &&
                                                          TargetDirection().Dot(unit.pushVector) < -0.707f);
        // With the history emptied first, the average is this step's wish alone. Close leaves the
        // history in place and so smooths over several steps.
        unit.moveHistory.clear();
        RMEntityUnit::PushHistory(unit.moveHistory, wish);
        unit.AverageMoveHistory();
        // These states end the step with Idle before any gait is chosen, so the unit does not
        // move. A unit already in the routing mode may keep running, and so may one in a routing
        // cavalry brigade.
        if (unit.hitPoints < -10.0f ||
            (unit.modeIndex != RoutingMode && RoutingBrigade() &&
             m_brigade->GetType()->GetMoveStyle() != RMUnitMode::MoveCavalry) ||
            (m_brigade != nullptr && m_brigade->GetCaptiveState() == RMBrigade::CaptiveSurrendered))
        {
            Ask(Action::Idle);
            return;
        }
        if (IsShuffleKind(m_given))
            FollowShuffling();
        else if (!IsWalkKind(m_given) && !IsRunKind(m_given))
            FollowStanding();
        else
        {
            // The action is chosen first, but the move follows even when a different action was
            // asked for. The unit keeps advancing in its given gait during the step that requests
            // the change.
            FollowMarching();
            SpeedAndMove();
        }
    }

    // 9a.
    void FollowShuffling()
    {
        RMEntityUnit& unit = m_unit;
        int32_t candidate = ByStance(Action::Idle);
        // Shuffling turns directly toward the wanted direction, so old headings are dropped and
        // marching later starts with a fresh average.
        unit.turnHistory.clear();
        if (unit.moveMagnitude > 0.05f)
        {
            if (unit.actionSync != nullptr || !BlendsFromStanding())
            {
                // A pending sync dictates the speed. Otherwise the random factor varies the
                // shuffle speed, so units need not step in unison.
                unit.speed = unit.actionSync != nullptr
                                 ? SyncSpeed()
                                 : unit.ChangeSpeed(m_mode->shufflespeed * (1.0f + 0.2f * unit.randomFactor), m_dt);
                SetAnimationSpeed(DefaultSpeed(), 0.0f);
                // The stride grows with the wish and is capped: magnitude 0.3 gives a factor of
                // 0.6, and 0.8 or more gives 1.6.
                MoveTo(unit.position +
                       unit.moveDirection * (std::min(2.0f * unit.moveMagnitude, 1.6f) * unit.speed * m_dt));
            }
            const VX5Vector wanted = unit.GetWantedDirection();
            const float threshold = WalkThreshold(m_given, TurnShare(wanted));
            if (unit.actionSync == nullptr &&
                (m_ownPath || Target() > threshold || FinalDistanceSquared() > threshold))
                candidate = m_given == Action::Shuffle ? Action::Walk : Action::WalkCombat;
            else
                candidate = m_given;
        }
        const VX5Vector wanted = unit.GetWantedDirection();
        const float c = unit.facing.Dot(wanted);
        if (c < 0.999f)
        {
            // The place is reached but the facing is not, so the shuffle goes on until the turn is
            // finished.
            if (IsIdleKind(candidate))
                candidate = m_given;
            if (m_style == RMUnitMode::MovePhalangite && m_given == Action::ShuffleCombat && c < 0.8f)
            {
                AskExactly(Action::Shuffle);
                return;
            }
            unit.TurnTowards(wanted);
        }
        else
            unit.FaceDirection(wanted);
        if (candidate != m_given)
            AskExactly(candidate);
        else
            KeepAction();
    }

    // 9b.
    void FollowStanding()
    {
        RMEntityUnit& unit = m_unit;
        unit.turnHistory.clear();
        // Standing units start above 0.2, while shuffling units keep going down to 0.05. The gap
        // stops a unit from flickering between the two near its slot.
        if (unit.moveMagnitude > 0.2f)
        {
            const float threshold = WalkThreshold(m_given, TurnShare(unit.GetWantedDirection()));
            if (m_ownPath || FinalDistanceSquared() > threshold || Target() > threshold)
                Ask(Action::Walk);
            else
                Ask(Action::Shuffle);
            return;
        }
        // Turning for its own sake waits until 0.5 after the last action change and needs an error
        // of more than about 8 degrees.
        if (unit.GetRealClock() - unit.actionChangeTime > 0.5 && unit.facing.Dot(unit.GetWantedDirection()) < 0.99f)
            Ask(Action::Shuffle);
    }

    // 9c: the action of a walking or running unit.
    void FollowMarching()
    {
        RMEntityUnit& unit = m_unit;
        const VX5Vector& f = unit.moveDirection;
        const VX5Vector& direction = TargetDirection();
        const int32_t current = Current();
        if (m_style != RMUnitMode::MoveShip && unit.pushWeight > 0.9f && direction.Dot(unit.pushVector) < -0.8f)
            return Ask(Action::Idle);
        if (m_hold)
            return Ask(Action::Idle);
        // Having arrived, the unit idles if it already faces the right way and otherwise shuffles
        // to finish the turn.
        if (unit.settled != 0 && unit.moveMagnitude < 0.2f && !m_ownPath &&
            (!m_moving || unit.targetIndex == 1 || BrigadeFlag(BrigadeArrived)))
            return Ask(unit.facing.Dot(unit.GetWantedDirection()) > 0.99f ? Action::Idle : Action::Shuffle);
        if (f.Dot(direction) < 0.0f && !m_moving && !m_ownPath)
            return Ask(Action::Shuffle);
        if (m_style == RMUnitMode::MoveShip && !m_moving && unit.facing.Dot(direction) < 0.9f && Target() < 0.75f)
            return Ask(Action::Shuffle);
        if (!ScriptedWalk() && unit.sinceMissileHit < 0.5f && unit.facing.Dot(unit.missileHitDirection) > 0.0f &&
            unit.ModeHasAction(Action::WalkDefend))
            return AskExactly(Action::WalkDefend);
        // Reached when the rule above did not apply. A hit from ahead in an unscripted walk
        // therefore keeps the defence up until 0.5, and the shorter 0.2 counts when, for example,
        // the brigade's running flag is set.
        if (current == Action::WalkDefend &&
            (unit.sinceMissileHit > 0.2f || unit.facing.Dot(unit.missileHitDirection) < 0.0f))
            return Ask(Action::Walk);
        // The limits for speeding up and slowing down lie apart to avoid flicker. With walk 1 and
        // run 2 the unit runs above about 1.71 and walks again at 1.1 or less.
        if (IsWalkKind(current) && unit.ModeHasAction(Action::Run) && unit.speed > (m_walk + m_run) / 1.75f)
            return Ask(Action::Run);
        if (IsRunKind(current) && unit.speed <= m_walk * 1.1f)
            return Ask(Action::Walk);
        const bool walking = current == Action::Walk || current == Action::WalkCombat;
        // A phalangite whose way leads more than about 37 degrees off the combat reference leaves
        // the combat gait. It takes it up again below only when both its way and its facing are
        // within about 22 degrees.
        if (m_style == RMUnitMode::MovePhalangite && IsCombatGait(current) && m_brigade != nullptr)
            if (direction.Dot(CombatReference()) < 0.8f)
                return AskExactly(walking ? Action::Walk : Action::Run);
        if (unit.combatStance != 0 && IsPlainGait(current))
        {
            if (m_style != RMUnitMode::MovePhalangite)
                return AskExactly(walking ? Action::WalkCombat : Action::RunCombat);
            const VX5Vector reference = CombatReference();
            if (f.Dot(reference) > 0.93f && unit.facing.Dot(reference) > 0.93f)
                return AskExactly(walking ? Action::WalkCombat : Action::RunCombat);
        }
        else if (unit.combatStance == 0 && IsCombatGait(current))
            return AskExactly(walking ? Action::Walk : Action::Run);
        ContinueAction();
    }

    // An action that leads into another asks for it; otherwise the current one stays.
    void ContinueAction()
    {
        RMEntityUnit& unit = m_unit;
        const RMUnitAction* current = unit.currentAction;
        // Both the action already chosen as next and the current one must name a successor; the
        // type and variant asked for come from the current one.
        if (unit.nextAction != nullptr && unit.nextAction->nextactiontype != Action::None && current != nullptr &&
            current->nextactiontype != Action::None)
            unit.SetAction(current->nextactiontype, current->nextvariant);
        else
            KeepAction();
    }

    // Step 10: speed, turn and the move of a walking or running unit.
    void SpeedAndMove()
    {
        RMEntityUnit& unit = m_unit;
        const VX5Vector& direction = TargetDirection();
        const float distance = Target();
        // Close to the target and with little wish left, the unit neither turns nor moves, and its
        // speed stays as it was.
        if (distance <= 0.01f && unit.moveMagnitude <= 0.3f)
            return;
        // Pressed back by units of another side, a unit does not advance; ships do.
        if (unit.pushWeight >= 0.9f && direction.Dot(unit.pushVector) <= -0.707f && m_style != RMUnitMode::MoveShip)
            return;
        if (BlendsFromStanding())
            return;
        const float brigadeSpeed = m_brigade != nullptr ? m_brigade->speed : 0.0f;
        float wanted = brigadeSpeed > 0.0f ? brigadeSpeed : m_walk;
        if (RoutingBrigade())
            wanted = m_run;
        // A path sets its own pace, at least 1.25 times the walk speed, in place of the routing
        // speed, and skips the catch-up. With walk 2 and a brigade at rest the result is 2.5.
        if (unit.path != nullptr)
            wanted = std::max(brigadeSpeed, m_walk * 1.25f);
        else
            wanted = RMEntityUnit::CatchUpSpeed(wanted, unit.facing.Dot(direction), distance, m_dt, m_walk, m_run);

        // Heading governs the facing, while the position below moves along moveDirection. A
        // phalangite in combat can thus keep its front to the enemy while stepping sideways. The
        // present facing is the fallback when there is no usable direction.
        VX5Vector heading = unit.facing;
        if (m_style == RMUnitMode::MoveShip)
            heading = distance <= 0.5f && unit.path == nullptr ? unit.slotFacing : direction;
        else if (m_style == RMUnitMode::MovePhalangite && unit.combatStance != 0 && !IsPlainGait(Current()))
            heading = CombatReference();
        else if (unit.moveDirection.IsUnitLength())
            heading = unit.moveDirection;
        if (m_style == RMUnitMode::MoveShip)
            wanted *= RMEntityUnit::ShipHeadingFactor(unit.facing, heading);

        unit.speed = unit.ChangeSpeed(wanted, m_dt);
        SetAnimationSpeed(DefaultSpeed(), 0.0f);
        if (heading.IsUnitLength())
        {
            // A step of zero length adds nothing, so repeated updates without time passing do not
            // weight the average.
            if (m_dt > 0.0f)
            {
                RMEntityUnit::PushHistory(unit.turnHistory, heading);
                unit.AverageTurnHistory();
            }
            if (unit.turnDirection.IsUnitLength())
            {
                // Within about 1.8 degrees the facing is set outright, and beyond that the unit
                // turns gradually.
                if (unit.facing.Dot(heading) < 0.9995f)
                    unit.TurnTowards(unit.turnDirection);
                else
                    unit.FaceDirection(unit.turnDirection);
            }
        }
        // The move is capped by the remaining distance, so the unit does not overshoot. At
        // distance 1, a dot of 0.5 allows 0.5, but speed times days of 0.1 limits it to 0.1. The
        // floor of 0.3 still lets a unit move when its way bends away from the target.
        const float step =
            std::min(std::max(unit.moveDirection.Dot(direction), 0.3f) * distance, unit.speed * m_dt);
        if (step > 0.0f)
            MoveTo(unit.position + unit.moveDirection * step);
    }

    // World flag 0x10 in combat: clear while the unit fights the brigade its leader attacks.
    void MarkAgainstThreat(uint32_t commandTargetId)
    {
        RMEntityUnit& unit = m_unit;
        const RMEntityUnit* target = Live(unit.meleeTarget);
        const RMBrigade* targetBrigade = target != nullptr ? target->GetBrigade() : nullptr;
        const RMBrigade* leader = m_brigade != nullptr ? m_brigade->GetGroupLeader(0) : nullptr;
        const RMEntityCommandType::RMCommand command = RMCurrentCommandOf(leader != nullptr ? leader : m_brigade);
        const bool assault =
            command == RMEntityCommandType::CommandAttack || command == RMEntityCommandType::CommandSwarm;
        // The flag is cleared only for an attack or swarm command whose target is the melee
        // opponent's brigade. Without a brigade, a target or such a command it is set.
        const bool onTarget = m_brigade != nullptr && assault && targetBrigade != nullptr &&
                              targetBrigade->GetID() == commandTargetId;
        unit.SetFlag(RMEntityUnit::FlagAgainstThreat, !onTarget);
    }
    const RMBrigade* LeaderOrSelf() const
    {
        const RMBrigade* leader = m_brigade != nullptr ? m_brigade->GetGroupLeader(0) : nullptr;
        return leader != nullptr ? leader : m_brigade;
    }

    // Behaviour 2.
    void FightInPlace()
    {
        RMEntityUnit& unit = m_unit;
        unit.targetIndex = 0;
        unit.PrefetchPushCells();
        unit.UpdateCollision();
        unit.UpdatePushVector();
        unit.UpdateMeleeTarget();
        unit.settled = unit.targetDistance[0] <= 0.3f && unit.path == nullptr ? 1 : 0;
        const RMEntityUnit* target = Live(unit.meleeTarget);
        if (target == nullptr)
        {
            FaceOnSpot(0.5f, false);
            unit.SetFlag(RMEntityUnit::FlagAgainstThreat, false);
            return;
        }
        const float meleeRange = m_mode != nullptr ? m_mode->meleerange : 0.0f;
        // A step needs an enemy out of reach, within 45 degrees of the brigade's front and less
        // than 1.0 ahead of the brigade's position, so fighters do not stray from the line.
        const bool mayStep =
            unit.meleeDistance > meleeRange && m_brigade != nullptr && unit.meleeDirection.Dot(m_brigade->dir) > 0.707f &&
            (target->position - m_brigade->pos).Dot(m_brigade->dir) < 1.0f;
        if (!mayStep)
            FaceOnSpot(0.5f, false, true);
        else
            StepTowardsEnemy();
        MarkAgainstThreat(RMCommandTargetIdOf(LeaderOrSelf()));
    }

    void StepTowardsEnemy()
    {
        RMEntityUnit& unit = m_unit;
        float step = 0.1f;
        // Contact is tested before the shuffle is requested, so a unit with someone in its way
        // asks for Idle instead of shuffling in place.
        if (unit.TestContactAhead(unit.position, step, unit.meleeDirection, true))
            return Ask(Action::Idle);
        if (!IsShuffleKind(m_given))
            return Ask(Action::Shuffle);
        unit.TurnTowards(unit.meleeDirection);
        unit.speed = unit.ChangeSpeed(m_mode->shufflespeed, m_dt);
        SetAnimationSpeed(m_mode->shufflespeed, 0.1f);
        if (!MoveTo(unit.position + unit.meleeDirection * (unit.speed * m_dt)))
            Ask(Action::Idle);
    }

    // Behaviour 3.
    void Close()
    {
        RMEntityUnit& unit = m_unit;
        unit.targetIndex = 0;
        unit.UpdatePushVector();
        unit.UpdateMeleeTarget();
        unit.approachFactor = 0.0f;
        unit.settled = 1;
        const RMEntityUnit* target = Live(unit.meleeTarget);
        if (target == nullptr)
        {
            FaceOnSpot(0.5f, false);
            unit.SetFlag(RMEntityUnit::FlagAgainstThreat, false);
            return;
        }
        MarkAgainstThreat(target->GetID() != 0 ? RMCommandTargetIdOf(m_brigade) : 0xFFFFFFFFu);
        m_meleeRange = m_mode != nullptr ? m_mode->meleerange : 0.0f;
        unit.approachFactor = Approach(*target);
        VX5Vector wish = unit.meleeDirection * unit.approachFactor;
        const float length = wish.Length();
        if (length > 0.0f && unit.pushWeight > 0.0f)
        {
            // A unit pushed back leans in harder.
            const VX5Vector u = wish * (1.0f / length);
            const float k = u.Dot(unit.pushVector);
            // Here k is negative, so the push adds to the length: length 0.5, k -0.8 and weight
            // 0.5 give 0.5 + 0.4 = 0.9.
            if (k < 0.0f)
                wish = u * std::max(0.0f, length - k * unit.pushWeight);
        }
        RMEntityUnit::PushHistory(unit.moveHistory, wish);
        unit.AverageMoveHistory();
        // Unlike in Follow, routing cavalry is not exempt here.
        if (unit.hitPoints < -10.0f || (unit.modeIndex != RoutingMode && RoutingBrigade()))
            return Ask(Action::Idle);
        if (IsShuffleKind(m_given))
            CloseShuffling();
        else if (!IsWalkKind(m_given) && !IsRunKind(m_given))
            CloseStanding();
        else
            CloseMarching(*target);
    }

    float Approach(const RMEntityUnit& target) const
    {
        const RMEntityUnit& unit = m_unit;
        const RMBrigade* targetBrigade = target.GetBrigade();
        if (m_brigade == nullptr || (targetBrigade != nullptr && targetBrigade->HasFlag(BrigadeUntouchable)))
            return 0.0f;
        const float missileRange = m_brigade->GetType()->GetConstant(RMBrigadeType::ConstMissileRange);
        // Shooters whose way is or was just blocked stay back and fire instead of pressing on.
        // With melee range 0.5 and missile range 10 this holds between distances 1 and 9.5.
        if (m_brigade->CanFire() && (unit.contactBlocked != 0 || unit.GetContactBlockedTime() < 0.1f) &&
            m_meleeRange + 0.5f < unit.meleeDistance && unit.meleeDistance < missileRange - 0.5f)
            return 0.0f;
        if (m_brigade->CanMelee() && unit.meleeDistance > m_meleeRange - 0.2f)
            return RMEntityUnit::ApproachFactor(m_meleeRange, unit.meleeDistance);
        return 0.0f;
    }

    // Behaviour 3, step 7.
    void CloseShuffling()
    {
        RMEntityUnit& unit = m_unit;
        int32_t candidate = Action::IdleCombat;
        if (unit.moveMagnitude > 0.05f && unit.meleeDistance > m_meleeRange)
        {
            if (unit.actionSync != nullptr || !BlendsFromStanding())
            {
                unit.speed = unit.actionSync != nullptr ? SyncSpeed() : unit.ChangeSpeed(m_mode->shufflespeed, m_dt);
                SetAnimationSpeed(m_mode->shufflespeed, 0.1f);
                float step = std::min(2.0f * unit.moveMagnitude, 1.6f) * unit.speed * m_dt;
                const bool blocked = unit.TestContactAhead(unit.position, step, unit.facing, true);
                // The blocked state changes only when time has passed, so a zero-length step does
                // not disturb its timing.
                if (m_dt > 0.0f)
                    unit.SetContactBlocked(blocked);
                if (step > 0.0f)
                    MoveTo(unit.position + unit.facing * step);
            }
            // After more than 0.5 of blocked contact the unit gives up the shuffle. Otherwise a
            // gap above 0.4 calls for walking, and a smaller one keeps the shuffle.
            if (unit.contactBlocked != 0 && unit.GetContactBlockedTime() > 0.5f)
                candidate = Action::IdleCombat;
            else if (unit.meleeDistance - m_meleeRange > 0.4f)
                candidate = Action::WalkCombat;
            else
                candidate = m_given;
        }
        else
            unit.SetContactBlocked(false);
        // Facing the enemy comes first: until the turn is done, the candidate chosen above is
        // dropped and the current action stays.
        if (unit.facing.Dot(unit.meleeDirection) < 0.999f)
        {
            unit.TurnTowards(unit.meleeDirection);
            KeepAction();
            return;
        }
        unit.FaceDirection(unit.meleeDirection);
        if (candidate != m_given)
            AskExactly(candidate);
        else
            KeepAction();
    }

    // Behaviour 3, step 8.
    void CloseStanding()
    {
        RMEntityUnit& unit = m_unit;
        if (unit.moveMagnitude > 0.4f && unit.meleeDistance > m_meleeRange)
        {
            float step = unit.moveMagnitude * 0.05f;
            // A blocked unit waits at least 0.1 before it probes the way again, and it starts only
            // once the probe finds no contact.
            if (unit.contactBlocked != 0 &&
                (unit.GetContactBlockedTime() <= 0.1f ||
                 unit.TestContactAhead(unit.position, step, unit.moveDirection, true)))
                return;
            unit.SetContactBlocked(false);
            AskExactly(unit.meleeDistance - m_meleeRange <= 0.4f ? Action::ShuffleCombat : Action::WalkCombat);
            return;
        }
        if (unit.GetRealClock() - unit.actionChangeTime > 0.5 && unit.facing.Dot(unit.meleeDirection) < 0.99f)
            Ask(Action::Shuffle);
        else if (unit.moveMagnitude < 0.2f)
            unit.SetContactBlocked(false);
    }

    // Behaviour 3, step 9.
    void CloseMarching(const RMEntityUnit& target)
    {
        RMEntityUnit& unit = m_unit;
        const int32_t current = Current();
        // When the target moves off in roughly the same direction at speed 1 or more, the chase
        // goes on even within reach. Otherwise the unit would stop and start behind a fleeing
        // enemy.
        const bool targetAlong = target.speed >= 1.0f && unit.facing.Dot(target.facing) >= 0.707f;
        if ((unit.moveMagnitude < 0.2f || unit.meleeDistance < m_meleeRange - 0.05f) && !targetAlong)
            Ask(Action::Idle);
        else if (!ScriptedWalk() && unit.sinceMissileHit < 0.01f && unit.ModeHasAction(Action::WalkDefend))
            AskExactly(Action::WalkDefend);
        else if (current == Action::WalkDefend && unit.sinceMissileHit > 0.2f)
            Ask(Action::Walk);
        else if (IsWalkKind(current) && unit.speed > (m_walk + m_run) / 1.75f)
            AskExactly(m_given == Action::Walk ? Action::Run : Action::RunCombat);
        else if (IsRunKind(current) && unit.speed <= m_walk * 1.1f)
            AskExactly(m_given == Action::Run ? Action::Walk : Action::WalkCombat);
        else
            ContinueAction();

        if ((unit.meleeDistance - m_meleeRange <= 0.01f && unit.moveMagnitude <= 0.3f) || BlendsFromStanding())
            return;
        const RMBrigade* targetBrigade = target.GetBrigade();
        const bool targetMoving = targetBrigade != nullptr && targetBrigade->TestStateB() && target.speed > 0.0f &&
                                  unit.facing.Dot(target.facing) > 0.0f;
        const float wanted = targetMoving ? RMEntityUnit::MeleeWalkSpeed(m_meleeRange, unit.meleeDistance, target.speed)
                                          : m_walk;
        const VX5Vector heading = unit.moveDirection.IsUnitLength() ? unit.moveDirection : unit.facing;
        unit.speed = unit.ChangeSpeed(wanted, m_dt);
        SetAnimationSpeed(DefaultSpeed(), 0.1f);
        if (heading.LengthSquared() > 0.95f)
        {
            if (unit.facing.Dot(heading) >= 0.9995f)
                unit.FaceDirection(heading);
            else
                unit.TurnTowards(heading);
        }
        // The unit may close to 0.1 inside its range: with range 1 and distance 1.5 straight ahead
        // the cap is 0.6. A way leading off from the enemy makes the value negative, and then no
        // move follows.
        float step = std::min(std::max(0.0f, unit.meleeDistance - m_meleeRange + 0.1f) *
                                  unit.moveDirection.Dot(unit.meleeDirection),
                              unit.speed * m_dt);
        const bool blocked = unit.TestContactAhead(unit.position, step, unit.facing, true);
        if (m_dt > 0.0f)
            unit.SetContactBlocked(blocked);
        if (step > 0.01f && MoveTo(unit.position + unit.moveDirection * step))
            return;
        // Reached when the unit did not move. Contact blocked for longer than 0.1 replaces the
        // action asked for earlier in this step.
        if (m_dt != 0.0f && unit.GetContactBlockedTime() > 0.1f)
            AskExactly(Action::IdleCombat);
    }

    RMEntityUnit& m_unit;
    // The action type handed in for this step. It picks the branch and stays fixed while new
    // actions are requested, so compare against it and not against nextAction.
    const int32_t m_given;
    RMBrigade* m_brigade;
    const float m_dt;
    // Neither changes during the step: the game is the application's, the medium the brigade type's.
    const RMGame* const m_game;
    const uint32_t m_medium;
    const RMUnitMode* m_mode = nullptr;
    int32_t m_style = RMUnitMode::MovePlain;
    float m_walk = RMEntityUnit::DefaultWalkSpeed;
    float m_run = RMEntityUnit::DefaultRunSpeed;
    float m_meleeRange = 0.0f;
    bool m_moving = false;
    bool m_ownPath = false;
    // Set by ChooseTarget in Follow and read again by FollowMarching in the same step.
    bool m_hold = false;
};
} // namespace

// Runs one step on a temporary object, so the step's terms do not carry over; what lasts is stored
// in the unit.
int32_t RMEntityUnit::UpdateMovement(int32_t actionType)
{
    UnitMovement(*this, actionType).Run();
    return nextAction != nullptr ? nextAction->type : RMUnitAction::None;
}

// Sets the facing at once, unlike TurnTowards, and clears the turn state so that no remaining turn
// carries on past the new direction.
void RMEntityUnit::FaceDirection(const VX5Vector& direction)
{
    facing = direction;
    poseDirty = 1;
    turnState = VX5Vector(0.0f, 0.0f);
}

float RMEntityUnit::FollowSpeedFactor(float nearDistance, float farDistance, float distance)
{
    // Covers equal or reversed distances, where the ramp would divide by zero or run backwards;
    // the factor then jumps from 0 to 1 at the far distance.
    if (!(farDistance > nearDistance))
        return distance >= farDistance ? 1.0f : 0.0f;
    return RMLogisticStep((farDistance - distance) / (farDistance - nearDistance));
}

// Adjusts the speed when the target lies within 45 degrees ahead. With walk 1, run 2, wanted 1,
// distance 0.1 straight ahead and 0.02 days, the ceiling is 1.5 and the result 1 + 0.5 * 0.5 =
// 1.25. Walk must not exceed run, because std::clamp needs ordered bounds.
float RMEntityUnit::CatchUpSpeed(float wanted, float ahead, float distance, float days, float walk, float run)
{
    if (!(ahead > 0.707f))
        return wanted;
    const float p = ahead * distance;
    const float step = wanted * days;
    if (p > step + 0.05f)
    {
        const float most = std::clamp(wanted + (run - walk) * 0.5f, walk * 1.2f, run * 1.2f);
        return wanted + (most - wanted) * std::min(p / 0.2f, 1.0f);
    }
    // The target would be passed within this step, so the unit brakes, but it keeps more than half
    // the wanted speed.
    if (p < step)
        return wanted * (1.0f - 0.5f * (step - p) / (step + 0.05f));
    return wanted;
}

float RMEntityUnit::ShipHeadingFactor(const VX5Vector& facing, const VX5Vector& heading)
{
    return std::max(facing.Dot(heading) - 0.98f, 0.0f) / 0.02f;
}

// Well inside the range there is no approach. Beyond that the ramp is centred on the range: for
// range 1 its argument is 0 at distance 1.05 and 1 at 0.95.
float RMEntityUnit::ApproachFactor(float meleeRange, float meleeDistance)
{
    if (!(meleeDistance > meleeRange - 0.2f))
        return 0.0f;
    return RMLogisticStep((meleeRange + 0.05f - meleeDistance) / 0.1f);
}

// Keeps pace with a moving enemy. Between 0.2 and 0.1 inside the range the target's speed is
// matched exactly. Further out the unit goes at least 1 faster plus a share of 6, and closer in it
// falls back, but not below 1.
float RMEntityUnit::MeleeWalkSpeed(float meleeRange, float meleeDistance, float targetSpeed)
{
    const auto sigma = [](float y) { return RMLogisticStep(1.0f - 2.0f * y); };
    if (meleeDistance > meleeRange - 0.1f)
        return targetSpeed + 1.0f + 6.0f * sigma(meleeDistance - meleeRange + 0.1f);
    if (meleeDistance < meleeRange - 0.2f)
        return std::max(1.0f, targetSpeed - 6.0f * sigma(meleeRange - meleeDistance));
    return targetSpeed;
}
