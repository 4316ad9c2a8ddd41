// VX5EntityGUISpriteGroup: adding quads, tiling, filling the vertex buffer and drawing the batch.
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint32_t CacheErrorString = 7;

// Clamps each channel to 0..1 before scaling, so that an out-of-range value cannot spill into its
// neighbour's byte. The input order is red, green, blue, alpha: {1, 0.5, 0, 1} gives the bytes
// 255, 128, 0, 255 and packs to 0xFFFF8000.
uint32_t PackColour(const std::array<float, 4>& colour)
{
    const auto channel = [](float value) {
        return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return (channel(colour[3]) << 24) | (channel(colour[0]) << 16) | (channel(colour[1]) << 8) | channel(colour[2]);
}

// The engine's text for a group whose buffer cannot be filled, with the group's name.
std::wstring CacheErrorText(const std::string& name)
{
    VX5UTF8String entry;
    std::wstring text = VX5Language::FindTable(VX5LanguageEngineTable).TryGetString(CacheErrorString, entry)
                            ? VX5WideFromUTF8(entry)
                            : std::wstring(L"The sprite group %NAME% could not fill its vertex buffer.");
    // Runs on the table's text and the fallback alike, so either may carry the placeholder.
    VX5StringReplaceAll(text, L"%NAME%", VX5ToWide(name));
    return text;
}

// Tiling an area with more tiles than this is refused: a definition's tiny tile would otherwise fill
// memory before it reached the edge.
constexpr size_t MaxTiles = 65536;

std::string TooManyTilesText(const std::string& name, float tile)
{
    return "The sprite group " + name + " cannot tile its area with tiles of size " + std::to_string(tile) +
           ": more than " + std::to_string(MaxTiles) + " tiles, or tiles too small to advance.";
}

// The start of each tile from start up to end.
std::vector<float> TileStarts(float start, float end, float tile, const std::string& name)
{
    // Stays empty when end is not beyond start. From 0 to 100 with tiles of 32 the starts are 0,
    // 32, 64 and 96; the last tile reaches past the end and is cut by the caller.
    std::vector<float> starts;
    for (float at = start; at < end; at += tile)
    {
        // A tile too small beside the coordinate leaves it where it is.
        if (!(at + tile > at) || starts.size() == MaxTiles)
            VX5_THROW(VX5Exception, TooManyTilesText(name, tile));
        starts.push_back(at);
    }
    return starts;
}

} // namespace

// Starts with no quads and no vertex buffer; the first Cache that finds quads creates the buffer.
// Adding quads changes only m_quads and the dirty flag, Cache copies them to the buffer, and Draw
// uses the count that Cache last wrote.
VX5EntityGUISpriteGroup::VX5EntityGUISpriteGroup(VX5EntityGUISpriteGroupType* type)
    : VX5EntityGUIElement(type), m_groupType(type)
{
}

VX5EntityGUISpriteGroup::~VX5EntityGUISpriteGroup() = default;

uint32_t VX5EntityGUISpriteGroup::GetVertexSize() const
{
    // Three position floats and two texture floats make 20 bytes, and the packed colour adds 4.
    // This stride must agree with GetVertexFormat and with what Cache writes for each vertex.
    return m_groupType->GetUseColour() ? 24u : 20u;
}

bool VX5EntityGUISpriteGroup::ContainsPoint(const VX5Vector&)
{
    return false;
}

void VX5EntityGUISpriteGroup::SetSize(float width, float height)
{
    // Compared before the base call, which takes the new size. The stored quads keep their
    // positions.
    if (width != GetSize().x || height != GetSize().y)
        m_dirty = true;
    VX5EntityGUIElement::SetSize(width, height);
}

// Corners run clockwise from the top left, and uv follows the same order, so one index from
// CornerOf picks both. Corners (0,0), (10,0), (10,20), (0,20) become the vertices (0,0), (10,0),
// (0,20), (0,20), (10,0), (10,20). HitTestSprites relies on this vertex order.
void VX5EntityGUISpriteGroup::AppendQuad(const std::array<VX5Vector, 4>& corners, const std::array<float, 4>& texture,
                                         const std::array<float, 4>& colour)
{
    // Two triangles: top left, top right, bottom left; bottom left, top right, bottom right.
    static constexpr std::array<size_t, VerticesPerQuad> CornerOf = {0, 1, 3, 3, 1, 2};
    const std::array<std::array<float, 2>, 4> uv = {{{texture[0], texture[1]},
                                                      {texture[2], texture[1]},
                                                      {texture[2], texture[3]},
                                                      {texture[0], texture[3]}}};
    Quad quad;
    const uint32_t packed = PackColour(colour);
    for (size_t k = 0; k < VerticesPerQuad; ++k)
    {
        quad.positions[k] = {corners[CornerOf[k]].x, corners[CornerOf[k]].y, 0.0f};
        quad.colours[k] = packed;
        quad.textureCoords[k] = uv[CornerOf[k]];
    }
    m_quads.push_back(quad);
    m_dirty = true;
}

bool VX5EntityGUISpriteGroup::AddSprite(const VX5Vector& position, float width, float height,
                                        const VX5Vector& textureOrigin, float textureWidth, float textureHeight,
                                        float rotation, const std::array<float, 4>& colour)
{
    std::array<VX5Vector, 4> corners = {VX5Vector(position.x, position.y), VX5Vector(position.x + width, position.y),
                                        VX5Vector(position.x + width, position.y + height),
                                        VX5Vector(position.x, position.y + height)};
    // Without rotation the corners keep their exact coordinates. Only positions turn; the texture
    // rectangle stays tied to the same corners, so the image turns with the quad.
    if (rotation != 0.0f)
    {
        // About the z axis, row vectors: x' = x cos - y sin... as the rotation matrix's rows give
        // (x cos + y (-sin), x sin + y cos); GUI y grows downwards, so positive angles turn clockwise.
        const float angle = rotation * std::numbers::pi_v<float> / 180.0f;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Corners are turned relative to the centre and moved back. A 20 x 10 sprite at (0,0)
        // turned by 90 degrees has its centre at (10,5), and its top left corner goes from
        // (-10,-5) to (5,-10) relative to it, which is (15,-5).
        const VX5Vector centre(position.x + width / 2.0f, position.y + height / 2.0f);
        for (VX5Vector& corner : corners)
        {
            const float x = corner.x - centre.x;
            const float y = corner.y - centre.y;
            corner = VX5Vector(x * c - y * s + centre.x, x * s + y * c + centre.y);
        }
    }
    AppendQuad(corners,
               {textureOrigin.x, textureOrigin.y, textureOrigin.x + textureWidth, textureOrigin.y + textureHeight},
               colour);
    return true;
}

bool VX5EntityGUISpriteGroup::AddQuad(const VX5Vector& topLeft, const VX5Vector& bottomRight,
                                      const VX5Vector& textureTopLeft, const VX5Vector& textureBottomRight, float,
                                      const std::array<float, 4>& colour)
{
    // The two given corners supply the other two, in the clockwise order that AppendQuad expects.
    AppendQuad({topLeft, VX5Vector(bottomRight.x, topLeft.y), bottomRight, VX5Vector(topLeft.x, bottomRight.y)},
               {textureTopLeft.x, textureTopLeft.y, textureBottomRight.x, textureBottomRight.y}, colour);
    return true;
}

void VX5EntityGUISpriteGroup::AddTiledSprites(const VX5Vector& position, float width, float height, float tileWidth,
                                              float tileHeight, const VX5Vector& textureOrigin, float textureWidth,
                                              float textureHeight)
{
    // Tiles of no size would never reach the edge.
    if (!(tileWidth > 0.0f) || !(tileHeight > 0.0f))
        return;
    // Both lists are complete before the first quad is added, so an exception from either leaves
    // the group unchanged.
    const std::vector<float> columns =
        TileStarts(position.x, position.x + width, tileWidth, m_groupType->GetSpec().typeName);
    const std::vector<float> rows =
        TileStarts(position.y, position.y + height, tileHeight, m_groupType->GetSpec().typeName);
    // Each list is limited on its own, but their product needs this test too. Dividing avoids
    // overflow in the multiplication: with 300 columns the limit is 65536 / 300 = 218 rows, so 219
    // are refused.
    if (!columns.empty() && rows.size() > MaxTiles / columns.size())
        VX5_THROW(VX5Exception, TooManyTilesText(m_groupType->GetSpec().typeName, tileWidth));
    // The length of the tile that starts at start, cut at end, and its texture length in proportion.
    const auto cut = [](float start, float tile, float end, float texture) {
        // For a tile of 32 starting at 96 with the end at 100 and a texture length of 0.5, the
        // result is a length of 4 and a texture length of 0.0625, which keeps the image's scale.
        return start + tile > end ? std::pair(end - start, texture * (end - start) / tile) : std::pair(tile, texture);
    };
    for (const float y : rows)
    {
        const auto [rowHeight, rowTexture] = cut(y, tileHeight, position.y + height, textureHeight);
        for (const float x : columns)
        {
            const auto [cellWidth, cellTexture] = cut(x, tileWidth, position.x + width, textureWidth);
            // Tiles are plain white and unturned, and each restarts at the same texture origin.
            AddSprite(VX5Vector(x, y), cellWidth, rowHeight, textureOrigin, cellTexture, rowTexture, 0.0f,
                      {1.0f, 1.0f, 1.0f, 1.0f});
        }
    }
}

void VX5EntityGUISpriteGroup::Clear()
{
    m_quads.clear();
    // Draw tests this count, so the old contents of the buffer stop being drawn at once, before
    // the next Cache.
    m_quadCount = 0;
    m_dirty = true;
}

bool VX5EntityGUISpriteGroup::HitTestSprites(const VX5Vector& point) const
{
    // Vertex 0 gives the left edge, vertex 1 the right and top edges and vertex 2 the bottom edge,
    // as AppendQuad laid them out.
    for (const Quad& quad : m_quads)
        if (quad.positions[0][0] <= point.x && point.x <= quad.positions[1][0] && quad.positions[1][1] <= point.y &&
            point.y <= quad.positions[2][1])
            return true;
    return false;
}

bool VX5EntityGUISpriteGroup::Cache()
{
    // An empty group needs no buffer. The dirty flag is left as it is, and m_quadCount is already
    // 0.
    if (m_quads.empty())
        return true;
    // Clean quads are still written again when the buffer is gone or no longer cached.
    if (!m_dirty && m_vertexBuffer && m_vertexBuffer->IsCached())
        return true;
    m_dirty = false;
    // Nothing is drawn from the buffer until the fill below has succeeded.
    m_quadCount = 0;
    const uint32_t vertexSize = GetVertexSize();
    const auto vertices = static_cast<uint32_t>(m_quads.size() * VerticesPerQuad);
    // Sizes are compared in bytes: 10 coloured quads need 60 vertices of 24 bytes, 1440 in all. A
    // larger buffer is kept, since m_quadCount limits what Draw reads from it.
    if (!m_vertexBuffer || !m_vertexBuffer->IsCached() || m_vertexBuffer->GetSize() < vertices * vertexSize)
    {
        VX5ResourceManager* const resources = GetApplication() != nullptr ? GetApplication()->GetResourceManager() : nullptr;
        if (resources == nullptr)
            return false;
        m_vertexBuffer = resources->CreateDynamicVB(GetVertexFormat(), vertices,
                                                    m_groupType->GetSpec().className + "|" +
                                                        m_groupType->GetSpec().typeName);
    }
    void* data = nullptr;
    if (!m_vertexBuffer || !m_vertexBuffer->Lock(data) || data == nullptr)
    {
        // The quads are still to be written: the next Cache tries again.
        m_dirty = true;
        return false;
    }
    auto* out = static_cast<uint8_t*>(data);
    const bool colour = m_groupType->GetUseColour();
    // Quads hold their data in blocks, but the buffer wants it interleaved: position at byte 0,
    // then the colour at 12 and the texture coordinates at 16, or the texture coordinates at 12
    // without a colour.
    for (const Quad& quad : m_quads)
        for (size_t k = 0; k < VerticesPerQuad; ++k)
        {
            std::memcpy(out, quad.positions[k].data(), sizeof(quad.positions[k]));
            out += sizeof(quad.positions[k]);
            if (colour)
            {
                std::memcpy(out, &quad.colours[k], sizeof(quad.colours[k]));
                out += sizeof(quad.colours[k]);
            }
            std::memcpy(out, quad.textureCoords[k].data(), sizeof(quad.textureCoords[k]));
            out += sizeof(quad.textureCoords[k]);
        }
    m_vertexBuffer->Unlock();
    // Set only after the whole fill, so Draw never counts quads that were added since.
    m_quadCount = static_cast<uint32_t>(m_quads.size());
    return true;
}

void VX5EntityGUISpriteGroup::Think(float frameTime)
{
    {
        // The inner braces end this section before the base class thinks.
        const VX5ProfilerScope section("cachespritegroup", __LINE__);
        if (!Cache())
            VX5_THROW(VX5Exception, CacheErrorText(GetName()));
    }
    VX5EntityGUIElement::Think(frameTime);
}

// Draw calls this after UpdateTransform, so the matrix is current, and after checking the
// application and shader manager, which are used here without a test.
void VX5EntityGUISpriteGroup::SetWorldParams(const VX5Shader& shader)
{
    VX5ShaderManager* const shaders = GetApplication()->GetShaderManager();
    const VX5Matrix world = GetTransformMatrix();
    if (!shader.UsesVertexShader())
    {
        // Without a vertex shader the world matrix goes in alone and untransposed.
        shaders->SetMatrixParam(VX5ShaderParamWorldMat, &world.m[0][0]);
        return;
    }
    float* viewProjection = nullptr;
    if (shaders->AccessMatrixParam(VX5ShaderParamViewProjMat, viewProjection) && viewProjection != nullptr)
    {
        VX5Matrix product;
        // Works on a copy, so the shader manager's own view-projection matrix is not altered.
        std::copy(viewProjection, viewProjection + 16, &product.m[0][0]);
        // Vectors are rows here, so the world matrix comes first in the product; the shader
        // receives the transpose.
        const VX5Matrix transposed = VX5Matrix::Transpose(VX5Matrix::Multiply(world, product));
        shaders->SetMatrixParam(VX5ShaderParamWorldViewProjMat, &transposed.m[0][0]);
    }
}

bool VX5EntityGUISpriteGroup::Draw()
{
    VX5App* const application = GetApplication();
    VX5Display* const display = application != nullptr ? application->GetDisplay() : nullptr;
    PlatformGraphicsDevice* const device = display != nullptr ? display->GetDevice() : nullptr;
    VX5ShaderManager* const shaders = application != nullptr ? application->GetShaderManager() : nullptr;
    if (device == nullptr || shaders == nullptr)
        return false;
    // Having nothing to draw counts as success, unlike a missing device or shader.
    if (!IsVisible() || m_quadCount == 0 || !m_vertexBuffer || !m_vertexBuffer->IsCached())
        return true;
    UpdateTransform(false);
    VX5Shader* const shader = m_groupType->GetDrawShader();
    if (shader == nullptr || !shader->SelectMethod())
        return false;
    SetWorldParams(*shader);
    // The shader's own values first, so that the type's and the group's win.
    shaders->SetParams(shader->GetParams());
    SetShaderParams();
    // Only the width switches clipping on. The previous scissor state is saved and restored in
    // that case alone.
    const bool clipped = m_clipRect.right - m_clipRect.left > 0.0f;
    VX5GUIScissorState previous;
    if (clipped)
        previous = SetScissor(true, &m_clipRect);
    VX5EntityGUIElement::Draw();
    // If either call fails no pass runs, but the scissor is still restored below.
    if (shader->ApplyVertexDeclaration() && m_vertexBuffer->SetStreamSource(0, GetVertexSize()))
        for (size_t index = 0; index < shader->GetPassCount(); ++index)
            if (VX5ShaderPass* const pass = shader->GetPass(index))
            {
                pass->ApplyRenderStates();
                // The count is in triangles, two for each quad: 5 quads give 10 triangles from 30
                // vertices.
                device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, 2 * m_quadCount);
                pass->End();
            }
    if (clipped)
        RestoreScissor(previous);
    return true;
}
