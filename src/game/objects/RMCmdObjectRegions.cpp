// RMCmdObject: the path regions near an object, found through the game's tree of open regions.
#include "game/objects/RMCmdObject.h"

#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace
{
// Enough room for the regions near one object in all but the largest queries.
constexpr uint32_t CommonRegionCount = 256;

// The outline lies wholly beyond one side of the box.
bool IsOutside(const RMPathRegion& region, const VX5LooseQuadTree::Rect& box)
{
    const std::vector<VX5Vector>& outline = region.GetOutline();
    if (outline.empty())
        return true;
    const auto beyond = [&](auto test) { return std::all_of(outline.begin(), outline.end(), test); };
    return beyond([&](const VX5Vector& p) { return p.x < box.minX; }) ||
           beyond([&](const VX5Vector& p) { return p.x > box.maxX; }) ||
           beyond([&](const VX5Vector& p) { return p.y < box.minY; }) ||
           beyond([&](const VX5Vector& p) { return p.y > box.maxY; });
}
} // namespace

void RMCmdObject::LocateRegion(float halfSize, const VX5Vector& point, std::vector<RMPathRegion*>& out) const
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const VX5LooseQuadTree::Rect box{point.x - halfSize, point.y - halfSize, point.x + halfSize, point.y + halfSize};
    const auto keep = [&](RMPathRegion* const* found, uint32_t count)
    {
        for (uint32_t k = 0; k < count; ++k)
            if (found[k] != nullptr && !IsOutside(*found[k], box))
                out.push_back(found[k]);
    };
    // A brigade asks every few steps and finds a handful of regions: they fit a buffer on the
    // stack. Only a query that fills it is asked again with room for every region of the game,
    // which bounds what it can give since a region is stored once.
    std::array<RMPathRegion*, CommonRegionCount> few{};
    RMPathRegion** cursor = few.data();
    uint32_t remaining = CommonRegionCount;
    const uint32_t count = game->GetOpenRegionTree().QueryRect(box, cursor, remaining);
    if (remaining > 0)
    {
        keep(few.data(), count);
        return;
    }
    std::vector<RMPathRegion*> all(game->GetPathRegions().size());
    cursor = all.data();
    remaining = static_cast<uint32_t>(all.size());
    keep(all.data(), game->GetOpenRegionTree().QueryRect(box, cursor, remaining));
}
