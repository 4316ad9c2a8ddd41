// PlatformGLSwapChain: a further swap chain of the OpenGL device: a render-target texture shown in another window.
#pragma once

#include "platform/PlatformGraphicsSwapChain.h"

#include <memory>

class PlatformGLGraphicsDevice;
class PlatformGLSurface;
class PlatformSDLWindow;

// The back buffer is level 0 of a render-target texture in the device's memory, so a device reset waits until the
// chain is let go. Present makes the device's context current on the chain's window (SDL windows of one visual
// share it), blits the texture there and shows it, then gives the context back to the device's own window.
class PlatformGLSwapChain final : public PlatformGraphicsSwapChain
{
public:
    PlatformGLSwapChain(PlatformGLGraphicsDevice& device, std::weak_ptr<bool> deviceAlive, PlatformSDLWindow& window,
                        const PlatformPresentParams& params, std::shared_ptr<PlatformGLSurface> backBuffer);

    const PlatformPresentParams& GetPresentParams() const override { return m_params; }
    std::shared_ptr<PlatformGraphicsSurface> GetBackBuffer() override;
    PlatformResult Present() override;
    PlatformResult GetFrontBufferData(PlatformImage& out) override;

private:
    PlatformGLGraphicsDevice& m_device;
    std::weak_ptr<bool> m_deviceAlive;
    PlatformSDLWindow& m_window;
    PlatformPresentParams m_params;
    std::shared_ptr<PlatformGLSurface> m_backBuffer;
    // What the last Present showed: the window's own buffer cannot be read back while it is hidden or covered.
    PlatformImage m_shown;
};
