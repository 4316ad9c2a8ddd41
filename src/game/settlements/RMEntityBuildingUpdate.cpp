// RMEntityBuilding: the building's update over the game days since its last one.
#include "game/settlements/RMEntityBuilding.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMBuildingStage.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/sound/RMObjectSound.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/VX5SoundManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// In game days: Update caps daysUnattacked here, so 29.8 plus a step of 0.5 is stored as 30.
constexpr float MaxDaysUnattacked = 30.0f;
constexpr float RouteFireWindow = 0.1f;
constexpr float RouteFireLevel = 0.5f;
constexpr float ContainedBurnSpread = 0.3f;
// In game days; Update compares its timer strictly against it, so a timer of exactly 0.05 still
// waits.
constexpr float StageBuffInterval = 0.05f;
constexpr float RuinedMineStage = 2.0f;
constexpr uint32_t LayerFlag = 46;
constexpr uint32_t LayerConstruction = 49;
constexpr uint32_t LayerFire = 50;
constexpr float FireSoundLevel = 0.33f;
// The construction sound's layer flags for an outpost and for every other building.
constexpr uint32_t OutpostWorkSoundFlags = 0x1000;
constexpr uint32_t WorkSoundFlags = 0x800;
// The stage sound is heard within 30 units of the listener, the flag within 10.
constexpr float StageSoundReachSquared = 900.0f;
constexpr float FlagSoundReachSquared = 100.0f;
constexpr float FlagCycleMilliseconds = 1000.0f;
// The ground's light is sampled again after this many days; the id, divided, spreads the buildings
// out. Its four floats are the current half of the ambient samples, then the target half.
constexpr float TerrainLightDays = 6.0f;
constexpr float TerrainLightIdSpread = 20000.0f;
constexpr size_t TerrainLightFloats = 4;

void StoreColour(const VX5Colour& colour, float* into)
{
    into[0] = colour.r;
    into[1] = colour.g;
    into[2] = colour.b;
    into[3] = colour.a;
}

VX5Colour LoadColour(const float* from)
{
    return VX5Colour(from[0], from[1], from[2], from[3]);
}

bool IsShown(uint32_t state)
{
    return state == 1 || state == 2;
}
} // namespace

// The order of the tests decides when layers coincide. Construction is settled first, whatever the
// stage record names; the stage's own sound comes before fire and flag, so a record naming one of
// those layers gives full level at a whole stage even without a fire or a flag type. A building
// out of view is silent on every layer.
float RMEntityBuilding::GetSoundLayerLevel(uint32_t layer) const
{
    if (viewState != 1 && viewState != 2)
        return 0.0f;
    if (layer == LayerConstruction)
        return IsWorkInHand() ? 1.0f : 0.0f;
    const RMBuildingStage* record = GetCurrentStage();
    // The stage sound belongs to a finished stage: at 2.0 it can match, at 2.4 the test fails and
    // the layer falls through to the fire and flag cases.
    if (record != nullptr && static_cast<uint32_t>(record->sound) == layer && stage == std::floor(stage))
        return 1.0f;
    if (layer == LayerFire)
        return activeburnlevel > FireSoundLevel ? 1.0f : 0.0f;
    if (layer == LayerFlag)
        return GetBuildingType()->flagent.typeName.empty() ? 0.0f : 1.0f;
    return 0.0f;
}

// Compares squared lengths, so callers pass the square of their reach, such as 900 for 30 units.
// Without an application or a sound manager the answer is false, which keeps the callers quiet.
bool RMEntityBuilding::IsListenerWithin(float distanceSquared) const
{
    const RMApp* application = GetApplication();
    const VX5SoundManager* sounds = application != nullptr ? application->GetSoundManager() : nullptr;
    VX5Vector3D point;
    return sounds != nullptr && VX5Vector3D::DistanceSquared(sounds->GetListenerPosition(),
                                                             GetPosition3D(point, 0)) < distanceSquared;
}

// The gate here is mapViewState, while GetSoundLayerLevel goes by viewState; the two states are
// kept apart.
void RMEntityBuilding::PlayWorkSound()
{
    if (IsShown(mapViewState) && IsWorkInHand())
        RMObjectSound::PlayLayer(static_cast<int32_t>(LayerConstruction), this, 1.0f,
                                 IsKindOf(KindOutpost) ? OutpostWorkSoundFlags : WorkSoundFlags);
}

void RMEntityBuilding::PlayStageSound()
{
    const RMBuildingStage* record = GetCurrentStage();
    // The null test must stay first, because the next test reads the record. The listener's
    // distance comes last and is worked out only when there is a sound to play.
    if (record == nullptr || record->sound == RMBuildingStage::NoSound || stage != std::floor(stage) ||
        !IsListenerWithin(StageSoundReachSquared))
        return;
    RMObjectSound::PlayLayer(record->sound, this, 1.0f, 0);
}

void RMEntityBuilding::AnimateFlag(float days)
{
    const RMGame* game = GetGame();
    // The flag moves from its stage on: with a flagstage of 2 a stage of 1.9 returns here and 2.0
    // goes on.
    if (flagMesh == nullptr || flagSkeleton == nullptr || game == nullptr ||
        std::floor(stage) < static_cast<float>(GetBuildingType()->flagstage))
        return;
    // Turns game days into milliseconds and keeps the remainder of one cycle, so a long step does
    // not reach the animation whole: 2300 ms becomes 300.
    const float milliseconds = std::fmod(days * game->GetGameTime().GetMsecInDay(), FlagCycleMilliseconds);
    flagSkeleton->Think(milliseconds);
    flagMesh->Think(milliseconds);
    if (IsListenerWithin(FlagSoundReachSquared))
        RMObjectSound::PlayLayer(static_cast<int32_t>(LayerFlag), this, 1.0f, 0);
}

// Writes the target half of ambientSamples and leaves the current half for UpdateTerrainLight to
// blend towards it. With snap both halves get the new colour, so there is no difference left to
// blend.
void RMEntityBuilding::SampleTerrainLight(bool snap)
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return;
    VX5Colour target;
    GetTerrainLight(target, position, game->GetCellAt(position));
    StoreColour(target, ambientSamples + TerrainLightFloats);
    if (snap)
        StoreColour(target, ambientSamples);
}

// Works in two steps: when the interval has run out it takes a new target and sets revealPending,
// then it blends on each update while that flag stands. Both steps can happen in the same call.
void RMEntityBuilding::UpdateTerrainLight()
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const float day = game->GetGameTime().GetDay();
    if (static_cast<float>(GetID()) / TerrainLightIdSpread + day - lastrevealday > TerrainLightDays)
    {
        SampleTerrainLight(false);
        revealPending = true;
        lastrevealday = day;
    }
    if (!revealPending)
        return;
    VX5Colour current = LoadColour(ambientSamples);
    // The answer of the blend decides whether the next update goes on; the blended colour is
    // stored back below, or the next step would start from the old one.
    revealPending = BlendTerrainLight(current, LoadColour(ambientSamples + TerrainLightFloats), false);
    StoreColour(current, ambientSamples);
}

bool RMEntityBuilding::IsWorkInHand() const
{
    return IsWorkedOnRecently(RMEntityCommandType::CommandConstruct) ||
           IsWorkedOnRecently(RMEntityCommandType::CommandDestruct);
}

void RMEntityBuilding::RunParticles(float milliseconds)
{
    if (!ShowsParticles())
        return;
    // Comes before the loop, so that the loop steps the emitters as this call leaves them.
    UpdateParticleEmitters();
    for (const RMBuildingParticleEmitter& emitter : particleEmitters)
        emitter.system->Think(milliseconds);
}

// The value counts only when the buff is on; callers may pass any number, such as 0, for one that
// is off.
void RMEntityBuilding::SetBuff(uint32_t kind, bool on, float value)
{
    if (on)
        AddBuff(kind, value);
    else
        RemoveBuff(kind);
}

// The order matters: the container's state and the fire are settled first, since the route test,
// the buffs and the sounds read the burn levels. The game may be null, so each use of it is
// guarded, and the base class's update runs last.
void RMEntityBuilding::Update()
{
    RMGame* game = GetGame();
    const float dt = GetDaysSinceUpdate();
    RMCmdObject* container = containerLink.Get();
    if (container != nullptr)
    {
        // A contained building has no visibility of its own: these values are overwritten from the
        // container on every update.
        discovered = container->discovered;
        fogHidden = container->fogHidden;
        fogDirty = 0;
    }
    RefreshTransforms();

    if (container == nullptr)
    {
        daysUnattacked = std::min(daysUnattacked + dt, MaxDaysUnattacked);
        // Virtual, so a farm runs its own fire here. It is skipped inside a container, where the
        // burn levels may be copied instead.
        UpdateFire(dt);
        // A site still being raised (a mine below its second stage) counts as ruins.
        SetBuff(BuffRuined, stage < 1.0f || (IsKindOf(KindMine) && stage < RuinedMineStage), 1.0f);
    }
    else
    {
        // A building inside a city or another building burns with it, somewhat less by its own
        // variance.
        const auto* holder = dynamic_cast<const RMEntityBuilding*>(container);
        // The city cast is tried only when the container is no building. A container that is
        // neither leaves the burn levels and daysUnattacked as they were.
        const auto* city = holder == nullptr ? dynamic_cast<const RMCity*>(container) : nullptr;
        if (holder != nullptr || city != nullptr)
        {
            // With a burnvariance of 0.5 the share is 1 - 0.3 x 0.5 = 0.85, so a holder burnt to
            // 0.8 gives this building 0.68.
            const float share = 1.0f - ContainedBurnSpread * burnvariance;
            burnlevel = (holder != nullptr ? holder->burnlevel : city->burnlevel) * share;
            activeburnlevel = (holder != nullptr ? holder->activeburnlevel : city->activeburnlevel) * share;
            // Copied without the share, so an attack on the holder counts in full for the route
            // test below.
            daysUnattacked = holder != nullptr ? holder->daysUnattacked : city->daysUnattacked;
        }
    }

    // Both must hold: an attack within the last 0.1 days and an active fire above 0.5. An old
    // attack or a small fire leaves the route attached.
    if (tradeRouteLink.IsValid() && daysUnattacked < RouteFireWindow && activeburnlevel > RouteFireLevel)
        DetachTradeRoute();
    // Read after the possible detach, so that the two route buffs follow the link as it stands
    // now.
    const RMTradeRoute* route = tradeRouteLink.Get();
    SetBuff(BuffTradeRouteBuilding, route != nullptr && route->GetState() == RMTradeRoute::StateBuilding,
            route != nullptr ? route->build : 0.0f);
    SetBuff(BuffTradeRouteBlocked, route != nullptr && route->IsInterrupted(),
            route != nullptr ? route->GetInterruptionFactor() : 0.0f);
    PlayWorkSound();
    UpdateTerrainLight();
    RunParticles(game != nullptr ? game->GetGameTime().GetFrameTime() : 0.0f);

    // The work in hand uncovers the ground around the site while the clock runs.
    const bool running = game != nullptr && !game->GetGameTime().IsPaused();
    if (running && pendingCommand != nullptr && pendingCommand->IsProgressRecent())
        UpdateRevealedCells(position.x, position.y, true);
    // Buffs fade by real time, so that a paused game still shows them coming and going.
    UpdateBuffs(GetSecondsSinceUpdate() * 1000.0f);
    if (RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
        scene != nullptr && (viewState == 1 || viewState == 2))
        QueueBuffIcons(*scene);

    // Comes before the stage sound, which reads the stage.
    CheckStageRange();
    PlayStageSound();

    if (running && container == nullptr)
    {
        bufftimer += dt;
        if (bufftimer > StageBuffInterval)
        {
            ++m_stageBuffRefreshes;
            UpdateStageBuffs();
            UpdateShrineBuffs();
            // Starts again from zero and drops the excess, so one long step of 0.2 days gives a
            // single refresh, not four.
            bufftimer = 0.0f;
        }
    }
    AnimateFlag(dt);
    RMCmdObject::Update();
}
