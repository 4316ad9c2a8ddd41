// VX5ScreenResource: a place the engine draws into and shows: the device's back buffer and depth surface.
#pragma once

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/Resources/VX5Resource.h"

#include <cstdint>
#include <memory>

/*
 The screen of the display: the device's back buffer (its swap chain) with the depth-stencil
 surface made with it. The frame makes it the render target, clears it, opens the scene, lets the
 window tree draw, closes the scene and shows it (Present).

 The display owns the one primary screen; it holds the device's surfaces from device creation
 until the display lets them go before a reset, and again after ReacquireSurfaces. The device is
 reached through the resource manager's application and display; without one every operation
 that needs it answers false. Further screens for other windows are not here yet.
*/
class VX5ScreenResource : public VX5Resource
{
public:
    VX5ScreenResource();

    // Whether the screen holds the device's swap chain.
    bool IsCached() const override { return m_hasSwapChain; }
    // The primary screen never makes a swap chain of its own: false while it holds none.
    bool Cache() override { return m_hasSwapChain; }
    // Lets the depth-stencil surface go (the swap chain goes only with the display's reset).
    bool Flush() override;

    // Adapts the screen to its window after a size change: the depth surface goes, the device is
    // reset into a mode built from the screen's own fields (the windowed back buffer taking the
    // window's client area) while the back buffer is the target, and the screen takes the new
    // size and surfaces. Device resources are not flushed first, so a reset that they block
    // leaves the screen without a depth surface until the next reset.
    virtual void Resize();

    // Pixel positions inside the screen to view coordinates (-1 to 1, y up), and back (truncated
    // toward zero to whole pixels).
    void PixelToView(int32_t pixelX, int32_t pixelY, float& viewX, float& viewY) const;
    void ViewToPixel(float viewX, float viewY, int32_t& pixelX, int32_t& pixelY) const;

    // Takes the device's swap chain and depth-stencil surface again.
    void ReacquireSurfaces(PlatformGraphicsDevice& device);
    // Lets go of the depth-stencil surface and the swap chain (before a device reset).
    void ReleaseSurfaces();

    // Makes the back buffer render target 0 and the depth surface the depth-stencil surface;
    // 1 on success, 0 otherwise.
    uint32_t SetAsRenderTarget();
    bool BeginScene();
    bool EndScene();
    // Shows the back buffer. False while the device is lost (the frame is dropped); driver
    // failures and a screen without swap chain throw VX5Exception.
    bool Present();

    // The set-up that the display gives its primary screen.
    void SetupPrimary(bool windowed, PlatformFormat backBufferFormat, PlatformFormat depthStencilFormat, uint32_t width,
                      uint32_t height);
    bool IsPrimary() const { return m_primary; }
    bool IsWindowed() const { return m_windowed; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    PlatformFormat GetBackBufferFormat() const { return m_backBufferFormat; }
    PlatformFormat GetDepthStencilFormat() const { return m_depthStencilFormat; }
    const std::shared_ptr<PlatformGraphicsSurface>& GetDepthStencilSurface() const { return m_depthStencil; }

private:
    bool m_hasSwapChain = false;
    std::shared_ptr<PlatformGraphicsSurface> m_depthStencil;
    bool m_windowed = false;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    PlatformFormat m_backBufferFormat = PlatformFormat::Unknown;
    bool m_primary = false;
    PlatformFormat m_depthStencilFormat = PlatformFormat::Unknown;
};
