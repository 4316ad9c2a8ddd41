// PlatformHeadlessTexture: the level chain of a headless texture.
#include "platform/PlatformHeadlessTexture.h"

#include "platform/PlatformGraphicsTypes.h"

#include <algorithm>
#include <string>

PlatformHeadlessTexture::PlatformHeadlessTexture(const void* owner, const std::string& label, uint32_t width,
                                                 uint32_t height, uint32_t levels, uint32_t usage,
                                                 PlatformFormat format)
    : m_width(width), m_height(height), m_usage(usage), m_format(format)
{
    const uint32_t chain = FullChainLength(width, height);
    const uint32_t count = levels == 0 ? chain : std::min(levels, chain);
    const bool renderTarget = (usage & PlatformUsageRenderTarget) != 0;
    uint32_t w = width;
    uint32_t h = height;
    for (uint32_t level = 0; level < count; ++level)
    {
        m_levels.push_back(std::make_shared<PlatformHeadlessSurface>(
            owner, label + " level " + std::to_string(level), w, h, format, renderTarget));
        w = std::max(w / 2, 1u);
        h = std::max(h / 2, 1u);
    }
}

uint32_t PlatformHeadlessTexture::FullChainLength(uint32_t width, uint32_t height)
{
    uint32_t length = 1;
    for (uint32_t side = std::max(width, height); side > 1; side /= 2)
        ++length;
    return length;
}

std::shared_ptr<PlatformGraphicsSurface> PlatformHeadlessTexture::GetSurfaceLevel(uint32_t level)
{
    if (level >= m_levels.size())
        return nullptr;
    return m_levels[level];
}
