// RMEntityUnit: fighting: the attack step of the idle states (melee blows, in step with the target where the actions allow, and the start of a throw), the ranged attack state with its damage and missile, and missile warnings.
#include "game/units/RMEntityUnit.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityFort.h"
#include "game/units/RMEntityMissile.h"
#include "game/units/RMEntityMissileType.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace
{
using Action = RMUnitAction;

// Stones at a point fly at 50, javelins at a unit at 35; a throw that cannot aim goes at 30 degrees.
constexpr float GroundThrowSpeed = 50.0f;
constexpr float UnitThrowSpeed = 35.0f;
// In radians, a sixth of pi.
constexpr float DirectElevation = 0.5235988f;
// The hit points of a unit killed by a throw (its carrier is cut down).
constexpr float ThrowKillHitPoints = -51.0f;
// A brigade type flag; ThrowAtUnit halves the damage for a target brigade that has it.
constexpr uint32_t ForestBuff = 29;
// The wall strength that one stone takes off.
const int32_t SiegeDamage = RMRuleConstantIndex("constcatapultsiegedamage");

// A missing action is of no type, so callers need no null test of their own.
bool IsOf(const RMUnitAction* action, int32_t type)
{
    return action != nullptr && action->type == type;
}

RMEntityUnit* Live(const VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>& link)
{
    return link.IsValid() ? link.Get() : nullptr;
}

// A brigade without a group leader stands for itself, so the result can be used without a test.
const RMBrigade& GroupLeader(const RMBrigade& brigade)
{
    const RMBrigade* leader = brigade.GetGroupLeader(0);
    return leader != nullptr ? *leader : brigade;
}

// An object without a faction has no handicap, which adds nothing to the throw delay.
float HandicapOf(const RMCmdObject& object)
{
    const RMEntityFaction* faction = object.GetFaction();
    return faction != nullptr ? faction->GetHandicap() : 0.0f;
}

std::string SkeletonNameOf(const RMUnitMode* mode)
{
    return mode != nullptr && mode->skeleton != nullptr ? mode->skeleton->GetSpec().typeName : std::string();
}

// The melee frame: forward along the melee direction, left a quarter turn from it; an entry's
// (p0, p1) stands for p1 forward and p0 left.
VX5Vector InMeleeFrame(const VX5Vector& forward, const float entry[2])
{
    // With forward (1, 0) left is (0, 1), so an entry of (0.5, 2) becomes (2, 0.5).
    const VX5Vector left(-forward.y, forward.x);
    return forward * entry[1] + left * entry[0];
}

// A zero vector comes back unchanged. It then fails the facing tests, and SyncAction refuses it as
// a direction.
VX5Vector Normalised(const VX5Vector& v)
{
    const float length = std::sqrt(v.Dot(v));
    return length > 0.0f ? v * (1.0f / length) : v;
}

// The map point of the leader's "missiletarget" when its current command holds one.
bool FindMissileTarget(const RMEntityCommand* command, VX5Vector3D& out)
{
    // The output is written only when the command holds the variable.
    RMEntityCommand::VariableData value;
    if (command == nullptr || !command->FindVariable(RMEntityCommandType::VariableMissileTarget, value))
        return false;
    out = VX5Vector3D(value.GetFloat(0), value.GetFloat(1), value.GetFloat(2));
    return true;
}
} // namespace

// Turns the type's offset with the unit's facing: entries 0 and 2 lie in the ground plane and
// entry 1 is the height. Facing (1, 0) makes the angle pi, so an offset of (0.2, 1.5, -0.4) lands
// at x + 0.4, y - 0.2 and height + 1.5.
VX5Vector3D RMEntityUnit::GetMissileLaunchPoint() const
{
    const float* offset = GetType()->missilelaunchoffset;
    const float theta = std::atan2(facing.y, facing.x) + std::numbers::pi_v<float>;
    const float x = offset[0] * std::cos(theta) + offset[2] * std::sin(theta);
    const float z = -offset[0] * std::sin(theta) + offset[2] * std::cos(theta);
    return VX5Vector3D(position.x + z, position.y + x, height + offset[1]);
}

// Melee comes first and returns, so an engaged unit does not throw. Both kinds of attack share one
// cooldown.
void RMEntityUnit::AttackStep(float dt)
{
    RMBrigade* brigade = GetBrigade();
    const RMUnitMode* mode = GetCurrentMode();
    if (brigade == nullptr || mode == nullptr)
        return;
    RMEntityUnit* target = Live(meleeTarget);
    RMBrigade* targetBrigade = target != nullptr ? target->GetBrigade() : nullptr;
    // The unit must be alive, with no sync pending and no blow or death queued, and its target
    // must be within reach and in front. A dot product of 0.98 allows about 11 degrees to either
    // side.
    const bool engaged = brigade->GetType()->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) != 0.0f &&
                         hitPoints > 0.0f && actionSync == nullptr && !IsOf(nextAction, Action::AttackMelee) &&
                         !IsOf(nextAction, Action::Dying) && !IsOf(nextAction, Action::Dead) &&
                         targetBrigade != nullptr && !target->IsDyingOrDead() && meleeDistance <= mode->meleerange &&
                         meleeDirection.Dot(facing) >= 0.98f && mode->movestyle != RMUnitMode::MoveShip;
    if (engaged)
    {
        attackCooldown = std::max(0.0f, attackCooldown - dt);
        if (attackCooldown > 0.0f)
            return;
        if (RMUnitAction* blow = GetType()->PickRandomAction(modeIndex, Action::AttackMelee); blow != nullptr)
        {
            // A pair moving past each other swings plainly; one standing or face to face may meet in step.
            const bool mayMeet = !targetBrigade->TestStateB() || facing.Dot(target->facing) < -0.707f;
            // A blow in step goes through actionSync, and the update step switches to it. Failing
            // that, the blow is queued as an ordinary next action.
            if (!(mayMeet && SyncBlow(*blow, *target, *targetBrigade)))
            {
                nextAction = blow;
                // Only the timing is lost without a blow in step: a wounded target that this blow
                // was to finish is cut down, so that its own next decision lets it fall, rather than
                // standing on, waiting for a blow that never comes.
                if (target->hitPoints <= 0.0f)
                    target->hitPoints = std::min(target->hitPoints, CutDownHitPoints);
            }
        }
        // Waits out the sync, if there is one, and then 0.02 to 0.06 more, so units do not strike
        // all at once. A sync of 0.3 with a draw of 0.5 gives 0.34.
        attackCooldown = (actionSync != nullptr ? actionSync->time : 0.0f) + 0.02f + 0.04f * RandomDraw();
        return;
    }
    // A unit whose type throws nothing (a general among skirmishers) does not throw, though its
    // brigade fires and its skeleton has the throw: its own missile is what would fly.
    if (!CanFight() || !brigade->CanFire() || !ModeHasAction(Action::AttackRange) || IsOf(nextAction, Action::AttackRange) ||
        GetType()->missileType.empty())
        return;
    // Pressing enemies slow the recovery: one halves the rate and three cut it to a quarter.
    attackCooldown = std::max(0.0f, attackCooldown - dt / (1.0f + brigade->GetPressingEnemyCount()));
    if (attackCooldown > 0.0f)
        return;
    // The group leader's command decides for the whole group. A ranged attack order with a map
    // point goes before any target unit.
    const RMBrigade& leader = GroupLeader(*brigade);
    VX5Vector3D point;
    if (leader.currentCommand != nullptr &&
        leader.currentCommand->GetCommand() == RMEntityCommandType::CommandAttackRange &&
        FindMissileTarget(leader.currentCommand, point))
    {
        const VX5Vector ground(point.x, point.y);
        // The unit does not turn to a unit target instead; it waits until it faces the point and
        // has it in range.
        if (Normalised(ground - position).Dot(facing) < 0.98f || !IsWithinMissileRange(ground))
            return;
        StartThrow(HandicapOf(leader));
        return;
    }
    // A target closer than twice the melee range is left for the melee.
    if (target == nullptr || meleeDistance <= 2.0f * mode->meleerange || hitPoints <= 0.0f || targetBrigade == nullptr ||
        meleeDirection.Dot(facing) < 0.98f)
        return;
    VX5Vector aim = target->position;
    // Aims ahead of a moving target for the range test: at distance 30 and speed 0.5 the point
    // lies 30 / 3 * 0.5 = 5 units further along its facing.
    if (targetBrigade->TestStateB())
        aim += target->facing * (meleeDistance / 3.0f * target->speed);
    if (IsWithinMissileRange(aim))
        StartThrow(HandicapOf(*brigade));
}

// Queues the throw and clears missileThrown, so RangedAttackState lets one missile go. The
// cooldown is 0.1 to 0.2 plus half the handicap: a draw of 0.5 and a handicap of 1 give 0.65. The
// mode must have the action, or SetAction throws.
void RMEntityUnit::StartThrow(float handicap)
{
    SetAction(RMUnitAction::AttackRange);
    missileThrown = 0;
    attackCooldown = 0.1f + 0.1f * RandomDraw() + 0.5f * handicap;
}

// Books both halves of a paired blow, the target's first. If the target refuses, nothing has
// changed on this unit and the caller falls back to a plain blow.
bool RMEntityUnit::SyncBlow(const RMUnitAction& blow, RMEntityUnit& target, const RMBrigade& targetBrigade)
{
    const RMUnitMode* mode = GetCurrentMode();
    const RMEntityUnit* targetsTarget = Live(target.meleeTarget);
    // Both must have chosen each other, and the distance must be within 0.2 of the melee range, as
    // the paired movements fit only that spacing.
    if (targetsTarget == nullptr || targetsTarget->GetID() != GetID() ||
        !(std::fabs(meleeDistance - mode->meleerange) < 0.2f) || targetBrigade.HasFlag(FlagInvulnerable))
        return false;
    // A target with hit points left defends itself; one without any plays the action that ends in
    // death.
    const bool standing = target.hitPoints > 0.0f;
    const RMUnitActionSync* entry =
        blow.FindSync(standing ? Action::DefendMelee : Action::IdleCombat, standing ? Action::None : Action::Dead,
                      SkeletonNameOf(target.GetCurrentMode()));
    if (entry == nullptr)
        return false;
    // A copy, because SyncAction overwrites it with the total and the entry's own time is needed
    // again below.
    float time = entry->time;
    // The entry's place and facing are relative to this unit and its melee direction, so they are
    // turned into map values first.
    const VX5Vector point = position + InMeleeFrame(meleeDirection, entry->point);
    const VX5Vector direction = Normalised(InMeleeFrame(meleeDirection, entry->facing));
    if (!target.SyncAction(this, entry->actionType, entry->variant, entry->nextActionType, entry->nextVariant, point,
                           direction, time))
        return false;
    auto own = std::make_unique<RMUnitActionSync>();
    if (const RMGame* game = GetGame(); game != nullptr)
        own->partner = game->FindWorldObjectLink(&target);
    own->actionType = blow.type;
    own->variant = blow.variant;
    own->nextActionType = Action::None;
    // This unit strikes from where it stands, so its point is its own position.
    own->point[0] = position.x;
    own->point[1] = position.y;
    own->facing[0] = meleeDirection.x;
    own->facing[1] = meleeDirection.y;
    // Starts the blow earlier than the target's half by the entry's time. With an entry time of
    // 0.2 and a total of 0.45, the blow is due at 0.25 and the target follows 0.2 later.
    own->time = time - entry->time;
    actionSync = std::move(own);
    return true;
}

// Releases the missile once per throw, when the animation reaches the launch frame, and lines up
// the idle action to follow.
void RMEntityUnit::RangedAttackState(float dt)
{
    speed = 0.0f;
    // The launch frame counts from the start of the action: frame 6 of an action beginning at
    // state 40 is state 46.
    const uint32_t launchState =
        static_cast<uint32_t>(currentAction->firststate) + static_cast<uint32_t>(GetType()->missilelaunchframe);
    if (missileThrown != 0 || nextState < launchState)
    {
        // This only queues the idle action; the throw itself plays on until the update step may
        // leave it.
        SetAction(combatStance != 0 ? Action::IdleCombat : Action::Idle);
        return;
    }
    RMBrigade* brigade = GetBrigade();
    const RMBrigade* leader = brigade != nullptr ? &GroupLeader(*brigade) : nullptr;
    VX5Vector3D point;
    if (leader != nullptr && leader->currentCommand != nullptr && FindMissileTarget(leader->currentCommand, point))
        ThrowAtPoint(*leader->currentCommand, point);
    else if (RMEntityUnit* target = Live(meleeTarget); target != nullptr)
        ThrowAtUnit(*target, dt);
    // Set even if there was neither a point nor a target left, so the rest of the animation does
    // not try again.
    missileThrown = 1;
    attackCooldown = 0.1f + 0.1f * RandomDraw();
    SetAction(combatStance != 0 ? Action::IdleCombat : Action::Idle);
}

void RMEntityUnit::ThrowAtPoint(const RMEntityCommand& command, const VX5Vector3D& point)
{
    const RMCmdObject* objective = command.GetTarget().IsValid() ? command.GetTarget().Get() : nullptr;
    // Wall damage is done at the release and before the visibility test, so throws that nobody
    // sees count as well.
    if (objective != nullptr)
    {
        // A negative index means that the rule constant was not found, and the stone then does no
        // damage.
        const float damage = SiegeDamage < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(SiegeDamage)];
        if (auto* city = dynamic_cast<RMCity*>(const_cast<RMCmdObject*>(objective));
            city != nullptr && objective->IsKindOf(KindCity))
            city->siegeMarks.TakeStone(city->walls, damage);
        else if (auto* fort = dynamic_cast<RMEntityFort*>(const_cast<RMCmdObject*>(objective));
                 fort != nullptr && objective->IsKindOf(KindFort))
            fort->siegeMarks.TakeStone(fort->wallStrength, damage);
    }
    const bool objectiveShown = objective != nullptr && objective->viewLevel == 1 &&
                                (objective->viewState == 1 || objective->viewState == 2);
    // A missile is made only if the thrower or the objective can be seen; otherwise the damage
    // above is the whole effect.
    if (visible == 0 && !objectiveShown)
        return;
    RMEntityMissile& missile = MakeMissile();
    // When no arc reaches the point at this speed, the stone still flies, straight along the
    // facing.
    if (!missile.Launch(GetMissileLaunchPoint(), region, point, GroundThrowSpeed, RMEntityMissile::TimedImpact))
        missile.LaunchDirect(GetMissileLaunchPoint(), region, facing, DirectElevation, GroundThrowSpeed);
}

// Settles the hit at the release: warning, damage and credit come first, and the missile only
// shows it. A throw between unseen units therefore has the same effect.
void RMEntityUnit::ThrowAtUnit(RMEntityUnit& target, float dt)
{
    RMBrigade* brigade = GetBrigade();
    RMBrigade* targetBrigade = target.GetBrigade();
    // The direction points from the target back to the thrower.
    target.RegisterMissileWarning(0.0f, Normalised(position - target.position),
                                  brigade != nullptr ? brigade->gameListLink : RMBrigade::Link());
    const float defence =
        targetBrigade != nullptr ? targetBrigade->GetType()->GetConstant(RMBrigadeType::ConstMissileDefence) : 0.0f;
    const float perThrow =
        brigade != nullptr ? brigade->GetType()->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) : 0.0f;
    // A defence of 0.25 against 8 per throw leaves 6, and 3 with the forest flag. A defence above
    // 1 gives 0 instead of healing.
    float damage = std::max(0.0f, (1.0f - defence) * perThrow);
    if (targetBrigade != nullptr && targetBrigade->HasTypeFlag(ForestBuff))
        damage *= 0.5f;
    const RMGame* game = GetGame();
    // Credit is noted only for brigades of the player's faction.
    if (targetBrigade != nullptr && brigade != nullptr && game != nullptr &&
        static_cast<uint32_t>(brigade->faction) == game->GetPlayerFaction())
        targetBrigade->AddDamageCredit(brigade->gameListLink, dt);
    RMEntityUnit* carrier = Live(target.carrierLink);
    // The comparison is strict, so damage equal to the hit points leaves the target at 0 and does
    // not count as a kill here.
    const bool killed = target.hitPoints < damage;
    if (killed)
    {
        target.hitPoints = ThrowKillHitPoints;
        if (carrier != nullptr)
            carrier->hitPoints = CutDownHitPoints;
    }
    else
    {
        target.hitPoints -= damage;
        // A carrier ends with no more hit points than the unit it is linked to.
        if (carrier != nullptr)
            carrier->hitPoints = std::min(carrier->hitPoints, target.hitPoints);
    }
    if (visible == 0 && target.visible == 0)
        return;
    RMEntityMissile& missile = MakeMissile();
    const VX5Vector3D aim(target.position.x, target.position.y, target.height + 0.2f);
    // A killing throw is timed, since the fall below is set by the flight time; any other ends on
    // contact.
    const bool aimed = missile.Launch(GetMissileLaunchPoint(), region, aim, UnitThrowSpeed,
                                      killed ? RMEntityMissile::Timed : RMEntityMissile::Contact);
    if (!aimed)
        missile.LaunchDirect(GetMissileLaunchPoint(), region, meleeDirection, DirectElevation, UnitThrowSpeed);
    const RMUnitMode* targetMode = target.GetCurrentMode();
    if (!aimed || !killed || Live(meleeTarget) == nullptr || targetMode == nullptr ||
        targetMode->movestyle == RMUnitMode::MoveShip)
        return;
    // The target falls as the missile arrives.
    const int32_t partnerType = target.ModeHasAction(Action::IdleCombat) ? Action::IdleCombat : Action::Idle;
    // The entry comes from the thrower's current action, so this must run while the throw is still
    // playing.
    const RMUnitActionSync* entry = currentAction->FindSync(partnerType, Action::Dead, SkeletonNameOf(targetMode));
    if (entry == nullptr)
        return;
    // The target's own position is used as the meeting point, so no travel time is added to the
    // flight.
    float time = entry->time + missile.flightTime;
    target.SyncAction(this, entry->actionType, entry->variant, entry->nextActionType, entry->nextVariant,
                      target.position, Normalised(InMeleeFrame(meleeDirection, entry->facing)), time);
}

RMEntityMissile& RMEntityUnit::MakeMissile()
{
    const RMEntityUnitType* type = GetType();
    const RMApp* application = GetApplication();
    VX5EntityManager* manager = application != nullptr ? application->GetEntityManager() : nullptr;
    RMGame* game = GetGame();
    VX5EntityBase* entity = nullptr;
    // The type is looked up first, so an unknown missile ends in the exception below with its
    // names in the message.
    if (manager != nullptr && game != nullptr &&
        manager->FindType(VX5EntitySpec{.className = type->missileClass, .typeName = type->missileType},
                          RMEntityMissileType::ClassId) != nullptr)
        entity = manager->AddEntityFromSpec(VX5EntitySpec{.className = type->missileClass, .typeName = type->missileType},
                                            RMEntityMissileType::ClassId);
    auto* missile = dynamic_cast<RMEntityMissile*>(entity);
    if (missile == nullptr)
    {
        // An entity of the wrong class is discarded before the throw; deleting null does nothing.
        delete entity;
        VX5_THROW(VX5Exception, VX5FormatString("Unable to create unit missile: %s, %s", type->missileClass.c_str(),
                                                type->missileType.c_str()));
    }
    // The game is not null here, because an entity is created only when there is one.
    missile->listLink = game->AddMissile(missile);
    return *missile;
}

void RMEntityUnit::RegisterMissileWarning(float delay, const VX5Vector& direction,
                                          const VX5PtrListIterTypes::tracked_iterator<RMBrigade>& attacker)
{
    // Noted once for the brigade, outside the loop over the linked units.
    if (RMBrigade* brigade = GetBrigade(); brigade != nullptr)
        brigade->NoteHitBy(attacker);
    const RMGame* game = GetGame();
    // Without a game the divisor is 1, which avoids a division by zero.
    const float msecInDay = game != nullptr ? game->GetGameTime().GetMsecInDay() : 1.0f;
    RMEntityUnit* unit = this;
    // Serves a unit alone, an open chain and a ring: it ends at a null link or on coming back to
    // the start, and this unit is handled in each case.
    do
    {
        // A hit still to come counts as negative time. A delay of 500 in a day of 1000 gives -0.5,
        // which replaces 3 but not -1.
        unit->sinceMissileHit = std::min(unit->sinceMissileHit, -delay / msecInDay);
        unit->missileHitDirection += direction;
        // Directions of several hits are summed and brought back to length 1. Opposite ones may
        // cancel out, and the zero vector is then left as it is.
        const float length = std::sqrt(unit->missileHitDirection.Dot(unit->missileHitDirection));
        if (length != 0.0f)
            unit->missileHitDirection = unit->missileHitDirection * (1.0f / length);
        unit = unit->chainNext;
    } while (unit != nullptr && unit != this);
}
