// VX5EntitySpriteMeshType: the definition, the rectangle properties and the build of the quad.
#include "vx5/3d/VX5EntitySpriteMeshType.h"

#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Expression.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// Up to four expressions of the current child, each evaluated without variables; missing ones
// stay 0.
void ReadFourValues(VX5ConfigNode& node, float (&values)[4])
{
    const VX5ConfigNode* child = node.CurrentChild();
    // A child can carry its numbers either as plain values or as child nodes; plain values win
    // when there are some. The minimum drops whatever follows the fourth, so six values still give
    // a count of 4. The current child is used untested, so FirstChild must have succeeded before
    // the call.
    const size_t available = child->GetValueCount() > 0 ? child->GetValueCount() : child->GetChildren().size();
    const auto count = static_cast<uint32_t>(std::min<size_t>(available, 4));
    // All four are owned before the first is evaluated: an evaluation may throw, and the chains
    // after it must not be left behind.
    std::unique_ptr<VX5ExpressionNode> chains[4];
    if (count > 0)
        node.ReadOwnedExpressions(chains, count);
    // The loop runs over all four places, not over count, so that places without a chain are
    // written as 0 too.
    for (uint32_t i = 0; i < 4; ++i)
        values[i] = chains[i] != nullptr ? chains[i]->Evaluate(nullptr, nullptr) : 0.0f;
}
} // namespace

VX5EntitySpriteMeshType::VX5EntitySpriteMeshType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityMeshType(application, node)
{
    // Without a node the member defaults stand: a 512 x 512 texture shown whole.
    if (node != nullptr)
        ReadDefinition(*node);
}

VX5EntitySpriteMeshType::~VX5EntitySpriteMeshType()
{
    ReleaseResources();
    m_vertexBuffer.Reset();
}

// Both sizes are read before the rectangle because the pixel form divides by them. When a
// definition holds both forms, "texturecoord" wins and the pixel form is not looked at.
void VX5EntitySpriteMeshType::ReadDefinition(VX5ConfigNode& node)
{
    if (node.FirstChild("texturewidth"))
        node.ReadChildFloats(&m_textureWidth, 1);
    if (node.FirstChild("textureheight"))
        node.ReadChildFloats(&m_textureHeight, 1);
    float values[4] = {};
    if (node.FirstChild("texturecoord"))
    {
        ReadFourValues(node, values);
        std::copy(values, values + 4, m_textureRect);
    }
    else if (node.FirstChild("texturecoordpxl"))
    {
        ReadFourValues(node, values);
        // With a texture width of 256, a left of 64 and a right of 192 become 0.25 and 0.75. A
        // missing right or bottom is 0 here, not the far edge of the texture.
        m_textureRect[0] = values[0] / m_textureWidth;
        m_textureRect[1] = values[1] / m_textureHeight;
        m_textureRect[2] = values[2] / m_textureWidth;
        m_textureRect[3] = values[3] / m_textureHeight;
    }
}

VX5EntityBase* VX5EntitySpriteMeshType::CreateEntity()
{
    return new VX5EntitySpriteMesh(this);
}

bool VX5EntitySpriteMeshType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityMeshType::IsKindOf(classId);
}

bool VX5EntitySpriteMeshType::SetProperty(uint32_t propertyId, uint32_t value)
{
    if (propertyId == PropertyIgnoredFirst || propertyId == PropertyIgnoredSecond)
        return true;
    return VX5EntityMeshType::SetProperty(propertyId, value);
}

bool VX5EntitySpriteMeshType::SetFloatProperty(uint32_t propertyId, float value)
{
    if (propertyId == PropertyIgnoredFirst || propertyId == PropertyIgnoredSecond)
        return true;
    return VX5EntityMeshType::SetFloatProperty(propertyId, value);
}

bool VX5EntitySpriteMeshType::SetFloatPairProperty(uint32_t propertyId, const float* xy)
{
    // The rectangle is stored as left, top, right, bottom, so a pointer to element 0 or 2
    // addresses one whole corner and the compare and store below serve both ids.
    float* corner = nullptr;
    if (propertyId == PropertyTextureTopLeft)
        corner = &m_textureRect[0];
    else if (propertyId == PropertyTextureBottomRight)
        corner = &m_textureRect[2];
    else
        return false;
    // An unchanged corner returns before the release, so setting the same value repeatedly causes
    // no rebuild.
    if (corner[0] == xy[0] && corner[1] == xy[1])
        return true;
    corner[0] = xy[0];
    corner[1] = xy[1];
    // The corner values are baked into the uploaded vertices, and RequestVertexStream uploads only
    // when nothing is cached. Without this release the old rectangle would stay on screen.
    ReleaseResources();
    return true;
}

bool VX5EntitySpriteMeshType::IsCached() const
{
    return m_vertexBuffer && m_vertexBuffer->IsCached();
}

bool VX5EntitySpriteMeshType::RequestVertexStream(bool force, VX5Shader* shader)
{
    // Flushing first makes IsCached answer false, so the quad is uploaded again with the present
    // rectangle and offset.
    if (force)
        FlushVertexStreams();
    if (!IsCached() && !UploadQuad())
        return false;
    return VX5EntityMeshType::RequestVertexStream(force, shader);
}

bool VX5EntitySpriteMeshType::UploadQuad()
{
    VX5App* application = GetApplication();
    if (application == nullptr || application->GetDisplay() == nullptr ||
        application->GetDisplay()->GetDevice() == nullptr || application->GetResourceManager() == nullptr)
        return false;
    const float ox = m_offset[0];
    const float oy = m_offset[1];
    const float l = m_textureRect[0];
    const float t = m_textureRect[1];
    const float r = m_textureRect[2];
    const float b = m_textureRect[3];
    // Rows go left to right, top texture edge first. With no offset and the default rectangle the
    // first vertex is (-0.5, -0.5, 0, 0, 0) and the last (0.5, 0.5, 0, 1, 1). The layout must
    // match VertexFormat: five floats make the 20 bytes of VertexSize.
    const float vertices[4][5] = {
        {ox - 0.5f, oy - 0.5f, 0.0f, l, t},
        {ox + 0.5f, oy - 0.5f, 0.0f, r, t},
        {ox - 0.5f, oy + 0.5f, 0.0f, l, b},
        {ox + 0.5f, oy + 0.5f, 0.0f, r, b},
    };
    // The chunk is created once and then reused: a flush leaves it in the holder, and the next
    // build only locks and fills it again.
    if (!m_vertexBuffer)
        m_vertexBuffer = application->GetResourceManager()->CreateSharedVBChunk(VertexFormat, 4, GetSpec().GetKey());
    void* data = nullptr;
    if (!m_vertexBuffer || !m_vertexBuffer->Lock(data))
        return false;
    std::memcpy(data, vertices, sizeof(vertices));
    m_vertexBuffer->Unlock();
    return true;
}

bool VX5EntitySpriteMeshType::FlushVertexStreams()
{
    if (m_vertexBuffer)
        m_vertexBuffer->Flush();
    return VX5EntityMeshType::FlushVertexStreams();
}

float VX5EntitySpriteMeshType::GetAspectRatio() const
{
    const double width = static_cast<double>(m_textureRect[2]) - m_textureRect[0];
    const double height = static_cast<double>(m_textureRect[3]) - m_textureRect[1];
    // A 512 x 256 texture showing (0, 0, 0.5, 1) gives 2 x 0.5 = 1, a square sprite.
    return static_cast<float>((static_cast<double>(m_textureWidth) / m_textureHeight) * (width / height));
}
