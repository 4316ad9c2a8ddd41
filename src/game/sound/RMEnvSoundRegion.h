// RMEnvSoundRegion: a circle of the map in which an environment sound is heard.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <string>

class VX5TerrainRecordReader;

/*
 One region of an environment sound, read from the map file and owned by the running game: its
 centre (map u, v), its radius, the name of its sound (kept, not used for the link) and the
 zero-based index of its environment sound.
*/
class RMEnvSoundRegion
{
public:
    // The first map version whose records are circles.
    static constexpr uint32_t CircleVersion = 28;

    // From version 28: u, v, radius (f32), the sound index (u8) and the name. Older records (a
    // point count byte, that many pairs of f32, three f32 and a byte) are read and dropped,
    // leaving the defaults.
    void Read(VX5TerrainRecordReader& in, uint32_t version);

    // The map point lies strictly inside the circle.
    bool Contains(const VX5Vector& point) const;
    // The point of the circle's edge toward the map point; the centre for the centre itself.
    VX5Vector GetClosestEdgePoint(const VX5Vector& point) const;

    const VX5Vector& GetCentre() const { return m_centre; }
    float GetRadius() const { return m_radius; }
    const std::string& GetName() const { return m_name; }
    uint8_t GetSoundIndex() const { return m_soundIndex; }

private:
    VX5Vector m_centre;
    float m_radius = 0.0f;
    std::string m_name;
    uint8_t m_soundIndex = 0;
};
