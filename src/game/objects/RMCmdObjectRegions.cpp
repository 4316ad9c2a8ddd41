// RMCmdObject: the path regions near an object, found through the game's tree of open regions.
#include "game/objects/RMCmdObject.h"

#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

#include <algorithm>

namespace
{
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
    // A region is stored once, so the game's region count bounds what the query can give.
    std::vector<RMPathRegion*> found(game->GetPathRegions().size());
    RMPathRegion** cursor = found.data();
    uint32_t remaining = static_cast<uint32_t>(found.size());
    const uint32_t count = game->GetOpenRegionTree().QueryRect(box, cursor, remaining);
    for (uint32_t k = 0; k < count; ++k)
        if (found[k] != nullptr && !IsOutside(*found[k], box))
            out.push_back(found[k]);
}
