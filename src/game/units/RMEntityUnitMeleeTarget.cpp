// RMEntityUnit: the melee target: taking one, the rules that drop or keep it, the search among the enemy's units and the refresh of distance and direction.
#include "game/units/RMEntityUnit.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitBrigadeQueries.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"

#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;
// The modeIndex value of a routing unit; MustDrop takes the target away from a unit in this mode.
constexpr int32_t RoutingMode = 2;
// Brigade flag bit that exempts the brigade's units from the distance test in OutOfReach.
constexpr uint32_t BrigadeNoEnemyReach = 0x4;
// Compared with MeleeSearchTimer, which grows by GetDaysSinceUpdate, so it is in that unit. At or
// below 0.15 Keeps holds back a new search.
constexpr float SearchInterval = 0.15f;
constexpr float DropDistance = 10.0f;
// Starting value for the minimum searches. It also stays in best when a candidate comes without a
// measured distance, and Choose then sees it as very far away.
constexpr float NoDistance = 9.0e9f;
constexpr float MeleeReach = 2.5f;
// The square of 10.0, because FindClosestUnit reports squared distances. The radius equals
// DropDistance.
constexpr float SearchRadiusSquared = 100.0f;

// Turns a link that is no longer valid into null, so callers need a single null test.
template <class T> T* Live(const VX5PtrListIterTypes::tracked_iterator<T>& link)
{
    return link.IsValid() ? link.Get() : nullptr;
}

bool IsAttack(Command command)
{
    return command == RMEntityCommandType::CommandAttack || command == RMEntityCommandType::CommandAttackRange;
}

// Differs from IsAttack in the second command: swarming counts here and the ranged attack does
// not. Choose relies on this to let shooters under a ranged attack pick their own target.
bool IsAssault(Command command)
{
    return command == RMEntityCommandType::CommandAttack || command == RMEntityCommandType::CommandSwarm;
}

// A unit without a brigade counts as held too. MustDrop depends on that: it returns on this test
// before it reads anything through m_brigade.
bool IsHeldOutOfWorld(const RMEntityUnit& unit)
{
    const RMBrigade* brigade = unit.GetBrigade();
    return unit.HasFlag(RMEntityUnit::FlagOutOfWorld) || brigade == nullptr || Live(brigade->containerLink) != nullptr;
}

// A brigade whose units the search may read: cached first unless it is.
void EnsureCached(RMBrigade& brigade)
{
    if (!brigade.HasFlag(RMBrigade::FlagCached))
        brigade.Cache();
}

// What one update of the melee target reads, once.
class MeleeTargetUpdate
{
public:
    explicit MeleeTargetUpdate(RMEntityUnit& unit)
        : m_unit(unit), m_brigade(unit.GetBrigade()), m_mode(unit.GetCurrentMode()),
          m_meleeRange(m_mode != nullptr ? m_mode->meleerange : 0.0f),
          m_enemy(m_brigade != nullptr ? Live(m_brigade->enemy) : nullptr)
    {
    }

    // The timer grows before any test, so time spent without a target still counts towards the
    // next search. MustDrop must come before ReadFightingTerms, which uses m_brigade without a
    // null test.
    void Run()
    {
        RMEntityUnit& unit = m_unit;
        unit.MeleeSearchTimer() += unit.GetDaysSinceUpdate();
        // Most units of an army, far from any enemy, drop here: the brigade's fighting terms are read
        // only for the units that go on.
        if (MustDrop())
        {
            unit.ClearMeleeTarget();
            return;
        }
        ReadFightingTerms();
        if (OutOfReach())
        {
            unit.ClearMeleeTarget();
            return;
        }
        // 1.0 lies above SearchInterval, so after MustLetGo has dropped the dying target the
        // interval rule in Keeps does not delay the search for the next one.
        if (RMEntityUnit* target = Live(unit.meleeTarget); target != nullptr && target->IsDyingOrDead())
            unit.MeleeSearchTimer() = 1.0f;
        if (MustLetGo())
            unit.ClearMeleeTarget();
        // Keeps refreshes distance and direction whenever it returns true, and Search ends with
        // the same refresh, so both ways leave the unit with current values.
        if (!Keeps())
            Search();
    }

private:
    void ReadFightingTerms()
    {
        // The command comes from the group leader, or from the brigade itself when it has none.
        // Missile range and the ability to fire are the brigade's own.
        const RMBrigade* leader = m_brigade->GetGroupLeader(0);
        m_leaderCommand = RMCurrentCommandOf(leader != nullptr ? leader : m_brigade);
        m_missileRange = m_brigade->GetType()->GetConstant(RMBrigadeType::ConstMissileRange);
        m_canFire = m_brigade->CanFire();
    }

    // Step 2: nothing to fight with, or nothing to fight.
    bool MustDrop() const
    {
        const RMEntityUnit& unit = m_unit;
        // IsHeldOutOfWorld also catches a null brigade; the lines below rely on that when they
        // read m_brigade.
        if (!unit.CanFight() || unit.modeIndex == RoutingMode || unit.opacity < 1.0f || IsHeldOutOfWorld(unit) ||
            unit.IsWaterborne())
            return true;
        const RMEntityCommand* command = m_brigade->currentCommand;
        // Under a ranged attack on something that is not a brigade, the failed cast tells so and
        // the units take no melee target.
        if (command != nullptr && command->GetCommand() == RMEntityCommandType::CommandAttackRange)
        {
            const RMCmdObject* target = Live(command->GetTarget());
            if (target != nullptr && dynamic_cast<const RMBrigade*>(target) == nullptr)
                return true;
        }
        // With no enemy brigade a unit goes on only if it was hit less than 0.1 ago or is being
        // pushed.
        return m_brigade->HasFlag(RMBrigade::FlagEntering) ||
               (m_enemy == nullptr && unit.sinceHit >= 0.1f && unit.pushWeight <= 0.0f);
    }

    // Step 3: the enemy brigade is beyond the unit's reach.
    bool OutOfReach() const
    {
        const RMEntityUnit& unit = m_unit;
        // Each of these terms skips the distance test. The null enemy must stand first, since the
        // measurement below dereferences it.
        if (m_enemy == nullptr || unit.sinceHit < 0.1f || unit.pushWeight > 0.0f ||
            m_brigade->HasFlag(BrigadeNoEnemyReach) || unit.moveBehaviour == RMEntityUnit::BehaviourFightInPlace ||
            unit.moveBehaviour == RMEntityUnit::BehaviourClose)
            return false;
        const float reach = m_canFire ? m_missileRange : MeleeReach;
        // Subtracting the radius measures to the enemy's rim. With its centre 30 away and a radius
        // of 20 the gap is 10: beyond the 2.5 of a brigade that cannot fire, but within a missile
        // range of 50.
        return VX5Vector::Distance(unit.position, m_enemy->centre) - m_enemy->radius > reach;
    }

    // Step 5: a target that no longer counts.
    bool MustLetGo() const
    {
        const RMEntityUnit& unit = m_unit;
        const RMEntityUnit* target = Live(unit.meleeTarget);
        const RMBrigade* targetBrigade = Live(unit.meleeBrigadeLink);
        // Having no target also ends here, which makes the clearing that follows a plain reset.
        // The test of the target's brigade must precede the last return, which reads that
        // brigade's ID.
        if (target == nullptr || targetBrigade == nullptr || target->GetBrigade() == nullptr ||
            unit.meleeDistance > DropDistance ||
            targetBrigade->GetControllingFaction() == m_brigade->GetControllingFaction() ||
            targetBrigade->GetCaptiveState() == RMBrigade::CaptiveSurrendered || target->opacity < 1.0f ||
            IsHeldOutOfWorld(*target) || target->IsDyingOrDead())
            return true;
        // Under an attack order a target from another brigade than the ordered one is given up,
        // unless the unit was hit less than 0.05 ago or is pushed with a weight of 0.1 or more.
        // This reads the brigade's own command, not the leader's.
        return unit.sinceHit >= 0.05f && unit.pushWeight < 0.1f && IsAttack(RMCurrentCommandOf(m_brigade)) &&
               target->GetBrigade()->GetID() != RMCommandTargetIdOf(m_brigade);
    }

    // Step 6, in its order; a kept target is refreshed.
    bool Keeps()
    {
        RMEntityUnit& unit = m_unit;
        const RMEntityUnit* target = Live(unit.meleeTarget);
        const RMEntityUnit* attacker = Live(unit.lastAttacker);
        // Two units in contact that target each other stay paired. The rule stands before
        // retaliation, so a third unit's blow does not break up the pair.
        if (target != nullptr && unit.meleeDistance < m_meleeRange + 0.1f && Live(target->meleeTarget) == &unit)
            return Refresh();
        // The attacker must still be aiming at this unit; one that has turned to somebody else is
        // not followed.
        if (unit.sinceHit < 0.05f && attacker != nullptr && attacker->GetBrigade() != nullptr &&
            Live(attacker->meleeTarget) == &unit)
        {
            // The unit turns to whoever strikes it.
            unit.SetMeleeTarget(attacker->unitListLink, attacker->brigadeLink);
            return Refresh();
        }
        // A shooter keeps a target between the two ranges, with a margin of 0.5 at each end. With
        // a melee range of 2 and a missile range of 30 it is kept between 2.5 and 29.5.
        if (target != nullptr && m_canFire && m_meleeRange + 0.5f < unit.meleeDistance &&
            unit.meleeDistance < m_missileRange - 0.5f)
            return Refresh();
        // Contact alone also keeps the target, but only after retaliation has had its turn.
        if (target != nullptr && unit.meleeDistance < m_meleeRange + 0.1f)
            return Refresh();
        // This holds for a unit without a target as well: it waits out the interval, and Refresh
        // sets its distance and direction to zero.
        if (unit.MeleeSearchTimer() <= SearchInterval)
            return Refresh();
        return false;
    }

    // Steps 7 and 8.
    void Search()
    {
        RMEntityUnit& unit = m_unit;
        float best = NoDistance;
        RMEntityUnit* candidate = nullptr;
        // A unit just hit, or pushed by more than 0.1, looks around itself instead of at the
        // leader's enemy. The null test on m_enemy is needed because FromEnemy dereferences it.
        const bool leaderEngages = (IsAssault(m_leaderCommand) || m_leaderCommand == RMEntityCommandType::CommandAttackRange) &&
                                   m_enemy != nullptr && unit.sinceHit >= 0.05f && unit.pushWeight <= 0.1f;
        if (leaderEngages)
            candidate = FromEnemy(best);
        else
            candidate = FromNeighbours(best);
        // Reset even when nothing was found, so a fruitless search is not repeated on the next
        // update but waits for the interval.
        unit.MeleeSearchTimer() = 0.0f;
        if (candidate != nullptr && candidate->GetBrigade() != nullptr)
            Choose(*candidate, best);
        Refresh();
    }

    // The candidate of the enemy brigade the leader engages; best takes its distance.
    RMEntityUnit* FromEnemy(float& best)
    {
        RMEntityUnit& unit = m_unit;
        EnsureCached(*m_enemy);
        if (m_enemy->IsDummy())
            return nullptr;
        // best stays at NoDistance here. If the brigade can fire, Choose therefore goes to its
        // shooter's branch; if not, the random unit is taken only when no target is held.
        if (m_leaderCommand == RMEntityCommandType::CommandAttackRange)
            return m_enemy->GetRandomUnit();
        if (unit.moveBehaviour == RMEntityUnit::BehaviourClose)
        {
            float squared = NoDistance;
            RMEntityUnit* closest = m_enemy->FindClosestUnit(unit.position, VX5Vector(), &squared, RMBrigade::SkipDying);
            // A distance, so that the 10 % rule and the shooter's test compare like with like.
            if (closest != nullptr)
                best = std::sqrt(squared);
            return closest;
        }
        float distance = NoDistance;
        // Units that do not close in freely look along the brigade's facing, so they pick an
        // opponent in front of them rather than the nearest one on any side.
        RMEntityUnit* ahead = m_enemy->FindClosestUnitToLine(unit.position, m_brigade->dir, distance);
        if (ahead != nullptr)
            best = distance;
        return ahead;
    }

    // Fog matters only when the searching brigade belongs to the player's faction. Waterborne
    // brigades are open to catapult brigades alone.
    bool MaySearch(const RMBrigade& other) const
    {
        const RMGame* game = m_unit.GetGame();
        const bool player =
            game != nullptr && m_brigade->GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
        const uint32_t subclass = other.GetSubclass();
        return !other.IsDummy() && !other.deleted && Live(other.containerLink) == nullptr &&
               other.GetCaptiveState() != RMBrigade::CaptiveSurrendered && subclass != RMBrigadeType::SubclassCatapult &&
               subclass != RMBrigadeType::SubclassSheep &&
               other.GetControllingFaction() != m_brigade->GetControllingFaction() &&
               (!other.IsWaterborne() || m_brigade->GetSubclass() == RMBrigadeType::SubclassCatapult) &&
               !(player && other.fogHidden != 0);
    }

    // The closest unit within 10.0 among the brigades of the neighbour lists.
    RMEntityUnit* FromNeighbours(float& best)
    {
        RMEntityUnit& unit = m_unit;
        RMEntityUnit* candidate = nullptr;
        for (RMPathRegion* region : m_brigade->nearRegions)
            for (const auto& link : region->GetBrigades())
            {
                auto* other = dynamic_cast<RMBrigade*>(Live(link));
                if (other == nullptr || !MaySearch(*other))
                    continue;
                EnsureCached(*other);
                float squared = NoDistance;
                RMEntityUnit* closest = other->FindClosestUnit(unit.position, VX5Vector(), &squared, RMBrigade::SkipDying);
                // Squares are compared with squares, while best itself holds a plain distance.
                // After a unit at square 36 best is 6, and one at square 25 beats it and makes
                // best 5.
                if (closest != nullptr && squared < SearchRadiusSquared && (candidate == nullptr || squared < best * best))
                {
                    candidate = closest;
                    best = std::sqrt(squared);
                }
            }
        return candidate;
    }

    void Choose(RMEntityUnit& candidate, float best)
    {
        RMEntityUnit& unit = m_unit;
        // Under an assault, or with the candidate within 2.0, a brigade that can fire falls
        // through to the closest-unit rule below.
        if (m_canFire && best > 2.0f && !IsAssault(m_leaderCommand))
        {
            // A shooter picks the least-attacked unit within its missile range.
            float squared = NoDistance;
            RMEntityUnit* shot = candidate.GetBrigade()->FindClosestUnit(unit.position, VX5Vector(), &squared,
                                                                         RMBrigade::SkipDying | RMBrigade::WeighAttackers);
            // When no unit lies within missile range the held target stays. The return below also
            // keeps the shooter out of the 10 % rule.
            if (shot != nullptr && shot->GetBrigade() != nullptr && squared < m_missileRange * m_missileRange)
                unit.SetMeleeTarget(shot->unitListLink, shot->brigadeLink);
            return;
        }
        // A new target must be more than 10 % closer than the one held.
        const RMEntityUnit* current = Live(unit.meleeTarget);
        // With the held target 10 away the limit is 9: a candidate at 9.5 is refused, one at 8 is
        // taken. This keeps a unit from switching back and forth between two enemies at nearly
        // equal distance.
        if (current != nullptr && 0.9f * VX5Vector::Distance(unit.position, current->position) <= best)
            return;
        unit.SetMeleeTarget(candidate.unitListLink, candidate.brigadeLink);
    }

    // Step 9.
    bool Refresh()
    {
        // Returns true in every case, so that Keeps can return its result directly as "target
        // kept".
        RMEntityUnit& unit = m_unit;
        const RMEntityUnit* target = Live(unit.meleeTarget);
        if (target == nullptr)
        {
            unit.meleeDistance = 0.0f;
            unit.meleeDirection = VX5Vector(0.0f, 0.0f);
            return true;
        }
        unit.meleeDirection = VX5Vector::DirectionTo(unit.position, target->position);
        const float clearance = unit.GetClearance(1, unit.position, unit.facing, *target, 1);
        // A negative clearance is stored as 0, so the range rules compare against a distance that
        // is not below zero.
        unit.meleeDistance = clearance > 0.0f ? clearance : 0.0f;
        const RMGame* game = unit.GetGame();
        // Without a game the line counts as open. The movement behaviour reads this flag before it
        // lets a unit go into combat.
        unit.meleeLineBlocked = game != nullptr && game->IsLineBlocked(unit.position, target->position, unit.region,
                                                                       unit.GetMovementFlags(), nullptr, nullptr)
                                    ? 1
                                    : 0;
        return true;
    }

    // Members are initialised in the order declared here, whatever the constructor's list says.
    // m_brigade must stay before m_enemy and m_mode before m_meleeRange, as the later ones are
    // computed from them.
    RMEntityUnit& m_unit;
    RMBrigade* m_brigade;
    const RMUnitMode* m_mode;
    float m_meleeRange;
    RMBrigade* m_enemy;
    // Read by ReadFightingTerms.
    Command m_leaderCommand = Command(-1);
    float m_missileRange = 0.0f;
    bool m_canFire = false;
};
} // namespace

void RMEntityUnit::SetMeleeTarget(const VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>& target,
                                  const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& targetBrigade)
{
    // Copies first: the links given may be this unit's own.
    const VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> newTarget = target;
    const VX5PtrListIterTypes::tracked_iterator<RMBrigade> newBrigade = targetBrigade;
    // Clearing first takes this unit off the old target's attackers list; overwriting the link
    // before that would leave the entry behind. Setting the same target again thus removes and
    // re-adds one entry instead of doubling it.
    ClearMeleeTarget();
    meleeTarget = newTarget;
    meleeBrigadeLink = newBrigade;
    // The target keeps a link back to its attacker, which ClearMeleeTarget looks up and erases. A
    // null or invalid target leaves the unit without an entry anywhere.
    if (RMEntityUnit* enemy = Live(meleeTarget); enemy != nullptr)
        enemy->attackers.push_back(unitListLink);
}

// The helper lives for this one call, so the brigade, enemy and mode pointers it holds are read
// afresh at each update.
void RMEntityUnit::UpdateMeleeTarget()
{
    MeleeTargetUpdate(*this).Run();
}
