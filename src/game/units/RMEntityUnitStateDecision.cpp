// RMEntityUnit: the state decision of each update, by the effective type of the current action: idle states, the crouch, captivity, cargo, mounts and death.
#include "game/units/RMEntityUnit.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{
using Action = RMUnitAction;

// The unit modes the decision moves between.
constexpr int32_t ModeFoot = 0;
// These values are compared with modeIndex and passed to GetMode, so they must stay equal to the
// mode indices of the unit types.
constexpr int32_t ModeHorseback = 1;
constexpr int32_t ModeRouting = 2;
constexpr int32_t ModeFootpack = 3;
constexpr int32_t ModeFootsword = 4;
constexpr int32_t ModeSlave = 5;
constexpr int32_t ModeSlavePack = 6;
constexpr int32_t ModeRebel = 7;

// Hit points at which a unit dies whatever holds it up, and the reach of a mutual melee that keeps
// a wounded unit on its feet.
constexpr float DeathHitPoints = -50.0f;
constexpr float MutualMeleeReach = 4.0f;
// A general lost with his brigade.
constexpr float LostGeneralHitPoints = -51.0f;

// A null action matches no type, so nextAction and currentAction can be tested here without a
// check of their own.
bool IsOf(const RMUnitAction* action, int32_t type)
{
    return action != nullptr && action->type == type;
}

// The group leader of the brigade, the brigade itself when it follows nobody.
const RMBrigade& GroupLeader(const RMBrigade& brigade)
{
    const RMBrigade* leader = brigade.GetGroupLeader(0);
    return leader != nullptr ? *leader : brigade;
}

// The command number of the leader's current command; -1 without one.
int32_t LeaderCommandKind(const RMBrigade& brigade)
{
    // Read through the group leader, so a brigade that follows another works, taunts or dances by
    // the leader's command and not by its own.
    const RMEntityCommand* command = GroupLeader(brigade).currentCommand;
    return command != nullptr ? command->GetCommand() : -1;
}

bool LeaderCommandWorks(const RMBrigade& brigade)
{
    const RMEntityCommand* command = GroupLeader(brigade).currentCommand;
    return command != nullptr && command->GetType() != nullptr && command->GetType()->IsWork();
}

// One decision of one unit; what every branch reads is gathered once.
class StateDecision
{
public:
    // Time step and captive state are read once and stay fixed for the whole decision. A brigade
    // type must exist, since it is dereferenced here.
    StateDecision(RMEntityUnit& unit, RMBrigade& brigade)
        : m_unit(unit), m_brigade(brigade), m_brigadeType(*brigade.GetType()), m_dt(unit.GetDaysSinceUpdate()),
          m_captive(brigade.GetCaptiveState())
    {
        RMEntityUnit* target = unit.meleeTarget.IsValid() ? unit.meleeTarget.Get() : nullptr;
        m_target = target;
    }

    void Run()
    {
        RMEntityUnit& unit = m_unit;
        // Reset before any branch runs, so a speed left by the last update does not carry over.
        unit.animationSpeed = 1.0f;
        const int32_t effective = unit.GetEffectiveActionType();
        switch (effective)
        {
        // Reached when the unit has no current action. Both pointers and the clock are set
        // directly rather than through SetAction, and the next update then decides from the picked
        // action.
        case Action::None:
            unit.currentAction = unit.nextAction = unit.GetType()->PickRandomAction(unit.modeIndex, Action::Idle);
            unit.actionChangeTime = unit.GetRealClock();
            break;
        case Action::Idle:
        case Action::IdleCombat:
            IdleStates(effective);
            break;
        case Action::IdleCrouch:
            Crouch();
            break;
        case Action::Walk:
        case Action::WalkCombat:
        case Action::WalkDefend:
        case Action::Run:
        case Action::RunCombat:
        case Action::Shuffle:
        case Action::ShuffleCombat:
        case Action::RunAttackMelee:
            // A wounded unit on the move falls as one at rest does, rather than walking on until its
            // movement gives up on it.
            if (!IsOf(unit.nextAction, Action::Dead) && !IsOf(unit.nextAction, Action::Dying) && Death())
                break;
            unit.UpdateMovement(effective);
            break;
        // Both are passing states: they end in the idle that fits the combat stance, and the next
        // update takes the decision from there.
        case Action::Stop:
        case Action::Mounted:
            unit.SetAction(StanceIdle());
            break;
        case Action::DefendMelee:
            unit.speed = 0.0f;
            unit.defending = 0;
            unit.SetAction(StanceIdle());
            break;
        case Action::DefendRange:
            unit.SetAction(Action::IdleCrouch);
            break;
        case Action::AttackMelee:
            unit.speed = 0.0f;
            // The random part spreads the next blows of units that struck together. A draw of 0.5
            // gives 0.02 + 0.04 x 0.5 = 0.04.
            unit.attackCooldown = 0.02f + 0.04f * RMEntityUnit::RandomDraw();
            unit.SetAction(Action::IdleCombat);
            break;
        case Action::AttackRange:
            unit.RangedAttackState(m_dt);
            break;
        case Action::Dying:
        case Action::Dead:
            // Passing on the current variant keeps the dead action matched to the way the unit
            // fell. currentAction cannot be null here, because a null one yields None.
            unit.SetAction(Action::Dead, unit.currentAction->variant);
            break;
        case Action::Routed:
            if (unit.modeIndex != ModeRouting)
                unit.ChangeMode(ModeRouting, Action::Idle);
            unit.SetAction(m_captive == RMBrigade::CaptiveSurrendered ? Action::SurrenderIdle : Action::Idle);
            break;
        case Action::SurrenderIdle:
            SurrenderIdle();
            break;
        case Action::Rebel:
            unit.SetAction(Action::IdleCombat);
            break;
        case Action::Dismounted:
            unit.SetAction(Action::Idle);
            // Mounts uses this action in both directions. A general's unit leaving the saddle ends
            // on foot here, while one that has just mounted in a cavalry brigade fails this test
            // and keeps its horseback mode.
            if (!IsGeneralBrigade() && !IsCavalryBrigade())
                unit.ChangeMode(ModeFoot, Action::None);
            break;
        case Action::SwordDrawn:
            if (unit.modeIndex != ModeFootsword)
                unit.ChangeMode(ModeFootsword, Action::None);
            unit.SetAction(StanceIdle());
            break;
        case Action::SwordSheathed:
            if (unit.modeIndex != ModeFoot)
                unit.ChangeMode(ModeFoot, Action::None);
            unit.SetAction(StanceIdle());
            break;
        case Action::Work:
            Work();
            break;
        case Action::Camp:
            unit.targetIndex = 0;
            // A hit ends the camp only within 0.05 days, while Posture wants 0.1 days without one
            // before it starts a camp. A hit 0.07 days ago therefore leaves a camping unit alone
            // but keeps an idle one from settling down.
            if (m_brigade.IsCamped() && !WarnedWithin(0.2f) && !HitWithin(0.05f))
                unit.UpdateMovement(Action::Camp);
            else
                unit.SetAction(Action::Idle);
            break;
        case Action::CargoPickUp:
            unit.SetAction(Action::Idle);
            break;
        case Action::CargoDropped:
            // The second half of the drop that Cargo requests: the pack mode is left only once
            // this action is being handled.
            unit.ChangeMode(m_captive == RMBrigade::CaptiveSlave ? ModeSlave : ModeFoot, Action::Idle);
            break;
        case Action::Taunt:
            Taunt();
            break;
        case Action::Dance:
            unit.SetAction(LeaderCommandKind(m_brigade) == RMEntityCommandType::CommandDance ? Action::Dance
                                                                                          : StanceIdle());
            break;
        default:
            break;
        }
    }

private:
    int32_t StanceIdle() const { return m_unit.combatStance != 0 ? Action::IdleCombat : Action::Idle; }
    int32_t StanceShuffle() const { return m_unit.combatStance != 0 ? Action::ShuffleCombat : Action::Shuffle; }
    // The comparison is strict: a hit exactly that many days ago no longer counts.
    bool HitWithin(float days) const { return m_unit.sinceHit < days; }
    bool WarnedWithin(float days) const { return m_unit.sinceMissileHit < days; }
    bool IsGeneralBrigade() const { return m_brigadeType.GetSubclass() == RMBrigadeType::SubclassGeneral; }
    bool IsCavalryBrigade() const { return m_brigadeType.GetMoveStyle() == RMBrigadeType::MoveCavalry; }
    bool RoutingOrSurrendered() const
    {
        return m_captive == RMBrigade::CaptiveRouting || m_captive == RMBrigade::CaptiveSurrendered;
    }
    const RMUnitMode* Mode() const { return m_unit.GetCurrentMode(); }
    // Without a current mode the range is 0, so the reach tests still work but leave next to no
    // melee reach.
    float MeleeRange() const { return Mode() != nullptr ? Mode()->meleerange : 0.0f; }
    float MissileRange() const { return m_brigadeType.GetConstant(RMBrigadeType::ConstMissileRange); }
    // The arrival flag: the brigade stands at its final place.
    static bool Arrived(const RMBrigade& brigade) { return brigade.followGroupCurrent; }

    void SurrenderIdle()
    {
        RMEntityUnit& unit = m_unit;
        // Dies with its own variant instead of through Die, so no dying action is drawn. Exactly 0
        // hit points does not count here, whereas Death counts it.
        if (unit.hitPoints < 0.0f)
            unit.SetAction(Action::Dead, "surrender");
        else if (unit.modeIndex == ModeSlave)
            unit.SetAction(Action::Idle);
        else if (m_captive == RMBrigade::CaptiveSlave || m_captive == RMBrigade::CaptiveRebel)
            unit.ChangeMode(ModeSlave, Action::SurrenderIdle);
        else if (m_captive == RMBrigade::CaptiveSurrendered)
            unit.SetAction(Action::SurrenderIdle);
        else
            unit.SetAction(Action::Idle);
    }

    void Work()
    {
        RMEntityUnit& unit = m_unit;
        unit.targetIndex = 0;
        // Danger is tested before movement, so a unit under attack drops its work without taking
        // another work step. If movement answers with anything but Work, that answer stands and no
        // new request is made.
        if (HitWithin(0.05f) || WarnedWithin(0.2f))
            unit.SetAction(Action::Idle);
        else if (unit.UpdateMovement(Action::Work) == Action::Work)
            unit.SetAction(LeaderCommandWorks(m_brigade) ? Action::Work : Action::Idle);
    }

    void Taunt()
    {
        RMEntityUnit& unit = m_unit;
        unit.targetIndex = 0;
        unit.UpdateCollision();
        // A unit without hit points is only sent back to idle here; the idle decision then runs
        // Death on it.
        if (HitWithin(0.05f) || WarnedWithin(0.2f) || unit.hitPoints <= 0.0f)
        {
            unit.SetAction(StanceIdle());
            return;
        }
        // A taunt runs for at least 1.0 on the real clock before the command is looked at again,
        // so a change of orders does not cut it off at once.
        if (unit.GetRealClock() - unit.actionChangeTime < 1.0)
            return;
        // CommandTaunt keeps a taunt going as well as siege and capture do, although Posture
        // starts one only under the latter two.
        const int32_t kind = LeaderCommandKind(m_brigade);
        if (kind != RMEntityCommandType::CommandTaunt && kind != RMEntityCommandType::CommandSiege &&
            kind != RMEntityCommandType::CommandCapture)
            unit.SetAction(StanceIdle());
        else if (unit.UpdateMovement(Action::Taunt) == Action::Taunt)
            unit.SetAction(Action::Taunt);
    }

    // Within reach of a fight: no crouching there.
    bool WithinFightReach() const
    {
        if (m_target == nullptr || !m_unit.CanFight())
            return false;
        // The 0.05 margin is added to melee reach only: with a melee range of 1.5, an enemy at
        // 1.55 still counts. Missile range matters only while the brigade can fire.
        return m_unit.meleeDistance <= MeleeRange() + 0.05f ||
               (m_brigade.CanFire() && m_unit.meleeDistance <= MissileRange());
    }

    void IdleStates(int32_t effective)
    {
        RMEntityUnit& unit = m_unit;
        unit.speed = 0.0f;
        // The steps below run in order of precedence, and each one that makes a request returns,
        // so a later step cannot overwrite it. A pending synchronised action comes before
        // everything, even captivity and death.
        if (unit.actionSync != nullptr)
        {
            ApproachSync();
            return;
        }
        // Death has already been requested; going on would let Death draw again or a posture
        // replace the request.
        if (IsOf(unit.nextAction, Action::Dead) || IsOf(unit.nextAction, Action::Dying))
            return;
        // A unit whose brigade is inside a container just idles: cargo, mounts, death, movement
        // and attacks are all skipped.
        if (m_brigade.containerLink.IsValid() && m_brigade.containerLink.Get() != nullptr)
        {
            unit.SetAction(Action::Idle);
            return;
        }
        const RMEntityUnitType& type = *unit.GetType();
        if (type.general && RoutingOrSurrendered())
        {
            // At -51 the hit points lie below the -50 limit in Death, so a mutual melee can no
            // longer hold him up.
            unit.hitPoints = LostGeneralHitPoints;
            unit.Die();
            return;
        }
        const RMUnitMode* mode = Mode();
        // A unit in a cavalry mode keeps that mode and does not rout through this step; a missing
        // mode counts as not cavalry. The Routed action then switches to ModeRouting, which stops
        // this test from firing again.
        if (unit.modeIndex != ModeRouting && RoutingOrSurrendered() &&
            (mode == nullptr || mode->movestyle != RMUnitMode::MoveCavalry))
        {
            unit.SetAction(Action::Routed);
            return;
        }
        if (unit.modeIndex == ModeRouting && m_captive == RMBrigade::CaptiveSurrendered)
        {
            unit.SetAction(Action::SurrenderIdle);
            return;
        }
        if (unit.modeIndex == ModeSlave && m_captive == RMBrigade::CaptiveRebel)
        {
            unit.ChangeMode(ModeRebel, Action::Rebel);
            return;
        }
        // The short circuit sets the order: a pending cargo or mount change goes first, and a
        // wounded unit falls only when neither applies.
        if (Cargo(type) || Mounts(type) || Death())
            return;
        // Movement may have requested a moving action. Returning then keeps Posture from replacing
        // it with an idle one.
        const int32_t moved = unit.UpdateMovement(effective);
        if (RMEntityUnit::IsMovingActionType(moved))
            return;
        Posture();
        // Runs after Posture, so an attack request comes on top of the posture's and is not
        // overwritten by it.
        unit.AttackStep(m_dt);
    }

    // Idle step 1: the pending synchronised action.
    void ApproachSync()
    {
        RMEntityUnit& unit = m_unit;
        const RMUnitActionSync& sync = *unit.actionSync;
        const VX5Vector point(sync.point[0], sync.point[1]);
        const VX5Vector offset = point - unit.position;
        const float squared = offset.Dot(offset);
        // 0.0025 is 0.05 squared. Farther away than that, the unit shuffles to the point as long
        // as more than 0.05 of the time remains; otherwise it is slid there below.
        if (squared > 0.0025f && sync.time > 0.05f)
        {
            unit.SetAction(StanceShuffle());
            return;
        }
        const float distance = std::sqrt(squared);
        if (distance > 0.0f)
        {
            // Aims to arrive 0.01 before the synchronised moment. With 0.05 left and a step of
            // 0.01, lead is 0.04 and the unit covers a quarter of the offset. Once lead is no
            // longer than the step, it goes straight to the point, which also avoids dividing by
            // zero or a negative lead.
            const float lead = sync.time - 0.01f;
            const VX5Vector place = lead > m_dt ? unit.position + offset * (m_dt / lead) : point;
            const RMGame* game = unit.GetGame();
            // A blocked place leaves the unit where it is for this update; without a game the
            // place is taken unchecked.
            if (game == nullptr || !game->IsPositionBlocked(place, unit.region, unit.GetMovementFlags()))
                unit.SetPosition(place);
        }
        const VX5Vector wanted(sync.facing[0], sync.facing[1]);
        // With unit vectors this is the cosine of the angle between the headings: 0.98 is about
        // 11.5 degrees and 0.999 about 2.6. Larger turns are shuffled while more than 0.25 of the
        // time remains, and below the smaller angle the facing is left as it is.
        const float f = wanted.Dot(unit.facing);
        if (f < 0.98f && sync.time > 0.25f)
        {
            unit.SetAction(StanceShuffle());
            return;
        }
        if (f >= 0.999f)
        {
            unit.SetAction(StanceIdle());
            return;
        }
        if (sync.time - 0.01f > m_dt)
            TurnAtSyncRate(wanted);
        else
        {
            // Too little time is left to turn gradually, so the facing is set outright and the
            // turn state is cleared to match.
            unit.facing = wanted;
            unit.turnState = VX5Vector();
        }
        unit.poseDirty = 1;
        unit.SetAction(StanceIdle());
    }

    // Turns the shorter way towards the wanted heading by at most dt x "msecinday" x pi / 2.
    void TurnAtSyncRate(const VX5Vector& wanted)
    {
        RMEntityUnit& unit = m_unit;
        const RMGame* game = unit.GetGame();
        const float msecInDay = game != nullptr ? game->GetGameTime().GetMsecInDay() : 1.0f;
        const float most = m_dt * msecInDay * std::numbers::pi_v<float> / 2.0f;
        const float from = std::atan2(unit.facing.y, unit.facing.x);
        float delta = std::atan2(wanted.y, wanted.x) - from;
        // Brings the difference into the range -pi to pi, so the turn goes the short way. From 3.0
        // to -3.0 the raw difference is -6.0; adding 2 pi gives about 0.28.
        while (delta > std::numbers::pi_v<float>)
            delta -= 2.0f * std::numbers::pi_v<float>;
        while (delta < -std::numbers::pi_v<float>)
            delta += 2.0f * std::numbers::pi_v<float>;
        const float heading = from + std::clamp(delta, -most, most);
        unit.facing = VX5Vector(std::cos(heading), std::sin(heading));
    }

    // Idle steps 8 and 9.
    bool Cargo(const RMEntityUnitType& type)
    {
        RMEntityUnit& unit = m_unit;
        const bool carries = unit.HasFlag(RMEntityUnit::FlagCarriesCargo);
        if (m_brigadeType.carrycargo)
        {
            // A type without a footpack mode stays in ModeFoot even when it carries something.
            if (unit.modeIndex == ModeFoot && type.GetMode(ModeFootpack) != nullptr && carries)
            {
                unit.ChangeMode(ModeFootpack, Action::CargoPickUp);
                return true;
            }
            if (unit.modeIndex == ModeFootpack && !carries)
            {
                unit.SetAction(Action::CargoDropped);
                return true;
            }
        }
        // Stands outside the carrycargo test, so slaves take up loads whatever their brigade type
        // says.
        if (m_captive == RMBrigade::CaptiveSlave && unit.modeIndex == ModeSlave && carries)
        {
            unit.ChangeMode(ModeSlavePack, Action::CargoPickUp);
            return true;
        }
        return false;
    }

    // Idle step 10: a general's unit mounts and dismounts.
    bool Mounts(const RMEntityUnitType& type)
    {
        RMEntityUnit& unit = m_unit;
        if (!type.general)
            return false;
        // Applies to a general's unit standing in a brigade that is neither a general's nor
        // cavalry, and only once it has settled in place.
        if (unit.settled != 0 && !IsGeneralBrigade() && unit.modeIndex == ModeHorseback && !IsCavalryBrigade())
        {
            unit.SetAction(Action::Dismounted);
            return true;
        }
        if (unit.modeIndex == ModeFoot && type.GetMode(ModeHorseback) != nullptr && IsCavalryBrigade())
        {
            // The mode changes at once here, whereas dismounting changes it only when the
            // Dismounted action is handled.
            unit.ChangeMode(ModeHorseback, Action::Dismounted);
            return true;
        }
        return false;
    }

    // Idle step 11: a wounded unit stays up only while locked in a mutual melee on land.
    bool Death()
    {
        RMEntityUnit& unit = m_unit;
        if (unit.hitPoints > 0.0f)
            return false;
        // Both sides must be fighting each other: the target has to be alive and have this very
        // unit as its own melee target. At -20 hit points and a distance of 3.5 the unit stays up;
        // at exactly -50 it falls.
        const bool locked = unit.hitPoints > DeathHitPoints && m_target != nullptr && m_target->hitPoints > 0.0f &&
                            m_target->meleeTarget.IsValid() && m_target->meleeTarget.Get() != nullptr &&
                            m_target->meleeTarget.Get()->GetID() == unit.GetID() &&
                            unit.meleeDistance <= MutualMeleeReach && !unit.IsWaterborne();
        if (locked)
            return false;
        unit.Die();
        return true;
    }

    // Idle step 13: the first posture that applies makes its request.
    void Posture()
    {
        // The last branch requests an idle only when no melee attack, ranged attack or melee
        // defence is pending, so a blow already requested is not cancelled.
        RMEntityUnit& unit = m_unit;
        const bool calm = !HitWithin(0.1f) && !WarnedWithin(0.2f);
        const int32_t kind = LeaderCommandKind(m_brigade);
        // Camp and work are entered in two steps: from IdleCombat the unit is first sent to Idle,
        // and a later decision takes it from there to the camp or work action.
        const bool fromCombat = IsOf(unit.currentAction, Action::IdleCombat);
        // Crouching needs a missile hit direction within about 45 degrees of the facing, as 0.707
        // is the cosine of that angle, and more than 2.0 on the real clock since the last crouch
        // began. The second test keeps a unit from bobbing up and down under steady fire.
        if (WarnedWithin(0.2f) && !RoutingOrSurrendered() && unit.missileHitDirection.Dot(unit.facing) > 0.707f &&
            unit.GetRealClock() - unit.actionTypeStartTime[Action::IdleCrouch] > 2.0 &&
            unit.ModeHasAction(Action::IdleCrouch) && !WithinFightReach())
            unit.SetAction(Action::IdleCrouch);
        else if (m_brigade.IsCamped() && Arrived(m_brigade) && unit.settled != 0 && calm &&
                 unit.ModeHasAction(Action::Camp))
            unit.SetAction(fromCombat ? Action::Idle : Action::Camp);
        else if (LeaderCommandWorks(m_brigade) && unit.ModeHasAction(Action::Work) && Arrived(m_brigade) &&
                 unit.settled != 0 && calm)
            unit.SetAction(fromCombat ? Action::Idle : Action::Work);
        else if (unit.settled != 0 && unit.combatStance != 0 && !m_brigade.TestStateB() &&
                 Arrived(GroupLeader(m_brigade)) &&
                 (kind == RMEntityCommandType::CommandSiege || kind == RMEntityCommandType::CommandCapture) &&
                 unit.ModeHasAction(Action::Taunt) && calm)
            unit.SetAction(Action::Taunt);
        else if (unit.combatStance == 0 && kind == RMEntityCommandType::CommandDance && unit.ModeHasAction(Action::Dance))
            unit.SetAction(Action::Dance);
        else if (!IsOf(unit.nextAction, Action::AttackMelee) && !IsOf(unit.nextAction, Action::AttackRange) &&
                 !IsOf(unit.nextAction, Action::DefendMelee))
            unit.SetAction(StanceIdle());
    }

    // The crouch under missiles.
    void Crouch()
    {
        RMEntityUnit& unit = m_unit;
        unit.targetIndex = 0;
        unit.UpdateCollision();
        unit.UpdateMeleeTarget();
        // The target was looked up before UpdateMeleeTarget ran, so it has to be read again or the
        // distance tests below could rest on an old one.
        m_target = unit.meleeTarget.IsValid() ? unit.meleeTarget.Get() : nullptr;
        if (unit.actionSync != nullptr)
        {
            unit.SetAction(StanceIdle());
            return;
        }
        // For the first 3.0 on the real clock the direction is ignored. After that the unit stands
        // up if the hit direction is more than about 45 degrees off its facing.
        if (unit.GetRealClock() - unit.actionChangeTime > 3.0 && unit.missileHitDirection.Dot(unit.facing) < 0.707f)
        {
            unit.SetAction(StanceIdle());
            return;
        }
        // Slaves are excluded here as well, which RoutingOrSurrendered would not do.
        const bool free = m_captive != RMBrigade::CaptiveRouting && m_captive != RMBrigade::CaptiveSurrendered &&
                          m_captive != RMBrigade::CaptiveSlave;
        // Holding a crouch asks for more room than starting one. With a melee range of 1.5, a
        // crouch may start beyond 1.55 but is kept only from 3.0 outwards.
        const bool clearOfFight =
            m_target == nullptr || (unit.meleeDistance >= 2.0f * MeleeRange() &&
                                    !(m_brigade.CanFire() && unit.meleeDistance < MissileRange()));
        // The warning lasts 0.6 days here against 0.2 for starting, so a crouch outlives the
        // volley that caused it. A target more than 0.3 away, a fresh hit or negative hit points
        // makes the unit stand, and the idle decision then deals with movement or death.
        if (WarnedWithin(0.6f) && !HitWithin(0.05f) && !m_brigade.GetScripted() && unit.targetDistance[0] <= 0.3f &&
            unit.hitPoints >= 0.0f && free && clearOfFight)
            unit.SetAction(Action::IdleCrouch);
        else
            unit.SetAction(StanceIdle());
    }

    RMEntityUnit& m_unit;
    RMBrigade& m_brigade;
    const RMBrigadeType& m_brigadeType;
    const float m_dt;
    const RMBrigade::BrigadeCaptiveState m_captive;
    // Not owned, and null when there is no melee target. It is valid for this one decision only,
    // which is why the object is built anew for each update.
    RMEntityUnit* m_target = nullptr;
};
} // namespace

int32_t RMEntityUnit::GetEffectiveActionType() const
{
    if (currentAction == nullptr)
        return RMUnitAction::None;
    // An action flagged thinklikenext is treated as already being its successor, so the decision
    // skips ahead. Without the flag, or without a successor, its own type counts.
    if (currentAction->nextactiontype != RMUnitAction::None && currentAction->thinklikenext)
        return currentAction->nextactiontype;
    return currentAction->type;
}

void RMEntityUnit::UpdateState()
{
    RMBrigade* brigade = GetBrigade();
    // A unit without a brigade makes no decision and keeps its actions as they are.
    if (brigade == nullptr)
        return;
    StateDecision(*this, *brigade).Run();
}

bool RMEntityUnit::Die()
{
    // The remainder must be 76 to 99, so about 24 falls in 100 go through Dying and the rest go
    // straight to Dead. The mode is tested first, so no random number is used up when it has no
    // Dying action.
    if (ModeHasAction(RMUnitAction::Dying) && VX5Rand() % 100 > 75)
        return SetAction(RMUnitAction::Dying);
    return SetAction(RMUnitAction::Dead);
}
