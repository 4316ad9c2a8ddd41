// RMSpriteLayer: a vector map layer of textured rectangles cut from one sprite texture.
#pragma once

#include "game/scene/RMMapLayer.h"
#include "game/scene/RMVectorMap.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/types/VX5Colour.h"

#include <vector>

class VX5TextureResource;

/*
 Reads "quendral:spritefile", "quendral:linecolour", "quendral:usecolour", "quendral:usefog" and
 one record per "quendral:sprite" child ("pos" x1 y1 x2 y2, "coord" s1 t1 s2 t2; a sprite
 lacking either is skipped). While it fades in and its rectangle overlaps the view, the layer
 keeps all its sprites in one chunk of a shared vertex buffer, six vertices a sprite; a layer with
 more sprites than the map's scratch array holds is never cached. It draws with the fog sprite
 shader (fog on, colour off) or the colour sprite shader (fog off, colour on); otherwise nothing.
*/
class RMSpriteLayer : public RMMapLayer
{
public:
    struct Sprite
    {
        float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
        float s1 = 0.0f, t1 = 0.0f, s2 = 0.0f, t2 = 0.0f;
    };
    static constexpr const char* BufferName = "strategy map sprite layer";
    // Building stops once more than this many vertices are written.
    static constexpr uint32_t VertexLimit = 9994;

    RMSpriteLayer(RMVectorMap& owner, VX5ConfigNode& node);

    void Render() override;
    bool ReleaseResources() override;
    void CacheResources(float frameTime) override;

    const std::vector<Sprite>& GetSprites() const { return m_sprites; }
    const RMVectorMap::Rect& GetRect() const { return m_rect; }
    const VX5Colour& GetLineColour() const { return m_lineColour; }
    bool GetUseFog() const { return m_useFog; }
    bool GetUseColour() const { return m_useColour; }
    VX5TextureResource* GetTexture() const { return m_texture.Get(); }
    VX5SharedVBChunk* GetBuffer() const { return m_buffer.Get(); }

private:
    // Writes every sprite into the line scratch array; false when they do not all fit.
    bool BuildVertices() const;

    std::vector<Sprite> m_sprites;
    RMVectorMap::Rect m_rect{5000.0f, 5000.0f, -5000.0f, -5000.0f};
    VX5Colour m_lineColour{0.0f, 0.0f, 0.0f, 1.0f};
    bool m_useFog = true;
    bool m_useColour = false;
    VX5ResourceHolder<VX5TextureResource> m_texture;
    VX5ResourceHolder<VX5SharedVBChunk> m_buffer;
};
