// VX5TerrainTextureRule: the rule record of the map file, read and written field by field.
#include "vx5/3d/VX5TerrainTextureRule.h"

#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/3d/VX5PerlinNoise.h"
#include "vx5/files/VX5File.h"

#include <algorithm>
#include <cmath>

// Moves one texture rule between the map record and memory, and tests a grid point against it.
// Read and Write have to keep the same field order and widths, since the record carries no field
// names. The enabled flag is not in the record: Read sets it, Write leaves it out and Accepts does
// not look at it, so that choice stays with the caller. Accepts skips tests that are switched off
// and stops at the first one that fails.
void VX5TerrainTextureRule::Read(VX5File& stream, uint32_t)
{
    VX5TerrainRecordReader field(stream, "terrain texture rule");
    // Filled in full before it is assigned to this rule, so an exception halfway leaves the old
    // values whole.
    VX5TerrainTextureRule read;
    read.slot = field.UInt8();
    read.useHeight = field.UInt8() != 0;
    // The maximum comes before the minimum here and for the slopes, but the range below stores its
    // minimum first. The cast restores the sign: 0xFFFFFFFF becomes -1.
    read.maxHeight = static_cast<int32_t>(field.UInt32());
    read.minHeight = static_cast<int32_t>(field.UInt32());
    read.useSlope = field.UInt8() != 0;
    read.maxSlope = field.Float32();
    read.minSlope = field.Float32();
    read.useNoise = field.UInt8() != 0;
    read.invertNoise = field.UInt8() != 0;
    read.noiseScale = field.Float32();
    read.noiseThreshold = field.Float32();
    read.seed = field.UInt32();
    read.octaves = field.UInt32();
    read.useRange = field.UInt8() != 0;
    read.rangeMin = field.UInt32();
    read.rangeMax = field.UInt32();
    read.useCircle = field.UInt8() != 0;
    read.centreU = field.UInt32();
    read.centreV = field.UInt32();
    read.radius = field.UInt32();
    read.enabled = true;
    *this = read;
}

void VX5TerrainTextureRule::Write(VX5File& stream) const
{
    // The record gives the slot one byte, so only 0 to 255 come back unchanged.
    stream.WriteUInt8(static_cast<uint8_t>(slot));
    stream.WriteUInt8(useHeight ? 1 : 0);
    stream.WriteUInt32(static_cast<uint32_t>(maxHeight));
    stream.WriteUInt32(static_cast<uint32_t>(minHeight));
    stream.WriteUInt8(useSlope ? 1 : 0);
    stream.WriteFloat(maxSlope);
    stream.WriteFloat(minSlope);
    stream.WriteUInt8(useNoise ? 1 : 0);
    stream.WriteUInt8(invertNoise ? 1 : 0);
    stream.WriteFloat(noiseScale);
    stream.WriteFloat(noiseThreshold);
    stream.WriteUInt32(seed);
    stream.WriteUInt32(octaves);
    stream.WriteUInt8(useRange ? 1 : 0);
    stream.WriteUInt32(rangeMin);
    stream.WriteUInt32(rangeMax);
    stream.WriteUInt8(useCircle ? 1 : 0);
    stream.WriteUInt32(centreU);
    stream.WriteUInt32(centreV);
    stream.WriteUInt32(radius);
}

bool VX5TerrainTextureRule::Accepts(float u, float v, int32_t sample, const VX5Vector3D& normal, double offset) const
{
    // Both ends are included. Writing the test as a negated "inside" also refuses a NaN
    // coordinate.
    if (useRange && !(static_cast<float>(rangeMin) <= v && v <= static_cast<float>(rangeMax)))
        return false;
    if (useHeight && !(minHeight <= sample && sample <= maxHeight))
        return false;
    if (useCircle)
    {
        const float du = u - static_cast<float>(centreU);
        const float dv = v - static_cast<float>(centreV);
        // A point on the rim passes: centre (10, 10), radius 5 and point (13, 14) give a distance
        // of exactly 5.
        if (std::sqrt(du * du + dv * dv) > static_cast<float>(radius))
            return false;
    }
    if (useSlope)
    {
        // The clamp keeps a normal rounded slightly past 1 from making asin return NaN. A y of 0.5
        // gives about 60 degrees, and a y of 0 gives 90.
        const float slope = 90.0f - std::asin(std::clamp(normal.y, -1.0f, 1.0f)) * 180.0f / 3.14159f;
        if (!(minSlope <= slope && slope <= maxSlope))
            return false;
    }
    if (useNoise)
    {
        // The offset is added after scaling, so it slides the pattern without stretching it.
        // Octaves are capped at 64 before the cast, which bounds the work and keeps a huge stored
        // count from turning negative.
        double value = VX5PerlinNoise::FractalSum2D(u * static_cast<double>(noiseScale) + offset,
                                                    v * static_cast<double>(noiseScale) + offset, 2.0, 2.0,
                                                    static_cast<int32_t>(std::min<uint32_t>(octaves, 64))) +
                       0.5;
        // Mirrors the value about 0.5: with a threshold of 0.6, a value of 0.7 passes as it is but
        // becomes 0.3 and fails when inverted.
        if (invertNoise)
            value = 1.0 - value;
        if (!(value >= noiseThreshold))
            return false;
    }
    return true;
}
