// VX5RenderTextureResource: making the render texture, and drawing into it.
#include "vx5/Resources/VX5RenderTextureResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/VX5ResourceManager.h"

VX5RenderTextureResource::VX5RenderTextureResource() : VX5TextureResource(TypeRenderTexture) {}

void VX5RenderTextureResource::Setup(uint32_t width, uint32_t height, PlatformFormat format,
                                     PlatformFormat depthStencilFormat, uint32_t levels)
{
    m_width = width;
    m_height = height;
    m_format = format;
    m_depthStencilFormat = depthStencilFormat;
    m_levels = levels;
}

bool VX5RenderTextureResource::Cache()
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    if (!m_texture)
    {
        if (!PlatformSucceeded(device->CreateTexture(m_width, m_height, m_levels, PlatformUsageRenderTarget,
                                                     m_format, m_texture)))
        {
            m_texture = nullptr;
            return false;
        }
        // A start image would be loaded here; there is no image loading yet.
        if (!GetName().empty())
            return false;
    }
    if (!m_depthStencil && m_depthStencilFormat != PlatformFormat::Unknown)
    {
        if (!PlatformSucceeded(
                device->CreateDepthStencilSurface(m_width, m_height, m_depthStencilFormat, m_depthStencil)))
        {
            m_depthStencil = nullptr;
            return false;
        }
    }
    return true;
}

bool VX5RenderTextureResource::Flush()
{
    m_depthStencil = nullptr;
    return VX5TextureResource::Flush();
}

bool VX5RenderTextureResource::Begin(uint32_t index)
{
    if (!Cache())
        return false;
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    m_savedViewport = device->GetViewport();
    const std::shared_ptr<PlatformGraphicsSurface> level = m_texture->GetSurfaceLevel(0);
    if (!level || !PlatformSucceeded(device->SetRenderTarget(index, level)))
        return false;
    m_targetIndex = index;
    if (index == 0 && m_depthStencil)
    {
        device->SetDepthStencilSurface(m_depthStencil);
        device->Clear(PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil, m_clearColour, 1.0f,
                      0);
    }
    else
        device->Clear(PlatformClearTarget, m_clearColour, 1.0f, 0);
    if (index == 0)
    {
        device->SetViewport(PlatformViewport{0, 0, m_width, m_height, 0.0f, 1.0f});
        device->BeginScene();
    }
    return true;
}

bool VX5RenderTextureResource::End()
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    if (m_targetIndex == 0)
    {
        device->SetViewport(m_savedViewport);
        device->EndScene();
    }
    else
        device->SetRenderTarget(m_targetIndex, nullptr);
    m_targetIndex = 0;
    return true;
}
