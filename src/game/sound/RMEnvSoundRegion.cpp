// RMEnvSoundRegion: the region's map record.
#include "game/sound/RMEnvSoundRegion.h"

#include "vx5/3d/VX5TerrainRecordReader.h"

void RMEnvSoundRegion::Read(VX5TerrainRecordReader& in, uint32_t version)
{
    constexpr uint32_t CircleVersion = 28;
    constexpr uint32_t PointSize = 8;
    if (version < CircleVersion)
    {
        const uint32_t points = in.UInt8();
        if (points > in.BytesLeft() / PointSize)
            in.Fail("The sound region's points run past the end.");
        in.Bytes(static_cast<size_t>(points) * PointSize + 3 * sizeof(float) + 1);
        return;
    }
    m_centre.x = in.Float32();
    m_centre.y = in.Float32();
    m_radius = in.Float32();
    m_soundIndex = in.UInt8();
    m_name = in.String();
}
