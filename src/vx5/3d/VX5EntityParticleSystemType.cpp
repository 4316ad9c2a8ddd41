// VX5EntityParticleSystemType: the definition, ageing, the quad build and the batched draw.
#include "vx5/3d/VX5EntityParticleSystemType.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cstring>

namespace
{
// The corners of a quad as signs of the two axes, with their texture coordinates: two triangles.
struct Corner
{
    // Signs that scale the two quad axes. With axes of length 1 the particle size is half the edge
    // of the quad, not the whole edge.
    float alongA;
    float alongB;
    float u;
    float v;
};
// u rises with alongB and v falls as alongA rises, so the image's v = 0 edge lies towards the
// positive first axis (up, for camera quads). The corners at (-1, 1) and (1, -1) appear twice
// because the quad is drawn without indices.
constexpr Corner QuadCorners[6] = {
    {-1.0f, -1.0f, 0.0f, 1.0f}, {-1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, -1.0f, 0.0f, 0.0f},
    {-1.0f, 1.0f, 1.0f, 1.0f},  {1.0f, 1.0f, 1.0f, 0.0f},  {1.0f, -1.0f, 0.0f, 0.0f},
};

// Copies bytes instead of storing through a typed pointer, as the target is a plain byte array.
// The returned position lets calls be chained.
uint8_t* Put(uint8_t* out, const void* value, size_t bytes)
{
    std::memcpy(out, value, bytes);
    return out + bytes;
}
} // namespace

VX5EntityParticleSystemType::VX5EntityParticleSystemType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
    if (node != nullptr)
        ReadDefinition(*node);
    // Sized only after the definition is read, because both the particle limit and the stride come
    // from it. The defaults give 2500 * 6 * 20 = 300000 bytes. Later builds reuse this array
    // without growing it.
    m_vertices.resize(static_cast<size_t>(m_maxParticles) * 6u * GetStride());
}

VX5EntityParticleSystemType::~VX5EntityParticleSystemType()
{
    ClearParticles();
    ReleaseResources();
    m_vertexBuffer.Reset();
}

void VX5EntityParticleSystemType::ReadDefinition(VX5ConfigNode& node)
{
    // As with the keys below, the value is read only once its key is found, so an absent key
    // leaves the member's default in place.
    if (node.FirstChild("particleshader"))
        node.ReadChildString(m_shaderName);
    VX5ShaderManager* shaders = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (shaders != nullptr)
        m_shader = shaders->LoadShader(m_shaderName);
    bool flag = false;
    if (node.FirstChild("useframes") && node.ReadChildBool(flag) && flag)
        m_fvf |= VertexFormatFrame;
    flag = false;
    if (node.FirstChild("usecolour") && node.ReadChildBool(flag) && flag)
        m_fvf |= VertexFormatColour;
    if (node.FirstChild("particleorientation"))
    {
        std::string text;
        node.ReadChildString(text);
        VX5StringToLower(text);
        if (text == "world")
            m_orientation = OrientationWorld;
        else if (text == "dir")
            m_orientation = OrientationDir;
        else if (text == "camera")
            m_orientation = OrientationCamera;
        else
            VX5_THROW(VX5Exception, VX5FormatString("Unknown particle orientation: %s", text.c_str()));
    }
    if (node.FirstChild("maxparticles"))
    {
        node.ReadChildInts(&m_maxParticles, 1);
        // A negative count compared as unsigned would size the vertex array beyond any memory.
        if (m_maxParticles < 0 || m_maxParticles > MaxParticleLimit)
            VX5_THROW(VX5Exception, VX5FormatString("Invalid particle count: %d", m_maxParticles));
    }
    if (node.FirstChild("particlespersec"))
        node.Scan("%f, %f", &m_minRate, &m_maxRate);
    // Keeps the range DrawRate draws from from being reversed: "10, 4" becomes 10 and 10, a
    // constant rate.
    m_maxRate = std::max(m_maxRate, m_minRate);
}

VX5EntityBase* VX5EntityParticleSystemType::CreateEntity()
{
    return nullptr;
}

bool VX5EntityParticleSystemType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}

uint32_t VX5EntityParticleSystemType::GetStride() const
{
    // Three position floats and two texture floats make 20 bytes; colour and frame add 4 each, so
    // both together give 28. This must agree with what WriteQuad writes per vertex, or the array
    // size, upload and draw all go wrong.
    return 20u + ((m_fvf & VertexFormatColour) != 0 ? 4u : 0u) + ((m_fvf & VertexFormatFrame) != 0 ? 4u : 0u);
}

void VX5EntityParticleSystemType::AppendParticle(std::unique_ptr<VX5Particle> particle)
{
    // Dropping null here is what lets ageing and building dereference every list entry without a
    // test.
    if (particle != nullptr)
        m_particles.push_back(std::move(particle));
}

void VX5EntityParticleSystemType::ClearParticles()
{
    m_particles.clear();
}

bool VX5EntityParticleSystemType::UpdateParticle(VX5Particle& particle, float dt)
{
    // Velocities are in units per second while dt is in milliseconds: a vx of 3 over 500 ms moves
    // the particle by 1.5.
    particle.x += particle.vx * dt / 1000.0f;
    particle.y += particle.vy * dt / 1000.0f;
    particle.z += particle.vz * dt / 1000.0f;
    return true;
}

uint32_t VX5EntityParticleSystemType::UpdateParticles(float dt)
{
    if (dt > 0.0f)
    {
        for (auto it = m_particles.begin(); it != m_particles.end();)
        {
            if (UpdateParticle(**it, dt))
                ++it;
            else
                it = m_particles.erase(it);
        }
    }
    // The old vertex count may stay behind here, but Draw tests the list first and so doesn't draw
    // those vertices.
    if (m_particles.empty())
        return 1;
    m_vertexCount = 0;
    RequestVertexStream(false, m_shader);
    return 1;
}

void VX5EntityParticleSystemType::CameraAxes(VX5Vector3D& a, VX5Vector3D& b) const
{
    VX5ShaderManager* shaders = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (shaders == nullptr)
        return;
    float* value = nullptr;
    // The two axes are fetched independently: when one parameter can't be had, that axis keeps the
    // value the caller put in.
    if (shaders->AccessVectorParam(VX5ShaderParamCamUp, value) && value != nullptr)
        a = VX5Vector3D(value[0], value[1], value[2]);
    value = nullptr;
    if (shaders->AccessVectorParam(VX5ShaderParamCamRight, value) && value != nullptr)
        b = VX5Vector3D(value[0], value[1], value[2]);
}

uint8_t* VX5EntityParticleSystemType::WriteQuad(uint8_t* out, const VX5Particle& particle, const VX5Vector3D& a,
                                                const VX5Vector3D& b) const
{
    const bool colour = (m_fvf & VertexFormatColour) != 0;
    const bool frame = (m_fvf & VertexFormatFrame) != 0;
    const uint32_t argb = VX5Colour(particle.r, particle.g, particle.b, particle.a).ToARGB();
    const float s = particle.size;
    for (const Corner& corner : QuadCorners)
    {
        // Example: size 2 at the origin with a = (0, 0, 1) and b = (1, 0, 0) puts the corner (-1,
        // 1) at (2, 0, -2).
        const float position[3] = {
            particle.x + a.x * s * corner.alongA + b.x * s * corner.alongB,
            particle.y + a.y * s * corner.alongA + b.y * s * corner.alongB,
            particle.z + a.z * s * corner.alongA + b.z * s * corner.alongB,
        };
        out = Put(out, position, sizeof(position));
        // The vertex format fixes the order of the fields: position, colour, then texture
        // coordinates, with the frame directly after u and v as their third component.
        if (colour)
            out = Put(out, &argb, sizeof(argb));
        out = Put(out, &corner.u, sizeof(float));
        out = Put(out, &corner.v, sizeof(float));
        if (frame)
            out = Put(out, &particle.frame, sizeof(float));
    }
    return out;
}

bool VX5EntityParticleSystemType::RequestVertexStream(bool force, VX5Shader* shader)
{
    if (force)
        FlushVertexStreams();
    VX5Vector3D a(0.0f, 0.0f, 1.0f);
    VX5Vector3D b(1.0f, 0.0f, 0.0f);
    // World quads keep the two defaults above, which lie flat in the x-z plane. Direction quads
    // replace them for each particle in the loop.
    if (m_orientation == OrientationCamera)
        CameraAxes(a, b);
    // Every build writes from the front of the array, so the count starts there too: a second
    // build without a reset would otherwise count the same particles twice.
    m_vertexCount = 0;
    const uint64_t limit = static_cast<uint64_t>(m_maxParticles) * 6u;
    uint8_t* out = m_vertices.data();
    for (const auto& particle : m_particles)
    {
        // The list can outgrow the array after a burst, so this test is what bounds the writes.
        // With maxParticles 10 the limit is 60: the ninth quad passes (48 + 6 < 60), the tenth
        // stops. A maximum of 0 stops before anything is written.
        if (m_vertexCount + 6u >= limit)
            break;
        if (m_orientation == OrientationDir)
        {
            // The axes are perpendicular and not normalised, so speed scales the quad: vx 3 and vz
            // 4 give (3, 0, 4) and (-4, 0, 3), both of length 5. Without horizontal motion the
            // quad shrinks to a point.
            a = VX5Vector3D(particle->vx, 0.0f, particle->vz);
            b = VX5Vector3D(-particle->vz, 0.0f, particle->vx);
        }
        out = WriteQuad(out, *particle, a, b);
        m_vertexCount += 6;
    }
    UploadVertices();
    return VX5EntityMeshType::RequestVertexStream(force, shader);
}

bool VX5EntityParticleSystemType::UploadVertices()
{
    const uint32_t bytes = m_vertexCount * GetStride();
    if (m_vertexBuffer && m_vertexBuffer->GetSize() < bytes)
    {
        m_vertexBuffer->Flush();
        m_vertexBuffer.Reset();
    }
    if (!m_vertexBuffer)
    {
        VX5App* application = GetApplication();
        if (application == nullptr || application->GetResourceManager() == nullptr)
            return false;
        // Asks for twice the current vertices to leave headroom for a growing particle count: 480
        // vertices ask for 960, while small builds ask for 600.
        m_vertexBuffer = application->GetResourceManager()->CreateDynamicVB(
            m_fvf, std::max(2u * m_vertexCount, 600u), GetSpec().GetKey());
    }
    void* data = nullptr;
    // A failed lock keeps the old contents; the next build tries again.
    if (!m_vertexBuffer || !m_vertexBuffer->Lock(data) || data == nullptr)
        return false;
    // An empty build has nothing to copy, and the array itself may be empty when maxParticles is
    // 0.
    if (bytes > 0)
        std::memcpy(data, m_vertices.data(), bytes);
    m_vertexBuffer->Unlock();
    return true;
}

bool VX5EntityParticleSystemType::FlushVertexStreams()
{
    if (m_vertexBuffer)
        m_vertexBuffer->Flush();
    // Until the next build a zero count makes Draw answer 1 without touching the flushed buffer.
    // The particles themselves are kept.
    m_vertexCount = 0;
    return VX5EntityMeshType::FlushVertexStreams();
}

uint32_t VX5EntityParticleSystemType::Draw(VX5Shader* shader, int32_t pass)
{
    VX5App* application = GetApplication();
    if (application == nullptr || application->GetDisplay() == nullptr ||
        application->GetDisplay()->GetDevice() == nullptr || application->GetShaderManager() == nullptr)
        return 0;
    PlatformGraphicsDevice* device = application->GetDisplay()->GetDevice();
    // Tested before the shader, so having nothing to draw counts as success even when no usable
    // shader exists.
    if (m_particles.empty() || m_vertexCount == 0)
        return 1;
    if (shader == nullptr)
        shader = m_shader;
    if (!IsCachedForShader(shader) || !CacheShader(false) || shader == nullptr || !shader->SelectMethod())
        return 0;
    if (!m_vertexBuffer)
        return 0;
    VX5ShaderManager* manager = application->GetShaderManager();
    if (!shader->UsesVertexShader())
    {
        const VX5Matrix identity = VX5Matrix::Identity();
        manager->SetMatrixParam(VX5ShaderParamWorldMat, &identity.m[0][0]);
    }
    else
    {
        // Particle vertices are in world space: the world matrix is the identity.
        float* viewProjection = nullptr;
        if (manager->AccessMatrixParam(VX5ShaderParamViewProjMat, viewProjection) && viewProjection != nullptr)
        {
            VX5Matrix transposed;
            // Writes the transpose into a separate matrix, leaving the manager's view-projection
            // values as they are: row 0, column 3 is taken from index 12.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    transposed.m[r][c] = viewProjection[c * 4 + r];
            manager->SetMatrixParam(VX5ShaderParamWorldViewProjMat, &transposed.m[0][0]);
        }
    }
    manager->SetParams(shader->GetParams());
    // Applied after the shader's parameters, so that for a parameter both supply the type's value
    // is set last.
    manager->SetParams(GetParams());
    m_vertexBuffer->SetStreamSource(0, GetStride());
    device->SetFVF(m_fvf);
    VX5EntityMesh::RunPasses(*shader, pass, [&](int32_t) {
        // Runs once per pass and draws what the last build wrote, not what the list holds now: 10
        // built particles are 60 vertices and 20 triangles, and one appended since waits for the
        // next build.
        device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, m_vertexCount / 3);
    });
    return 1;
}
