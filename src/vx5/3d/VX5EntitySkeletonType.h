// VX5EntitySkeletonType: a skeleton definition: its bones' rest offsets and its key poses.
#pragma once

#include "vx5/3d/VX5SkeletonState.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/types/VX5Matrix.h"

#include <cstdint>
#include <memory>
#include <vector>

/*
 Read from a definition whose keys are all optional: "animlength" (seconds, for the users),
 "numbones", "restoffsets" (numbones row-major 4 x 4 matrices, read only with bones),
 "numstates" (room to make; the "skeletonstate" children count otherwise) and one
 "skeletonstate" child per key pose, in order (VX5SkeletonState). A list shorter than the bone
 count asks for raises (VX5ReadFloatList). A definition without rest offsets loads; its
 skeletons fail when they first compute their bones.

 Owns its states; its skeletons only read them. Main thread only.
*/
class VX5EntitySkeletonType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("SKEL");

    VX5EntitySkeletonType(VX5App* application, VX5ConfigNode* node);

    // A new VX5EntitySkeleton of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    float GetAnimLength() const { return m_animLength; }
    uint32_t GetNumBones() const { return m_numBones; }
    const std::vector<std::unique_ptr<VX5SkeletonState>>& GetStates() const { return m_states; }
    // The state of that index, or null.
    const VX5SkeletonState* GetState(uint32_t index) const
    {
        return index < m_states.size() ? m_states[index].get() : nullptr;
    }
    // numBones matrices, or empty when the definition gave none.
    const std::vector<VX5Matrix>& GetRestOffsets() const { return m_restOffsets; }

private:
    void ReadDefinition(VX5ConfigNode& node);

    float m_animLength = 0.0f;
    uint32_t m_numBones = 0;
    std::vector<std::unique_ptr<VX5SkeletonState>> m_states;
    std::vector<VX5Matrix> m_restOffsets;
};
