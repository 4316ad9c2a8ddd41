// PlatformHeadlessTexture: a texture of the headless graphics device, its levels held in memory.
#pragma once

#include "platform/PlatformGraphicsTexture.h"
#include "platform/PlatformHeadlessSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

// The levels are headless surfaces made with the texture; a render-target texture's levels may
// be set as render targets.
class PlatformHeadlessTexture final : public PlatformGraphicsTexture
{
public:
    // levels 0 makes the whole chain down to 1 x 1; more levels than the chain has are cut to it.
    // label names the texture in its levels' labels ("<label> level <n>").
    PlatformHeadlessTexture(const void* owner, const std::string& label, uint32_t width, uint32_t height,
                            uint32_t levels, uint32_t usage, PlatformFormat format);

    uint32_t GetWidth() const override { return m_width; }
    uint32_t GetHeight() const override { return m_height; }
    PlatformFormat GetFormat() const override { return m_format; }
    uint32_t GetLevelCount() const override { return static_cast<uint32_t>(m_levels.size()); }
    uint32_t GetUsage() const override { return m_usage; }
    std::shared_ptr<PlatformGraphicsSurface> GetSurfaceLevel(uint32_t level) override;

    // The levels of a chain that starts at the given size and ends at 1 x 1.
    static uint32_t FullChainLength(uint32_t width, uint32_t height);

private:
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_usage;
    PlatformFormat m_format;
    std::vector<std::shared_ptr<PlatformHeadlessSurface>> m_levels;
};
