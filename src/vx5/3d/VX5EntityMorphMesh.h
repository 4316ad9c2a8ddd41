// VX5EntityMorphMesh: one playing morph mesh: where it is in its type's key frames and the blend into
// the next, given to the vertex program as "TweenFactor".
#pragma once

#include "vx5/3d/VX5AnimationCursor.h"
#include "vx5/3d/VX5EntityMesh.h"

#include <cstdint>

class VX5EntityMorphMeshType;

/*
 A morph mesh starts playing at state 0 with blend 0. Think (milliseconds) moves it through the
 states in a loop by their durations; a state of duration 0 holds it until the current state is
 set from outside, and a current state that does not exist only lets the time grow. The next
 state is the one after the current, and the blend the part of the current state's duration that
 has passed.

 Drawing (the mesh base's sequence) binds the current state's streams as the first morph set,
 the next state's as the second and the shared ones as the plain set, sets "TweenFactor" to
 (1 - blend, blend, 0, 0) and draws the type's faces. While the current or the next state does
 not exist nothing is drawn.

 Numbered variables (VX5AnimationVariables): 512 playing (int), 513 time (float), 514 current
 (int), 515 next (int), 516 blend (float), 517 the current state's duration (float, read only;
 0 for a state that does not exist). Written values are kept as given.

 Main thread only.
*/
class VX5EntityMorphMesh : public VX5EntityMesh
{
public:
    explicit VX5EntityMorphMesh(VX5EntityMorphMeshType* type);

    VX5EntityMorphMeshType* GetMorphType() const;

    bool SetIntProperty(uint32_t propertyId, int32_t value) override;
    bool SetFloatProperty(uint32_t propertyId, float value) override;
    bool GetIntProperty(uint32_t propertyId, int32_t& value) const override;
    bool GetFloatProperty(uint32_t propertyId, float& value) const override;

    // Advances the key frames while playing (see the class comment).
    void Think(float frameTime) override;
    // Sets "TweenFactor", the indices of an indexed format and the three stream sets; false when
    // a state, the index chunk or a stream is missing.
    bool BindStreams(VX5Shader* shader) override;
    // Draws the type's faces from its index chunk.
    bool DrawGeometry(VX5Shader* shader, int32_t pass) override;

    bool IsPlaying() const { return m_playing; }
    float GetTime() const { return m_cursor.stateTime; }
    uint32_t GetCurrent() const { return m_cursor.current; }
    uint32_t GetNext() const { return m_cursor.next; }
    float GetBlend() const { return m_cursor.blend; }

private:
    bool m_playing = true;
    VX5AnimationCursor m_cursor;
};
