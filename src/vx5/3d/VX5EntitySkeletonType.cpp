// VX5EntitySkeletonType: reading the definition, its skeletons and its class id test.
#include "vx5/3d/VX5EntitySkeletonType.h"

#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5DefinitionLists.h"

#include <algorithm>
#include <cstring>

VX5EntitySkeletonType::VX5EntitySkeletonType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityBaseType(application, node)
{
    if (node != nullptr)
        ReadDefinition(*node);
}

void VX5EntitySkeletonType::ReadDefinition(VX5ConfigNode& node)
{
    if (node.FirstChild("animlength"))
        node.ReadChildFloats(&m_animLength, 1);
    if (node.FirstChild("numbones"))
        node.ReadChildUInts(&m_numBones, 1);
    std::vector<float> offsets;
    if (m_numBones > 0 &&
        VX5ReadFloatList(node, "restoffsets", static_cast<size_t>(m_numBones) * 16, offsets))
    {
        m_restOffsets.resize(m_numBones);
        for (uint32_t bone = 0; bone < m_numBones; ++bone)
            std::memcpy(&m_restOffsets[bone].m[0][0], offsets.data() + static_cast<size_t>(bone) * 16,
                        16 * sizeof(float));
    }
    // "numstates" only says how much room to make; the children themselves are the states, so
    // the room asked for is never more than they need.
    const uint32_t children = node.CountChildren("skeletonstate");
    uint32_t reserved = children;
    if (node.FirstChild("numstates"))
    {
        node.ReadChildUInts(&reserved, 1);
        reserved = std::min(reserved, children);
    }
    m_states.reserve(reserved);
    node.Rewind();
    while (node.NextChildNoCase("skeletonstate"))
    {
        VX5ConfigNode* child = node.CurrentChild();
        m_states.push_back(std::make_unique<VX5SkeletonState>(*child, m_numBones));
    }
}

VX5EntityBase* VX5EntitySkeletonType::CreateEntity()
{
    return new VX5EntitySkeleton(this);
}

bool VX5EntitySkeletonType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityBaseType::IsKindOf(classId);
}
