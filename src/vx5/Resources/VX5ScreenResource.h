// VX5ScreenResource: a place the engine draws into and shows: a back buffer, its depth surface and its window.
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
 that needs it answers false.

 Further screens, for other windows, come from the resource manager (CreateScreen). Each has a
 swap chain of its own, made by Cache at the window's client size, with a depth-stencil surface of
 that size when it has a depth-stencil format; Flush (as before a device reset) and Resize let
 both go, and the next SetAsRenderTarget makes them again. The window is kept, not owned: it must
 outlive the screen.
*/
class VX5ScreenResource : public VX5Resource
{
public:
    VX5ScreenResource();

    // Whether the screen holds its swap chain.
    bool IsCached() const override { return m_hasSwapChain; }
    // The primary screen never makes a swap chain of its own: false while it holds none. A further
    // screen makes its swap chain and depth surface when it has none; false without a window or
    // device, or when the device cannot make them.
    bool Cache() override;
    // Lets the depth-stencil surface go, and a further screen's swap chain (the primary one's goes
    // only with the display's reset).
    bool Flush() override;

    // Adapts the screen to its window after a size change: the depth surface goes, the device is
    // reset into a mode built from the screen's own fields (the windowed back buffer taking the
    // window's client area) while the back buffer is the target, and the screen takes the new
    // size and surfaces. Device resources are not flushed first, so a reset that they block
    // leaves the screen without a depth surface until the next reset. A further screen lets its
    // depth surface and swap chain go; the next Cache makes them at the window's new size.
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

    // The set-up of a further screen that shows in the window: windowed, not primary, the back
    // buffer's format left to the device and its size to the window.
    void SetupAdditional(PlatformWindow& window, PlatformFormat depthStencilFormat);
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
    // A further screen: one that shows in a window of its own.
    bool IsAdditional() const { return m_window != nullptr; }
    // Throws the driver failures of a Present; false for a lost device.
    static bool AnswerPresent(PlatformResult result);

    bool m_hasSwapChain = false;
    // A further screen's chain and window (none for the primary screen, which shows the device's).
    std::shared_ptr<PlatformGraphicsSwapChain> m_swapChain;
    PlatformWindow* m_window = nullptr;
    std::shared_ptr<PlatformGraphicsSurface> m_depthStencil;
    bool m_windowed = false;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    PlatformFormat m_backBufferFormat = PlatformFormat::Unknown;
    bool m_primary = false;
    PlatformFormat m_depthStencilFormat = PlatformFormat::Unknown;
};
