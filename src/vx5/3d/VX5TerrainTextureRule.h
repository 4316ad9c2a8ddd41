// VX5TerrainTextureRule: one rule that paints a texture slot into the splat maps where its tests hold.
#pragma once

#include "vx5/types/VX5Vector3D.h"

#include <cstdint>

class VX5File;

/*
 A plain record owned by the terrain engine and applied by its editing operations: the slot it
 writes, and its tests by height (raw samples, signed), slope (degrees from horizontal), Perlin
 noise (scale, threshold, seed, octaves, inverted or not), a band of the world v coordinate and a
 circle around (centreU, centreV). Read takes the map record field by field (every flag a byte,
 non-zero true) and enables the rule; Write writes the same fields in the same order. A record
 that runs past the end of the file raises VX5Exception and leaves the rule as it was.
*/
class VX5TerrainTextureRule
{
public:
    void Read(VX5File& stream, uint32_t version);
    void Write(VX5File& stream) const;

    // Whether every enabled test holds at the grid point of world (u, v) with that height sample
    // and computed normal: v within the range, the sample within the heights, (u, v) within the
    // circle, the slope (90 - asin(n.y) in degrees) within the slopes, and the Perlin sum at
    // (u·noiseScale + offset, v·noiseScale + offset) plus 0.5 (inverted or not) at least the
    // threshold. offset is the first number of the generator seeded with the rule's seed.
    bool Accepts(float u, float v, int32_t sample, const VX5Vector3D& normal, double offset) const;

    uint32_t slot = 0;
    bool enabled = false;
    bool useHeight = false;
    int32_t maxHeight = 0;
    int32_t minHeight = 0;
    bool useSlope = false;
    float maxSlope = 0.0f;
    float minSlope = 0.0f;
    bool useNoise = false;
    bool invertNoise = false;
    float noiseScale = 0.0f;
    float noiseThreshold = 0.0f;
    uint32_t seed = 0;
    uint32_t octaves = 0;
    bool useRange = false;
    uint32_t rangeMin = 0;
    uint32_t rangeMax = 0;
    bool useCircle = false;
    uint32_t centreU = 0;
    uint32_t centreV = 0;
    uint32_t radius = 0;
};
