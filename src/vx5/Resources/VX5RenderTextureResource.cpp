// VX5RenderTextureResource: making the render texture, and drawing into it.
#include "vx5/Resources/VX5RenderTextureResource.h"

#include "platform/PlatformFiles.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsResultName.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Resources/VX5TextureImage.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5ResourceManager.h"

#include <cstdio>
#include <vector>

// Creates a texture that can be drawn into, with an optional depth-stencil surface, and brackets
// the drawing. Setup records the description, Cache creates whatever is missing, and Begin calls
// Cache itself before pointing the device at level 0. Begin keeps the old viewport and the target
// index in members that End reads, so the two belong in pairs and one object holds one open pass
// at a time.
VX5RenderTextureResource::VX5RenderTextureResource() : VX5TextureResource(TypeRenderTexture) {}

// Only records the values. Cache tests whether the texture and surface exist, not whether they
// match, so objects already made keep their old size and format until they are dropped and created
// again.
void VX5RenderTextureResource::Setup(uint32_t width, uint32_t height, PlatformFormat format,
                                     PlatformFormat depthStencilFormat, uint32_t levels)
{
    m_width = width;
    m_height = height;
    m_format = format;
    m_depthStencilFormat = depthStencilFormat;
    m_levels = levels;
}

// Returns false without a device or when the start image cannot be loaded, but throws when the
// device refuses to create something. The texture and the depth-stencil surface are tested
// separately, so a call may create just one of them.
bool VX5RenderTextureResource::Cache()
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    if (!m_texture)
    {
        const VX5ProfilerScope scope("VX5RenderTextureResource::Cache", __LINE__);
        const PlatformResult result =
            device->CreateTexture(m_width, m_height, m_levels, PlatformUsageRenderTarget, m_format, m_texture);
        if (!PlatformSucceeded(result))
        {
            // Cleared before the throw so that a later call tries the creation again.
            m_texture = nullptr;
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error creating render texture. (Width: %d, Height: %d, Format: %d, Err: %s)",
                                      static_cast<int32_t>(m_width), static_cast<int32_t>(m_height),
                                      static_cast<int32_t>(m_format), PlatformGraphicsResultName(result).c_str()));
        }
        // The name doubles as the path of the start image; a texture without a name gets none.
        if (!GetName().empty() && !LoadStartImage(*device))
            return false;
    }
    // An Unknown format means no depth-stencil surface, and Begin then clears colour only.
    if (!m_depthStencil && m_depthStencilFormat != PlatformFormat::Unknown)
    {
        const VX5ProfilerScope scope("VX5RenderTextureResource::Cache", __LINE__);
        const PlatformResult result =
            device->CreateDepthStencilSurface(m_width, m_height, m_depthStencilFormat, m_depthStencil);
        if (!PlatformSucceeded(result))
        {
            m_depthStencil = nullptr;
            VX5_THROW(VX5Exception, VX5FormatString("Error creating depth stencil surface for render texture. "
                                                    "(Width: %d, Height: %d, Format: %d, Err: %s)",
                                                    static_cast<int32_t>(m_width), static_cast<int32_t>(m_height),
                                                    static_cast<int32_t>(m_depthStencilFormat),
                                                    PlatformGraphicsResultName(result).c_str()));
        }
    }
    return true;
}

bool VX5RenderTextureResource::LoadStartImage(PlatformGraphicsDevice& device)
{
    // The start image is read from the file system by its path, not through the file manager.
    std::FILE* file = PlatformOpenFile(GetName(), "rb");
    if (file == nullptr)
        return false;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    // Appends just the bytes each read returned, as the last one is usually short: a file of 70000
    // bytes arrives as 65536 and then 4464.
    for (size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + read);
    std::fclose(file);
    VX5TextureImage image;
    std::string reason;
    return VX5TextureImage::Read(bytes.data(), bytes.size(), image, reason) &&
           PlatformSucceeded(image.LoadLevel(device, m_texture));
}

// The depth-stencil surface is this class's own addition, so it is dropped here; the next Cache
// creates a new one.
bool VX5RenderTextureResource::Flush()
{
    m_depthStencil = nullptr;
    return VX5TextureResource::Flush();
}

// Index 0 also sets up the depth-stencil surface, the viewport and the scene. Any other index only
// sets and clears a further target, leaving viewport and scene as they are.
bool VX5RenderTextureResource::Begin(uint32_t index)
{
    const VX5ProfilerScope scope("VX5RenderTextureResource::Begin", __LINE__);
    if (!Cache())
        return false;
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    if (device == nullptr)
        return false;
    // A texture being drawn into must not be sampled by any stage at the same time.
    const VX5ResourceManager* const resources = VX5ResourceManager::GetInstance();
    VX5ShaderManager* const shaders =
        resources != nullptr && resources->GetApplication() != nullptr ? resources->GetApplication()->GetShaderManager()
                                                                       : nullptr;
    if (shaders != nullptr && !shaders->UnbindTexture(m_texture))
        return false;
    // Must be read before the viewport is replaced below, or End would restore this texture's own.
    m_savedViewport = device->GetViewport();
    const std::shared_ptr<PlatformGraphicsSurface> level = m_texture->GetSurfaceLevel(0);
    if (!level || !PlatformSucceeded(device->SetRenderTarget(index, level)))
        return false;
    // Stored only once the target is set, so a Begin that fails earlier leaves the index as it
    // was.
    m_targetIndex = index;
    if (index == 0 && m_depthStencil)
    {
        // Depth and stencil are cleared only together with this resource's own surface; in the
        // other branch the flags leave them alone.
        device->SetDepthStencilSurface(m_depthStencil);
        device->Clear(PlatformClearTarget | PlatformClearZBuffer | PlatformClearStencil, m_clearColour, 1.0f,
                      0);
    }
    else
        device->Clear(PlatformClearTarget, m_clearColour, 1.0f, 0);
    if (index == 0)
    {
        // Covers the whole of level 0 with the full depth range.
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
    // Chooses by the index Begin stored: 0 gets its viewport back and its scene ended, any other
    // target is detached by setting null.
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
