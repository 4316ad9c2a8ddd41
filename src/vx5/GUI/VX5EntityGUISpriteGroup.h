// VX5EntityGUISpriteGroup: a batch of textured quads drawn as one triangle list from one dynamic vertex buffer.
#pragma once

#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/types/VX5Rect.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <vector>

/*
 Code adds sprites (quads) one by one; each is six vertices of two triangles in window units,
 z 0, with one packed colour (0xAARRGGBB) and texture coordinates. Cache, run by every Think,
 writes the quads into the vertex buffer when they changed (or the buffer was lost), making a
 new buffer only when there is none or it is too small; a lock that fails raises the engine's
 string 7 with the group's name. Draw draws them all with the type's or the default GUI shader,
 one draw call a pass, cut to the clip rectangle while it has a positive width.

 A sprite group never takes the cursor (ContainsPoint is false); HitTestSprites tests a point
 against the axis-aligned bounds of the quads as they were added. Main thread only.
*/
class VX5EntityGUISpriteGroup : public VX5EntityGUIElement
{
public:
    // The vertex formats: XYZ and one texture set; XYZ, diffuse colour and one texture set.
    static constexpr uint32_t PlainFormat = 0x102;
    static constexpr uint32_t ColourFormat = 0x142;
    static constexpr uint32_t VerticesPerQuad = 6;

    // Six vertices in three blocks: positions, packed colours, texture coordinates.
    struct Quad
    {
        std::array<std::array<float, 3>, VerticesPerQuad> positions{};
        std::array<uint32_t, VerticesPerQuad> colours{};
        std::array<std::array<float, 2>, VerticesPerQuad> textureCoords{};
    };

    explicit VX5EntityGUISpriteGroup(VX5EntityGUISpriteGroupType* type);
    ~VX5EntityGUISpriteGroup() override;

    VX5EntityGUISpriteGroupType* GetType() const override { return m_groupType; }
    void Think(float frameTime) override;
    // False without a device or a usable shader, else true (drawing nothing while invisible or empty).
    bool Draw() override;
    // Marks the quads dirty when the size changes.
    void SetSize(float width, float height) override;
    bool ContainsPoint(const VX5Vector& local) override;

    // One quad of width x height at position, turned by rotation degrees about its centre,
    // showing the texture rectangle at textureOrigin of the texture size; colour is red, green,
    // blue, alpha. True.
    bool AddSprite(const VX5Vector& position, float width, float height, const VX5Vector& textureOrigin,
                   float textureWidth, float textureHeight, float rotation, const std::array<float, 4>& colour);
    // One axis-aligned quad by its corners and its texture's corners; the angle is not used. True.
    bool AddQuad(const VX5Vector& topLeft, const VX5Vector& bottomRight, const VX5Vector& textureTopLeft,
                 const VX5Vector& textureBottomRight, float angle, const std::array<float, 4>& colour);
    // Covers the area with tiles from the top left, rows first; the tiles at the right and
    // bottom edges are cut with their texture rectangles in proportion. Raises VX5Exception, adding
    // nothing, when the tiles would not advance or more than 65,536 would be needed.
    void AddTiledSprites(const VX5Vector& position, float width, float height, float tileWidth, float tileHeight,
                         const VX5Vector& textureOrigin, float textureWidth, float textureHeight);
    // Removes every quad; the buffer stays for the next fill.
    void Clear();
    void SetClipRect(const VX5FloatRect& rect) { m_clipRect = rect; }
    const VX5FloatRect& GetClipRect() const { return m_clipRect; }
    // Whether the point lies in the bounds of a quad, edges included.
    bool HitTestSprites(const VX5Vector& point) const;
    // Brings the vertex buffer up to date; false when it cannot be locked.
    bool Cache();

    const std::vector<Quad>& GetQuads() const { return m_quads; }
    uint32_t GetQuadCount() const { return m_quadCount; }
    bool IsDirty() const { return m_dirty; }
    VX5DynamicVBResource* GetVertexBuffer() const { return m_vertexBuffer.Get(); }
    uint32_t GetVertexFormat() const { return m_groupType->GetUseColour() ? ColourFormat : PlainFormat; }
    // 20 bytes, or 24 with a colour.
    uint32_t GetVertexSize() const;

protected:
    void MarkDirty() { m_dirty = true; }

private:
    // Appends the quad of the four corners (top left, top right, bottom right, bottom left) and
    // the texture rectangle (u, v, u + width, v + height).
    void AppendQuad(const std::array<VX5Vector, 4>& corners, const std::array<float, 4>& texture,
                    const std::array<float, 4>& colour);
    // Sets the world matrix the shader reads from the window transform.
    void SetWorldParams(const VX5Shader& shader);

    VX5EntityGUISpriteGroupType* m_groupType;
    std::vector<Quad> m_quads;
    uint32_t m_quadCount = 0;
    VX5ResourceHolder<VX5DynamicVBResource> m_vertexBuffer;
    bool m_dirty = true;
    VX5FloatRect m_clipRect;
};
