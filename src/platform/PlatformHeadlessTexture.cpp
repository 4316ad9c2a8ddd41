// PlatformHeadlessTexture: the level chains of a headless texture and their locks.
#include "platform/PlatformHeadlessTexture.h"

#include "platform/PlatformGraphicsStates.h"
#include "platform/PlatformGraphicsTypes.h"

#include <algorithm>
#include <string>

// Builds all levels of a texture once, in the constructor, and afterwards only looks them up and
// passes locks on to them. Surface levels sit in one flat list, face after face, and volume levels
// in a second list, so one of the two is empty for any texture. Lookups turn a face and level into
// an entry of these lists and answer null or InvalidCall outside them. Lock state lives in the
// levels themselves, which is why IsLocked has to search them.
PlatformHeadlessTexture::PlatformHeadlessTexture(const void* owner, const std::string& label,
                                                 const PlatformTextureDescription& description,
                                                 uint32_t pitchAlignment)
    : m_owner(owner), m_description(description)
{
    const bool volume = description.kind == PlatformTextureKind::Volume;
    // Depth counts for volumes alone, so a depth given for another kind cannot lengthen the chain.
    const uint32_t chain = FullChainLength(description.width, description.height, volume ? description.depth : 1);
    // A 256 x 64 texture has a chain of 9: asking for 0 or 12 levels gives 9, asking for 3 gives
    // 3.
    m_levelCount = description.levels == 0 ? chain : std::min(description.levels, chain);
    const bool renderTarget = (description.usage & PlatformUsageRenderTarget) != 0;
    const bool lockable = description.IsLockable();
    const uint32_t faces = description.kind == PlatformTextureKind::Cube ? PlatformCubeFaceCount : 1;
    for (uint32_t face = 0; face < faces; ++face)
    {
        uint32_t w = description.width;
        uint32_t h = description.height;
        uint32_t d = volume ? description.depth : 1;
        for (uint32_t level = 0; level < m_levelCount; ++level)
        {
            std::string name = label;
            if (faces > 1)
                name += " face " + std::to_string(face);
            name += " level " + std::to_string(level);
            if (volume)
                m_volumeLevels.push_back(std::make_unique<PlatformTexelMemory>(w, h, d, description.format,
                                                                               pitchAlignment));
            else if (renderTarget)
                m_levels.push_back(std::make_shared<PlatformHeadlessSurface>(owner, name, w, h, description.format, true));
            else
                m_levels.push_back(std::make_shared<PlatformHeadlessSurface>(
                    owner, name, w, h, description.format, pitchAlignment, lockable));
            // Sides halve rounding down and stop at 1, so 8 x 2 continues as 4 x 1, 2 x 1 and 1 x
            // 1.
            w = std::max(w / 2, 1u);
            h = std::max(h / 2, 1u);
            d = std::max(d / 2, 1u);
        }
    }
}

uint32_t PlatformHeadlessTexture::FullChainLength(uint32_t width, uint32_t height, uint32_t depth)
{
    uint32_t length = 1;
    // The longest side decides: 5 goes 5, 2, 1 and gives 3 levels. A size of 0 or 1 gives 1.
    for (uint32_t side = std::max({width, height, depth}); side > 1; side /= 2)
        ++length;
    return length;
}

std::shared_ptr<PlatformGraphicsSurface> PlatformHeadlessTexture::GetSurfaceLevel(uint32_t level)
{
    if (m_description.kind != PlatformTextureKind::Texture2D || level >= m_levels.size())
        return nullptr;
    // The caller shares ownership, so the surface stays alive even if the texture goes first.
    return m_levels[level];
}

PlatformHeadlessSurface* PlatformHeadlessTexture::GetFaceLevel(uint32_t face, uint32_t level) const
{
    const size_t index = static_cast<size_t>(face) * m_levelCount + level;
    // The level needs its own check: in a cube with 9 levels, face 0 level 9 would give index 9,
    // which is face 1 level 0. For a volume the list is empty, so the second test refuses every
    // index.
    if (level >= m_levelCount || index >= m_levels.size())
        return nullptr;
    return m_levels[index].get();
}

PlatformTexelMemory* PlatformHeadlessTexture::GetMemory(uint32_t face, uint32_t level) const
{
    if (m_description.kind == PlatformTextureKind::Volume)
        return face == 0 && level < m_volumeLevels.size() ? m_volumeLevels[level].get() : nullptr;
    PlatformHeadlessSurface* surface = GetFaceLevel(face, level);
    return surface != nullptr ? surface->GetMemory() : nullptr;
}

bool PlatformHeadlessTexture::IsLocked() const
{
    const uint32_t faces = m_description.kind == PlatformTextureKind::Cube ? PlatformCubeFaceCount : 1;
    for (uint32_t face = 0; face < faces; ++face)
        for (uint32_t level = 0; level < m_levelCount; ++level)
            if (const PlatformTexelMemory* memory = GetMemory(face, level); memory != nullptr && memory->IsLocked())
                return true;
    return false;
}

PlatformResult PlatformHeadlessTexture::LockRect(uint32_t face, uint32_t level, const PlatformRect* rect,
                                                 uint32_t flags, PlatformLockedRect& out)
{
    PlatformHeadlessSurface* surface = GetFaceLevel(face, level);
    return surface != nullptr ? surface->LockRect(rect, flags, out) : PlatformResultInvalidCall;
}

PlatformResult PlatformHeadlessTexture::UnlockRect(uint32_t face, uint32_t level)
{
    PlatformHeadlessSurface* surface = GetFaceLevel(face, level);
    return surface != nullptr ? surface->UnlockRect() : PlatformResultInvalidCall;
}

PlatformResult PlatformHeadlessTexture::LockBox(uint32_t level, uint32_t, PlatformLockedBox& out)
{
    // Volume levels are made without a lockable flag, unlike surfaces, so the description is asked
    // here at each lock.
    if (m_description.kind != PlatformTextureKind::Volume || level >= m_volumeLevels.size() || !m_description.IsLockable())
        return PlatformResultInvalidCall;
    return m_volumeLevels[level]->LockBox(out);
}

PlatformResult PlatformHeadlessTexture::UnlockBox(uint32_t level)
{
    if (m_description.kind != PlatformTextureKind::Volume || level >= m_volumeLevels.size())
        return PlatformResultInvalidCall;
    return m_volumeLevels[level]->Unlock();
}
