// RMEntityParticleBaseType: construction and the particles handed to the type.
#include "game/scene/RMEntityParticleBaseType.h"

RMEntityParticleBaseType::RMEntityParticleBaseType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityParticleSystemType(application, node)
{
}

void RMEntityParticleBaseType::EmitAt(const VX5Vector& point, float height, const VX5Vector3D& velocity)
{
    if (m_emissions.size() >= MaxEmissions)
        m_emissions.pop_front();
    m_emissions.push_back(Emission{VX5Vector3D(point.y, height + GroundOffset, point.x), velocity});
}
