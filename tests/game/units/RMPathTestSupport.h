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

// A running game on the 3 x 3 patch grid with regions built by hand and entered in every patch
// they overlap, so that the game's region look-up finds them; they and the requests share the
// fixture's finder.
class RMPathGraphFixture : public RMPatchWorldFixture
{
protected:
    RMPathRegion* Polygon(uint32_t id, uint32_t flags, std::vector<VX5Vector> points)
    {
        auto region = std::make_unique<RMPathRegion>(&m_finder, id);
        region->SetFlags(flags);
        region->SetOutline(std::move(points));
        RMPathRegion* added = Game().AddPathRegion(std::move(region));
        float x0 = added->GetOutline()[0].x, x1 = x0, y0 = added->GetOutline()[0].y, y1 = y0;
        for (const VX5Vector& p : added->GetOutline())
        {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        for (uint32_t row = 0; row < GridSize; ++row)
            for (uint32_t column = 0; column < GridSize; ++column)
            {
                const float px = static_cast<float>(column) * PatchSize;
                const float py = static_cast<float>(row) * PatchSize;
                if (x0 <= px + PatchSize && x1 >= px && y0 <= py + PatchSize && y1 >= py)
                    Patch(column, row)->GetPathRegions().push_back(added);
            }
        return added;
    }
    // A rectangle (x0, y0)-(x1, y1); edges 0 bottom, 1 right, 2 top, 3 left.
    RMPathRegion* Box(uint32_t id, uint32_t flags, float x0, float y0, float x1, float y1)
    {
        return Polygon(id, flags, {VX5Vector(x0, y0), VX5Vector(x1, y0), VX5Vector(x1, y1), VX5Vector(x0, y1)});
    }
    // Links two boxes side by side (a left of b) or one above the other (a below b), both ways.
    static void LinkRight(RMPathRegion& a, RMPathRegion& b) { RMPathRegion::LinkEdges(a, 1, b, 3); }
    static void LinkUp(RMPathRegion& a, RMPathRegion& b) { RMPathRegion::LinkEdges(a, 2, b, 0); }

    RMPathFinder m_finder{App()};
};
