// VX5EntityMorphMeshType: a morph mesh definition: its key frames, the vertex maps they share, one index
// list, and the buffers they are uploaded into for a shader.
#pragma once

#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5MorphState.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedIBChunk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/*
 The definition (after the mesh type's keys): "animlength" (kept for the users), "numvertices",
 one "morphstate" child per key frame (VX5MorphState), "numfaces" (else "numpolys"), "indices"
 (numfaces x 3), the shared "vertexmap" children that have numvertices vertices, and, when none
 does, "uv1" (numvertices x 2 texture coordinates). Counts are checked as they are read: a
 negative count, a list shorter than its count, an index that names no vertex, or more faces
 than the vertices hold for a format drawn without indices raise, so a loaded type never makes a
 draw read past its buffers.

 RequestVertexStream uploads each state's maps into the shader's morph streams, the shared maps
 into its plain streams, and the indices into a shared index chunk; FlushVertexStreams lets all
 of them go. The meshes bind the current and next state's streams and blend them by
 "TweenFactor".

 Main thread only.
*/
class VX5EntityMorphMeshType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("MORM");
    // What FindState answers for a name no state has.
    static constexpr uint32_t NoState = 0xFFFFFFFFu;

    VX5EntityMorphMeshType(VX5App* application, VX5ConfigNode* node);
    // Releases the resources.
    ~VX5EntityMorphMeshType() override;

    // A new VX5EntityMorphMesh of this type.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    // Uploads the streams and indices for the shader (see the class comment). False without a
    // device, without a shader whose method can be selected, or when an upload fails.
    bool RequestVertexStream(bool force, VX5Shader* shader) override;
    // Deletes every uploaded stream record and drops the index chunk, then the base step.
    bool FlushVertexStreams() override;

    // The first state whose name equals name ignoring case; NoState when there is none.
    uint32_t FindState(const std::string& name) const;
    // From FindState(name) on, the last of the unnamed states that follow: the end of the run the
    // named state starts.
    uint32_t FindStateRunEnd(const std::string& name) const;

    uint32_t GetNumVertices() const { return m_numVertices; }
    uint32_t GetNumFaces() const { return m_numFaces; }
    float GetAnimLength() const { return m_animLength; }
    const std::vector<uint16_t>& GetIndices() const { return m_indices; }
    const VX5VertexMapList& GetVertexMaps() const { return m_vertexMaps; }
    const VX5CachedVertexStreamList& GetCachedStreams() const { return m_cachedStreams; }
    size_t GetNumStates() const { return m_states.size(); }
    // The state of that index, or null.
    VX5MorphState* GetState(uint32_t index) const
    {
        return index < m_states.size() ? m_states[index].get() : nullptr;
    }
    VX5SharedIBChunk* GetIndexBuffer() const { return m_indexBuffer.Get(); }

private:
    void ReadDefinition(VX5ConfigNode& node);
    // Reads a count key as a signed number that must not be negative; false without the key.
    static bool ReadCount(VX5ConfigNode& node, const char* key, uint32_t& count);
    // Checks the indices against the vertices, and the faces of an unindexed format.
    void CheckCounts() const;
    bool UploadIndices();

    VX5ResourceHolder<VX5SharedIBChunk> m_indexBuffer;
    std::vector<uint16_t> m_indices;
    VX5VertexMapList m_vertexMaps;
    VX5CachedVertexStreamList m_cachedStreams;
    uint32_t m_numVertices = 0;
    uint32_t m_numFaces = 0;
    float m_animLength = 0.0f;
    std::vector<std::unique_ptr<VX5MorphState>> m_states;
};
