// RMEnvSoundRegion: the region's map record.
#include "game/sound/RMEnvSoundRegion.h"

#include "vx5/3d/VX5TerrainRecordReader.h"

#include <cmath>

// Keeps a circle on the map, filled from a map record, and tests points against it. Both queries
// work on x and y alone. Read leaves the default zero radius for older records, and such a region
// contains no point because the comparison is strict.
void RMEnvSoundRegion::Read(VX5TerrainRecordReader& in, uint32_t version)
{
    constexpr uint32_t PointSize = 8;
    if (version < CircleVersion)
    {
        const uint32_t points = in.UInt8();
        if (points > in.BytesLeft() / PointSize)
            in.Fail("The sound region's points run past the end.");
        // Four points give 4 * 8 + 12 + 1 = 45 bytes to skip.
        in.Bytes(static_cast<size_t>(points) * PointSize + 3 * sizeof(float) + 1);
        return;
    }
    m_centre.x = in.Float32();
    m_centre.y = in.Float32();
    m_radius = in.Float32();
    m_soundIndex = in.UInt8();
    m_name = in.String();
}

bool RMEnvSoundRegion::Contains(const VX5Vector& point) const
{
    const float du = point.x - m_centre.x;
    const float dv = point.y - m_centre.y;
    return m_radius * m_radius > du * du + dv * dv;
}

VX5Vector RMEnvSoundRegion::GetClosestEdgePoint(const VX5Vector& point) const
{
    const float du = point.x - m_centre.x;
    const float dv = point.y - m_centre.y;
    const float length = std::sqrt(du * du + dv * dv);
    if (length == 0.0f)
        return m_centre;
    return VX5Vector(m_centre.x + m_radius * du / length, m_centre.y + m_radius * dv / length);
}
