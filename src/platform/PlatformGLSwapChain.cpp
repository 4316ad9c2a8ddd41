/*
 * Shows a back buffer in a given window through the device and keeps the picture for reading back.
 * Present passes m_shown to the device along with the window and the back buffer;
 * GetFrontBufferData only copies m_shown and asks nothing of OpenGL.
 */
#include "platform/PlatformGLSwapChain.h"

#include "platform/PlatformGLGraphicsDevice.h"
#include "platform/PlatformGLSurface.h"

PlatformGLSwapChain::PlatformGLSwapChain(PlatformGLGraphicsDevice& device, std::weak_ptr<bool> deviceAlive,
                                         PlatformSDLWindow& window, const PlatformPresentParams& params,
                                         std::shared_ptr<PlatformGLSurface> backBuffer)
    : m_device(device), m_deviceAlive(std::move(deviceAlive)), m_window(window), m_params(params),
      m_backBuffer(std::move(backBuffer)), m_shown(params.backBufferWidth, params.backBufferHeight,
                                                   PlatformPixelFormat::BGRA8)
{
}

std::shared_ptr<PlatformGraphicsSurface> PlatformGLSwapChain::GetBackBuffer()
{
    return m_backBuffer;
}

PlatformResult PlatformGLSwapChain::Present()
{
    // m_device is a plain reference, so the flag must be tested before the device is used; an
    // expired flag counts as a lost device.
    const std::shared_ptr<bool> alive = m_deviceAlive.lock();
    if (!alive || !*alive)
        return PlatformResultDeviceLost;
    return m_device.PresentSwapChain(m_window, *m_backBuffer, m_shown);
}

PlatformResult PlatformGLSwapChain::GetFrontBufferData(PlatformImage& out)
{
    out = m_shown;
    return PlatformResultOk;
}
