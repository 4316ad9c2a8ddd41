// RMEntityUnit: the per-update action step: the action time, the state loop with its switches and synchronised switch, the sounds of a restart and the skeleton's advance.
#include "game/units/RMEntityUnit.h"

#include "game/app/RMApp.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitMode.h"
#include "game/units/RMUnitScriptedAction.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Sounds of an action restart are queued only this close to the listener (squared).
constexpr float SoundCullSquared = 225.0f;
// The blend out of an action just left is immediate.
constexpr float BlendOutDuration = 0.01f;

// Gives null for a link that is no longer valid, so callers need a single null test.
RMEntityUnit* LiveUnit(const VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>& link)
{
    return link.IsValid() ? link.Get() : nullptr;
}

// Both ends count as inside. The state is unsigned and the bounds are signed, so the state is cast
// to keep the comparison signed. An action from 10 to 14 accepts 10 and 14 but not 15.
bool InRange(const RMUnitAction& action, uint32_t state)
{
    return static_cast<int32_t>(state) >= action.firststate && static_cast<int32_t>(state) <= action.laststate;
}

// The state after state within the action: one on, or the first after the last.
uint32_t Following(const RMUnitAction& action, uint32_t state)
{
    // A state past the end also goes back to the first one, while a state before the range simply
    // moves one up. For an action from 10 to 14, 12 gives 13, 14 gives 10 and 7 gives 8.
    return static_cast<int32_t>(state) >= action.laststate ? static_cast<uint32_t>(action.firststate) : state + 1;
}

// Tells whether a repeat of this action type draws a fresh variant. The range test comes first, so
// a type outside the name table answers false instead of indexing past it.
bool RepicksVariant(int32_t type)
{
    return type >= 0 && type < ActionTypeNameCount && ActionTypeNames[static_cast<size_t>(type)].Replay;
}

// One pass of UpdateAction over a unit that has a mode, a current and a next action.
class ActionStep
{
public:
    // dt is in days. The frame counter and the debug hold are read once here, so the whole pass
    // works with the same values; without an application the frame is 0 and the hold is off.
    ActionStep(RMEntityUnit& unit, float dt) : m_unit(unit), m_dt(dt)
    {
        const RMApp* application = unit.GetApplication();
        m_frame = application != nullptr ? application->GetFrameCounter() : 0;
        m_debugHold = application != nullptr && application->IsDebugMode() && g_debugActionOverride.actionType != -1 &&
                      unit.PassesActionDebugFilter();
    }

    // The order matters: the partner is settled before AdvanceTime measures against it, the time
    // moves before StepStates spends it, and the blend is taken last from the time and duration
    // that the loop leaves behind.
    void Run()
    {
        KeepPartner();
        // Runs down before anything asks ScriptedReady, so a script whose delay ends in this
        // update already takes effect in it.
        if (m_unit.scriptedAction != nullptr)
            m_unit.scriptedAction->delay = std::max(0.0f, m_unit.scriptedAction->delay - m_dt);
        AdvanceTime();
        // Just after a switch currentState still belongs to the action left. Once it lies within
        // the current action there is nothing left to blend out of.
        if (m_unit.blendFromAction != nullptr && InRange(*m_unit.currentAction, m_unit.currentState))
            m_unit.blendFromAction = nullptr;
        StepStates();
        // The blend is the share of the state already played, held to 1. With 0.02 played of 0.05
        // it is 0.4; a state without duration gives 0 and avoids the division.
        m_unit.stateBlend =
            m_unit.stateDuration > 0.0f ? std::min(m_unit.stateTime / m_unit.stateDuration, 1.0f) : 0.0f;
    }

private:
    // A script whose delay is still running does not count as ready, so the unit goes on with its
    // ordinary actions until then.
    bool ScriptedReady() const { return m_unit.scriptedAction != nullptr && m_unit.scriptedAction->delay <= 0.0f; }
    // A pending sync whose action the unit does not play yet, while no script holds the unit.
    bool SyncWaiting() const
    {
        const RMUnitActionSync* sync = m_unit.actionSync.get();
        // Both the type and the follow-up type are compared, because two actions of one type may
        // lead to different ones. The played flag keeps a sync from being entered twice.
        return !ScriptedReady() && sync != nullptr && !sync->played &&
               (sync->actionType != m_unit.currentAction->type ||
                sync->nextActionType != m_unit.currentAction->nextactiontype);
    }

    // Checks the old partner first and looks for a new one afterwards, so a unit that loses its
    // partner can get another in the same update.
    void KeepPartner()
    {
        RMEntityUnit& unit = m_unit;
        const RMUnitAction& current = *unit.currentAction;
        if (const RMEntityUnit* partner = LiveUnit(unit.syncPartner); partner != nullptr)
        {
            // The partner must play the very same action object, carry this frame's counter and
            // not be blending. It must also head for the same next action, or, in an action that
            // does not loop, still have its next state inside it. A sync of the unit's own ends
            // the partnership, since that sync then sets the timing.
            const bool keep = unit.actionSync == nullptr && partner->currentAction == &current &&
                              partner->lastUpdateFrame == m_frame &&
                              !partner->HasFlag(RMEntityUnit::FlagOutOfWorld) && partner->blendFromAction == nullptr &&
                              (partner->nextAction == unit.nextAction ||
                               (!current.looping && InRange(current, partner->nextState)));
            if (!keep)
                unit.syncPartner.Reset();
        }
        // With fewer than two users there is nobody else to follow, so the search is skipped.
        if (LiveUnit(unit.syncPartner) == nullptr && current.users.size() > 1)
            unit.syncPartner = current.FindSyncPartner(unit);
    }

    // The time from the own current state to the partner's, along the action's states.
    float GapTo(const RMEntityUnit& partner) const
    {
        const RMUnitAction& current = *m_unit.currentAction;
        // Starts with the difference inside the states and adds each state in between. With the
        // unit in state 11 at 0.02, the partner in 13 at 0.01 and states of 0.05, the gap is -0.01
        // + 0.05 + 0.05 = 0.09.
        float gap = partner.stateTime - m_unit.stateTime;
        uint32_t state = m_unit.currentState;
        // Limits the walk to one round of the action, so it ends even when the partner's state is
        // not among the action's states.
        const int32_t steps = current.laststate - current.firststate + 1;
        for (int32_t k = 0; k < steps && state != partner.currentState; ++k)
        {
            gap += m_unit.GetStateDuration(state);
            state = Following(current, state);
        }
        return gap;
    }

    // The branches are in order of priority: a sync that is due, then the partner, then the unit's
    // own pace. On its own, a unit leaving a standing action for another kind plays the rest at
    // triple pace, and an action of a single state that repeats itself stays at time zero, so the
    // state loop does not restart it.
    void AdvanceTime()
    {
        RMEntityUnit& unit = m_unit;
        const RMUnitAction& current = *unit.currentAction;
        // Animation speed scales normal play and catching up. The cut for a sync below works with
        // the plain dt instead.
        const float step = m_dt * unit.animationSpeed;
        const RMEntityUnit* partner = LiveUnit(unit.syncPartner);
        // The sync is due before the current state would end. With 0.02 played of 0.05, 0.03 is
        // left, so a sync time of 0.01 cuts the state short.
        if (SyncWaiting() && unit.actionSync->time < unit.stateDuration - unit.stateTime)
        {
            // Adds at least what is left of the state, so StepStates leaves it in this same
            // update. The flag then lets SwitchToSync enter the action however short the next
            // state is.
            unit.stateTime += std::max(m_dt, unit.stateDuration - unit.stateTime);
            m_syncCut = true;
        }
        else if (unit.blendFromAction == nullptr && partner != nullptr)
        {
            // State number plus blend serves as a position, so state 13 at 0.4 is 13.4. A looping
            // action ignores this test, because a partner in the first state may be just ahead of
            // a unit in the last one; GapTo walks round the end and finds it.
            const bool behind = static_cast<float>(partner->currentState) + partner->stateBlend <
                                static_cast<float>(unit.currentState) + unit.stateBlend;
            // A unit ahead of its partner waits and one behind catches up; one in step plays on at its
            // own pace, or two partners that follow each other would both wait for ever once level.
            if (current.looping || !behind)
                if (const float gap = GapTo(*partner); gap >= 0.0f)
                    unit.stateTime += gap > 0.0f ? std::min(gap, 2.0f * step) : step;
        }
        else if (unit.nextAction != &current && current.nextactiontype == RMUnitAction::None &&
                 RMEntityUnit::IsStandingActionType(current.type) &&
                 !RMEntityUnit::IsStandingActionType(unit.nextAction->type))
            unit.stateTime += 3.0f * step;
        else if (current.firststate == current.laststate && unit.nextAction == &current &&
                 static_cast<int32_t>(unit.currentState) == current.firststate)
            unit.stateTime = 0.0f;
        else
            unit.stateTime += step;
    }

    // Spends the stored time state by state and carries the rest over. A time of 0.12 with states
    // of 0.05 passes two states and leaves 0.02. A state without duration clears the time, which
    // ends the loop; otherwise a unit whose states all last zero would circle here for ever.
    void StepStates()
    {
        RMEntityUnit& unit = m_unit;
        while (unit.stateTime > 0.0f && unit.stateDuration <= unit.stateTime)
        {
            const RMUnitAction& shown = *unit.currentAction;
            // The debug hold applies when the state about to be entered is the last one of the
            // overridden action.
            const bool hold = m_debugHold && shown.type == g_debugActionOverride.actionType &&
                              static_cast<int32_t>(unit.nextState) == shown.laststate;
            // Under the hold the unit waits until more than 0.3 of state time has gathered, then
            // steps on with the time set back to zero.
            if (hold && unit.stateTime <= 0.3f)
                break;
            if (hold)
                unit.stateTime = 0.0f;
            else if (unit.stateDuration > 0.0f)
                unit.stateTime -= unit.stateDuration;
            else
                unit.stateTime = 0.0f;
            // Moves on before the next state is chosen, because ChooseNextState and the checks
            // after it judge from the state just entered.
            unit.currentState = unit.nextState;
            unit.blendFromAction = nullptr;
            // Cleared for each step, so sounds are queued only by the step in which an action
            // starts or restarts.
            m_restarted = false;
            ChooseNextState();
            // Has to come before the duration is looked up and the states are used any further.
            CheckStates();
            const float duration = unit.GetStateDuration(unit.currentState);
            // While an action is being left, its state gets the short blend-out time. SwitchToSync
            // still receives the real duration, and may replace stateDuration with the sync's own
            // time.
            unit.stateDuration = unit.blendFromAction != nullptr ? BlendOutDuration : duration;
            SwitchToSync(duration);
            QueueSounds();
            FireParticles();
        }
    }

    void FireParticles()
    {
        RMEntityUnit& unit = m_unit;
        const RMUnitAction& current = *unit.currentAction;
        // Just after a switch currentState may still be a state of the action left. If it lies
        // below firststate, the unsigned subtraction below would wrap to a huge index.
        if (current.particletrigger.empty() || unit.visible == 0 ||
            static_cast<int32_t>(unit.currentState) < current.firststate)
            return;
        // Triggers are numbered from the start of the action: state 42 of an action beginning at
        // 40 is step 2.
        unit.FireParticleTriggers(current, unit.currentState - static_cast<uint32_t>(current.firststate));
    }

    // Three cases in order: a ready script playing its own action, an action that repeats itself,
    // and an action that runs on until it may be left through Switch.
    void ChooseNextState()
    {
        RMEntityUnit& unit = m_unit;
        RMUnitAction& current = *unit.currentAction;
        if (ScriptedReady() && unit.scriptedAction->action == &current)
        {
            // Scripted play goes straight ahead without wrapping. The script is dropped as soon as
            // the next state reaches the last one, and the ordinary rules take over from there.
            unit.nextState = unit.currentState + 1;
            if (static_cast<int32_t>(unit.nextState) >= current.laststate)
                unit.scriptedAction.reset();
            return;
        }
        if (!ScriptedReady() && current.nextactiontype == RMUnitAction::None && unit.nextAction == &current)
        {
            // Asks once per round, on the first state. Without a replay type SetAction returns at
            // once, as that type is already queued. With one it may queue another variant, and the
            // unit then moves to it through Switch when this round ends.
            if (static_cast<int32_t>(unit.currentState) <= current.firststate)
                unit.SetAction(unit.nextAction->type, "", RepicksVariant(unit.nextAction->type));
            // The last state leads back to the first, so this counts as a restart and the action's
            // sounds are queued again.
            if (static_cast<int32_t>(unit.currentState) >= current.laststate)
                m_restarted = true;
            unit.nextState = Following(current, unit.currentState);
            return;
        }
        // An action is normally left on its last state. A loop without a fixed follow-up can be
        // left from any state once a script is pending or another type of action is queued.
        const bool ends = static_cast<int32_t>(unit.currentState) == current.laststate ||
                          (current.looping && current.nextactiontype == RMUnitAction::None &&
                           (unit.scriptedAction != nullptr || unit.nextAction->type != current.type));
        if (!ends)
        {
            unit.nextState = Following(current, unit.currentState);
            return;
        }
        Switch();
    }

    // Leaves the current action. Where the unit goes depends on whether the old action names its
    // follow-up: if it does, that one is entered whatever was queued; if not, the script's or the
    // queued action is, by way of a transition action where the type has one.
    void Switch()
    {
        RMEntityUnit& unit = m_unit;
        RMUnitAction* old = unit.currentAction;
        RMUnitAction* target = ScriptedReady() && unit.scriptedAction->action != nullptr ? unit.scriptedAction->action
                                                                                         : unit.nextAction;
        const RMEntityUnitType& type = *unit.GetType();
        RMUnitAction* transition =
            old->nextactiontype == RMUnitAction::None ? type.FindTransitionAction(unit.modeIndex, old, target) : nullptr;
        // Set before currentAction changes. It makes StepStates use the blend-out time for the
        // state being left.
        unit.blendFromAction = old;
        if (old->nextactiontype != RMUnitAction::None)
        {
            // Replaces the queued action, so a request made by SetAction while an action with a
            // fixed follow-up was playing is overwritten here.
            unit.nextAction = type.FindModeAction(unit.modeIndex, old->nextactiontype, old->nextvariant,
                                                  RMUnitAction::None, "");
            if (unit.nextAction == nullptr)
            {
                const RMUnitMode* mode = unit.GetCurrentMode();
                VX5_THROW(VX5Exception,
                          VX5FormatString("Unit transition target action does not exist. %s, Mode: %s, Action: %s "
                                          "(%s), Next Action: %s (%s)",
                                          type.GetTypeName().c_str(), RMUnitModeName(mode != nullptr ? mode->index : -1),
                                          RMUnitAction::ActionTypeName(old->type), old->variant.c_str(),
                                          RMUnitAction::ActionTypeName(old->nextactiontype), old->nextvariant.c_str()));
            }
            unit.currentAction = unit.nextAction;
        }
        else
            unit.currentAction = transition != nullptr ? transition : target;
        RMUnitAction& entered = *unit.currentAction;
        Stamp(*old, entered);
        // A loop of another type starts at a random state, so units that enter it together do not
        // move in lockstep. Anything else starts at its first state.
        const bool randomStart =
            entered.looping && entered.nextactiontype == RMUnitAction::None && entered.type != old->type;
        // Both ends belong to the action. For states 20 to 27 the count is 8, and a draw of 13
        // gives 20 + 5 = 25.
        const int32_t count = entered.laststate - entered.firststate + 1;
        unit.nextState =
            static_cast<uint32_t>(randomStart ? entered.firststate + VX5Rand() % count : entered.firststate);
        m_restarted = true;
    }

    // The start stamps and the register after the unit entered an action.
    void Stamp(const RMUnitAction& left, RMUnitAction& entered)
    {
        RMEntityUnit& unit = m_unit;
        const double now = unit.GetRealClock();
        // The type left and the type entered both get the current time. Types index the array
        // directly, so both actions need a valid one.
        unit.actionTypeStartTime[static_cast<size_t>(left.type)] = now;
        unit.actionTypeStartTime[static_cast<size_t>(entered.type)] = now;
        // A change between variants of one type does not count as a change of action.
        if (left.type != entered.type)
            unit.actionChangeTime = now;
        entered.AddUser(unit);
    }

    // Both states of the blend must exist in the skeleton: with 30 states, 0 to 29 are valid. A
    // unit without a skeleton has nothing to check.
    void CheckStates() const
    {
        const RMEntityUnit& unit = m_unit;
        if (unit.skeleton == nullptr)
            return;
        const uint32_t count = unit.GetSkeletonStateCount();
        if (unit.currentState < count && unit.nextState < count)
            return;
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error setting morph states. States exceed max. (%s, %s, Mode: %d, Cur: %d, Next: %d, "
                                  "Num: %d\nAction: %s, Next: %s, Last: %s)",
                                  unit.GetType()->GetTypeName().c_str(), unit.GetSkeletonTypeName().c_str(),
                                  unit.modeIndex, unit.currentState, unit.nextState, count,
                                  RMUnitAction::Describe(unit.blendFromAction).c_str(),
                                  RMUnitAction::Describe(unit.nextAction).c_str(),
                                  RMUnitAction::Describe(unit.currentAction).c_str()));
    }

    // Enters the pending sync's action at a state boundary. The duration passed in is the full
    // length of the state just entered, not the shortened blend-out.
    void SwitchToSync(float duration)
    {
        RMEntityUnit& unit = m_unit;
        // Without a cut the switch happens if this state would outlast the sync by more than 0.1.
        // For a duration of 0.25 a sync time of 0.1 switches now, while 0.2 waits.
        if (!SyncWaiting() || !(m_syncCut || unit.actionSync->time + 0.1f < duration))
            return;
        const RMUnitActionSync& sync = *unit.actionSync;
        RMUnitAction* old = unit.currentAction;
        unit.blendFromAction = old;
        // The unit leaves the old action's user list before it is registered with the new one, so
        // others no longer find it there as a partner.
        old->RemoveUser(unit);
        unit.nextAction = unit.GetType()->FindModeAction(unit.modeIndex, sync.actionType, sync.variant,
                                                         sync.nextActionType, sync.nextVariant);
        if (unit.nextAction == nullptr)
        {
            const RMUnitMode* mode = unit.GetCurrentMode();
            VX5_THROW(VX5Exception,
                      VX5FormatString("Sync action does not exist for unit type (%s) in mode (%s): %s - %s, %s - %s ",
                                      unit.GetType()->GetTypeName().c_str(),
                                      RMUnitModeName(mode != nullptr ? mode->index : -1),
                                      RMUnitAction::ActionTypeName(sync.actionType), sync.variant.c_str(),
                                      RMUnitAction::ActionTypeName(sync.nextActionType), sync.nextVariant.c_str()));
        }
        unit.currentAction = unit.nextAction;
        Stamp(*old, *unit.currentAction);
        unit.nextState = static_cast<uint32_t>(unit.currentAction->firststate);
        // The blend into the first state of the action takes exactly the sync's time, so the
        // action proper begins when the sync is due.
        unit.stateDuration = sync.time;
        // Makes SyncWaiting false from here on, while the sync itself stays on the unit.
        unit.actionSync->played = true;
        m_restarted = true;
    }

    void QueueSounds()
    {
        RMEntityUnit& unit = m_unit;
        const RMUnitAction& current = *unit.currentAction;
        // The limit of 225 is a squared distance, so it stands for 15 units. The cheaper tests
        // come before the distance.
        if (!m_restarted || current.soundtrigger.empty() || !unit.PassesActionDebugFilter() ||
            unit.GetListenerDistanceSquared() >= SoundCullSquared)
            return;
        // The sounds start as the blend into the action's first state completes.
        unit.QueueActionSounds(current, static_cast<int32_t>(unit.stateDuration * 10.0f));
    }

    RMEntityUnit& m_unit;
    float m_dt;
    uint32_t m_frame = 0;
    bool m_debugHold = false;
    // Once set it holds for the rest of the pass, so a later step of the same loop may still enter
    // the sync.
    bool m_syncCut = false;
    // Says that the latest step started an action or wrapped it round; QueueSounds relies on it.
    bool m_restarted = false;
};
} // namespace

// Without an application or a sound manager the distance is 0, so the unit counts as near and is
// not culled.
float RMEntityUnit::GetListenerDistanceSquared() const
{
    const VX5App* application = GetApplication();
    const VX5SoundManager* sounds = application != nullptr ? application->GetSoundManager() : nullptr;
    if (sounds == nullptr)
        return 0.0f;
    VX5Vector3D at;
    return VX5Vector3D::DistanceSquared(sounds->GetListenerPosition(), GetPosition3D(at, 0));
}

void RMEntityUnit::UpdateAction()
{
    const float dt = GetDaysSinceUpdate();
    // Written as a negated comparison so that a dt that is not a number also ends the update,
    // along with zero and negative ones.
    if (!(dt > 0.0f))
        return;
    // ActionStep uses the mode and both actions without testing them again, so all three must be
    // there.
    if (GetCurrentMode() != nullptr && currentAction != nullptr && nextAction != nullptr)
        ActionStep(*this, dt).Run();
    // The unit's game is its type's (the unit is made with the type's application): asked here
    // directly, without the type's look-up of its application, as every unit asks every frame.
    const RMGame* game = GetGame();
    // Turns days into milliseconds by the length of a game day: 0.01 days of 1000 milliseconds are
    // 10.
    const float milliseconds =
        dt * (game != nullptr ? game->GetGameTime().GetMsecInDay() : RMGameTime::DefaultMsecInDay);
    // Runs after the step, so the skeleton and the meshes advance with the states just set. They
    // advance even if the unit has no action.
    for (const auto* owned : {&skeleton, &lodMesh, &lowLodMesh})
        if (*owned != nullptr)
            (*owned)->Think(milliseconds);
}
