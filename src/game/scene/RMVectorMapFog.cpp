// RMVectorMap: the fog overlay, one softened texel per fog cell of the world.
#include "game/scene/RMVectorMap.h"

#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"

#include <algorithm>
#include <array>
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

// The weights of the blur, [row][column] about the cell itself.
constexpr uint32_t Weights[3][3] = {{DiagonalWeight, EdgeWeight, DiagonalWeight},
                                    {EdgeWeight, SelfWeight, EdgeWeight},
                                    {DiagonalWeight, EdgeWeight, DiagonalWeight}};

// A cell's two fog flags as counts that a weighted sum adds up side by side: the undiscovered flag
// in the upper half, the fogged flag in the lower (each sum stays within 255).
uint32_t CountsOf(uint8_t flags)
{
    return ((flags & RMWorldPatch::Undiscovered) != 0 ? 0x10000u : 0u) + ((flags & RMWorldPatch::Fogged) != 0 ? 1u : 0u);
}

// The texel of a cell whose own and eight neighbours' counts are counts(column, row), 0 to 2, the cell at (1, 1).
template <class Counts> uint32_t BlurredTexel(Counts counts)
{
    uint32_t sum = 0;
    for (int32_t dy = 0; dy < 3; ++dy)
        for (int32_t dx = 0; dx < 3; ++dx)
            sum += Weights[dy][dx] * counts(dx, dy);
    return ((sum >> 16) << 24) + (sum & 0xFFFFu);
}

// The nine patches about a patch as the neighbour accessor reaches them from the patch's cells: the edge
// neighbours, and a corner through the side neighbour when there is one, else through the one above or
// below. [row][column], the patch itself in the middle, null where there is none. Looking the cells up
// here rather than stepping cell by cell keeps a whole-world refresh within a frame.
class FogNeighbourhood
{
public:
    explicit FogNeighbourhood(const RMWorldPatch* patch)
    {
        if (patch == nullptr)
            return;
        const RMWorldPatch* west = patch->GetWest();
        const RMWorldPatch* east = patch->GetEast();
        const RMWorldPatch* north = patch->GetNorth();
        const RMWorldPatch* south = patch->GetSouth();
        const auto corner = [](const RMWorldPatch* side, const RMWorldPatch* sideAlong, const RMWorldPatch* end,
                               const RMWorldPatch* endAcross)
        { return side != nullptr ? sideAlong : (end != nullptr ? endAcross : nullptr); };
        m_patches = {{{corner(west, west ? west->GetNorth() : nullptr, north, north ? north->GetWest() : nullptr),
                       north,
                       corner(east, east ? east->GetNorth() : nullptr, north, north ? north->GetEast() : nullptr)},
                      {west, patch, east},
                      {corner(west, west ? west->GetSouth() : nullptr, south, south ? south->GetWest() : nullptr),
                       south,
                       corner(east, east ? east->GetSouth() : nullptr, south, south ? south->GetEast() : nullptr)}}};
    }

    // The patch of cell (x, y) counted from the patch's first cell, x and y from -8 to 15.
    const RMWorldPatch* PatchOf(int32_t x, int32_t y) const { return m_patches[Band(y)][Band(x)]; }
    // The fog counts of that cell; none where there is no patch.
    uint32_t CountsAt(int32_t x, int32_t y) const
    {
        const RMWorldPatch* patch = PatchOf(x, y);
        return patch != nullptr ? CountsOf(patch->GetFog()[IndexOf(x, y)]) : 0;
    }
    // 0 before the patch's cells, 1 within them, 2 past them.
    static int32_t Band(int32_t v) { return (v >= 0 ? 1 : 0) + (v >= Cells ? 1 : 0); }
    // The cell's index in its own patch.
    static uint32_t IndexOf(int32_t x, int32_t y)
    {
        return static_cast<uint32_t>(((y + Cells) % Cells) * Cells + (x + Cells) % Cells);
    }

private:
    std::array<std::array<const RMWorldPatch*, 3>, 3> m_patches{};
};

// A patch's fog counts with two rings of its neighbours' cells about them, looked up once for the
// patch's block of 10 x 10 texels, which then read their neighbours from here. The patches are linked
// by their grid positions, so a ring texel's neighbours, which the accessor finds from its centre
// cell in the neighbouring patch, are the cells found here from this patch.
class PaddedFogCounts
{
public:
    static constexpr int32_t Ring = 2;

    explicit PaddedFogCounts(const FogNeighbourhood& around)
    {
        for (int32_t y = -Ring; y < Cells + Ring; ++y)
            for (int32_t x = -Ring; x < Cells + Ring; ++x)
                m_counts[y + Ring][x + Ring] = around.CountsAt(x, y);
    }
    // The texel of the block's cell (x, y), both -1 to 8.
    uint32_t Texel(int32_t x, int32_t y) const
    {
        return BlurredTexel([&](int32_t dx, int32_t dy) { return m_counts[y + dy + Ring - 1][x + dx + Ring - 1]; });
    }

private:
    std::array<std::array<uint32_t, Cells + 2 * Ring>, Cells + 2 * Ring> m_counts{};
};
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
        const FogNeighbourhood around(patch);
        const PaddedFogCounts counts(around);
        const int32_t baseX = Cells * patch->GetColumn() + OriginX;
        const int32_t baseY = Cells * patch->GetRow() + OriginY;
        for (int32_t r = -1; r <= Cells; ++r)
        {
            const int32_t y = baseY + r;
            if (y < area.top || y >= area.bottom)
                continue;
            auto* row = locked.bits + static_cast<ptrdiff_t>(y - area.top) * locked.pitch;
            for (int32_t c = -1; c <= Cells; ++c)
            {
                const int32_t x = baseX + c;
                if (x < area.left || x >= area.right)
                    continue;
                // A texel whose centre cell has no patch is beyond the world.
                const uint32_t texel = around.PatchOf(c, r) != nullptr ? counts.Texel(c, r) : OpaqueBlack;
                std::memcpy(row + static_cast<ptrdiff_t>(x - area.left) * 4, &texel, sizeof(texel));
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
