// RMEntityUnit: action control outside the per-update step: queueing an action, changing mode, synchronised actions, handing the state to a replacement and queueing an action's sounds.
#include "game/units/RMEntityUnit.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/sound/RMObjectSound.h"
#include "game/sound/RMSoundGroup.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitMode.h"
#include "game/units/RMUnitScriptedAction.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Null both when the unit has no skeleton and when the entity it holds is of another class, so
// callers handle the two alike.
const VX5EntitySkeleton* SkeletonOf(const RMEntityUnit& unit)
{
    return dynamic_cast<const VX5EntitySkeleton*>(unit.skeleton.get());
}

// Resolves a mode texture from its name the first time a unit enters the mode.
void ResolveTexture(VX5ResourceManager* resources, const std::string& name,
                    VX5ResourceHolder<VX5TextureResource>& texture)
{
    // A texture already resolved is kept. The holder belongs to the mode, so one lookup serves the
    // units that enter this mode later.
    if (resources == nullptr || texture || name.empty())
        return;
    texture = VX5ResourceHolder<VX5TextureResource>(resources->GetTexture(name, 0));
}

} // namespace

float RMEntityUnit::RandomDraw()
{
    // Gives a thousand even steps from 0.000 to 0.999 and never 1. Each call moves the shared
    // random sequence on by one.
    return static_cast<float>(VX5Rand() % 1000) / 1000.0f;
}

bool RMEntityUnit::SoundDrawPasses(float probability, float draw, bool strict)
{
    // A probability of 1 or more passes whatever was drawn. The strict form differs only on
    // equality: probability 0 with a draw of 0 passes the loose test and fails the strict one.
    return probability >= 1.0f || (strict ? draw < probability : draw <= probability);
}

bool RMEntityUnit::SoundConditionsPass(uint32_t flags, uint32_t notFlags, uint32_t conditions)
{
    // A zero mask sets no condition. One shared bit is enough to satisfy flags or to trip
    // notFlags: with conditions 2, flags 6 passes and notFlags 2 fails.
    return (flags == 0 || (flags & conditions) != 0) && (notFlags == 0 || (notFlags & conditions) == 0);
}

// Zero without a skeleton, which makes the state loop take at most one state per update. A state
// the skeleton type does not know counts as 0.5, so it lasts 0.05 after the scaling by ten.
float RMEntityUnit::GetStateDuration(uint32_t state) const
{
    const VX5EntitySkeleton* instance = SkeletonOf(*this);
    if (instance == nullptr)
        return 0.0f;
    const VX5SkeletonState* found = instance->GetSkeletonType()->GetState(state);
    return (found != nullptr ? found->GetDuration() : 0.5f) / 10.0f;
}

// Zero without a skeleton, so callers test the skeleton first; otherwise every state would seem
// out of range.
uint32_t RMEntityUnit::GetSkeletonStateCount() const
{
    const VX5EntitySkeleton* instance = SkeletonOf(*this);
    return instance != nullptr ? static_cast<uint32_t>(instance->GetSkeletonType()->GetStates().size()) : 0;
}

std::string RMEntityUnit::GetSkeletonTypeName() const
{
    const VX5EntitySkeleton* instance = SkeletonOf(*this);
    return instance != nullptr ? instance->GetSkeletonType()->GetSpec().typeName : std::string("none");
}

double RMEntityUnit::GetRealClock() const
{
    const RMGame* game = GetGame();
    return game != nullptr ? game->GetGameTime().GetRealSeconds() : 0.0;
}

// Changes nextAction alone. The running action goes on until the update step reaches a point where
// it may be left. The result is true on every return, as a missing action throws.
bool RMEntityUnit::SetAction(int32_t actionType, const std::string& variant, bool force)
{
    // Keeps the variant already queued when the same type is asked for again, so repeated calls do
    // not draw a new one each time. Naming a variant or forcing skips this.
    if (nextAction != nullptr && !force && variant.empty() && nextAction->type == actionType)
        return true;
    // Without a variant one is drawn at random among the mode's actions of this type; with one,
    // that exact variant is looked up.
    const RMEntityUnitType* type = GetType();
    RMUnitAction* found = variant.empty()
                              ? type->PickRandomAction(modeIndex, actionType)
                              : type->FindModeAction(modeIndex, actionType, variant, RMUnitAction::None, "");
    if (found == nullptr)
    {
        const RMBrigade* brigade = GetBrigade();
        VX5_THROW(VX5Exception,
                  VX5FormatString("New unit action does not exist.\nMode: %d, Action: %s, Unit Type: %s\nCur Action: "
                                  "%s, Stance: %s, Brigade Stance: %s, Move: %d",
                                  modeIndex, RMUnitAction::ActionTypeName(actionType), type->GetTypeName().c_str(),
                                  currentAction != nullptr ? RMUnitAction::ActionTypeName(currentAction->type) : "none",
                                  combatStance != 0 ? "C" : "NC",
                                  brigade != nullptr && brigade->stance ? "C" : "NC", moveBehaviour));
    }
    nextAction = found;
    return true;
}

// Puts the unit into another mode at once, without a blend, and starts an action there from its
// first state. An unknown mode leaves the unit as it was.
void RMEntityUnit::ChangeMode(int32_t mode, int32_t actionType)
{
    RMEntityUnitType* type = GetType();
    RMUnitMode* newMode = type->GetMode(mode);
    if (newMode == nullptr)
        return;

    // The skeleton survives when both modes use the same type. A new mode without a skeleton drops
    // the old one and leaves the unit with none.
    if (const VX5EntitySkeleton* instance = SkeletonOf(*this);
        skeleton != nullptr && (instance == nullptr || instance->GetSkeletonType() != newMode->skeleton))
        skeleton.reset();
    if (skeleton == nullptr && newMode->skeleton != nullptr)
        skeleton.reset(newMode->skeleton->CreateEntity());
    // Applies to a kept skeleton as well as to a new one.
    if (auto* instance = dynamic_cast<VX5EntitySkeleton*>(skeleton.get()); instance != nullptr)
        instance->SetPlayMode(VX5EntitySkeleton::Stopped);

    // Without an application the manager is null and the textures simply stay unresolved.
    VX5ResourceManager* resources = GetApplication() != nullptr ? GetApplication()->GetResourceManager() : nullptr;
    ResolveTexture(resources, newMode->skintex, newMode->skinTexture);
    ResolveTexture(resources, newMode->bumptex, newMode->bumpTexture);
    ResolveTexture(resources, newMode->bloodtex, newMode->bloodTexture);

    modeIndex = mode;
    // These modes force following behaviour and take the unit out of its combat stance.
    if (mode == 2 || mode == 5 || mode == 6)
    {
        SetMoveBehaviour(BehaviourFollow);
        combatStance = 0;
    }
    // A pending sync was looked up among the old mode's actions, and SwitchToSync would throw if
    // the new mode lacked it.
    actionSync.reset();

    if (actionType == RMUnitAction::None)
    {
        // With no type given, the unit keeps doing the same kind of thing: the queued action
        // counts first, then the running one.
        const RMUnitAction* kept = nextAction != nullptr ? nextAction : currentAction;
        actionType = kept != nullptr ? kept->type : RMUnitAction::None;
    }
    // Looked up afresh even for a kept type, because the action has to be one of the new mode's
    // own.
    RMUnitAction* found = newMode->FindAction(actionType, "", RMUnitAction::None, "");
    if (found == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Given unit action does not exist in new mode. Mode: %d, Action: %s, Unit Type: %s",
                                  mode, RMUnitAction::ActionTypeName(actionType), type->GetTypeName().c_str()));

    currentState = static_cast<uint32_t>(found->firststate);
    // Held to the last state, so an action of one state blends into itself: 10 to 14 gives 10 and
    // 11, 10 to 10 gives 10 twice.
    nextState = static_cast<uint32_t>(std::min(found->firststate + 1, found->laststate));
    if (skeleton != nullptr)
    {
        const uint32_t count = GetSkeletonStateCount();
        if (currentState >= count || nextState >= count)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error setting morph states. States exceed max. (%s, %s, Cur: %d, Next: %d, Num: %d)",
                                      type->GetTypeName().c_str(), GetSkeletonTypeName().c_str(), currentState,
                                      nextState, count));
    }

    stateTime = 0.0f;
    stateBlend = 0.0f;
    // Must happen before currentAction is replaced, or the old action would go on listing this
    // unit among its users.
    if (currentAction != nullptr)
        currentAction->RemoveUser(*this);
    blendFromAction = nullptr;
    currentAction = found;
    // With current and next the same, an action without a fixed follow-up repeats until another is
    // queued.
    nextAction = found;
    found->AddUser(*this);
    const double now = GetRealClock();
    actionTypeStartTime[static_cast<size_t>(found->type)] = now;
    // Set even if the type stays the same, unlike in the update step, since a change of mode
    // counts as a new start.
    actionChangeTime = now;
}

// Books the unit's half of a paired action. On entry time is the caller's lead-in, and on success
// it becomes the total until the half is due. Each refusal leaves both the unit and time
// unchanged.
bool RMEntityUnit::SyncAction(RMWorldObject* partner, int32_t actionType, const std::string& variant,
                              int32_t nextActionType, const std::string& nextVariant, const VX5Vector& point,
                              const VX5Vector& direction, float& time)
{
    // One sync at a time, and the current mode must have exactly this action with this follow-up.
    if (actionSync != nullptr || GetType()->FindModeAction(modeIndex, actionType, variant, nextActionType,
                                                           nextVariant) == nullptr)
        return false;
    float lead = 0.0f;
    // A loop can be left at any state, so only an action that does not loop adds waiting time.
    if (currentAction != nullptr && !currentAction->looping)
    {
        // Shows how far the action has run. For states 10 to 19, state 14 is 0.4. The share falls
        // outside 0 to 1 when currentState still belongs to the action left, and the request is
        // then refused.
        const float fraction = static_cast<float>(static_cast<int32_t>(currentState) - currentAction->firststate) /
                               static_cast<float>(currentAction->laststate - currentAction->firststate + 1);
        if (fraction < 0.0f || fraction > 1.0f)
            return false;
        // The rest of the action with a quarter on top, scaled like the state durations: 0.6 of a
        // total of 2 gives 0.6 * 2 * 1.25 / 10 = 0.15.
        lead = (1.0f - fraction) * currentAction->totalDuration * 1.25f / 10.0f;
    }
    // The way to the meeting point, the rest of the action and the caller's time add up: 3 units
    // away, a lead of 0.15 and a time of 0.2 make 0.45.
    const float total = VX5Vector::Distance(point, position) / 30.0f + lead + time;
    // A pair that cannot meet in time, or a facing that is no direction, would play a broken blow:
    // the caller falls back to a plain action instead.
    const float lengthSquared = direction.LengthSquared();
    // The bounds are on the squared length, so they allow about one percent either way. A zero
    // direction is refused here too.
    if (total > 2.0f || lengthSquared < 0.98f || lengthSquared > 1.02f)
        return false;

    auto sync = std::make_unique<RMUnitActionSync>();
    // The partner is linked through the game's lookup by id. Without a partner or a game the link
    // stays empty and the sync is still made.
    if (partner != nullptr)
        if (RMGame* game = GetGame(); game != nullptr)
            sync->partner = game->FindWorldObjectLink(game->GetObjectById(partner->GetID()));
    sync->actionType = actionType;
    sync->variant = variant;
    sync->nextActionType = nextActionType;
    sync->nextVariant = nextVariant;
    sync->point[0] = point.x;
    sync->point[1] = point.y;
    sync->facing[0] = direction.x;
    sync->facing[1] = direction.y;
    sync->time = total;
    // The caller gets the same total that is stored, so it can time its own half against it.
    time = total;
    actionSync = std::move(sync);
    return true;
}

// Position, looks and hit points pass to any replacement; mode, actions and states only to one of
// the same unit type.
void RMEntityUnit::CopyStateTo(RMEntityUnit& target)
{
    target.position = position;
    target.height = height;
    target.facing = facing;
    target.randomFactor = randomFactor;
    target.fadeState = fadeState;
    target.opacity = opacity;
    target.terrainLight = terrainLight;
    target.terrainLightTarget = terrainLightTarget;
    target.terrainLightBlending = terrainLightBlending;
    // The replacement can lose hit points here but not gain them.
    target.hitPoints = std::min(target.hitPoints, hitPoints);
    // Region and patch are worked out again, so this has to follow the copying of the position.
    target.SetRegion();
    target.UpdatePatch();
    if (target.GetType() != GetType())
        return;
    // Comes before the copies below, because ChangeMode sets actions and states of its own that
    // would otherwise overwrite them.
    if (target.modeIndex != modeIndex)
        target.ChangeMode(modeIndex, RMUnitAction::None);
    target.currentAction = currentAction;
    target.nextAction = nextAction;
    target.blendFromAction = blendFromAction;
    // The action must list its new user, because the partner search of the update step depends on
    // that list.
    if (currentAction != nullptr)
        currentAction->AddUser(target);
    target.currentState = currentState;
    target.nextState = nextState;
    target.stateDuration = stateDuration;
    target.stateBlend = stateBlend;
    target.stateTime = stateTime;
    const uint32_t count = target.GetSkeletonStateCount();
    if (target.skeleton != nullptr && (currentState >= count || nextState >= count))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error setting morph states. States exceed max. (%s, %s, Cur: %d, Next: %d, Num: %d)",
                                  GetType()->GetTypeName().c_str(), target.GetSkeletonTypeName().c_str(), currentState,
                                  nextState, count));
}

void RMEntityUnit::QueueActionSounds(const RMUnitAction& action, int32_t delay)
{
    // Leaves before the log line, so actions without sounds write nothing.
    if (action.soundtrigger.empty())
        return;
    VX5WriteLog(VX5FormatString("Queueing unit action sounds: %d - %s\n", GetID(), RMUnitAction::ActionTypeName(action.type)));
    PlaySoundTriggers(action.soundtrigger, delay);
}

// These sounds come from the unit's mode and not from the action it is playing.
void RMEntityUnit::PlayMissileImpactSounds(int32_t delay)
{
    if (const RMUnitMode* mode = GetCurrentMode(); mode != nullptr)
        PlaySoundTriggers(mode->missileimpactsoundtrigger, delay);
}

// Works in two stages: each trigger must pass its own chance and conditions, then each of its
// sound groups must pass too. Every group that passes is played, not just one of them.
void RMEntityUnit::PlaySoundTriggers(const RMUnitSoundTriggerList& triggers, int32_t delay)
{
    const VX5App* application = GetApplication();
    const VX5SoundManager* sounds = application != nullptr ? application->GetSoundManager() : nullptr;
    const uint32_t now = sounds != nullptr ? sounds->GetTime() : 0;
    const RMUnitMode* mode = GetCurrentMode();
    // The ground under the unit and its mode each add bits, and triggers and groups are tested
    // against the sum.
    const uint32_t conditions = GroundKindSoundFlags(groundKind) | (mode != nullptr ? mode->soundlayerflags : 0);
    for (const auto& trigger : triggers)
    {
        // A certain trigger draws nothing, so the shared sequence moves only for chance ones.
        if ((trigger->probability < 1.0f && !SoundDrawPasses(trigger->probability, RandomDraw(), false)) ||
            !SoundConditionsPass(trigger->flags, trigger->notflags, conditions))
            continue;
        for (const auto& link : trigger->soundgroups)
        {
            RMSoundGroup* group = link.IsValid() ? link.Get() : nullptr;
            if (group == nullptr)
                continue;
            // Groups use the strict comparison, so a group with probability 0 never plays, even on
            // a draw of 0. As with triggers, the chance is drawn before the conditions are tested.
            if ((group->GetProbability() < 1.0f && !SoundDrawPasses(group->GetProbability(), RandomDraw(), true)) ||
                !SoundConditionsPass(group->GetFlags(), group->GetNotFlags(), conditions))
                continue;
            // Signed 64-bit arithmetic lets a negative time or delay go below zero without
            // wrapping, and the result is then held at 0. At time 1000, a trigger time of 250.4
            // and a delay of 2 give 1252.
            const auto at = static_cast<int64_t>(now) + std::lround(trigger->time) + delay;
            RMObjectSound::PlayLayerAt(trigger->sound, this, static_cast<uint32_t>(std::max<int64_t>(0, at)), group);
        }
    }
}
