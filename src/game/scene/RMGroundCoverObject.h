// RMGroundCoverObject: one clump of a ground-cover type: where it scatters its meshes over a patch, how densely, and which meshes by weight.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class VX5EntityBaseType;

// One mesh a clump may place ("obj"): the mesh named, how often (its share of the clump), how
// large, and the two vertex-colour flags that the patch meshes write.
struct RMGroundCoverObjectEntry
{
    std::string className = "objectmesh";
    std::string meshName;
    // The mesh type of that class and name; resolved when the patch meshes are built.
    VX5EntityBaseType* meshType = nullptr;
    // The weight as read; once the clump is read, the cumulative threshold up to this entry.
    float threshold = 0.0f;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    bool colourFlag1 = true;
    bool colourFlag2 = true;
};

/*
 A clump ("clump"): instances of its entries on a grid of the spacing, jittered, within the circle
 of the radius about the position (patch-local, its origin the patch's centre), placed by the
 random sequence of the seed, their texture coordinates moved and scaled, and seen between the
 camera distances of the fade range (fade-in start, fully visible from, fade-out start, gone from).
*/
class RMGroundCoverObject
{
public:
    // The grid is never finer than this.
    static constexpr float MinSpacing = 0.1f;

    // Turns the weights into cumulative thresholds of the total (equal shares when the total is 0
    // or less), so that the last one is 1; nothing without entries.
    void NormaliseWeights();

    std::vector<RMGroundCoverObjectEntry> entries;
    std::array<float, 2> position{0.0f, 0.0f};
    float radius = 0.0f;
    float spacing = 0.0f;
    float jitter = 0.0f;
    uint32_t seed = 0;
    std::array<float, 2> uvOffset{0.0f, 0.0f};
    std::array<float, 2> uvScale{1.0f, 1.0f};
    std::array<float, 4> fadeRange{0.0f, 0.01f, 8.0f, 10.0f};
};
