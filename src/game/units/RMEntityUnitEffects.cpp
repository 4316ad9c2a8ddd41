// RMEntityUnit: the visible effects of a unit: fire and smoke of a damaged unit, the ripples, wakes and blood stains of its actions.
#include "game/units/RMEntityUnit.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/scene/RMEntityWaveParticlesType.h"
#include "game/sound/RMObjectSound.h"
#include "game/units/RMBloodDecal.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Fires start above this damage and smoke from the second.
constexpr float FireDamage = 0.25f;
// Lower than the fire threshold, so a unit smokes before it burns.
constexpr float SmokeDamage = 0.1f;
// Wakes rise a little.
constexpr float WakeRise = 0.01f;
// The game's wave particle types (g_particleTypes).
constexpr size_t IdleWaves = 2;
constexpr size_t ShipWaves = 3;
constexpr size_t MovementWaves = 4;

float DrawSigned()
{
    // A remainder of 1250 gives 0.25.
    return static_cast<float>((VX5Rand() % 2000) - 1000) / 1000.0f;
}

// Gives null when the entry is empty or of another particle type, so callers test the result. The
// index itself is not checked.
RMEntityWaveParticlesType* WaveType(size_t index)
{
    return dynamic_cast<RMEntityWaveParticlesType*>(g_particleTypes[index]);
}

void Emit(RMEntityWaveParticlesType& type, int32_t count, const VX5Vector& point, const VX5Vector3D& velocity)
{
    for (int32_t k = 0; k < count; ++k)
        type.SpawnWave(point, velocity);
}
} // namespace

// Builds the corners from a centre and two half edges. They run in a zigzag and not round the
// outline: the first and last are opposite, as are the middle two.
RMBloodDecal RMBloodDecal::Make(const VX5Vector& centre, const VX5Vector& u, const VX5Vector& v, float day)
{
    RMBloodDecal decal;
    decal.corners = {centre - u - v, centre - u + v, centre + u - v, centre + u + v};
    decal.centre = centre;
    decal.creationDay = day;
    return decal;
}

// The lost share of the brigade type's hit points: 40 left of 100 gives 0.6. Without a brigade, or
// with full hit points of zero, the unit counts as undamaged, which also avoids the division.
float RMEntityUnit::GetDamage() const
{
    const RMBrigade* brigade = GetBrigade();
    if (brigade == nullptr)
        return 0.0f;
    const float full = brigade->GetType()->GetConstant(RMBrigadeType::ConstHitPoints);
    return full > 0.0f ? 1.0f - hitPoints / full : 0.0f;
}

void RMEntityUnit::UpdateFireParticles()
{
    const float damage = GetDamage();
    const RMEntityUnitType* type = GetType();
    const size_t positions = type != nullptr ? type->firepos.size() : 0;
    // Fires grow with the damage above the threshold: at 0.5 with 4 positions, 0.25 / 0.75 * 4 is
    // 1.33, rounded up to 2. Damage of 0.25 or less gives none.
    const size_t wanted = std::min(
        positions, static_cast<size_t>(std::ceil(std::max(damage - FireDamage, 0.0f) / (1.0f - FireDamage) *
                                                 static_cast<float>(positions))));
    VX5App* application = type != nullptr ? type->GetApplication() : nullptr;
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    // Fires are removed from the end, so the remaining ones keep their fire positions, which go by
    // index.
    while (particleEmitters.size() > wanted)
        particleEmitters.pop_back();
    while (particleEmitters.size() < wanted && entities != nullptr)
    {
        particleEmitters.emplace_back(entities->AddEntity({.className = "fireparticles", .typeName = "brazierfireparticles"},
                                                          VX5EntityParticleSystemType::ClassId));
        // Makes the UpdateWorldMatrix call below place the new fire; with a clean pose it would
        // return early.
        poseDirty = 1;
    }
    // One smoke entity is kept for as long as the damage stays at or above the threshold.
    if (damage < SmokeDamage)
        attachment.reset();
    else if (attachment == nullptr && entities != nullptr)
        attachment.reset(entities->AddEntity({.className = "smokeparticles", .typeName = "smokeparticles"},
                                             VX5EntityParticleSystemType::ClassId));

    UpdateWorldMatrix();
    const RMGame* game = GetGame();
    const float frameTime = game != nullptr ? game->GetGameTime().GetFrameTime() : 0.0f;
    for (const std::unique_ptr<VX5EntityBase>& emitter : particleEmitters)
        if (emitter != nullptr)
            emitter->Think(frameTime);
    if (attachment != nullptr)
        attachment->Think(frameTime);

    // The sound is played for the brigade, and starts at the damage where the first fire appears.
    if (RMBrigade* brigade = GetBrigade(); brigade != nullptr && damage > FireDamage)
        RMObjectSound::PlayLayer(BurningSoundLayer, brigade, 1.0f, 0);
}

// Leaves a wave once the unit is at least TrackSpacing from its last track. A ship's point lies
// ahead of it, that of other units slightly behind.
void RMEntityUnit::LeaveTrack()
{
    const VX5Vector point = IsWaterborne() ? position + facing : position - 0.05f * facing;
    const VX5Vector last(chargeValues[0], chargeValues[1]);
    if (VX5Vector::DistanceSquared(point, last) < TrackSpacing * TrackSpacing)
        return;
    // The point is stored before the wave type is looked up, so the spacing moves on even if no
    // wave can be made.
    chargeValues[0] = point.x;
    chargeValues[1] = point.y;
    RMEntityWaveParticlesType* waves = WaveType(IsWaterborne() ? ShipWaves : MovementWaves);
    if (waves == nullptr)
        return;
    const float rise = RandomDraw() * 0.02f + 0.005f;
    // Map y goes to world x and map x to world z, the same swap as in the unit's world matrix.
    waves->SpawnWave(point, VX5Vector3D(facing.y, rise, facing.x));
}

void RMEntityUnit::FireParticleTriggers(const RMUnitAction& action, uint32_t state)
{
    const RMUnitMode* mode = GetCurrentMode();
    // The ground kind and the mode's own flags form one mask, which the triggers test against.
    const uint32_t mask = GroundKindSoundFlags(groundKind) | (mode != nullptr ? mode->soundlayerflags : 0u);
    for (const std::unique_ptr<RMUnitParticleTrigger>& trigger : action.particletrigger)
    {
        if (trigger == nullptr || trigger->actionstate != static_cast<int32_t>(state))
            continue;
        // A probability of 1 or more takes no random draw.
        if (trigger->probability < 1.0f && RandomDraw() > trigger->probability)
            continue;
        // Flags of zero set no condition; otherwise one shared bit is enough to pass. For notflags
        // one shared bit is enough to reject.
        if (trigger->flags != 0 && (mask & trigger->flags) == 0)
            continue;
        if (trigger->notflags != 0 && (mask & trigger->notflags) != 0)
            continue;
        const VX5Vector at = position + VX5Vector(trigger->offset[0], trigger->offset[1]);
        // Picks a number within the trigger's range: for 2 to 5, a draw of 0.5 gives 1.5, rounded
        // up to 2, plus 2 makes 4.
        const auto count = [&trigger] {
            return static_cast<int32_t>(
                       std::ceil(RandomDraw() * static_cast<float>(trigger->numparticles[1] - trigger->numparticles[0]))) +
                   trigger->numparticles[0];
        };
        switch (trigger->particletype)
        {
        case RMUnitParticleTrigger::WaveRipple:
        {
            const int32_t k = count();
            RMEntityWaveParticlesType* ripples = WaveType(IdleWaves);
            if (ripples == nullptr)
                return;
            Emit(*ripples, k, at, VX5Vector3D(0.0f, 0.0f, 0.0f));
            break;
        }
        case RMUnitParticleTrigger::WaveWake:
        {
            // The number is drawn before the type is looked up, so the random sequence advances
            // even when there are no waves to spawn.
            const int32_t k = count();
            if (RMEntityWaveParticlesType* wakes = WaveType(IsWaterborne() ? ShipWaves : MovementWaves); wakes != nullptr)
                Emit(*wakes, k, at, VX5Vector3D(facing.y, WakeRise, facing.x));
            break;
        }
        case RMUnitParticleTrigger::Blood:
        {
            RMGame* game = GetGame();
            if (game == nullptr)
                break;
            const float size = RandomDraw() * 0.4f + 0.2f;
            const VX5Vector side(-facing.y, facing.x);
            // The stain's offsets follow the unit's facing and its side vector, so they turn with
            // the unit.
            const VX5Vector centre = position - trigger->offset[2] * facing - trigger->offset[0] * side;
            // Both draws are taken before they are used, in the order x, then y.
            const float wx = DrawSigned();
            const float wy = DrawSigned();
            VX5Vector w(wx, wy);
            w.Normalize();
            // The half edges u and v are perpendicular and equally long, so the stain is a
            // randomly turned square. A draw of 0.5 gives size 0.4 and a side of 0.8.
            const VX5Vector u = size * w;
            const VX5Vector v = size * VX5Vector(-w.y, w.x);
            game->AddBloodDecal(RMBloodDecal::Make(centre, u, v, game->GetGameTime().GetDay()));
            break;
        }
        default:
            // Splashes, blood spray and dust have no particles of their own here.
            break;
        }
    }
}
