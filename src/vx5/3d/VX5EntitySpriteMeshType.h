// VX5EntitySpriteMeshType: the sprite mesh type: a textured unit quad in a four-vertex chunk, the texture
// size and rectangle it shows and its centre offset.
#pragma once

#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedVBChunk.h"

#include <cstdint>

/*
 A sprite is one quad of four vertices (x, y, z, u, v), 1 x 1 in its own space and centred on
 the offset, showing the texture rectangle (left, top, right, bottom in texture coordinates).
 The definition gives "texturewidth" and "textureheight" in pixels (512 each by default) and the
 rectangle either as "texturecoord" (the values themselves) or, when that is absent, as
 "texturecoordpxl" (pixels, divided by the size read before); each is four numeric expressions,
 a missing one counting as 0. Without them the whole texture shows.

 The quad is built into its chunk at the first CacheShaderResources and again after a release;
 setting a new rectangle (properties 259 for left and top, 260 for right and bottom) releases the
 resources, a new offset shows at the next build. The type keeps its chunk until it goes.

 Main thread only.
*/
class VX5EntitySpriteMeshType : public VX5EntityMeshType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("SPRM");
    // x, y, z and one pair of texture coordinates.
    static constexpr uint32_t VertexFormat = 258;
    static constexpr uint32_t VertexSize = 20;
    // Property ids: accepted without effect.
    static constexpr uint32_t PropertyIgnoredFirst = 257;
    static constexpr uint32_t PropertyIgnoredSecond = 258;
    // Property ids: the rectangle's left and top, its right and bottom.
    static constexpr uint32_t PropertyTextureTopLeft = 259;
    static constexpr uint32_t PropertyTextureBottomRight = 260;

    VX5EntitySpriteMeshType(VX5App* application, VX5ConfigNode* node);
    // Releases the resources and drops the chunk.
    ~VX5EntitySpriteMeshType() override;

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    // Ids 257 and 258 answer true and change nothing; the others go to the base.
    bool SetProperty(uint32_t propertyId, uint32_t value) override;
    bool SetFloatProperty(uint32_t propertyId, float value) override;
    // Ids 259 and 260 set a corner of the rectangle from xy[0], xy[1] (releasing the resources
    // when it changes) and answer true; other ids answer false.
    bool SetFloatPairProperty(uint32_t propertyId, const float* xy);

    // Builds and uploads the quad when it is not cached, then the base step. False without a
    // device or when the chunk cannot be had or locked.
    bool RequestVertexStream(bool force, VX5Shader* shader) override;
    // Gives the chunk's device object back (the chunk stays), then the base step.
    bool FlushVertexStreams() override;
    // Whether the chunk holds its device object.
    virtual bool IsCached() const;

    // (width / height) x (rectangle width / rectangle height) in pixels; infinite or NaN for a
    // zero height.
    float GetAspectRatio() const;

    VX5SharedVBChunk* GetVertexBuffer() const { return m_vertexBuffer.Get(); }
    float GetTextureWidth() const { return m_textureWidth; }
    float GetTextureHeight() const { return m_textureHeight; }
    // left, top, right, bottom.
    const float* GetTextureRect() const { return m_textureRect; }
    float* AccessOffset() { return m_offset; }

private:
    void ReadDefinition(VX5ConfigNode& node);
    bool UploadQuad();

    VX5ResourceHolder<VX5SharedVBChunk> m_vertexBuffer;
    float m_textureWidth = 512.0f;
    float m_textureHeight = 512.0f;
    float m_textureRect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float m_offset[2] = {0.0f, 0.0f};
};
