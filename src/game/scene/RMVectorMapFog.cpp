// RMVectorMap: the fog overlay, one softened texel per fog cell of the world.
#include "game/scene/RMVectorMap.h"

#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t OpaqueBlack = 0xFF000000u;
constexpr int32_t Cells = static_cast<int32_t>(RMWorldPatch::FogDivisions);
// Where patch (0, 0)'s first cell lies in the overlay.
constexpr int32_t OriginX = -108;
constexpr int32_t OriginY = -56;
// The blur: the cell itself (direction 8), its edge neighbours (odd directions) and its diagonal ones.
constexpr uint32_t SelfWeight = 51;
constexpr uint32_t EdgeWeight = 31;
constexpr uint32_t DiagonalWeight = 20;

// The neighbour step (0 to 8) that leaves the patch by dc columns and dr rows (each -1, 0 or 1).
uint32_t DirectionOf(int32_t dc, int32_t dr)
{
    static constexpr uint32_t directions[3][3] = {{0, 1, 2}, {7, 8, 3}, {6, 5, 4}};
    return directions[dr + 1][dc + 1];
}

// The weighted counts of the two fog flags over the cell and its eight neighbours, as a texel.
uint32_t BlurredTexel(const RMCellPosition& centre)
{
    uint32_t alpha = 0;
    uint32_t blue = 0;
    for (uint32_t direction = 0; direction <= 8; ++direction)
    {
        RMCellPosition cell;
        if (!RMWorldPatch::Step(centre, direction, cell) || cell.patch == nullptr ||
            cell.index >= RMWorldPatch::FogCells)
            continue;
        const uint32_t weight = direction == 8 ? SelfWeight : (direction % 2 == 1 ? EdgeWeight : DiagonalWeight);
        const uint8_t flags = cell.patch->GetFog()[cell.index];
        if ((flags & RMWorldPatch::Undiscovered) != 0)
            alpha += weight;
        if ((flags & RMWorldPatch::Fogged) != 0)
            blue += weight;
    }
    return (alpha << 24) + blue;
}
} // namespace

uint32_t RMVectorMap::UpdateFogOverlay()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return 1;
    const RMGame::PatchQueue& queue = game->GetDirtyPatchQueue();
    PlatformRect area;
    area.left = std::clamp(queue.minimum[0], 0, static_cast<int32_t>(FogOverlaySize));
    area.top = std::clamp(queue.minimum[1], 0, static_cast<int32_t>(FogOverlaySize));
    area.right = std::clamp(queue.maximum[0], 0, static_cast<int32_t>(FogOverlaySize));
    area.bottom = std::clamp(queue.maximum[1], 0, static_cast<int32_t>(FogOverlaySize));
    if (queue.patches.empty() || area.right <= area.left || area.bottom <= area.top)
        return 1;
    VX5LockedRect locked;
    if (!m_fogOverlay || !m_fogOverlay->Lock(0, locked, 0, &area) || locked.bits == nullptr)
        return 0;
    for (const RMWorldPatch* patch : queue.patches)
    {
        const int32_t baseX = Cells * patch->GetColumn() + OriginX;
        const int32_t baseY = Cells * patch->GetRow() + OriginY;
        for (int32_t r = -1; r <= Cells; ++r)
        {
            const int32_t y = baseY + r;
            if (y < area.top || y >= area.bottom)
                continue;
            for (int32_t c = -1; c <= Cells; ++c)
            {
                const int32_t x = baseX + c;
                if (x < area.left || x >= area.right)
                    continue;
                // The nearest cell of the patch, then across its edge or corner for the ring.
                const int32_t inRow = std::clamp(r, 0, Cells - 1);
                const int32_t inColumn = std::clamp(c, 0, Cells - 1);
                const RMCellPosition own{const_cast<RMWorldPatch*>(patch),
                                         static_cast<uint32_t>(inRow * Cells + inColumn), RMWorldPatch::FogDivisions};
                RMCellPosition centre;
                const bool found = RMWorldPatch::Step(own, DirectionOf(c - inColumn, r - inRow), centre) &&
                                   centre.patch != nullptr;
                const uint32_t texel = found ? BlurredTexel(centre) : OpaqueBlack;
                std::memcpy(locked.bits + static_cast<ptrdiff_t>(y - area.top) * locked.pitch + (x - area.left) * 4,
                            &texel, sizeof(texel));
            }
        }
    }
    m_fogOverlay->Unlock(0);
    return 1;
}

uint32_t RMVectorMap::ClearOverlayTexture()
{
    VX5LockedRect locked;
    if (!m_fogOverlay || !m_fogOverlay->Lock(0, locked, 0) || locked.bits == nullptr)
        return 0;
    for (uint32_t y = 0; y < locked.height; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(locked.bits + static_cast<ptrdiff_t>(y) * locked.pitch);
        std::fill(row, row + locked.width, OpaqueBlack);
    }
    m_fogOverlay->Unlock(0);
    return 1;
}
