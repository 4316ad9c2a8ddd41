// VX5EntitySkeleton: one playing skeleton: where it is in its type's states, the blend into the next
// state, and the bone matrices a skinning vertex program reads.
#pragma once

#include "vx5/3d/VX5AnimationCursor.h"
#include "vx5/Entities/VX5EntityBase.h"

#include <cstdint>
#include <vector>

class VX5EntitySkeletonType;

/*
 A skeleton starts playing once from state 0, with its bones to be computed. Think (milliseconds)
 moves it through the states by their durations: play once stops on the last state, loop wraps
 to state 0; a state of duration 0 is never left by time. While it plays, the next state is the
 one after the current by the same rule, and the blend is the part of the current state's
 duration that has passed.

 Each bone's matrix is the transpose of (rest offset x M), where M rotates by the slerp of the two
 states' quaternions, scales its diagonal by their blended scalings and moves by their blended
 positions (each part only when both states have it). Three rows of four floats per bone are kept,
 the layout of three vertex-program constant registers. They are computed again only when
 something moved (Think while playing, or a variable written).

 Numbered variables (VX5AnimationVariables): 512 playing once (int; any write restarts play-once),
 513 state time (float), 514 current state (int), 515 next state (int), 516 blend (float), 517 the
 current state's duration (float, read only; 0 for a state that does not exist).

 Main thread only.
*/
class VX5EntitySkeleton : public VX5EntityBase
{
public:
    enum PlayMode : int32_t
    {
        Stopped = 0,
        PlayOnce = 1,
        Loop = 2,
    };

    explicit VX5EntitySkeleton(VX5EntitySkeletonType* type);

    VX5EntitySkeletonType* GetSkeletonType() const;

    bool SetIntProperty(uint32_t propertyId, int32_t value) override;
    bool SetFloatProperty(uint32_t propertyId, float value) override;
    bool GetIntProperty(uint32_t propertyId, int32_t& value) const override;
    bool GetFloatProperty(uint32_t propertyId, float& value) const override;

    // Advances the states (see the class comment), then computes the bones when they moved.
    void Think(float frameTime) override;
    // Computes the bone matrices from the current and the next state; true. Raises "Error
    // updating bone transforms. Transform matrix and rest offsets cannot be NULL." without rest
    // offsets, and "Error updating bone transforms. State1 and State2 must both be defined. (c,
    // n, Num: count, Skeleton: type)" when either state does not exist.
    bool UpdateBoneTransforms();
    // The bone matrices, computed first when something moved: 12 floats per bone.
    const float* GetBoneMatrices();
    // Sends boneCount bones from firstBone on as vertex-program constants from firstRegister (three
    // registers a bone). False without a device or when the device refuses. Raises "Error
    // uploading bone matrices. <count> bones from bone <first> asked for, the skeleton has <n>."
    // for bones the skeleton does not have.
    bool UploadBoneMatrices(uint32_t firstRegister, uint32_t firstBone, uint32_t boneCount);

    int32_t GetPlayMode() const { return m_playMode; }
    void SetPlayMode(int32_t mode) { m_playMode = mode; }
    float GetStateTime() const { return m_cursor.stateTime; }
    uint32_t GetCurrentState() const { return m_cursor.current; }
    uint32_t GetNextState() const { return m_cursor.next; }
    float GetBlend() const { return m_cursor.blend; }
    bool IsDirty() const { return m_dirty; }

private:
    // The state after index by the play mode's rule.
    uint32_t StateAfter(uint32_t index, uint32_t count) const;

    int32_t m_playMode = PlayOnce;
    VX5AnimationCursor m_cursor;
    bool m_dirty = true;
    std::vector<float> m_boneMatrices;
};
