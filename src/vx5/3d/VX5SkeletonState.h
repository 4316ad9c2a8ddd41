// VX5SkeletonState: one key pose of a skeleton type: per-bone positions, scalings and rotations, how
// long it lasts and, when named, what the game's units choose it by.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VX5ConfigNode;

/*
 Read from one "skeletonstate" child of a skeleton definition for a given number of bones. Each
 per-bone array is empty when the definition leaves it out; one given must hold a value for every
 bone (see VX5ReadFloatList). The duration is kept positive. The names, variants, looping flag and
 weight are data for the units that pick states; the skeleton itself moves by index.
*/
class VX5SkeletonState
{
public:
    // What a named state tells the units; only a state with a "name" has one.
    struct Names
    {
        std::string name;
        std::string nextName;
        std::string variant;
        std::string nextVariant;
        bool looping = true;
        float probabilityWeight = 0.0f;
    };

    // Reads the state from node (the "skeletonstate" child itself).
    VX5SkeletonState(VX5ConfigNode& node, size_t boneCount);

    const Names* GetNames() const { return m_names.get(); }
    float GetDuration() const { return m_duration; }
    // boneCount x 3 floats, or empty.
    const std::vector<float>& GetPositions() const { return m_positions; }
    // boneCount x 3 floats, or empty.
    const std::vector<float>& GetScalings() const { return m_scalings; }
    // boneCount x 4 floats (x, y, z, w), or empty.
    const std::vector<float>& GetQuaternions() const { return m_quaternions; }
    // boneCount x 16 floats, or empty; kept for the users, not blended.
    const std::vector<float>& GetMatrices() const { return m_matrices; }

private:
    std::unique_ptr<Names> m_names;
    float m_duration = 0.0f;
    std::vector<float> m_positions;
    std::vector<float> m_scalings;
    std::vector<float> m_quaternions;
    std::vector<float> m_matrices;
};
