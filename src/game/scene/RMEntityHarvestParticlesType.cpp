// RMEntityHarvestParticlesType: the chaff and its fall.
#include "game/scene/RMEntityHarvestParticlesType.h"

#include "game/scene/RMEntityHarvestParticles.h"

#include <new>

// Throws chaff steeply upwards from round an emitter and lets it fall under a pull that is weaker
// on the way down. Height and vertical speed alone end a piece's life, as its alpha is not changed
// here.
RMEntityHarvestParticlesType::RMEntityHarvestParticlesType(VX5App* application, VX5ConfigNode* node)
    : RMEntityParticleBaseType(application, node)
{
}

VX5EntityBase* RMEntityHarvestParticlesType::CreateEntity()
{
    return new (std::nothrow) RMEntityHarvestParticles(this);
}

void RMEntityHarvestParticlesType::EmitChaff(const VX5Vector3D& position)
{
    const float ox = DrawW() * Scatter;
    const float oz = DrawW() * Scatter;
    const float w3 = DrawW();
    const float w4 = DrawW();
    // The fixed 2 keeps the throw steep and the length at least 2, so normalising never divides by
    // zero.
    VX5Vector3D direction(w3, 2.0f, w4);
    direction.Normalize();
    const float speed = DrawU() * 0.25f + 0.75f;
    Spawn(VX5Vector3D(position.x + ox, position.y, position.z + oz), direction * speed, Size, 1.0f);
}

bool RMEntityHarvestParticlesType::UpdateParticle(VX5Particle& particle, float dt)
{
    const float s = dt / 1000.0f;
    VX5EntityParticleSystemType::UpdateParticle(particle, dt);
    // A piece leaving at 0.8 upwards rises for about 2 seconds, then gains speed at half that
    // rate.
    particle.vy -= (particle.vy > 0.0f ? 0.4f : 0.2f) * s;
    // Both conditions must fail, so a piece thrown from below height 0 survives while it rises.
    return particle.y >= 0.0f || particle.vy >= 0.0f;
}
