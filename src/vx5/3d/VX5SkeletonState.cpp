// VX5SkeletonState: reading a key pose from its definition.
#include "vx5/3d/VX5SkeletonState.h"

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5DefinitionLists.h"

#include <cmath>

// Fills a key pose from its definition node: an optional duration, optional naming data, then four
// float lists whose required lengths follow from boneCount, so the bone count must be known first.
VX5SkeletonState::VX5SkeletonState(VX5ConfigNode& node, size_t boneCount)
{
    if (node.FirstChild("duration"))
    {
        node.ReadChildFloats(&m_duration, 1);
        // A negative duration keeps its magnitude: -250 is stored as 250.
        m_duration = std::fabs(m_duration);
    }
    if (node.FirstChild("name"))
    {
        // Without a "name" child nothing is allocated, and the variant, looping and weight
        // children go unread.
        m_names = std::make_unique<Names>();
        node.ReadChildString(m_names->name);
        if (node.FirstChild("variant"))
            node.ReadChildString(m_names->variant);
        if (node.FirstChild("nextname"))
            node.ReadChildString(m_names->nextName);
        if (node.FirstChild("nextvariant"))
            node.ReadChildString(m_names->nextVariant);
        if (node.FirstChild("looping"))
            node.ReadChildBool(m_names->looping);
        if (node.FirstChild("probabilityweight"))
            node.ReadChildFloats(&m_names->probabilityWeight, 1);
    }
    // For 20 bones the four lists need 60, 60, 80 and 320 floats.
    VX5ReadFloatList(node, "positions", boneCount * 3, m_positions);
    VX5ReadFloatList(node, "scalings", boneCount * 3, m_scalings);
    VX5ReadFloatList(node, "quaternions", boneCount * 4, m_quaternions);
    VX5ReadFloatList(node, "matrices", boneCount * 16, m_matrices);
}
