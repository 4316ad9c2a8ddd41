// VX5ScreenResource: the screen as render target, its scene and its present.
#include "vx5/Resources/VX5ScreenResource.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"

#include <string>

// Runs two kinds of screen through the same calls, told apart by whether m_window is set: the
// primary one uses the device's back buffer and presents through the device, while a further one
// owns its swap chain. A frame calls SetAsRenderTarget, which goes through Cache, then BeginScene,
// EndScene and Present. m_hasSwapChain gates both SetAsRenderTarget and Present. For the primary
// screen only ReacquireSurfaces can turn it on, so that call must come before the first frame and
// again after ReleaseSurfaces.
VX5ScreenResource::VX5ScreenResource() : VX5Resource(TypeScreen) {}

void VX5ScreenResource::SetupPrimary(bool windowed, PlatformFormat backBufferFormat,
                                     PlatformFormat depthStencilFormat, uint32_t width, uint32_t height)
{
    m_primary = true;
    m_windowed = windowed;
    m_backBufferFormat = backBufferFormat;
    m_depthStencilFormat = depthStencilFormat;
    m_width = width;
    m_height = height;
    SetPool(PoolDefault);
}

void VX5ScreenResource::SetupAdditional(PlatformWindow& window, PlatformFormat depthStencilFormat)
{
    m_primary = false;
    // The window pointer is what makes this a further screen; its size stays 0 until Cache reads
    // it from the new swap chain.
    m_window = &window;
    m_windowed = true;
    m_backBufferFormat = PlatformFormat::Unknown;
    m_depthStencilFormat = depthStencilFormat;
    m_width = 0;
    m_height = 0;
    SetPool(PoolDefault);
}

bool VX5ScreenResource::Cache()
{
    // One test serves two cases: the primary screen answers whether it holds the device's chain,
    // and a further screen that already has its own answers true.
    if (!IsAdditional() || m_hasSwapChain)
        return m_hasSwapChain;
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    PlatformPresentParams params;
    params.backBufferFormat = PlatformFormat::Unknown;
    std::shared_ptr<PlatformGraphicsSwapChain> chain;
    if (!PlatformSucceeded(device->CreateAdditionalSwapChain(*m_window, params, chain)))
        return false;
    m_width = params.backBufferWidth;
    m_height = params.backBufferHeight;
    m_depthStencil = nullptr;
    // Without its depth surface the screen is not whole: both are made again by the next Cache.
    if (m_depthStencilFormat != PlatformFormat::Unknown &&
        !PlatformSucceeded(device->CreateDepthStencilSurface(m_width, m_height, m_depthStencilFormat, m_depthStencil)))
    {
        m_depthStencil = nullptr;
        return false;
    }
    // The chain stays in a local until the depth surface exists, so the failure above drops it and
    // leaves m_hasSwapChain false.
    m_swapChain = std::move(chain);
    m_hasSwapChain = true;
    return true;
}

bool VX5ScreenResource::Flush()
{
    m_depthStencil = nullptr;
    if (IsAdditional())
    {
        m_swapChain = nullptr;
        m_hasSwapChain = false;
    }
    return true;
}

void VX5ScreenResource::ReacquireSurfaces(PlatformGraphicsDevice& device)
{
    m_depthStencil = nullptr;
    if (m_depthStencilFormat != PlatformFormat::Unknown)
        m_depthStencil = device.GetAutoDepthStencilSurface();
    // Only the existence of the back buffer is noted; keeping the pointer would block the next
    // reset.
    m_hasSwapChain = device.GetBackBuffer() != nullptr;
}

void VX5ScreenResource::ReleaseSurfaces()
{
    m_depthStencil = nullptr;
    m_hasSwapChain = false;
}

void VX5ScreenResource::Resize()
{
    if (IsAdditional())
    {
        Flush();
        return;
    }
    m_depthStencil = nullptr;
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return;
    // m_depthStencil is null by now, so this call also hands the device a null depth surface, and
    // the old one is not set again just before the reset.
    if (SetAsRenderTarget() != 1)
    {
        ReacquireSurfaces(*device);
        return;
    }
    PlatformPresentParams params;
    params.windowed = m_windowed;
    params.backBufferFormat = m_backBufferFormat;
    // When windowed, 0 leaves the size to the window, and the real size is read back after the
    // reset; full screen asks for the stored size.
    params.backBufferWidth = m_windowed ? 0 : m_width;
    params.backBufferHeight = m_windowed ? 0 : m_height;
    // The screen's own depth-stencil format: a 16-bit depth buffer here would lose the stencil
    // that every frame's clear asks for.
    params.depthStencilFormat = m_depthStencilFormat;
    if (!PlatformSucceeded(device->Reset(params)))
        return;
    m_width = device->GetPresentParams().backBufferWidth;
    m_height = device->GetPresentParams().backBufferHeight;
    ReacquireSurfaces(*device);
}

void VX5ScreenResource::PixelToView(int32_t pixelX, int32_t pixelY, float& viewX, float& viewY) const
{
    // The 2.0 and the cast keep the sums in floating point, so a pixelY greater than the height
    // cannot wrap as unsigned. At 800 by 600, pixel (200, 150) gives 2*200/800-1 = -0.5 and
    // 2*450/600-1 = 0.5. Both sizes must be above 0.
    viewX = static_cast<float>(2.0 * pixelX / m_width - 1.0);
    viewY = static_cast<float>(2.0 * (static_cast<double>(m_height) - pixelY) / m_height - 1.0);
}

void VX5ScreenResource::ViewToPixel(float viewX, float viewY, int32_t& pixelX, int32_t& pixelY) const
{
    // At 800 by 600, view (-0.5, 0.5) gives 0.25*800 = 200 and 0.25*600 = 150. A viewX of 1 gives
    // 800, one past the last column.
    pixelX = static_cast<int32_t>((viewX + 1.0f) * 0.5f * static_cast<float>(m_width));
    pixelY = static_cast<int32_t>((1.0f - viewY) * 0.5f * static_cast<float>(m_height));
}

uint32_t VX5ScreenResource::SetAsRenderTarget()
{
    // For a further screen this is where a chain dropped by Flush or Resize is made again.
    if (!Cache())
        return 0;
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return 0;
    // The back buffer is held only while it is set: a held back buffer would block a reset.
    std::shared_ptr<PlatformGraphicsSurface> backBuffer = m_swapChain ? m_swapChain->GetBackBuffer() : device->GetBackBuffer();
    if (!backBuffer || !PlatformSucceeded(device->SetRenderTarget(0, backBuffer)))
        return 0;
    device->SetDepthStencilSurface(m_depthStencil);
    return 1;
}

bool VX5ScreenResource::BeginScene()
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    return device != nullptr && PlatformSucceeded(device->BeginScene());
}

bool VX5ScreenResource::EndScene()
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    return device != nullptr && PlatformSucceeded(device->EndScene());
}

bool VX5ScreenResource::Present()
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (!m_hasSwapChain || device == nullptr)
        VX5_THROW(VX5Exception, L"An error occurred while attempting to draw the screen: No swap chain defined.");
    return AnswerPresent(m_swapChain ? m_swapChain->Present() : device->Present());
}

bool VX5ScreenResource::AnswerPresent(PlatformResult result)
{
    // Lost-device results answer false so the caller can go on and try later frames; a present
    // that is still drawing counts as shown.
    switch (result)
    {
    case PlatformResultOk:
    case PlatformResultWasStillDrawing:
        return true;
    case PlatformResultDeviceLost:
    case PlatformResultDeviceNotReset:
    case PlatformResultNotAvailable:
        return false;
    case PlatformResultDriverInternalError:
        VX5_THROW(VX5Exception,
                  L"An internal driver error occurred while attempting to draw the screen: Present() failed.");
    case PlatformResultInvalidCall:
        VX5_THROW(VX5Exception, L"An invalid call occurred while attempting to draw the screen: Present() failed.");
    case PlatformResultOutOfVideoMemory:
        VX5_THROW(VX5Exception,
                  L"Device ran out of video memory while attempting to draw the screen: Present() failed.");
    case PlatformResultOutOfMemory:
        VX5_THROW(VX5Exception, L"Device ran out of memory while attempting to draw the screen: Present() failed.");
    default:
        if (PlatformSucceeded(result))
            return true;
        VX5_THROW(VX5Exception,
                  L"An error occurred while attempting to draw the screen: Present() failed with error: " +
                      std::to_wstring(result) + L".");
    }
}
