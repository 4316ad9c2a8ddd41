// RMVectorMap: the fog overlay, one softened texel per fog cell of the world.
#include "game/scene/RMVectorMap.h"

#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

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
        m_patches = {{{Corner(west, north, &RMWorldPatch::GetNorth, &RMWorldPatch::GetWest), north,
                       Corner(east, north, &RMWorldPatch::GetNorth, &RMWorldPatch::GetEast)},
                      {west, patch, east},
                      {Corner(west, south, &RMWorldPatch::GetSouth, &RMWorldPatch::GetWest), south,
                       Corner(east, south, &RMWorldPatch::GetSouth, &RMWorldPatch::GetEast)}}};
    }

    // The patch of cell (x, y) counted from the patch's first cell, x and y from -8 to 15.
    const RMWorldPatch* PatchOf(int32_t x, int32_t y) const { return m_patches[Band(y)][Band(x)]; }
    // The fog flags of that cell; 0 where there is no patch.
    uint8_t FlagsOf(int32_t x, int32_t y) const
    {
        const RMWorldPatch* patch = PatchOf(x, y);
        return patch != nullptr ? patch->GetFog()[IndexOf(x, y)] : 0;
    }
    // 0 before the patch's cells, 1 within them, 2 past them.
    static int32_t Band(int32_t v) { return (v >= 0 ? 1 : 0) + (v >= Cells ? 1 : 0); }
    // The cell's index in its own patch.
    static uint32_t IndexOf(int32_t x, int32_t y)
    {
        return static_cast<uint32_t>(((y + Cells) % Cells) * Cells + (x + Cells) % Cells);
    }

private:
    using Neighbour = RMWorldPatch* (RMWorldPatch::*)() const;
    static const RMWorldPatch* Corner(const RMWorldPatch* side, const RMWorldPatch* end, Neighbour along,
                                      Neighbour across)
    {
        if (side != nullptr)
            return (side->*along)();
        return end != nullptr ? (end->*across)() : nullptr;
    }
    std::array<std::array<const RMWorldPatch*, 3>, 3> m_patches{};
};

// The weighted counts of the two fog flags over cell (x, y) of a patch and its eight neighbours, as a texel.
uint32_t BlurredTexel(const FogNeighbourhood& around, int32_t x, int32_t y)
{
    uint32_t alpha = 0;
    uint32_t blue = 0;
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
        {
            const uint8_t flags = around.FlagsOf(x + dx, y + dy);
            const uint32_t weight = Weights[dy + 1][dx + 1];
            alpha += (flags & RMWorldPatch::Undiscovered) != 0 ? weight : 0;
            blue += (flags & RMWorldPatch::Fogged) != 0 ? weight : 0;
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
        const FogNeighbourhood around(patch);
        // The ring's texels have their centre cells in the patches about this one, whose own
        // neighbourhoods give the cells about those.
        std::array<std::optional<FogNeighbourhood>, 9> centres;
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
                const RMWorldPatch* owner = around.PatchOf(c, r);
                const size_t band = static_cast<size_t>(FogNeighbourhood::Band(r) * 3 + FogNeighbourhood::Band(c));
                uint32_t texel = OpaqueBlack;
                if (band == 4)
                    texel = BlurredTexel(around, c, r);
                else if (owner != nullptr)
                {
                    if (!centres[band])
                        centres[band].emplace(owner);
                    texel = BlurredTexel(*centres[band], (c + Cells) % Cells, (r + Cells) % Cells);
                }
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
