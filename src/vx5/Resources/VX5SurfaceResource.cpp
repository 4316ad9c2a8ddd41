// VX5SurfaceResource: loading the surface from its file, and its locks.
#include "vx5/Resources/VX5SurfaceResource.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/Resources/VX5ResourceFile.h"
#include "vx5/Resources/VX5TextureImage.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

// Holds an off-screen surface, fills it from an image file and hands out locks on it. Cache
// decodes the file, settles size and format, creates the device surface and copies the scaled
// texels in. It sets m_surface only when all of that has worked, so that pointer alone tells
// whether the surface is cached. Lock runs Cache by itself; Unlock does not.
VX5SurfaceResource::VX5SurfaceResource() : VX5Resource(TypeSurface) {}

void VX5SurfaceResource::Setup(uint32_t width, uint32_t height, PlatformFormat format)
{
    m_width = width;
    m_height = height;
    m_format = format;
}

std::string VX5SurfaceResource::GetDescription() const
{
    return VX5FormatString(", Width %d, Height %d", static_cast<int32_t>(m_width), static_cast<int32_t>(m_height));
}

bool VX5SurfaceResource::Cache()
{
    // Without a name there is no file to load, so true here does not promise that a surface
    // exists.
    if (IsCached() || GetName().empty())
        return true;
    const VX5ProfilerScope scope("VX5SurfaceResource::Cache", __LINE__);
    VX5Profiler::Instance().AddSectionNote(GetName());
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    VX5ResourceFile file;
    if (device == nullptr || !file.Open(GetName()))
        return false;
    file.Read();
    VX5TextureImage image;
    std::string reason;
    if (!VX5TextureImage::Read(file.GetBytes(), file.GetSize(), image, reason))
        return false;
    // One missing value replaces all three: after Setup with width 256 and height 0, a 64 by 32
    // image gives a 64 by 32 surface. The values stay through Flush and through a failure further
    // down, so the next Cache finds them set.
    if (m_width == 0 || m_height == 0 || m_format == PlatformFormat::Unknown)
    {
        m_width = image.GetWidth();
        m_height = image.GetHeight();
        m_format = PlatformFormat::A8R8G8B8;
    }
    std::shared_ptr<PlatformGraphicsSurface> surface;
    if (!PlatformSucceeded(device->CreateOffscreenPlainSurface(m_width, m_height, m_format,
                                                              static_cast<PlatformPool>(GetPool()), surface)))
        return false;
    // The file's picture scaled to the surface, in the surface's format.
    const std::vector<uint32_t> texels = image.GetTexels(m_width, m_height, true);
    PlatformLockedRect locked;
    if (texels.empty() || !PlatformSucceeded(surface->LockRect(nullptr, 0, locked)))
        return false;
    const bool written =
        VX5TextureImage::WriteTexels(texels, m_width, m_format, static_cast<uint8_t*>(locked.bits), locked.pitch);
    // The unlock is tested first so that it runs even when WriteTexels has refused the format.
    if (!PlatformSucceeded(surface->UnlockRect()) || !written)
        return false;
    m_surface = std::move(surface);
    return true;
}

bool VX5SurfaceResource::Flush()
{
    m_surface = nullptr;
    return true;
}

bool VX5SurfaceResource::Lock(VX5LockedRect& out, uint32_t flags, const PlatformRect* area)
{
    Cache();
    // Tests the pointer and not Cache's answer, which is true for a nameless surface that has
    // nothing to lock.
    if (!m_surface)
        return false;
    PlatformLockedRect locked;
    if (!PlatformSucceeded(m_surface->LockRect(area, flags, locked)))
        return false;
    out = VX5LockedRect::Of(locked, m_format, m_width, m_height, area);
    return true;
}

bool VX5SurfaceResource::Unlock()
{
    return m_surface && PlatformSucceeded(m_surface->UnlockRect());
}
