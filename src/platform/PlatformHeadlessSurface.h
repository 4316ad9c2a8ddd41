// PlatformHeadlessSurface: a surface of the headless graphics device, held in memory.
#pragma once

#include "platform/PlatformGraphicsSurface.h"
#include "platform/PlatformTexelMemory.h"
#include "platform/PlatformWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/*
 A render-target or back-buffer surface keeps one 32-bit texel 0xAARRGGBB per pixel (formats
 without alpha read back with alpha 0xFF); a depth-stencil surface keeps one depth value (0 to 1)
 and, when its format has one, one 8-bit stencil value per pixel. Any other surface (a texture's
 level, an off-screen plain surface) keeps its texels in its format's own layout with padded rows
 (PlatformTexelMemory), locked by the program when it is lockable. A new surface is all zero. Rows
 count from the top.

 Only the headless device and the program's locks write into it; tests read it to see what was
 drawn or written.
*/
class PlatformHeadlessSurface final : public PlatformGraphicsSurface
{
public:
    // owner: the device that made it (never dereferenced, only compared); renderTarget: whether it
    // may be set as a render target.
    PlatformHeadlessSurface(const void* owner, std::string label, uint32_t width, uint32_t height,
                            PlatformFormat format, bool renderTarget);
    // A surface of texels in the format's layout, rows padded to the alignment (a power of two);
    // lockable: whether the program may lock it.
    PlatformHeadlessSurface(const void* owner, std::string label, uint32_t width, uint32_t height,
                            PlatformFormat format, uint32_t pitchAlignment, bool lockable);

    uint32_t GetWidth() const override { return m_width; }
    uint32_t GetHeight() const override { return m_height; }
    PlatformFormat GetFormat() const override { return m_format; }
    const std::string& GetLabel() const override { return m_label; }
    // InvalidCall unless the surface is lockable (see above).
    PlatformResult LockRect(const PlatformRect* rect, uint32_t flags, PlatformLockedRect& out) override;
    PlatformResult UnlockRect() override;
    // The texels of a surface in its format's layout; null for the other surfaces.
    PlatformTexelMemory* GetMemory() const { return m_memory.get(); }

    const void* GetOwner() const { return m_owner; }
    bool IsRenderTarget() const { return m_renderTarget; }
    bool HoldsColour() const { return !m_texels.empty() || m_memory != nullptr; }
    bool HoldsDepth() const { return !m_depth.empty(); }
    bool HoldsStencil() const { return !m_stencil.empty(); }

    // x and y must lie inside the surface (std::out_of_range otherwise), and the surface must hold
    // that kind of value (std::logic_error otherwise). A texel of a compressed format reads 0.
    uint32_t GetTexel(uint32_t x, uint32_t y) const;
    float GetDepth(uint32_t x, uint32_t y) const;
    uint8_t GetStencil(uint32_t x, uint32_t y) const;
    // Texels row by row from the top; empty for a depth-stencil surface and one in its format's layout.
    const std::vector<uint32_t>& GetTexels() const { return m_texels; }

    // Sets the 32-bit texels of a render target from texels of its size (a texture update).
    void Write(const PlatformTexelMemory& texels);
    // Fill the part of the rectangle that lies inside the surface.
    void FillColour(const PlatformRect& rect, uint32_t colour);
    void FillDepth(const PlatformRect& rect, float depth);
    void FillStencil(const PlatformRect& rect, uint8_t stencil);
    // The whole surface as a rectangle.
    PlatformRect GetBounds() const;

private:
    size_t Index(uint32_t x, uint32_t y) const;
    // Sets the rectangle's part inside the surface of one of the planes to the value.
    template <class T> void FillRows(std::vector<T>& plane, const PlatformRect& rect, T value);

    const void* m_owner;
    std::string m_label;
    uint32_t m_width;
    uint32_t m_height;
    PlatformFormat m_format;
    bool m_renderTarget;
    uint32_t m_alphaMask;
    std::vector<uint32_t> m_texels;
    std::vector<float> m_depth;
    std::vector<uint8_t> m_stencil;
    std::unique_ptr<PlatformTexelMemory> m_memory;
    bool m_lockable = false;
};
