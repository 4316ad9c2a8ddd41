// RMSpriteLayer: reading the sprites, caching them in one buffer while in view, and drawing them.
#include "game/scene/RMSpriteLayer.h"

#include "game/app/RMApp.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cstring>

namespace
{
// Two triangles of three vertices, with no index buffer. CacheResources sizes the chunk by this
// count, and Render's two triangles a sprite must agree with it.
constexpr uint32_t VerticesPerSprite = 6;

// Reads the list of four numbers of the child named name of node into out; false without it.
bool ReadFour(VX5ConfigNode& node, const char* name, float (&out)[4])
{
    // The name test comes first because ReadChildFloats reads the child that FirstChild has just
    // selected.
    return node.FirstChild(name) != 0 && node.ReadChildFloats(out, 4) != 0;
}

// The colour text of the attribute into colour, when the node has it.
void ReadColour(const VX5ConfigNode& node, const char* name, VX5Colour& colour)
{
    // Without the attribute the colour keeps the value it had, which for the layer's line colour
    // is the opaque black set in the header.
    std::string text;
    if (node.GetAttributeValue(name, &text, VX5ValueKindString) != 0)
        colour.SetFromText(text);
}
} // namespace

// Reads everything the layer will ever draw. The sprites do not change afterwards, which is why a
// chunk once filled needs no refresh.
RMSpriteLayer::RMSpriteLayer(RMVectorMap& owner, VX5ConfigNode& node) : RMMapLayer(owner, node, SpriteKind)
{
    std::string file;
    if (node.GetAttributeValue("quendral:spritefile", &file, VX5ValueKindString) != 0)
        m_texture = owner.RequestTexture(file);
    ReadColour(node, "quendral:linecolour", m_lineColour);
    // Both flags keep their header defaults when the attributes are absent, fog on and colour off,
    // which selects the fog shader in Render.
    node.GetAttributeValue("quendral:usecolour", &m_useColour, VX5ValueKindBool);
    node.GetAttributeValue("quendral:usefog", &m_useFog, VX5ValueKindBool);
    node.Rewind();
    while (node.NextChildNoCase("quendral:sprite") != 0)
    {
        VX5ConfigNode& element = *node.CurrentChild();
        float pos[4] = {};
        float coord[4] = {};
        // A sprite without its rectangle or its texture rectangle has no defined place.
        if (!ReadFour(element, "pos", pos) || !ReadFour(element, "coord", coord))
            continue;
        m_sprites.push_back({pos[0], pos[1], pos[2], pos[3], coord[0], coord[1], coord[2], coord[3]});
        // The rectangle starts inverted (5000 to -5000), so the first sprite within that range
        // sets all four sides. Sprites 10 20 30 40 and 25 5 50 35 give 10 5 50 40. Only the first
        // corner feeds the minimum and only the second the maximum, so pos must name the lower
        // corner first.
        m_rect[0] = std::min(m_rect[0], pos[0]);
        m_rect[1] = std::min(m_rect[1], pos[1]);
        m_rect[2] = std::max(m_rect[2], pos[2]);
        m_rect[3] = std::max(m_rect[3], pos[3]);
    }
}

bool RMSpriteLayer::ReleaseResources()
{
    // Only the chunk goes. The sprites and their rectangle stay, so CacheResources can build it
    // again.
    m_buffer.Reset();
    return true;
}

bool RMSpriteLayer::BuildVertices() const
{
    // The scratch array belongs to the map, not to this layer, so its contents must be uploaded
    // before anything else writes there.
    std::array<RMVectorMap::LineVertex, RMVectorMap::ScratchVertices>& out = GetOwner().GetLineScratch();
    uint32_t written = 0;
    for (const Sprite& s : m_sprites)
    {
        // Tested before six more vertices are written, so the count may end above the limit: at
        // 9990 another sprite still goes in and makes 9996, and the next one fails. The most a
        // layer can hold is therefore 1666 sprites.
        if (written > VertexLimit)
            return false;
        // A map point (x, y) lies at (y, 0, x).
        const RMVectorMap::LineVertex a{s.y1, 0.0f, s.x1, s.s1, s.t1};
        const RMVectorMap::LineVertex b{s.y1, 0.0f, s.x2, s.s2, s.t1};
        const RMVectorMap::LineVertex c{s.y2, 0.0f, s.x1, s.s1, s.t2};
        const RMVectorMap::LineVertex d{s.y2, 0.0f, s.x2, s.s2, s.t2};
        // The triangles a b c and b d c share the diagonal from b to c and turn the same way
        // round, so culling treats both halves alike.
        for (const RMVectorMap::LineVertex& v : {a, b, c, b, d, c})
            out[written++] = v;
    }
    return true;
}

void RMSpriteLayer::CacheResources(float)
{
    // Written as a negated comparison so that an alpha that is not a number also counts as
    // invisible.
    if (!(GetAlpha() > 0.0f) || !RMVectorMap::Overlaps(m_rect, GetOwner().GetVisibleRect()))
    {
        ReleaseResources();
        return;
    }
    // The order matters: an existing chunk ends the work before the scratch array is filled again,
    // and an empty layer never asks for a chunk of no bytes.
    if (m_buffer || m_sprites.empty() || !BuildVertices())
        return;
    VX5ResourceManager* resources = GetApplication() != nullptr ? GetApplication()->GetResourceManager() : nullptr;
    if (resources == nullptr)
        return;
    const VX5ProfilerScope section("caching_vectormap_sprite_layer", __LINE__);
    // Equals the number BuildVertices wrote, since it returned true only after all sprites were
    // in. 100 sprites make 600 vertices.
    const auto count = static_cast<uint32_t>(m_sprites.size()) * VerticesPerSprite;
    const uint32_t bytes = count * static_cast<uint32_t>(sizeof(RMVectorMap::LineVertex));
    try
    {
        m_buffer = resources->CreateSharedVBChunkNoFVF(bytes, BufferName);
    }
    catch (const VX5Exception& error)
    {
        // Tried again next frame; the layer stays undrawn meanwhile.
        VX5WriteLog(std::string("Vector map sprite layer not cached: ") + error.what());
        return;
    }
    // A chunk without the sprites' vertices is never drawn; it is made again next frame.
    if (m_buffer && !RMVectorMap::Upload(*m_buffer, GetOwner().GetLineScratch().data(), bytes))
        m_buffer.Reset();
}

void RMSpriteLayer::Render()
{
    // Stays null when both flags are on or both are off, and the layer then draws nothing.
    VX5Shader* shader = nullptr;
    if (m_useFog && !m_useColour)
        shader = GetOwner().GetShader(RMVectorMap::SpriteFogShader);
    else if (!m_useFog && m_useColour)
        shader = GetOwner().GetShader(RMVectorMap::SpriteColourShader);
    if (shader == nullptr)
        return;
    const float alpha = GetAlpha();
    // The chunk may be missing even in view, when the layer was too large or its creation or
    // upload failed in CacheResources.
    if (!(alpha > 0.0f) || !m_buffer || m_sprites.empty() ||
        !RMVectorMap::Overlaps(m_rect, GetOwner().GetVisibleRect()) || !CanDraw(shader))
        return;
    VX5ShaderManager& shaders = *GetApplication()->GetShaderManager();
    PlatformGraphicsDevice* device = GetApplication()->GetDisplay()->GetDevice();
    SetViewParams();
    device->SetFVF(RMVectorMap::LineFVF);
    // The stride must be the size of the vertex that BuildVertices wrote and CacheResources
    // uploaded.
    m_buffer->SetStreamSource(0, sizeof(RMVectorMap::LineVertex));
    shaders.SetTextureParam(VX5ShaderParamTexClr, m_texture.Get());
    // The background and the fog overlay are bound for the fog shader only; the colour shader
    // draws without them.
    if (m_useFog)
    {
        shaders.SetTextureParam(VX5ShaderParamTexClr2, GetOwner().GetBackgroundTexture());
        shaders.SetTextureParam(VX5ShaderParamTexClr3, GetOwner().GetFogOverlay());
        GetOwner().SetBackgroundOffsetParam();
    }
    const float alphas[4] = {alpha, alpha, alpha, alpha};
    shaders.SetVectorParamByName("Alpha", alphas);
    // Colour off at this point means the fog shader, as the case with both flags off has returned
    // above. The pointer to r stands for four floats in a row.
    if (!m_useColour)
        shaders.SetVectorParamByName("LineColour", &m_lineColour.r);
    const auto triangles = static_cast<uint32_t>(m_sprites.size()) * 2;
    VX5EntityMesh::RunPasses(*shader, -1, [&](int32_t) {
        device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, triangles);
    });
}
