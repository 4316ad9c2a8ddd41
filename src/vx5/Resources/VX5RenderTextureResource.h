// VX5RenderTextureResource: a texture the engine draws into and later shows (thumbnails, scene images).
#pragma once

#include "platform/PlatformGraphicsStates.h"
#include "platform/PlatformGraphicsSurface.h"
#include "platform/PlatformGraphicsTypes.h"
#include "vx5/Resources/VX5TextureResource.h"

#include <cstdint>
#include <memory>

class PlatformGraphicsDevice;

/*
 A render-target texture, optionally with a depth-stencil surface of its own. Begin redirects
 drawing into it (clearing it to its clear colour and opening a scene when it is target 0), End
 closes that scene; the caller makes the screen the render target again afterwards. As target 0
 it also draws over its whole size: Begin saves the device viewport and sets one of the texture's
 size, End puts the saved one back. Created by
 the resource manager (CreateRenderTexture), which caches it at once; a device reset flushes it
 and the next Begin or Cache makes it again.

 A render texture with a name starts with the image file of that path (read from the file
 system, not through the file manager) in its level 0; Cache answers false, the texture made,
 when that file is missing or unreadable. A texture or depth surface the device refuses throws
 "Error creating render texture. (...)" or "Error creating depth stencil surface for render
 texture. (...)". Begin first takes the texture out of every texture stage of the shader manager
 that holds it, so it is never sampled while it is drawn into.
*/
class VX5RenderTextureResource : public VX5TextureResource
{
public:
    VX5RenderTextureResource();

    // Makes the texture and, with a depth-stencil format, its depth surface when missing. False
    // without a device or a start image; throws when the device refuses either (see above).
    bool Cache() override;
    // Lets the texture and the depth surface go.
    bool Flush() override;

    // Makes level 0 the render target of the index (see above); false without a device or when
    // the texture cannot be made, taken out of the texture stages or set.
    bool Begin(uint32_t index);
    // Ends drawing into the texture: closes the scene of target 0, or unsets another target.
    bool End();

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    PlatformFormat GetFormat() const { return m_format; }
    uint32_t GetLevels() const { return m_levels; }
    PlatformFormat GetDepthStencilFormat() const { return m_depthStencilFormat; }
    uint32_t GetClearColour() const { return m_clearColour; }
    // Set before the first Cache.
    void Setup(uint32_t width, uint32_t height, PlatformFormat format, PlatformFormat depthStencilFormat,
               uint32_t levels);
    void SetClearColour(uint32_t colour) { m_clearColour = colour; }
    const std::shared_ptr<PlatformGraphicsSurface>& GetDepthStencilSurface() const { return m_depthStencil; }

private:
    bool LoadStartImage(PlatformGraphicsDevice& device);

    uint32_t m_width = 512;
    uint32_t m_height = 512;
    PlatformFormat m_format = PlatformFormat::A8R8G8B8;
    uint32_t m_levels = 0;
    uint32_t m_clearColour = 0xFFFFFFFFu;
    std::shared_ptr<PlatformGraphicsSurface> m_depthStencil;
    PlatformFormat m_depthStencilFormat = PlatformFormat::Unknown;
    uint32_t m_targetIndex = 0;
    PlatformViewport m_savedViewport{};
};
