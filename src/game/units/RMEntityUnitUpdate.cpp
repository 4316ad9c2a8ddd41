// RMEntityUnit: the update cycle its brigade runs: life values and the melee blow, riding, the dead body, exertion and healing, the pending sync, then fade, light, linked units, the action step, tilt and the ground and ship sounds.
#include "game/units/RMEntityUnit.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/sound/RMObjectSound.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitBrigadeQueries.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Runs one update of one unit: Update builds a short-lived UnitUpdate, whose Run calls the steps
// in a fixed order. Run first stores the elapsed game days in m_dt, which scales most rates below.
// The debug action, being out of the world, riding, lying dead and dying are then tried in turn,
// and the first that applies shuts out melee, exertion, wave marks and timers. The remaining steps
// run for such units too, though some have conditions of their own. The steps pass results to each
// other through the unit's fields, and a blow also writes to the target, its carrier and its
// brigade.
constexpr float UnitWithoutBrigadeHitPoints = 50.0f;
// Members of a brigade with this flag are neither struck in melee nor cut down by a push; the loss
// in water in HitPoints does not ask for it.
constexpr uint32_t BrigadeInvulnerable = 0x8000;
constexpr uint32_t PanelRefreshUnit = 8;
// Index into the type's mode table. A unit in this mode counts as defenceless in Strike even if it
// can fight.
constexpr int32_t RoutingMode = 2;
// Compared with squared distances, so the range itself is 10.
constexpr float GroundSoundRangeSquared = 100.0f;
// Wave marks are left below this model height and above this speed.
constexpr float WaveMarkHeight = 0.11f;
constexpr float WaveMarkSpeed = 1.0f;

// Object-sound layers of the ground and of ships.
constexpr int32_t LayerGrassLongEnter = 14;
constexpr int32_t LayerGrassShortEnter = 15;
constexpr int32_t LayerForestEnter = 16;
constexpr int32_t LayerWaterShallowSplash = 22;
constexpr int32_t LayerTriremeIdle = 32;
constexpr int32_t LayerTriremeRowing = 34;
constexpr int32_t LayerMerchantShipIdle = 36;

// The game-rule constant of a position found once by name.
float RuleConstant(int32_t index)
{
    // A negative index reads as 0, which here means that a body may decay at once, decays fully in
    // one step, and wounds do not heal.
    return index < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(index)];
}
// These look-ups are initialisers at namespace scope and may run before main, so
// RMRuleConstantIndex must already work then. Only the position is kept; the value is read afresh
// at each use.
const int32_t DaysTillDecay = RMRuleConstantIndex("constdaystillunitdecay");
const int32_t DecayDays = RMRuleConstantIndex("constunitdecaydays");
const int32_t HealRate = RMRuleConstantIndex("constunithealrate");

template <class T> T* Live(const VX5PtrListIterTypes::tracked_iterator<T>& link)
{
    // Tracked units can disappear between updates, so links are followed through this test and
    // come out null once they are no longer valid.
    return link.IsValid() ? link.Get() : nullptr;
}

bool IsIdleType(int32_t type)
{
    return RMEntityUnit::IsStandingActionType(type);
}

// The walking and running actions that leave wave marks in the shallows: the moving ones but the
// shuffles on the spot.
bool LeavesWaveMarks(int32_t type)
{
    return RMEntityUnit::IsMovingActionType(type) && type != RMUnitAction::Shuffle &&
           type != RMUnitAction::ShuffleCombat;
}

float MoveTowards(float value, float target, float most)
{
    // The clamp lands exactly on the target: from 0.45 towards 0.5 with a step of 0.1 the result
    // is 0.5, not 0.55. Tilt depends on this, since it stops on an exact comparison.
    return value < target ? std::min(target, value + most) : std::max(target, value - most);
}

// One update of one unit; the steps keep to their order, and a "continue at" skips ahead.
class UnitUpdate
{
public:
    // The brigade, game and application may be null and are tested where used; the type is
    // dereferenced here at once, so a unit must have one.
    explicit UnitUpdate(RMEntityUnit& unit)
        : m_unit(unit), m_type(*unit.GetType()), m_brigade(unit.GetBrigade()), m_game(unit.GetGame()),
          m_application(unit.GetApplication())
    {
    }

    void Run()
    {
        RMEntityUnit& unit = m_unit;
        m_dt = unit.GetDaysSinceUpdate();
        unit.lastUpdateFrame = m_application != nullptr ? m_application->GetFrameCounter() : 0;
        // These tests do the work of their case as they run, so their order matters. A rider whose
        // brigade is in a container, for example, stops at HeldOutOfWorld and does not copy its
        // carrier.
        if (!DebugOverride() && !HeldOutOfWorld() && !Riding() && !DeadBody() && !Dying())
        {
            MeleeBlow();
            Exertion();
            WaveMarks();
            Timers();
        }
        // Advanced after Exertion, so a blow noted as 0 is seen there before it ages. It also runs
        // for dead, riding and held units, unlike sinceMissileHit, which waits for Timers.
        unit.sinceHit = std::min(5.0f, unit.sinceHit + m_dt);
        HitPoints();
        PendingSync();
        // Step 16: a unit held by the debug setting's action, or riding, decides nothing.
        if (!(g_debugActionOverride.actionType != -1 && unit.PassesActionDebugFilter()) && Live(unit.carrierLink) == nullptr)
            unit.UpdateState();
        unit.halfUpdateFlag = 0;
        unit.UpdateFade();
        TerrainLight();
        LinkedUnits();
        unit.UpdateAction();
        Tilt();
        if (m_type.burnOnDestroy)
            unit.UpdateFireParticles();
        GroundKind();
        ShipSounds();
    }

private:
    // Either kind of pause holds the unit; without a game nothing does.
    bool Held() const { return m_game != nullptr && (m_game->GetGameTime().IsPaused() || m_game->GetGameTime().IsSystemPaused()); }
    bool InContainer() const { return m_brigade != nullptr && Live(m_brigade->containerLink) != nullptr; }
    float MaxHitPoints() const
    {
        // Exertion divides by this value, so the brigade type's constant must not be 0.
        return m_brigade != nullptr ? m_brigade->GetType()->GetConstant(RMBrigadeType::ConstHitPoints)
                                    : UnitWithoutBrigadeHitPoints;
    }

    // Step 3: the debug setting's action takes over.
    bool DebugOverride()
    {
        const DebugActionOverride& setting = g_debugActionOverride;
        if (m_application == nullptr || !m_application->IsDebugMode() || setting.actionType == -1 ||
            !m_unit.PassesActionDebugFilter() || m_type.GetMode(m_unit.modeIndex) == nullptr)
            return false;
        RMUnitAction* action = m_type.FindModeAction(m_unit.modeIndex, setting.actionType, setting.variant,
                                                     setting.secondActionType, setting.secondVariant);
        // When the mode has no such action, the override steps aside and the unit goes through its
        // normal steps.
        if (action == nullptr)
            return false;
        // The action is only put forward as the next one; it is not started here.
        m_unit.nextAction = action;
        return true;
    }

    // Step 4.
    bool HeldOutOfWorld()
    {
        RMEntityUnit& unit = m_unit;
        if (!InContainer() && !unit.HasFlag(RMEntityUnit::FlagOutOfWorld))
            return false;
        unit.SetContactBlocked(false);
        // Rest out of the world wears exertion off at 0.5 + 0.2 * randomFactor a day. With a
        // factor of 0.5 that is 0.6 a day, so 0.3 is gone after half a day.
        if (unit.exertion > 0.0f)
            unit.exertion = std::max(0.0f, unit.exertion - (0.5f + 0.2f * unit.randomFactor) * m_dt);
        unit.ClearMeleeTarget();
        unit.UpdatePatch();
        return true;
    }

    // Step 5: a rider mirrors its carrier.
    bool Riding()
    {
        RMEntityUnit& unit = m_unit;
        const RMEntityUnit* carrier = Live(unit.carrierLink);
        if (carrier == nullptr)
            return false;
        // Hit points of exactly 0 do not count as down here; the carrier must be below 0, or
        // already dying or dead.
        if (carrier->hitPoints < 0.0f || carrier->IsDyingOrDead())
        {
            // A rider caught in another action is first sent to Idle and dies in a later update,
            // once Idle is its current action. Die can be called again while the carrier stays
            // down, so it must bear repeated calls.
            const bool idle = unit.currentAction != nullptr && IsIdleType(unit.currentAction->type);
            if (unit.IsDyingOrDead() || idle)
                unit.Die();
            else
                unit.SetAction(RMUnitAction::Idle);
        }
        else
            unit.SetAction(carrier->speed <= 0.05f ? RMUnitAction::Idle : RMUnitAction::Walk);
        return true;
    }

    // Step 6: a body lies its time, at once on water, then decays.
    bool DeadBody()
    {
        RMEntityUnit& unit = m_unit;
        if (unit.currentAction == nullptr || unit.currentAction->type != RMUnitAction::Dead)
            return false;
        // There are two phases: the flag is set in one update and decay begins in the next, so a
        // body on water still spends one update in the first phase.
        if (!unit.HasFlag(RMEntityUnit::FlagRemovable))
        {
            unit.deadTime += m_dt;
            if (unit.deadTime >= RuleConstant(DaysTillDecay) || unit.IsWaterborne())
                unit.SetFlag(RMEntityUnit::FlagRemovable, true);
        }
        else
        {
            const float days = RuleConstant(DecayDays);
            // With 4 decay days, an update of half a day adds 0.125. A value of 0 days or less
            // finishes the decay at once and avoids the division.
            unit.decay = days > 0.0f ? std::min(1.0f, unit.decay + m_dt / days) : 1.0f;
            unit.poseDirty = 1;
        }
        return true;
    }

    // Step 7.
    bool Dying() const
    {
        // Covers the transition that leads into Dead as well as the Dying action itself, so a
        // falling unit neither strikes nor tires. Dead bodies were already caught by DeadBody.
        const RMUnitAction* action = m_unit.currentAction;
        return action != nullptr && (action->nextactiontype == RMUnitAction::Dead || action->type == RMUnitAction::Dying);
    }

    // Step 8.
    void MeleeBlow()
    {
        RMEntityUnit& unit = m_unit;
        RMEntityUnit* target = Live(unit.meleeTarget);
        const RMUnitMode* mode = unit.GetCurrentMode();
        const bool canFight = unit.CanFight();
        // A halted unit that can fight takes the ram step instead, and neither an ordinary blow
        // nor the push test below follows.
        if (canFight && unit.moveBehaviour == RMEntityUnit::BehaviourHalt)
        {
            unit.RamStep();
            return;
        }
        if (canFight && m_brigade != nullptr && target != nullptr && mode != nullptr &&
            unit.meleeDistance < mode->meleerange)
        {
            const RMBrigade* targetBrigade = target->GetBrigade();
            // The angle is compared with a dot product, so it acts as a cosine: for unit vectors,
            // 0.5 lets blows land within 60 degrees of the facing. A unit in range that fails any
            // of these tests leaves the step without reaching the push test.
            if ((targetBrigade != nullptr && targetBrigade->HasFlag(BrigadeInvulnerable)) || !(unit.hitPoints > 0.0f) ||
                !(unit.facing.Dot(unit.meleeDirection) > mode->meleeangle))
                return;
            Strike(*target);
            return;
        }
        // A helpless or routing unit under a strong push is cut down outright. For unit vectors,
        // -0.707 means that the push points against the facing, within about 45 degrees of
        // straight back.
        if ((!canFight || unit.modeIndex == RoutingMode) && unit.pushWeight > 0.9f &&
            unit.facing.Dot(unit.pushVector) < -0.707f &&
            (m_brigade == nullptr || !m_brigade->HasFlag(BrigadeInvulnerable)))
        {
            unit.hitPoints = RMEntityUnit::CutDownHitPoints;
            unit.sinceHit = 0.0f;
        }
    }

    void Strike(RMEntityUnit& target)
    {
        RMEntityUnit& unit = m_unit;
        RMBrigade* targetBrigade = target.GetBrigade();
        // The target's brigade learns of the attacker on each blow, even one that credits no
        // damage. Strike uses m_brigade without a test because MeleeBlow has made sure of it.
        if (targetBrigade != nullptr)
            targetBrigade->NoteEngagedBy(unit.brigadeLink);
        const bool player = m_game != nullptr && m_brigade->faction == static_cast<int32_t>(m_game->GetPlayerFaction());
        // Credit is counted in elapsed days, not in hit points taken, and goes only to the
        // player's faction. It must be given before the hit points drop, or the killing blow would
        // find the target at 0 or below and count for nothing.
        const auto credit = [&] {
            if (target.hitPoints > 0.0f && targetBrigade != nullptr && player)
                targetBrigade->AddDamageCredit(unit.brigadeLink, m_dt);
        };
        RMEntityUnit* carrier = Live(target.carrierLink);
        const bool defenceless = !target.CanFight() || target.modeIndex == RoutingMode;
        if (!defenceless)
        {
            // A charge blow counts as half a day of fighting however short the update is.
            const float t = unit.HasFlag(RMEntityUnit::FlagChargeBlow) ? 0.5f : m_dt;
            const float taken = targetBrigade != nullptr ? targetBrigade->GetDamageTakenFactor() : 0.0f;
            // With 40 damage a day, t of 0.1, a taken factor of 0.5 and one pressing enemy, the
            // blow costs 40 * 0.1 * 1.5 / 2 = 3. As a charge blow it would cost 15.
            const float damage = m_brigade->GetType()->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) * t *
                                 (1.0f + taken) / (1.0f + m_brigade->GetPressingEnemyCount());
            credit();
            target.hitPoints -= damage;
            // The carrier is never left with more hit points than its rider, but one that is
            // already weaker keeps its lower value.
            if (carrier != nullptr)
                carrier->hitPoints = std::min(carrier->hitPoints, target.hitPoints);
        }
        else
        {
            credit();
            // No damage sum is made here: one blow fells a defenceless target, and its carrier
            // with it, whatever they had left.
            target.hitPoints = RMEntityUnit::CutDownHitPoints;
            if (carrier != nullptr)
                carrier->hitPoints = RMEntityUnit::CutDownHitPoints;
        }
        // Cleared after either kind of blow, so that a charge gives its bonus once.
        unit.SetFlag(RMEntityUnit::FlagChargeBlow, false);
        if (targetBrigade != nullptr && targetBrigade->IsSelected() && targetBrigade->GetCapacity() == 1)
            RMCmdObject::RaiseRefreshMask(PanelRefreshUnit);
        target.sinceHit = 0.0f;
        // A unit strikes the same foe frame after frame: the link is only taken again when the
        // attacker changes, since each take rethreads the attacker's ring of trackers, whose other
        // members lie in other units' records.
        if (target.lastAttacker.GetNode() != unit.unitListLink.GetNode())
            target.lastAttacker = unit.unitListLink;
    }

    // Step 9.
    void Exertion()
    {
        RMEntityUnit& unit = m_unit;
        // Types that burn when damaged do not tire.
        if (m_type.burnOnDestroy)
        {
            unit.exertion = 0.0f;
            return;
        }
        // Lost hit points feed into exertion twice: they raise its floor after a hit and speed up
        // recovery in camp.
        const float hitFraction = unit.hitPoints / MaxHitPoints();
        const float r = unit.randomFactor;
        // Exertion rises for the first 0.05 days after a blow or missile. Later it eases faster in
        // camp, down to 0, than elsewhere, where it stops at 0.1 and eases only within 0.2 days of
        // a hit. In other cases it stays as it is.
        if (unit.sinceHit < 0.05f || unit.sinceMissileHit < 0.05f)
        {
            unit.exertion = std::min(1.0f, unit.exertion + (0.5f + 0.2f * r) * m_dt);
            // Wounds set a lower limit: with a random factor of 0.5 and a quarter of the hit
            // points left, exertion is at least 0.75 - 0.25 = 0.5. At full health the limit is 0
            // or less for factors up to 1 and changes nothing.
            if (m_brigade != nullptr)
                unit.exertion = std::max(unit.exertion, (0.5f + 0.5f * r) - hitFraction);
        }
        else if (m_brigade != nullptr && RMIsBrigadeCamping(*m_brigade, m_brigade->GetGroupLeader(0)))
            unit.exertion = std::max(0.0f, unit.exertion - ((1.0f - hitFraction) + 0.5f + 0.2f * r) * m_dt);
        else if ((unit.exertion > 0.1f && m_brigade != nullptr && m_brigade->currentCommand == nullptr &&
                  unit.sinceHit < 0.2f) ||
                 unit.sinceMissileHit < 0.2f)
            unit.exertion = std::max(0.1f, unit.exertion - (0.05f + 0.02f * r) * m_dt);
    }

    // Step 10: a unit seen moving through the shallows (or a ship under way) leaves wave marks.
    void WaveMarks()
    {
        RMEntityUnit& unit = m_unit;
        if (unit.visible != 0 && unit.height < WaveMarkHeight && unit.speed > WaveMarkSpeed &&
            unit.currentAction != nullptr && LeavesWaveMarks(unit.currentAction->type))
            unit.LeaveTrack();
    }

    // Step 11.
    void Timers()
    {
        RMEntityUnit& unit = m_unit;
        unit.sinceMissileHit = std::min(3.0f, std::max(0.0f, unit.sinceMissileHit + m_dt));
        if (Held() || m_brigade == nullptr)
            return;
        // The stance timer runs in scaled seconds, from milliseconds of frame time, and not in
        // game days like m_dt.
        const float frameSeconds = m_game != nullptr ? m_game->GetGameTime().GetScaledFrameTime() / 1000.0f : 0.0f;
        unit.stanceCheckTimer = std::max(0.0f, unit.stanceCheckTimer - frameSeconds);
        // The clamp above makes the timer exactly 0, so the equality test is reliable. Until then
        // the unit keeps its own stance, and afterwards it follows the brigade's in each update.
        if (unit.stanceCheckTimer == 0.0f)
            unit.combatStance = m_brigade->stance ? 1 : 0;
        // Checked right after the stance is taken over. The exception leaves the whole update, so
        // none of the later steps run.
        if (unit.combatStance != 0 && !unit.ModeHasAction(RMUnitAction::IdleCombat))
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error setting unit combat stance. Unit does not have a combat idle defined. %s",
                                      m_type.GetTypeName().c_str()));
    }

    // Steps 13 and 14.
    void HitPoints()
    {
        RMEntityUnit& unit = m_unit;
        const float maxHitPoints = MaxHitPoints();
        const float old = unit.hitPoints;
        // Sheep neither drown, heal nor refresh the panel in this step.
        if (m_brigade != nullptr && m_brigade->GetSubclass() == RMBrigadeType::SubclassSheep)
            return;
        // Water takes 200 hit points a day, so 100 are gone after half a day, and the loss stops
        // at the cut-down value. It comes first in the chain, so a unit in water neither heals nor
        // draws on others.
        if (m_brigade != nullptr && m_brigade->GetWaterFactor() != 0.0f)
            unit.hitPoints = std::max(RMEntityUnit::CutDownHitPoints, unit.hitPoints - 200.0f * m_dt);
        else if (unit.hitPoints < maxHitPoints && m_brigade != nullptr && !m_brigade->IsWithinRange(0.5f) &&
                 !m_brigade->IsBelowLevel(0.5f))
            unit.hitPoints = std::min(maxHitPoints, unit.hitPoints + RuleConstant(HealRate) * m_dt);
        else if (unit.hitPoints < 10.0f && m_type.general && m_brigade != nullptr)
            Transfuse();
        // Compared with the value at the start of this step, so only changes made here raise the
        // refresh; Strike raises its own.
        if (m_brigade != nullptr && m_brigade->IsSelected() && m_brigade->GetCapacity() == 1 && unit.hitPoints != old)
            RMCmdObject::RaiseRefreshMask(PanelRefreshUnit);
    }

    // A wounded general takes hit points from the nearest living soldier of its brigade.
    void Transfuse()
    {
        RMEntityUnit& unit = m_unit;
        bool found = true;
        // The loop ends because each round either lifts the general to 10 or more, or empties a
        // donor, who is then no longer eligible.
        while (unit.hitPoints < 10.0f && found)
        {
            found = false;
            RMEntityUnit* donor = nullptr;
            float nearest = 9.0e20f;
            for (const RMBrigade::UnitEntry& entry : m_brigade->units)
            {
                RMEntityUnit* other = entry.unit;
                // Emptied soldiers and other generals give nothing, and the general cannot be its
                // own donor.
                if (other == nullptr || other == &unit || !(other->hitPoints > 0.0f) || other->GetType()->general)
                    continue;
                // Squared distances order the donors just as well and save the root.
                const float distance = VX5Vector::DistanceSquared(other->position, unit.position);
                if (distance < nearest)
                {
                    nearest = distance;
                    donor = other;
                }
            }
            if (donor == nullptr)
                break;
            found = true;
            // A gift fills the general up to 50 or takes all the donor has. At 5 with a donor of
            // 30 he reaches 35 and stops; with a donor of 3 he reaches 8 and the next nearest is
            // asked.
            const float given = std::min(50.0f - unit.hitPoints, donor->hitPoints);
            unit.hitPoints += given;
            donor->hitPoints -= given;
        }
    }

    // Step 15.
    void PendingSync()
    {
        RMEntityUnit& unit = m_unit;
        // The unit owns the sync, so this pointer is dead after any reset below and must not be
        // read again.
        const RMUnitActionSync* sync = unit.actionSync.get();
        if (sync == nullptr)
            return;
        const RMUnitAction* current = unit.currentAction;
        const RMUnitMode* mode = unit.GetCurrentMode();
        // Both the type and the next type must match, so a transition is not taken for the plain
        // action of the same type.
        const bool playing =
            current != nullptr && current->type == sync->actionType && current->nextactiontype == sync->nextActionType;
        // While the action is still blending in, the sync stays and goes on holding the unit at
        // its point; it is dropped when the blend is over, or earlier by one of the cases below.
        if (playing && unit.blendFromAction == nullptr)
            unit.actionSync.reset();
        else if (sync->played && !playing)
            // Played through already (within the blend that started it).
            unit.actionSync.reset();
        else if (m_brigade != nullptr && m_brigade->IsRoutingOrSurrendered() && unit.modeIndex != RoutingMode &&
                 (mode == nullptr || mode->movestyle != RMUnitMode::MoveCavalry))
            unit.actionSync.reset();
        else if (Live(sync->partner) == nullptr && sync->nextActionType != RMUnitAction::Dead)
            unit.actionSync.reset();
        else
        {
            const VX5Vector point(sync->point[0], sync->point[1]);
            // A blocked point leaves the unit where it stands, but the time below still runs down.
            if (m_game != nullptr && !m_game->IsPositionBlocked(point, unit.region, unit.GetMovementFlags()))
                unit.SetPosition(point);
            unit.actionSync->time = std::max(0.0f, unit.actionSync->time - m_dt);
        }
    }

    // Steps 19 and 20.
    void TerrainLight()
    {
        RMEntityUnit& unit = m_unit;
        const float day = m_game != nullptr ? m_game->GetGameTime().GetDay() : 0.0f;
        // The random factor spreads the sampling so that units do not all do it together: with
        // 0.5, it falls due once more than 5.5 days have passed since terrainLightDay.
        if (unit.randomFactor + day - unit.terrainLightDay > 6.0f)
            unit.SampleTerrainLight(false);
        if (unit.terrainLightBlending != 0)
            unit.terrainLightBlending = unit.BlendTerrainLight(unit.terrainLight, unit.terrainLightTarget, false) ? 1 : 0;
    }

    // Step 21: linked units are updated and stamped by the unit they follow.
    void LinkedUnits()
    {
        RMEntityUnit& unit = m_unit;
        for (RMLinkedUnit& entry : unit.linkedUnits)
        {
            RMEntityUnit* linked = Live(entry.unit);
            if (linked == nullptr)
                continue;
            // Visibility and place are set before the linked unit's own update, whose steps read
            // them.
            linked->visible = unit.visible;
            unit.PlaceLinkedUnit(entry, false);
            // This goes through the same steps, including the linked unit's own links, so links
            // must not form a ring or the calls would not end.
            linked->Update();
            // Stamped only afterwards, since the update asks for the days since the last one when
            // it starts.
            linked->StampUpdateTime();
        }
    }

    // Step 23.
    void Tilt()
    {
        RMEntityUnit& unit = m_unit;
        if (Held())
            return;
        if (unit.tiltPitch != unit.tiltPitchRest)
        {
            // Pitch moves by up to a quarter turn a day and roll below by up to a half turn: in
            // 0.1 days about 0.157 and 0.314 radians.
            unit.tiltPitch = MoveTowards(unit.tiltPitch, unit.tiltPitchRest, m_dt * std::numbers::pi_v<float> / 2.0f);
            unit.poseDirty = 1;
        }
        if (unit.tiltRoll != unit.tiltRollRest)
        {
            unit.tiltRoll = MoveTowards(unit.tiltRoll, unit.tiltRollRest, m_dt * std::numbers::pi_v<float>);
            unit.poseDirty = 1;
        }
    }

    // Step 25: the ground under a unit of a brigade in view, and the sound of a change.
    void GroundKind()
    {
        RMEntityUnit& unit = m_unit;
        // Out of view the old kind is kept, so the next comparison is made with the ground last
        // seen.
        if (unit.patch == nullptr || m_brigade == nullptr || (m_brigade->viewState != 1 && m_brigade->viewState != 2))
            return;
        const int32_t groundClass = GroundClass();
        // The matrix also refreshes the height that the kind reads.
        unit.UpdateWorldMatrix();
        const int32_t kind = RMEntityUnit::GroundKindAt(unit.height, unit.region, groundClass);
        if (kind == unit.groundKind)
            return;
        const bool heard = unit.visible != 0 || unit.GetListenerDistanceSquared() < GroundSoundRangeSquared;
        const int32_t layer = RMEntityUnit::GroundChangeLayer(unit.groundKind, kind);
        if (heard && layer >= 0)
        {
            const VX5SoundManager* sounds = m_application != nullptr ? m_application->GetSoundManager() : nullptr;
            RMObjectSound::PlayLayerAt(layer, &unit, sounds != nullptr ? sounds->GetTime() : 0, nullptr);
        }
        // Stored even when nothing was heard, so a change made out of earshot does not sound later
        // when the listener comes near.
        unit.groundKind = kind;
    }

    // The ground class of the unit's cell. The map's patches carry no ground classes (neither the
    // map file nor the world patch has a class table to read them from), so every cell is bare
    // ground: water and forest still come from the height and the region, the grass kinds never.
    int32_t GroundClass() const { return 0; }

    // Step 26.
    void ShipSounds()
    {
        RMEntityUnit& unit = m_unit;
        if (!unit.IsWaterborne() || m_application == nullptr || m_application->GetSoundDesigner() == nullptr ||
            m_brigade == nullptr || InContainer())
            return;
        if (unit.visible == 0 && !(unit.GetListenerDistanceSquared() < GroundSoundRangeSquared))
            return;
        // A ship that cannot fight has one layer, moving or not; only fighting ships change
        // between idle and rowing with their speed.
        const int32_t layer = !unit.CanFight() ? LayerMerchantShipIdle
                              : unit.speed <= 0.0f ? LayerTriremeIdle
                                                   : LayerTriremeRowing;
        RMObjectSound::PlayLayer(layer, &unit, 1.0f, 0);
    }

    RMEntityUnit& m_unit;
    const RMEntityUnitType& m_type;
    RMBrigade* m_brigade;
    RMGame* m_game;
    RMApp* m_application;
    // Elapsed game days of this update, set by Run before the first step reads it.
    float m_dt = 0.0f;
};
} // namespace

int32_t RMEntityUnit::GroundKindAt(float height, const RMPathRegion* region, int32_t groundClass)
{
    // The first match wins, so water comes before forest and forest before grass: a height of 0.05
    // inside a forest region gives 4, not 3.
    if (height < 0.03f)
        return 5;
    if (height < 0.099f)
        return 4;
    if (region != nullptr && (region->GetFlags() & 0x4) != 0)
        return 3;
    if (groundClass == 5)
        return 2;
    // Reached only on dry ground outside forest; classes 0, 1 and 3 are bare, and what is left
    // besides 5 gives kind 1.
    return groundClass == 0 || groundClass == 1 || groundClass == 3 ? 0 : 1;
}

int32_t RMEntityUnit::GroundChangeLayer(int32_t from, int32_t to)
{
    // Only kind 4 looks at where the unit came from. Kind 5 splashes even when entered from 4, and
    // a step onto bare ground is silent.
    switch (to)
    {
    case 5:
        return LayerWaterShallowSplash;
    case 4:
        // Wading out of deep water into the shallows makes no splash.
        return from == 5 ? -1 : LayerWaterShallowSplash;
    case 2:
        return LayerGrassLongEnter;
    case 1:
        return LayerGrassShortEnter;
    case 3:
        return LayerForestEnter;
    default:
        return -1;
    }
}

void RMEntityUnit::Update()
{
    // The helper lives for this one call, so whatever must last until the next update has to be
    // kept in the unit.
    UnitUpdate(*this).Run();
}
