// RMVectorMap: the strategic vector map: its document, shared drawing resources and ordered layers.
#pragma once

#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class RMApp;
class RMGame;
class RMMapLayer;
class VX5ConfigNode;
class VX5DynamicTextureResource;
class VX5EntityObjectMeshType;
class VX5Shader;
class VX5TextureResource;

/*
 The drawn map that replaces the 3-D view as the camera rises. Load reads the map document (an
 SVG-like configuration-node document whose own names carry the "quendral:" prefix): the
 background's placement, three textures and the layers in drawing order. The map owns its layers,
 the shared textures (background, detail, table, the sprite sheet and the fog overlay), the seven
 shader handles, the cities' control mesh buffer and two scratch arrays in which layers build their
 geometry before it is uploaded.

 Each frame the world scene calls Think (layers cache what they will draw) while its strategy-map
 blend is above 0, ReleaseResources while it is 0, and RenderMap inside its strategy-map pass. The
 control mesh follows the cities' owners (UpdateControlMesh); the fog overlay follows the game's
 changed world patches (UpdateFogOverlay). Failures are VX5Exception (see Load).
*/
class RMVectorMap
{
public:
    // Line and sprite geometry: position and one texture coordinate (20 bytes).
    struct LineVertex
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        float u = 0.0f;
        float v = 0.0f;
    };
    // Object markers and the control mesh: position, ARGB colour, one texture coordinate (24 bytes).
    struct MarkerVertex
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        uint32_t colour = 0;
        float u = 0.0f;
        float v = 0.0f;
    };
    // The background's placement and tiling, in map units.
    struct Background
    {
        float sizeX = 1300.0f;
        float sizeY = 1300.0f;
        float offsetX = 0.0f;
        float offsetY = 0.0f;
        float detailScale = 25.0f;
        float tableScale = 400.0f;
        float borderSize = 0.0f;
    };
    // The part of the map in view: minimum x, minimum y, maximum x, maximum y.
    using Rect = std::array<float, 4>;
    // The seven shader handles, in their loading order.
    enum ShaderHandle : uint32_t
    {
        LineShader,
        MarkerFogShader,
        MarkerColourShader,
        SpriteFogShader,
        SpriteColourShader,
        LabelShader,
        ControlShader,
        ShaderCount
    };

    static constexpr uint32_t LineFVF = 0x102;
    static constexpr uint32_t MarkerFVF = 0x142;
    static constexpr uint32_t ScratchVertices = 10000;
    // The scratch array holds the control mesh's three vertices a triangle.
    static constexpr uint32_t MaxControlTriangles = ScratchVertices / 3;
    static constexpr uint32_t FogOverlaySize = 1024;
    static constexpr const char* SpriteSheetFile = "resources\\images\\map\\mapsprites.tga";
    static constexpr const char* ControlMeshType = "MapMeshLayers";
    static constexpr const char* ControlBufferName = "strategy control layer";

    explicit RMVectorMap(RMApp* application);
    RMVectorMap(const RMVectorMap&) = delete;
    RMVectorMap& operator=(const RMVectorMap&) = delete;
    ~RMVectorMap();

    // Reads the map document at path, replacing the whole map. Raises VX5Exception "Could not load
    // SVN file '<path>'." when the file is missing, shorter than 32 bytes, unreadable or has no
    // root "quendral:vectormap" (or "legacy"); the previous map then stays. A layer that fails
    // (an object layer without its type, a text layer whose font family is unknown) raises its
    // error; the layers built before it stay.
    void Load(const std::string& path);
    // Discards every layer and resource, then makes the fog overlay, takes the sprite sheet, sets
    // the background defaults, loads the seven shaders and finds the control mesh type.
    void CreateRenderResources();
    // Deletes every layer and lets go of the textures.
    void ReleaseAll();
    // Per frame before drawing: resets the text layout budget and lets every layer cache.
    void Think(float frameTime);
    // Draws every layer whose zoom band holds the camera's zoom.
    void RenderMap();
    // Every layer drops its device geometry; true.
    bool ReleaseResources();

    // Rebuilds the cities' coloured control areas from the control mesh type and the game's
    // assignment of mesh layers to cities. Raises "Control mesh layer %d is not assigned to a
    // city.", "City not found when updating control mesh. (ID : %d)", and for a mesh the scratch
    // array cannot hold or an index past the vertices, an error naming the count or the index.
    void UpdateControlMesh();
    // Draws the control areas with the view the calling object layer set.
    void DrawControlMesh();
    // Rewrites the fog overlay for the game's changed patches: 1 when it ran or had nothing to do,
    // 0 when the overlay is missing or cannot be locked.
    uint32_t UpdateFogOverlay();
    // Fills the whole overlay with opaque black: 1, or 0 without an overlay or a lock.
    uint32_t ClearOverlayTexture();

    // The strategy camera's zoom distance; 0 without a game.
    float GetCameraZoom() const;
    // The world scene's strategy-map blend (0 the 3-D view, 1 the full map); 0 without a scene.
    float GetStrategyMapBlend() const;

    RMApp* GetApplication() const { return m_application; }
    RMGame* GetGame() const;
    const std::string& GetPath() const { return m_path; }
    const Background& GetBackground() const { return m_background; }
    const std::vector<std::unique_ptr<RMMapLayer>>& GetLayers() const { return m_layers; }
    VX5TextureResource* GetBackgroundTexture() const { return m_backgroundTexture.Get(); }
    VX5TextureResource* GetDetailTexture() const { return m_detailTexture.Get(); }
    VX5TextureResource* GetTableTexture() const { return m_tableTexture.Get(); }
    VX5TextureResource* GetSpriteSheet() const { return m_spriteSheet.Get(); }
    VX5DynamicTextureResource* GetFogOverlay() const { return m_fogOverlay.Get(); }
    VX5Shader* GetShader(ShaderHandle handle) const { return m_shaders[handle]; }
    const VX5EntityObjectMeshType* GetControlMeshType() const { return m_controlMeshType; }
    VX5DynamicVBResource* GetControlBuffer() const { return m_controlBuffer.Get(); }
    // Stored each frame by the world scene's strategy-map background.
    const Rect& GetVisibleRect() const { return m_visibleRect; }
    void SetVisibleRect(const Rect& rect) { m_visibleRect = rect; }
    float& TextLayoutBudget() { return m_textLayoutBudget; }
    std::array<LineVertex, ScratchVertices>& GetLineScratch() { return *m_lineScratch; }
    std::array<MarkerVertex, ScratchVertices>& GetMarkerScratch() { return *m_markerScratch; }

    // Whether two rectangles overlap; touching edges do not count.
    static bool Overlaps(const Rect& a, const Rect& b);
    // "BackgroundOffset": offset x, offset y, 1 / size x, 1 / size y.
    void SetBackgroundOffsetParam() const;
    // Locks the buffer, copies bytes of source into it when they fit, unlocks it; false when the
    // lock fails or the bytes do not fit, so that the caller draws nothing stale.
    template <class Buffer> static bool Upload(Buffer& buffer, const void* source, size_t bytes)
    {
        void* data = nullptr;
        if (!buffer.Lock(data))
            return false;
        const bool fits = data != nullptr && bytes <= buffer.GetSize();
        if (fits)
            std::memcpy(data, source, bytes);
        buffer.Unlock();
        return fits;
    }
    // The named texture from the resource manager with one use; none for an empty name.
    VX5ResourceHolder<VX5TextureResource> RequestTexture(const std::string& name) const;

private:
    void ReadRoot(VX5ConfigNode& root);
    void ReadLayers(VX5ConfigNode& root);
    void LoadShaders();

    RMApp* m_application;
    std::string m_path;
    Background m_background;
    VX5ResourceHolder<VX5TextureResource> m_backgroundTexture;
    VX5ResourceHolder<VX5TextureResource> m_detailTexture;
    VX5ResourceHolder<VX5TextureResource> m_tableTexture;
    VX5ResourceHolder<VX5TextureResource> m_spriteSheet;
    VX5ResourceHolder<VX5DynamicTextureResource> m_fogOverlay;
    std::array<VX5Shader*, ShaderCount> m_shaders{};
    const VX5EntityObjectMeshType* m_controlMeshType = nullptr;
    VX5ResourceHolder<VX5DynamicVBResource> m_controlBuffer;
    uint32_t m_controlTriangles = 0;
    Rect m_visibleRect{0.0f, 0.0f, 0.0f, 0.0f};
    float m_textLayoutBudget = 0.0f;
    // Working space only, never kept between calls; on the heap to keep the object small.
    std::unique_ptr<std::array<LineVertex, ScratchVertices>> m_lineScratch;
    std::unique_ptr<std::array<MarkerVertex, ScratchVertices>> m_markerScratch;
    std::vector<std::unique_ptr<RMMapLayer>> m_layers;
};
