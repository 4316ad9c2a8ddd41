// VX5SurfaceResource: an off-screen plain surface, loaded from an image file or made empty.
#pragma once

#include "platform/PlatformGraphicsSurface.h"
#include "platform/PlatformWindow.h"
#include "vx5/Resources/VX5LockedRect.h"
#include "vx5/Resources/VX5Resource.h"

#include <cstdint>
#include <memory>
#include <string>

/*
 A surface the program locks and reads or writes. A named surface (the resource manager's
 GetSurface) loads its image file through the file manager at Cache, scaled to its width and
 height; when any of width, height and format is 0 they come from the file (the format then
 being A8R8G8B8). Cache never throws: a missing or unreadable file, or a surface the device
 refuses, answers false. A surface made by CreateOffscreenSurface holds its device surface from
 the start and has no name.
*/
class VX5SurfaceResource : public VX5Resource
{
public:
    VX5SurfaceResource();

    // ", Width <w>, Height <h>".
    std::string GetDescription() const override;
    bool IsCached() const override { return m_surface != nullptr; }
    bool Cache() override;
    bool Flush() override;

    // Caches, then locks an area (the whole surface when area is null); false without a surface
    // or when the lock fails.
    bool Lock(VX5LockedRect& out, uint32_t flags, const PlatformRect* area = nullptr);
    // False without a surface or when the unlock fails.
    bool Unlock();

    void Setup(uint32_t width, uint32_t height, PlatformFormat format);
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    PlatformFormat GetFormat() const { return m_format; }
    const std::shared_ptr<PlatformGraphicsSurface>& GetSurface() const { return m_surface; }
    void SetSurface(std::shared_ptr<PlatformGraphicsSurface> surface) { m_surface = std::move(surface); }

private:
    std::shared_ptr<PlatformGraphicsSurface> m_surface;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    PlatformFormat m_format = PlatformFormat::Unknown;
};
