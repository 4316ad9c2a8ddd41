// VX5EntityParticleSystem: emission at the rate.
#include "vx5/3d/VX5EntityParticleSystem.h"

#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/VX5Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Accumulates frame time and converts it into whole particles in Think, which takes its limits
// from the shared type and leaves making each particle to EmitParticle. The rate changes only
// after an emission, so waiting time is measured against one rate.
VX5EntityParticleSystem::VX5EntityParticleSystem(VX5EntityParticleSystemType* type) : VX5EntityMesh(type)
{
    DrawRate();
}

VX5EntityParticleSystemType* VX5EntityParticleSystem::GetParticleType() const
{
    return static_cast<VX5EntityParticleSystemType*>(GetType());
}

void VX5EntityParticleSystem::DrawRate()
{
    const VX5EntityParticleSystemType* type = GetParticleType();
    m_rate = static_cast<float>(VX5Rand() % 1000) / 1000.0f * (type->GetMaxRate() - type->GetMinRate()) +
             type->GetMinRate();
}

void VX5EntityParticleSystem::Think(float dt)
{
    VX5EntityParticleSystemType* type = GetParticleType();
    if (type->GetParticleCount() >= static_cast<uint32_t>(type->GetMaxParticles()))
        return;
    m_emitTime += dt;
    const float due = std::floor(m_rate * m_emitTime / 1000.0f);
    // Nothing due keeps the time as it is, so that a rate of 0 cannot turn it into NaN.
    if (!(due > 0.0f))
        return;
    // Has to come before DrawRate, since the time used up belongs to the old rate. At rate 5 with
    // 450 ms gathered, due is 2, 400 ms go and 50 ms carry over.
    m_emitTime -= due / m_rate * 1000.0f;
    DrawRate();
    const auto count = static_cast<uint64_t>(std::min(due, 4294967295.0f));
    for (uint64_t k = 0; k < count; ++k)
        EmitParticle();
}
