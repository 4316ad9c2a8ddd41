// VX5EntityMorphMesh: stepping through the key frames, the numbered variables and the stream binding.
#include "vx5/3d/VX5EntityMorphMesh.h"

#include "vx5/3d/VX5AnimationVariables.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMorphMeshType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5App.h"

// Plays a looping sequence of key frames held by the type and blends between two neighbours when
// drawing. Think moves the cursor, which holds the current and next state, the time spent in the
// current one and the blend. BindStreams then reads that cursor to set the blend weights and bind
// both states' streams, and DrawGeometry issues the primitives. The cursor and the playing flag
// belong to the entity, so entities sharing a type can stand at different points.
VX5EntityMorphMesh::VX5EntityMorphMesh(VX5EntityMorphMeshType* type) : VX5EntityMesh(type) {}

VX5EntityMorphMeshType* VX5EntityMorphMesh::GetMorphType() const
{
    return static_cast<VX5EntityMorphMeshType*>(GetType());
}

bool VX5EntityMorphMesh::SetIntProperty(uint32_t propertyId, int32_t value)
{
    if (propertyId == VX5AnimationVariablePlaying)
    {
        // Only the flag changes: pausing keeps the cursor where it is, and playing resumes from
        // there.
        m_playing = value != 0;
        return true;
    }
    // The cursor gets the first chance at a property; what it does not accept goes on to the base
    // class.
    return m_cursor.SetInt(propertyId, value) || VX5EntityMesh::SetIntProperty(propertyId, value);
}

bool VX5EntityMorphMesh::SetFloatProperty(uint32_t propertyId, float value)
{
    return m_cursor.SetFloat(propertyId, value) || VX5EntityMesh::SetFloatProperty(propertyId, value);
}

bool VX5EntityMorphMesh::GetIntProperty(uint32_t propertyId, int32_t& value) const
{
    if (propertyId == VX5AnimationVariablePlaying)
    {
        value = m_playing ? 1 : 0;
        return true;
    }
    return m_cursor.GetInt(propertyId, value) || VX5EntityMesh::GetIntProperty(propertyId, value);
}

bool VX5EntityMorphMesh::GetFloatProperty(uint32_t propertyId, float& value) const
{
    if (propertyId == VX5AnimationVariableStateDuration)
    {
        // Duration belongs to the state, not the cursor, so it is looked up in the type. Without a
        // current state the answer is zero, still reported as handled.
        const VX5MorphState* state = GetMorphType()->GetState(m_cursor.current);
        value = state != nullptr ? state->GetDuration() : 0.0f;
        return true;
    }
    return m_cursor.GetFloat(propertyId, value) || VX5EntityMesh::GetFloatProperty(propertyId, value);
}

void VX5EntityMorphMesh::Think(float frameTime)
{
    const VX5EntityMorphMeshType* type = GetMorphType();
    const auto count = static_cast<uint32_t>(type->GetNumStates());
    if (!m_playing || count == 0)
        return;
    // Frame time arrives in milliseconds, while state time and durations are in seconds.
    m_cursor.stateTime += frameTime / 1000.0f;
    const VX5MorphState* state = type->GetState(m_cursor.current);
    if (state == nullptr)
        return;
    // One long frame can cross several states, and the remainder carries over. With durations 0.5
    // and 1.0 and a state time of 0.7 in state 0, 0.2 is left in state 1, next wraps to 0 and
    // blend becomes 0.2. A state without a positive duration ends the loop and holds with blend 0.
    while (state->GetDuration() > 0.0f && state->GetDuration() < m_cursor.stateTime)
    {
        m_cursor.stateTime -= state->GetDuration();
        m_cursor.current = (m_cursor.current + 1) % count;
        state = type->GetState(m_cursor.current);
    }
    m_cursor.next = (m_cursor.current + 1) % count;
    m_cursor.blend = state->GetDuration() > 0.0f ? m_cursor.stateTime / state->GetDuration() : 0.0f;
}

bool VX5EntityMorphMesh::BindStreams(VX5Shader* shader)
{
    VX5EntityMorphMeshType* type = GetMorphType();
    VX5MorphState* current = type->GetState(m_cursor.current);
    VX5MorphState* next = type->GetState(m_cursor.next);
    if (current == nullptr || next == nullptr)
        return false;
    // The first weight is for the current state and the second for the next; they sum to one, so a
    // blend of 0.25 gives 0.75 and 0.25.
    const float tween[4] = {1.0f - m_cursor.blend, m_cursor.blend, 0.0f, 0.0f};
    type->GetApplication()->GetShaderManager()->SetVectorParam(VX5ShaderParamTweenFactor, tween);
    const uint32_t format = type->GetPrimitiveFormat();
    // Only the two indexed formats need an index buffer; for the others the binding continues
    // without one.
    if ((format == VX5EntityMeshType::IndexedTriangleList || format == VX5EntityMeshType::IndexedLineList) &&
        (type->GetIndexBuffer() == nullptr || !type->GetIndexBuffer()->SetIndices()))
        return false;
    // The current state's streams go under 1, the next state's under 2 and the type's shared ones
    // under 0. The first failure stops the chain, and Draw then skips its passes.
    return shader->BindVertexStreams(current->GetCachedStreams(), 1) &&
           shader->BindVertexStreams(next->GetCachedStreams(), 2) &&
           shader->BindVertexStreams(type->GetCachedStreams(), 0);
}

bool VX5EntityMorphMesh::DrawGeometry(VX5Shader*, int32_t)
{
    const VX5EntityMorphMeshType* type = GetMorphType();
    return DrawPrimitives(type->GetNumFaces(), type->GetNumVertices(), type->GetIndexBuffer(), 0);
}
