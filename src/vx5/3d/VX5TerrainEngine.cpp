// VX5TerrainEngine: the grid settings, the grid cell of a position and the light vectors.
#include "vx5/3d/VX5TerrainEngine.h"

#include <cmath>

void VX5TerrainEngine::SetGrid(uint32_t samplesX, uint32_t samplesZ, float spacing)
{
    m_samplesX = samplesX;
    m_samplesZ = samplesZ;
    m_spacing = spacing;
}

namespace
{
// The patch index along one axis; 0 for positions before the first patch and for an empty grid.
uint32_t GridIndex(float position, uint32_t samples, float spacing)
{
    if (samples < 2 || !(spacing > 0.0f))
        return 0;
    const float width = static_cast<float>(samples - 1) * spacing;
    const float index = std::floor(position / width);
    if (!(index > 0.0f))
        return 0;
    // Far beyond any map that a grid of 16-bit columns can hold.
    return index >= 65535.0f ? 65535u : static_cast<uint32_t>(index);
}
} // namespace

void VX5TerrainEngine::GetGridCell(float x, float z, uint32_t& column, uint32_t& row) const
{
    column = GridIndex(x, m_samplesX, m_spacing);
    row = GridIndex(z, m_samplesZ, m_spacing);
}

void VX5TerrainEngine::GetLightVector(VX5Vector3D& out, uint32_t kind) const
{
    out = (kind >= LightDiffuse && kind <= LightDirection) ? m_lights[kind - 1] : VX5Vector3D{};
}

void VX5TerrainEngine::SetLightVector(uint32_t kind, const VX5Vector3D& value)
{
    if (kind >= LightDiffuse && kind <= LightDirection)
        m_lights[kind - 1] = value;
}
