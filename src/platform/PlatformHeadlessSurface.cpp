// PlatformHeadlessSurface: the memory of a headless surface and its fills.
#include "platform/PlatformHeadlessSurface.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

PlatformHeadlessSurface::PlatformHeadlessSurface(const void* owner, std::string label, uint32_t width,
                                                 uint32_t height, PlatformFormat format, bool renderTarget)
    : m_owner(owner), m_label(std::move(label)), m_width(width), m_height(height), m_format(format),
      m_renderTarget(renderTarget), m_alphaMask(format == PlatformFormat::A8R8G8B8 ? 0u : 0xFF000000u)
{
    const size_t pixels = static_cast<size_t>(width) * height;
    if (PlatformIsColourFormat(format))
        m_texels.assign(pixels, m_alphaMask);
    if (PlatformIsDepthFormat(format))
        m_depth.assign(pixels, 0.0f);
    if (PlatformHasStencil(format))
        m_stencil.assign(pixels, 0);
}

PlatformHeadlessSurface::PlatformHeadlessSurface(const void* owner, std::string label, uint32_t width,
                                                 uint32_t height, PlatformFormat format, uint32_t pitchAlignment,
                                                 bool lockable)
    : m_owner(owner), m_label(std::move(label)), m_width(width), m_height(height), m_format(format),
      m_renderTarget(false), m_alphaMask(0),
      m_memory(std::make_unique<PlatformTexelMemory>(width, height, 1, format, pitchAlignment)), m_lockable(lockable)
{
}

PlatformResult PlatformHeadlessSurface::LockRect(const PlatformRect* rect, uint32_t, PlatformLockedRect& out)
{
    if (!m_memory || !m_lockable)
        return PlatformResultInvalidCall;
    return m_memory->Lock(rect, out);
}

PlatformResult PlatformHeadlessSurface::UnlockRect()
{
    if (!m_memory || !m_lockable)
        return PlatformResultInvalidCall;
    return m_memory->Unlock();
}

size_t PlatformHeadlessSurface::Index(uint32_t x, uint32_t y) const
{
    if (x >= m_width || y >= m_height)
        throw std::out_of_range("Pixel outside the surface.");
    return static_cast<size_t>(y) * m_width + x;
}

uint32_t PlatformHeadlessSurface::GetTexel(uint32_t x, uint32_t y) const
{
    if (!HoldsColour())
        throw std::logic_error("The surface holds no colour.");
    const size_t index = Index(x, y);
    return m_memory ? m_memory->ReadTexel(x, y) : m_texels[index];
}

float PlatformHeadlessSurface::GetDepth(uint32_t x, uint32_t y) const
{
    if (!HoldsDepth())
        throw std::logic_error("The surface holds no depth.");
    return m_depth[Index(x, y)];
}

uint8_t PlatformHeadlessSurface::GetStencil(uint32_t x, uint32_t y) const
{
    if (!HoldsStencil())
        throw std::logic_error("The surface holds no stencil.");
    return m_stencil[Index(x, y)];
}

PlatformRect PlatformHeadlessSurface::GetBounds() const
{
    return PlatformRect{0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)};
}

template <class T>
void PlatformHeadlessSurface::FillRows(std::vector<T>& plane, const PlatformRect& rect, T value)
{
    const int64_t left = std::max<int64_t>(rect.left, 0);
    const int64_t top = std::max<int64_t>(rect.top, 0);
    const int64_t right = std::min<int64_t>(rect.right, m_width);
    const int64_t bottom = std::min<int64_t>(rect.bottom, m_height);
    if (left >= right)
        return;
    for (int64_t y = top; y < bottom; ++y)
    {
        const auto row = plane.begin() + static_cast<ptrdiff_t>(y * m_width);
        std::fill(row + static_cast<ptrdiff_t>(left), row + static_cast<ptrdiff_t>(right), value);
    }
}

void PlatformHeadlessSurface::FillColour(const PlatformRect& rect, uint32_t colour)
{
    if (m_texels.empty())
        return;
    FillRows(m_texels, rect, colour | m_alphaMask);
}

void PlatformHeadlessSurface::FillDepth(const PlatformRect& rect, float depth)
{
    if (!HoldsDepth())
        return;
    FillRows(m_depth, rect, std::clamp(depth, 0.0f, 1.0f));
}

void PlatformHeadlessSurface::FillStencil(const PlatformRect& rect, uint8_t stencil)
{
    if (!HoldsStencil())
        return;
    FillRows(m_stencil, rect, stencil);
}

void PlatformHeadlessSurface::Write(const PlatformTexelMemory& texels)
{
    if (m_texels.empty() || texels.GetWidth() != m_width || texels.GetHeight() != m_height)
        return;
    for (uint32_t y = 0; y < m_height; ++y)
        for (uint32_t x = 0; x < m_width; ++x)
            m_texels[Index(x, y)] = texels.ReadTexel(x, y) | m_alphaMask;
}
