// RMEntityUnit: the movement behaviour: which of the five behaviours a unit moves in, its melee engagement and its movement histories.
#include "game/units/RMEntityUnit.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationType.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitBrigadeQueries.h"
#include "game/units/RMUnitMode.h"
#include "vx5/VX5Exception.h"

#include <cmath>
#include <optional>

namespace
{
constexpr int32_t RoutingMode = 2;
// The formation type whose units may leave their line; MayLeaveLine compares against it.
constexpr uint32_t OpenFormationType = 3;
// Behaviours 0 to 3 hold this many real seconds after a change.
constexpr double ChangeHold = 0.5;

// The two behaviours that SetMoveBehaviour refuses to a routing unit.
bool IsCombatBehaviour(int32_t behaviour)
{
    return behaviour == RMEntityUnit::BehaviourFightInPlace || behaviour == RMEntityUnit::BehaviourClose;
}

template <class T> T* Live(const VX5PtrListIterTypes::tracked_iterator<T>& link)
{
    return link.IsValid() ? link.Get() : nullptr;
}

// The terms of the decision, each read at most once: the cheap ones at once, the brigade's
// formation, group and command terms only when a rule comes to them, as most units pass the
// rules that read them.
class BehaviourTerms
{
public:
    // elapsed is the real time since the last change of behaviour, taken from the same clock that
    // SetMoveBehaviour stamps with.
    explicit BehaviourTerms(const RMEntityUnit& unit)
        : brigade(unit.GetBrigade()), mode(unit.GetCurrentMode()),
          elapsed(unit.GetRealClock() - unit.moveBehaviourStamp)
    {
        justStruck = unit.sinceHit < 0.05f;
        engaged = Live(unit.meleeTarget) != nullptr;
        routing = unit.modeIndex == RoutingMode;
        // Needs routing from the line above. Because it is false for a routing unit, the rules
        // that test it also shut such a unit out of combat.
        armedStance = unit.combatStance != 0 && !routing;
        moving = brigade != nullptr && brigade->TestStateB();
        // Without a mode the range is 0, and the rules that compare the melee distance with a
        // multiple of it cannot hold.
        meleeRange = mode != nullptr ? mode->meleerange : 0.0f;
        ship = mode != nullptr && mode->movestyle == RMUnitMode::MoveShip;
        scriptedWalk = brigade != nullptr && brigade->running;
    }

    bool BrigadeFlag(uint32_t bit) const { return brigade != nullptr && brigade->HasFlag(bit); }
    // The group leader, else the brigade itself.
    const RMBrigade* Leader() const
    {
        // The optional tells "not read yet" from "read and null", so a unit without a brigade does
        // not repeat the lookup.
        if (!m_leader.has_value())
        {
            const RMBrigade* leader = brigade != nullptr ? brigade->GetGroupLeader(0) : nullptr;
            m_leader = leader != nullptr ? leader : brigade;
        }
        return *m_leader;
    }
    bool MayLeaveLine() const
    {
        // Any one of three things frees the units: the open formation type, a brigade type that
        // always swarms, or a brigade that does not hold its front. Without a brigade the answer
        // is false.
        if (!m_mayLeaveLine.has_value())
        {
            const RMEntityFormation* formation =
                brigade != nullptr ? brigade->GetFormation(RMBrigade::CurrentFormation) : nullptr;
            const RMEntityFormationType* formationType = formation != nullptr ? formation->GetFormationType() : nullptr;
            m_mayLeaveLine = brigade != nullptr &&
                             ((formationType != nullptr && formationType->GetFormationType() == OpenFormationType) ||
                              brigade->GetType()->alwaysswarm || !brigade->holdsFront);
        }
        return *m_mayLeaveLine;
    }
    // Units bound to their line fight from their place, the others close in on the enemy.
    int32_t Combat() const
    {
        return MayLeaveLine() ? RMEntityUnit::BehaviourClose : RMEntityUnit::BehaviourFightInPlace;
    }
    // True when no brigade, or just a dummy, is linked in front, so nobody stands between this
    // brigade and the enemy in the group's order.
    bool GroupFree() const
    {
        const RMBrigade* front = brigade != nullptr ? brigade->GetLinkedBrigade(RMFormationManager::front, 0) : nullptr;
        return front == nullptr || front->IsDummy();
    }
    // A ranged attack does not count as attacking here; only the attack and swarm commands do.
    bool LeaderAttacks() const
    {
        if (!m_leaderAttacks.has_value())
        {
            const RMEntityCommandType::RMCommand command = RMCurrentCommandOf(Leader());
            m_leaderAttacks =
                command == RMEntityCommandType::CommandAttack || command == RMEntityCommandType::CommandSwarm;
        }
        return *m_leaderAttacks;
    }

    const RMBrigade* brigade;
    const RMUnitMode* mode;
    double elapsed;
    bool justStruck = false;
    bool engaged = false;
    bool routing = false;
    bool armedStance = false;
    bool moving = false;
    float meleeRange = 0.0f;
    bool ship = false;
    // The run flag that a scripted walk raises; cleared with the brigade's commands.
    bool scriptedWalk = false;

private:
    // Mutable so that the const readers above can fill them on first use. The object serves a
    // single decision, so a stored answer does not outlive the state it was read from.
    mutable std::optional<const RMBrigade*> m_leader;
    mutable std::optional<bool> m_mayLeaveLine;
    mutable std::optional<bool> m_leaderAttacks;
};

// The behaviour retaliation asks for, or -1 when the unit does not retaliate.
int32_t Retaliation(const RMEntityUnit& unit, const BehaviourTerms& terms)
{
    const RMEntityUnit* attacker = Live(unit.lastAttacker);
    // A recent blow is not enough: the unit must also hold a melee target, be in a combat stance
    // and not be routing.
    if (!terms.engaged || !terms.justStruck || !terms.armedStance || attacker == nullptr)
        return -1;
    const RMBrigade* attackerBrigade = attacker->GetBrigade();
    const RMEntityCommand* command = terms.brigade != nullptr ? terms.brigade->currentCommand : nullptr;
    const RMCmdObject* commandTarget = command != nullptr ? command->GetTarget().Get() : nullptr;
    // An attacker from any brigade but the ordered one counts as another target, and so does any
    // attacker with a brigade when the command has no target.
    const bool otherTarget = attackerBrigade != nullptr &&
                             (commandTarget == nullptr || commandTarget->GetID() != attackerBrigade->GetID());
    // The unit fights from its place only if it must keep its line, the leader attacks and the
    // blow came from the ordered brigade. Change one of the three and it closes in.
    return terms.MayLeaveLine() || !terms.LeaderAttacks() || otherTarget ? RMEntityUnit::BehaviourClose
                                                                     : RMEntityUnit::BehaviourFightInPlace;
}

// Only the presence of the variable on the leader's command matters; the data read with it is not
// used.
bool LeaderEngagesEnemy(const BehaviourTerms& terms)
{
    RMEntityCommand::VariableData data;
    const RMEntityCommand* command = terms.Leader() != nullptr ? terms.Leader()->currentCommand : nullptr;
    return command != nullptr && command->FindVariable(RMEntityCommandType::VariableEngagedEnemy, data);
}

// Behaviour 0's rules; -1 for no change.
int32_t FromFollow(RMEntityUnit& unit, const BehaviourTerms& terms)
{
    if (terms.elapsed < ChangeHold)
        return -1;
    // Stands before the test for a scripted walk, so a ship that is struck or rams halts even
    // during one.
    if (terms.ship && unit.CanFight() && (terms.justStruck || unit.CheckShipRam()))
        return RMEntityUnit::BehaviourHalt;
    // A scripted walk blocks everything below, so the unit neither joins a fight nor settles into
    // standing.
    if (terms.scriptedWalk)
        return -1;
    // A routing unit is passed over by the rules that ask for a combat behaviour, so play never
    // meets SetMoveBehaviour's refusal.
    if (!terms.routing)
    {
        if (const int32_t retaliation = Retaliation(unit, terms); retaliation >= 0)
            return retaliation;
        // A strong push draws the unit in even while its brigade moves; the flag does so only when
        // the brigade stands still.
        if (terms.engaged && terms.armedStance &&
            (unit.pushWeight > 0.9f || (!terms.moving && terms.BrigadeFlag(0x4))))
            return terms.Combat();
        // The flag widens the reach to three times the melee range, against two in the rule below.
        // With a range of 1.5 that is 4.5 against 3.0.
        if (terms.engaged && unit.meleeDistance < 3.0f * terms.meleeRange && unit.combatStance != 0 &&
            terms.BrigadeFlag(0x8))
            return terms.Combat();
        // An attacking brigade lets its units go only when nothing is linked ahead of it, the line
        // to the target is open and the leader's command has engaged an enemy.
        if (terms.engaged && terms.LeaderAttacks() && terms.GroupFree() && unit.meleeLineBlocked == 0 &&
            LeaderEngagesEnemy(terms) && unit.meleeDistance < 2.0f * terms.meleeRange)
            return terms.Combat();
    }
    const int32_t shown = unit.currentAction != nullptr ? unit.currentAction->type : RMUnitAction::None;
    const bool standing = RMEntityUnit::IsStandingActionType(shown) || shown == RMUnitAction::Work ||
                          shown == RMUnitAction::Camp;
    // Both the action and the behaviour must have lasted over 5 seconds, so a short stop on the
    // way does not count as standing. A unit that still has a path keeps following.
    if (!terms.moving && unit.path == nullptr && standing && unit.GetRealClock() - unit.actionChangeTime > 5.0 &&
        terms.elapsed > 5.0 && !terms.LeaderAttacks())
        return RMEntityUnit::BehaviourStand;
    return -1;
}

int32_t FromStand(const RMEntityUnit& unit, const BehaviourTerms& terms)
{
    if (terms.elapsed < ChangeHold)
        return -1;
    // Retaliation comes before the blocked-line test below, so a struck unit answers even when the
    // line to its target is blocked.
    if (const int32_t retaliation = Retaliation(unit, terms); retaliation >= 0)
        return retaliation;
    if (terms.ship && terms.justStruck)
        return RMEntityUnit::BehaviourHalt;
    if (terms.engaged && unit.meleeLineBlocked == 0 &&
        (unit.pushWeight > 0.9f || terms.justStruck || terms.BrigadeFlag(0x4)) && terms.armedStance)
        return terms.Combat();
    // The mask keeps the index at 0 or 1, within the two target distances.
    const float followed = unit.targetDistance[static_cast<size_t>(unit.targetIndex & 1)];
    // The 0.1 is a tolerance: a unit standing slightly off its target stays put instead of setting
    // off for a tiny correction.
    if (terms.moving || followed > 0.1f || unit.path != nullptr || terms.LeaderAttacks())
        return RMEntityUnit::BehaviourFollow;
    return -1;
}

int32_t FromCombat(const RMEntityUnit& unit, const BehaviourTerms& terms)
{
    const RMBrigade* brigade = terms.brigade;
    // Tested before the hold time, so a captive brigade, a scripted walk or one of these modes
    // ends the fight at once, even right after it began.
    if ((brigade != nullptr && brigade->GetCaptiveState() != RMBrigade::CaptiveNormal) || terms.scriptedWalk ||
        unit.modeIndex == 2 || unit.modeIndex == 5 || unit.modeIndex == 6)
        return RMEntityUnit::BehaviourFollow;
    if (terms.elapsed < ChangeHold)
        return -1;
    // The change goes one way: these rules hold no step from closing in back to fighting in place.
    if (unit.moveBehaviour == RMEntityUnit::BehaviourFightInPlace && terms.MayLeaveLine())
        return RMEntityUnit::BehaviourClose;
    const RMBrigade* enemy = brigade != nullptr ? Live(brigade->enemy) : nullptr;
    // Combat goes on beside a standing brigade while the enemy's edge is within 3.0 and the unit
    // has no target or one within 1.0. A non-null enemy implies a non-null brigade, which the edge
    // distance needs.
    if (!terms.moving && (!terms.engaged || unit.meleeDistance <= 1.0f) && enemy != nullptr &&
        brigade->GetEdgeDistance(*enemy, true) <= 3.0f)
        return -1;
    // Units of a following brigade in an attack with a free front, or of a brigade with something
    // within 0.1, stay in combat too.
    if ((terms.LeaderAttacks() && terms.GroupFree() && brigade != nullptr && brigade->followGroupCurrent) ||
        (brigade != nullptr && brigade->IsWithinRange(0.1f)))
        return -1;
    // With no reason left to fight the unit goes back to its slot. The new stamp then keeps it
    // from re-entering combat for half a second.
    return RMEntityUnit::BehaviourFollow;
}
} // namespace

void RMEntityUnit::SetMoveBehaviour(int32_t behaviour)
{
    // Asking for the current behaviour must change nothing: a new stamp would restart the hold
    // time, and the histories would be lost.
    if (behaviour == moveBehaviour)
        return;
    // Thrown before anything is written, so the unit keeps its old behaviour, stamp and histories.
    if (modeIndex == RoutingMode && IsCombatBehaviour(behaviour))
        VX5_THROW(VX5Exception, "Cannot switch to combat move behaviour when in routing mode.");
    moveBehaviour = behaviour;
    moveBehaviourStamp = GetRealClock();
    // Steering entries gathered under the old behaviour would otherwise blend into the averages of
    // the new one.
    moveHistory.clear();
    turnHistory.clear();
}

void RMEntityUnit::UpdateMoveBehaviour()
{
    // One snapshot of the terms serves the whole decision; the behaviour is changed only at the
    // end, after the rules have read it.
    const BehaviourTerms terms(*this);
    int32_t chosen = -1;
    switch (moveBehaviour)
    {
    case BehaviourFollow:
        chosen = FromFollow(*this, terms);
        break;
    case BehaviourStand:
        chosen = FromStand(*this, terms);
        break;
    case BehaviourFightInPlace:
    case BehaviourClose:
        chosen = FromCombat(*this, terms);
        break;
    case BehaviourHalt:
        // No hold time applies to a halt. It lasts until 0.15 has passed since the last hit, and
        // each new hit prolongs it.
        chosen = sinceHit > 0.15f ? BehaviourFollow : -1;
        break;
    default:
        break;
    }
    if (chosen >= 0)
        SetMoveBehaviour(chosen);
}

void RMEntityUnit::ClearMeleeTarget()
{
    // The unit must leave the target's attackers list while the link still leads there. A target
    // that is already gone has no list to correct.
    if (RMEntityUnit* enemy = Live(meleeTarget); enemy != nullptr)
    {
        const uint32_t id = GetID();
        for (auto entry = enemy->attackers.begin(); entry != enemy->attackers.end(); ++entry)
        {
            const RMEntityUnit* attacker = Live(*entry);
            // Entries are matched by unit ID, and links that have gone invalid are passed over.
            // The loop stops right after the erase, so the iterator is not used again.
            if (attacker != nullptr && attacker->GetID() == id)
            {
                enemy->attackers.erase(entry);
                break;
            }
        }
    }
    // Most units of an army hold no target, and a null link has nothing to reset.
    if (!meleeTarget.IsNull())
        meleeTarget.Reset();
    if (!meleeBrigadeLink.IsNull())
        meleeBrigadeLink.Reset();
    // Reset even when no target was held, so no distance, direction or blocked line from an
    // earlier target remains.
    meleeDistance = 0.0f;
    meleeDirection = VX5Vector(0.0f, 0.0f);
    meleeLineBlocked = 0;
}

void RMEntityUnit::PushHistory(SteeringHistory& history, const VX5Vector& entry)
{
    history.PushFront(entry);
}

void RMEntityUnit::AverageMoveHistory()
{
    // Written before the test for an empty history, so a unit without entries ends with no
    // direction and no magnitude.
    moveDirection = VX5Vector(0.0f, 0.0f);
    moveMagnitude = 0.0f;
    VX5Vector sum;
    for (const VX5Vector& entry : moveHistory)
        sum = sum + entry;
    // Keeps the division by the number of entries below from dividing by zero.
    if (moveHistory.empty())
        return;
    const float length = sum.Length();
    // Entries that disagree weaken the result: (1, 0) and (0, 1) sum to a length of 1.41 and give
    // a magnitude of 0.71, while (1, 0) and (-1, 0) cancel to 0 and leave the direction at zero.
    moveMagnitude = length / static_cast<float>(moveHistory.size());
    if (length > 0.0f)
        moveDirection = (1.0f / length) * sum;
}

void RMEntityUnit::AverageTurnHistory()
{
    VX5Vector sum;
    for (const VX5Vector& entry : turnHistory)
        sum = sum + entry;
    const float length = sum.Length();
    // Only the direction is kept, with length 1 and no magnitude. A sum of length zero is stored
    // as it is, since it cannot be scaled to length 1.
    turnDirection = length > 0.0f ? (1.0f / length) * sum : sum;
}
