// VX5EntityParticleSystemType: the base of the particle system types: the particles of every emitter of
// the type, aged, built into quads and drawn as one batch.
#pragma once

#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5Particle.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class VX5Shader;

/*
 Particles belong to the type, not to their emitters: every emitter of the type appends its
 particles here (oldest first), and the type ages them (UpdateParticles, once a frame), builds
 them into two triangles each in a CPU array made once for maxParticles quads, copies that into
 one dynamic vertex buffer, and draws them with one draw call per pass (Draw).

 The definition gives, after the mesh type's keys: "particleshader" (the shader file, loaded at
 once; none when the name is empty), "useframes" (the frame as a third texture coordinate),
 "usecolour" (a packed ARGB colour per vertex), "particleorientation" ("world": flat in the x-z
 plane, "camera": facing the viewer along the shader manager's "CamUp" and "CamRight", "dir":
 flat, turned and stretched along the horizontal motion; any case; anything else raises "Unknown
 particle orientation: %s"), "maxparticles" (the live particles that stop emission, 2500 by
 default; outside 0 to MaxParticleLimit raises "Invalid particle count: %d") and
 "particlespersec" (the lowest and highest emission rate, "%f, %f"; 5 and 5, the highest raised
 to the lowest when smaller).

 A build writes at most maxParticles - 1 particles, the oldest first. The base type creates no
 entities: derived types make their own emitters (VX5EntityParticleSystem) and may replace
 UpdateParticle, the per-particle rule (here: move by the velocity; never removed).

 Main thread only.
*/
class VX5EntityParticleSystemType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("PSYS");

    enum Orientation : uint32_t
    {
        OrientationWorld = 1,
        OrientationCamera = 2,
        OrientationDir = 3,
    };
    // Vertex format bits: position and one pair of texture coordinates; the packed colour; three
    // texture coordinates instead of two.
    static constexpr uint32_t VertexFormatBase = 0x102;
    static constexpr uint32_t VertexFormatColour = 0x40;
    static constexpr uint32_t VertexFormatFrame = 0x10000;
    // The most particles a definition may ask for, so that the vertex array stays of a sane size.
    static constexpr int32_t MaxParticleLimit = 262144;

    VX5EntityParticleSystemType(VX5App* application, VX5ConfigNode* node);
    // Frees the particles, releases the resources and drops the vertex buffer.
    ~VX5EntityParticleSystemType() override;

    // Null: derived types create their own emitters.
    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;

    // Builds the particles into the CPU array (flushing first with force) and copies them into
    // the vertex buffer, made or remade when too small; then the base step. False without the
    // array (never here).
    bool RequestVertexStream(bool force, VX5Shader* shader) override;
    // Gives the vertex buffer's device object back (the buffer stays), forgets the built
    // vertices, then the base step.
    bool FlushVertexStreams() override;

    // Ages every particle by dt milliseconds (removing those UpdateParticle ends; nothing happens
    // for dt <= 0), then rebuilds the vertices for the current camera unless the list is empty.
    // Answers 1.
    uint32_t UpdateParticles(float dt);
    // Draws the built particles through the pass (or every pass for -1) of the shader (the type's
    // own when null), which the type must be cached for. 1 when drawn or when there is nothing to
    // draw; 0 without a device, without a cached usable shader.
    uint32_t Draw(VX5Shader* shader, int32_t pass);
    // Frees every particle; the vertex buffer keeps its contents.
    void ClearParticles();
    // Takes the particle at the back of the list (the newest).
    void AppendParticle(std::unique_ptr<VX5Particle> particle);
    // Ages one particle by dt milliseconds; false when it is to go. Here: moves it; true.
    virtual bool UpdateParticle(VX5Particle& particle, float dt);

    uint32_t GetParticleCount() const { return static_cast<uint32_t>(m_particles.size()); }
    const std::list<std::unique_ptr<VX5Particle>>& GetParticles() const { return m_particles; }
    const std::string& GetShaderName() const { return m_shaderName; }
    VX5Shader* GetShader() const { return m_shader; }
    uint32_t GetFVF() const { return m_fvf; }
    // Bytes per vertex of the vertex format.
    uint32_t GetStride() const;
    VX5DynamicVBResource* GetVertexBuffer() const { return m_vertexBuffer.Get(); }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    int32_t GetMaxParticles() const { return m_maxParticles; }
    float GetMinRate() const { return m_minRate; }
    float GetMaxRate() const { return m_maxRate; }
    uint32_t GetOrientation() const { return m_orientation; }
    // The CPU copy of the last build, vertexCount x stride bytes from the front.
    const std::vector<uint8_t>& GetVertices() const { return m_vertices; }

private:
    void ReadDefinition(VX5ConfigNode& node);
    // Writes the six vertices of one particle at out; answers the byte after them.
    uint8_t* WriteQuad(uint8_t* out, const VX5Particle& particle, const VX5Vector3D& a, const VX5Vector3D& b) const;
    // The axes of the camera orientation, or the defaults.
    void CameraAxes(VX5Vector3D& a, VX5Vector3D& b) const;
    bool UploadVertices();

    std::list<std::unique_ptr<VX5Particle>> m_particles;
    std::vector<uint8_t> m_vertices;
    std::string m_shaderName;
    VX5Shader* m_shader = nullptr;
    uint32_t m_fvf = VertexFormatBase;
    VX5ResourceHolder<VX5DynamicVBResource> m_vertexBuffer;
    uint32_t m_vertexCount = 0;
    int32_t m_maxParticles = 2500;
    float m_minRate = 5.0f;
    float m_maxRate = 5.0f;
    uint32_t m_orientation = OrientationCamera;
};
