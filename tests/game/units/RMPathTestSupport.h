// RMPathTestSupport: map bytes for the region readers, and small hand-built region graphs on a running game.
#pragma once

#include "game/RMPatchWorldSupport.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/RMMapRecordBytes.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/files/VX5Buffer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Adds a region of the outline to the game and enters it in every patch of the 3 x 3 grid that it
// overlaps, so that the game's region look-up finds it; its requests use the finder (may be null).
inline RMPathRegion* RMAddPathRegion(RMGame& game, RMPathFinder* finder, uint32_t id, uint32_t flags,
                                     std::vector<VX5Vector> points)
{
    auto region = std::make_unique<RMPathRegion>(finder, id);
    region->SetFlags(flags);
    region->SetOutline(std::move(points));
    RMPathRegion* added = game.AddPathRegion(std::move(region));
    float x0 = added->GetOutline()[0].x, x1 = x0, y0 = added->GetOutline()[0].y, y1 = y0;
    for (const VX5Vector& p : added->GetOutline())
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    constexpr float PatchSize = RMPatchGrid::PatchSize;
    for (uint32_t row = 0; row < RMPatchGrid::GridSize; ++row)
        for (uint32_t column = 0; column < RMPatchGrid::GridSize; ++column)
        {
            const float px = static_cast<float>(column) * PatchSize;
            const float py = static_cast<float>(row) * PatchSize;
            if (x0 <= px + PatchSize && x1 >= px && y0 <= py + PatchSize && y1 >= py)
                game.FindGridCell(column, row)->GetPathRegions().push_back(added);
        }
    return added;
}
// A rectangle (x0, y0)-(x1, y1); edges 0 bottom, 1 right, 2 top, 3 left.
inline RMPathRegion* RMAddBoxRegion(RMGame& game, RMPathFinder* finder, uint32_t id, uint32_t flags, float x0,
                                    float y0, float x1, float y1)
{
    return RMAddPathRegion(game, finder, id, flags,
                           {VX5Vector(x0, y0), VX5Vector(x1, y0), VX5Vector(x1, y1), VX5Vector(x0, y1)});
}

// A running game on the 3 x 3 patch grid with regions built by hand and entered in every patch
// they overlap; they and the requests share the fixture's finder.
class RMPathGraphFixture : public RMPatchWorldFixture
{
protected:
    RMPathRegion* Polygon(uint32_t id, uint32_t flags, std::vector<VX5Vector> points)
    {
        return RMAddPathRegion(Game(), &m_finder, id, flags, std::move(points));
    }
    // A rectangle (x0, y0)-(x1, y1); edges 0 bottom, 1 right, 2 top, 3 left.
    RMPathRegion* Box(uint32_t id, uint32_t flags, float x0, float y0, float x1, float y1)
    {
        return RMAddBoxRegion(Game(), &m_finder, id, flags, x0, y0, x1, y1);
    }
    // Links two boxes side by side (a left of b) or one above the other (a below b), both ways.
    static void LinkRight(RMPathRegion& a, RMPathRegion& b) { RMPathRegion::LinkEdges(a, 1, b, 3); }
    static void LinkUp(RMPathRegion& a, RMPathRegion& b) { RMPathRegion::LinkEdges(a, 2, b, 0); }
    // Makes a square of a grid one forest (group 1) if asked, and links it both ways to the
    // squares left of it and below it, where there are any.
    static void JoinGridSquare(RMPathRegion& square, bool forest, RMPathRegion* left, RMPathRegion* below)
    {
        if (forest)
        {
            square.SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagForest);
            square.SetForestGroup(1);
        }
        if (left != nullptr)
            LinkRight(*left, square);
        if (below != nullptr)
            LinkUp(*below, square);
    }

    RMPathFinder m_finder{App()};
};
