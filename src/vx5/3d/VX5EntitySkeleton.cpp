// VX5EntitySkeleton: stepping through the states, the bone matrices and their upload.
#include "vx5/3d/VX5EntitySkeleton.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5AnimationVariables.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Quaternion.h"

#include <algorithm>

namespace
{
// Moves a cursor through the type's key poses and turns the two poses it lies between into one 3 x
// 4 matrix per bone. Think while playing, or a write to a cursor variable, sets m_dirty;
// UpdateBoneTransforms does the work and clears it. GetBoneMatrices recomputes only when the flag
// is set, and UploadBoneMatrices sends its result to the device. Poses and rest offsets belong to
// the type and are only read.
VX5Quaternion QuaternionAt(const std::vector<float>& values, uint32_t bone)
{
    const float* q = values.data() + static_cast<size_t>(bone) * 4;
    return VX5Quaternion{q[0], q[1], q[2], q[3]};
}

// a + (b - a) x blend for the three values of the bone; a's alone when blend is not above 0.
void Lerp3(const std::vector<float>& a, const std::vector<float>& b, uint32_t bone, float blend,
           float (&out)[3])
{
    const size_t first = static_cast<size_t>(bone) * 3;
    for (size_t k = 0; k < 3; ++k)
    {
        const float from = a[first + k];
        // From 2 to 6 at blend 0.25 gives 3.
        out[k] = blend > 0.0f ? from + (b[first + k] - from) * blend : from;
    }
}
} // namespace

VX5EntitySkeleton::VX5EntitySkeleton(VX5EntitySkeletonType* type) : VX5EntityBase(type) {}

VX5EntitySkeletonType* VX5EntitySkeleton::GetSkeletonType() const
{
    return static_cast<VX5EntitySkeletonType*>(GetType());
}

bool VX5EntitySkeleton::SetIntProperty(uint32_t propertyId, int32_t value)
{
    if (propertyId == VX5AnimationVariablePlaying)
    {
        // The value is ignored and the cursor is not rewound: play goes on from the current state
        // and time. m_dirty can stay as it is, since the next Think that plays sets it.
        m_playMode = PlayOnce;
        return true;
    }
    if (!m_cursor.SetInt(propertyId, value))
        return VX5EntityBase::SetIntProperty(propertyId, value);
    m_dirty = true;
    return true;
}

bool VX5EntitySkeleton::SetFloatProperty(uint32_t propertyId, float value)
{
    if (!m_cursor.SetFloat(propertyId, value))
        return VX5EntityBase::SetFloatProperty(propertyId, value);
    m_dirty = true;
    return true;
}

bool VX5EntitySkeleton::GetIntProperty(uint32_t propertyId, int32_t& value) const
{
    if (propertyId == VX5AnimationVariablePlaying)
    {
        // Loop reads as 0 here, the same as Stopped.
        value = m_playMode == PlayOnce ? 1 : 0;
        return true;
    }
    return m_cursor.GetInt(propertyId, value) || VX5EntityBase::GetIntProperty(propertyId, value);
}

bool VX5EntitySkeleton::GetFloatProperty(uint32_t propertyId, float& value) const
{
    if (propertyId == VX5AnimationVariableStateDuration)
    {
        // Looked up afresh, so it follows a state index just written.
        const VX5SkeletonState* state = GetSkeletonType()->GetState(m_cursor.current);
        value = state != nullptr ? state->GetDuration() : 0.0f;
        return true;
    }
    return m_cursor.GetFloat(propertyId, value) || VX5EntityBase::GetFloatProperty(propertyId, value);
}

// count must be above 0, or count - 1 wraps and the remainder divides by zero; Think checks that
// first. With 3 states, play once goes 0, 1, 2, 2 and loop goes 0, 1, 2, 0.
uint32_t VX5EntitySkeleton::StateAfter(uint32_t index, uint32_t count) const
{
    if (m_playMode == PlayOnce)
        return std::min(index + 1, count - 1);
    return (index + 1) % count;
}

void VX5EntitySkeleton::Think(float frameTime)
{
    const VX5EntitySkeletonType* type = GetSkeletonType();
    const auto count = static_cast<uint32_t>(type->GetStates().size());
    if ((m_playMode == PlayOnce || m_playMode == Loop) && count > 0)
    {
        m_cursor.stateTime += frameTime / 1000.0f;
        const VX5SkeletonState* state = type->GetState(m_cursor.current);
        // A loop, because one long frame can cross several states. With durations 0.5, 0.5 and
        // 1.0, a time of 1.2 in state 0 leaves 0.2 in state 2. A time equal to the duration stays
        // in the state, with blend 1.
        while (state != nullptr && state->GetDuration() > 0.0f && state->GetDuration() < m_cursor.stateTime)
        {
            m_cursor.stateTime -= state->GetDuration();
            m_cursor.current = StateAfter(m_cursor.current, count);
            state = type->GetState(m_cursor.current);
        }
        m_cursor.next = StateAfter(m_cursor.current, count);
        // The duration test also prevents a division by zero; such a state shows its own pose
        // unblended.
        m_cursor.blend = state != nullptr && state->GetDuration() > 0.0f ? m_cursor.stateTime / state->GetDuration() : 0.0f;
        // Play once ends on arrival at the last state, without waiting out its duration. This must
        // follow the choice of next: StateAfter wraps once the mode is Stopped, so with 3 states
        // next would become 0 and the final pose would blend towards the first.
        if (m_playMode == PlayOnce && m_cursor.current == count - 1)
            m_playMode = Stopped;
        m_dirty = true;
    }
    // Outside the playing block, so that a variable written while stopped still reaches the bones.
    if (m_dirty)
        UpdateBoneTransforms();
}

bool VX5EntitySkeleton::UpdateBoneTransforms()
{
    const VX5EntitySkeletonType* type = GetSkeletonType();
    const uint32_t bones = type->GetNumBones();
    // The rest offsets come first: without them the bone count is only a number from the file,
    // and nothing is made for it.
    if (type->GetRestOffsets().empty())
        VX5_THROW(VX5Exception,
                  "Error updating bone transforms. Transform matrix and rest offsets cannot be NULL.");
    if (m_boneMatrices.empty())
        m_boneMatrices.assign(static_cast<size_t>(bones) * 12, 0.0f);
    const VX5SkeletonState* a = type->GetState(m_cursor.current);
    const VX5SkeletonState* b = type->GetState(m_cursor.next);
    if (a == nullptr || b == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString(
                      "Error updating bone transforms. State1 and State2 must both be defined. (%d, %d, "
                      "Num: %d, Skeleton: %s)",
                      static_cast<int32_t>(m_cursor.current), static_cast<int32_t>(m_cursor.next),
                      static_cast<int32_t>(type->GetStates().size()), type->GetSpec().typeName.c_str()));
    // A part that only one of the two states has is left out altogether, since there is nothing to
    // blend it with.
    const bool rotate = !a->GetQuaternions().empty() && !b->GetQuaternions().empty();
    const bool scale = !a->GetScalings().empty() && !b->GetScalings().empty();
    const bool move = !a->GetPositions().empty() && !b->GetPositions().empty();
    for (uint32_t bone = 0; bone < bones; ++bone)
    {
        VX5Matrix m;
        if (rotate)
        {
            const VX5Quaternion from = QuaternionAt(a->GetQuaternions(), bone);
            m = VX5Quaternion::RotationMatrix(
                m_cursor.blend > 0.0f ? VX5Quaternion::Slerp(from, QuaternionAt(b->GetQuaternions(), bone), m_cursor.blend)
                               : from);
        }
        // Scaling and position come after the rotation because RotationMatrix's result replaces
        // the whole of m.
        if (scale)
        {
            float s[3];
            Lerp3(a->GetScalings(), b->GetScalings(), bone, m_cursor.blend, s);
            for (int k = 0; k < 3; ++k)
                m.m[k][k] *= s[k];
        }
        if (move)
        {
            float p[3];
            Lerp3(a->GetPositions(), b->GetPositions(), bone, m_cursor.blend, p);
            for (int k = 0; k < 3; ++k)
                m.m[3][k] = p[k];
        }
        // Translation sits in row 3, so vectors are rows and the left factor applies first: a
        // vertex goes through the rest offset, then the pose.
        m = VX5Matrix::Multiply(type->GetRestOffsets()[bone], m);
        // The first three rows of the transpose are the first three columns.
        float* out = m_boneMatrices.data() + static_cast<size_t>(bone) * 12;
        // Each output row is one column of m, which puts the translation m[3] at out[3], out[7]
        // and out[11], the last float of each register.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                out[row * 4 + column] = m.m[column][row];
    }
    // Cleared only at the end: after a raise above the bones are still due, and the next Think or
    // GetBoneMatrices tries again.
    m_dirty = false;
    return true;
}

// The pointer leads into the skeleton's own storage, which is sized once, so later updates change
// the values behind it. m_dirty starts true, so the first call computes.
const float* VX5EntitySkeleton::GetBoneMatrices()
{
    if (m_dirty)
        UpdateBoneTransforms();
    return m_boneMatrices.data();
}

bool VX5EntitySkeleton::UploadBoneMatrices(uint32_t firstRegister, uint32_t firstBone, uint32_t boneCount)
{
    const uint32_t bones = GetSkeletonType()->GetNumBones();
    // Written as a subtraction because firstBone + boneCount could overflow; the first test keeps
    // bones - firstBone from wrapping. With 60 bones and firstBone 50, up to 10 are accepted.
    if (firstBone > bones || boneCount > bones - firstBone)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error uploading bone matrices. %u bones from bone %u asked for, the "
                                  "skeleton has %u.",
                                  boneCount, firstBone, bones));
    // Comes before the device test, so bones that are due get computed, and can raise, even
    // without a device.
    const float* matrices = GetBoneMatrices();
    const VX5App* application = GetType()->GetApplication();
    PlatformGraphicsDevice* device = application != nullptr && application->GetDisplay() != nullptr
                                         ? application->GetDisplay()->GetDevice()
                                         : nullptr;
    if (device == nullptr)
        return false;
    // Twelve floats a bone fill three registers of four: 20 bones from bone 10 start at float 120
    // and send 60 registers.
    return device->SetVertexShaderConstantF(firstRegister, matrices + static_cast<size_t>(firstBone) * 12,
                                            boneCount * 3) == PlatformResultOk;
}
