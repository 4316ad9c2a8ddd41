// RMBrigade: the meshes shown while a selection is dragged onto another brigade: the preview group's outlines, the bracket band round each of its rows and the marker where the dragged brigade would join.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMOutlineTexture.h"
#include "game/units/RMEntityFormation.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace
{
using Kind = RMFormationManager::PosType;
using Dir = RMFormationManager::LinkDir;

constexpr uint32_t PreviewLayer = 1;
// The preview draws within this many indices in all.
constexpr uint32_t PreviewIndexBudget = 3000;
constexpr uint32_t PreviewOutlineKind = 1;
constexpr uint32_t QuadIndices = 6;
constexpr uint32_t SectionVertices = 4;
constexpr uint32_t OpaqueAlpha = 255;
constexpr uint32_t FaintAlpha = 196;
constexpr uint32_t White = 0xFFFFFFu;

// The bracket band: 0.2 outside the row's bounds, a section every 0.5 between its front and back.
constexpr float BracketReach = 0.2f;
constexpr float BracketStep = 0.5f;
constexpr std::array<float, 4> BracketColumns{0.0f, RMOutlineTexture::ColumnInnerLeft, RMOutlineTexture::ColumnInnerRight,
                                              RMOutlineTexture::ColumnRight};
constexpr float BracketRowNear = 0.75f;
constexpr float BracketRowFar = 0.875f;
constexpr float BracketFarColumn = 0.0625f;
using RMOutlineTexture::RowBack;
using RMOutlineTexture::RowBackInner;
using RMOutlineTexture::RowFrontInner;
using RMOutlineTexture::RowTile;

// The join marker: four sections, the first two and the last two 0.125 apart, 0.25 wide on a side.
constexpr std::array<float, 4> MarkerRows{0.875f, 0.9340938f, 0.9419063f, 1.0f};
constexpr float MarkerEnd = 0.125f;
constexpr float MarkerWidth = 0.25f;
constexpr float MarkerLineU = 0.1875f;
constexpr float MarkerSideU = 0.125f;
constexpr float MarkerShift = 0.125f;
constexpr uint32_t MarkerVertices = 8;

constexpr size_t BoundsLeft = 0;
constexpr size_t BoundsFront = 1;
constexpr size_t BoundsRight = 2;
constexpr size_t BoundsBack = 3;

// The width and depth of the brigade's formation of the kind, or zero without one.
VX5Vector Extent(const RMBrigade& brigade, uint32_t kind)
{
    const RMEntityFormation* formation = brigade.GetFormation(kind);
    return formation != nullptr ? VX5Vector(formation->GetWidth(), formation->GetLength()) : VX5Vector();
}
} // namespace

VX5Vector RMBrigade::GroupPoint(uint32_t kind, uint32_t layer, float forward, float lateral, const VX5Vector* origin,
                                const VX5Vector* facing, VX5Vector* side) const
{
    // Group coordinates are the leader's; this brigade's own formation frame lies at its offset in them.
    const VX5Vector& offset = GetGroupOffset(kind);
    VX5Vector point;
    GetFormationPos(point, kind, layer, forward - offset.y, lateral - offset.x, origin, facing);
    if (side != nullptr)
        GetFormationSide(*side, kind, layer, forward - offset.y, lateral - offset.x, facing);
    return point;
}

bool RMBrigade::DrawPreviewOutlines(OutlineWriter& out, const VX5Vector* origin, const VX5Vector* facing)
{
    // The builders write within the preview's budget of indices, what is written already included.
    const uint32_t indexRoom = out.indexRoom;
    out.indexRoom = std::min(indexRoom, PreviewIndexBudget);
    for (RMBrigade* member = this; member != nullptr; member = member->GetNextGroupMember(PreviewLayer, 0))
    {
        if (member->dummy)
            continue;
        if (member->IsRowStart(PreviewLayer))
            member->BuildRowBrackets(out, Kind::Preview, PreviewLayer, origin, facing);
        member->BuildFormationOutline(out, Kind::Preview, PreviewLayer, PreviewOutlineKind, true, 0.0f, 0.0f, origin,
                                      facing);
    }
    out.indexRoom = indexRoom;
    return true;
}

bool RMBrigade::BuildRowBrackets(OutlineWriter& out, uint32_t kind, uint32_t layer, const VX5Vector* origin,
                                 const VX5Vector* facing) const
{
    const bool near = kind == Kind::Current || kind == Kind::LocalTarget;
    const bool opaque = kind == Kind::LocalTarget || kind == Kind::Preview;
    const uint32_t colour = ((opaque ? OpaqueAlpha : FaintAlpha) << 24) | White;
    const float baseV = near ? BracketRowNear : BracketRowFar;
    const float baseU = near ? 0.0f : BracketFarColumn;
    // The group-target and preview bands leave their middle open.
    const bool open = !near;

    float bounds[4];
    CalcGroupBounds(bounds, kind, layer, 1);
    const float left = bounds[BoundsLeft];
    const float right = bounds[BoundsRight];
    const float front = bounds[BoundsFront];
    const float back = bounds[BoundsBack];
    const std::array<float, 4> across{left - BracketReach, left, right, right + BracketReach};
    const float middle = 0.5f * (left + right);

    // The depth stations, front to back, each with its texture row.
    std::vector<std::pair<float, float>> stations{{front + BracketReach, 0.0f}, {front, RowFrontInner}};
    for (float depth = front - BracketStep; depth > back; depth -= BracketStep)
        stations.emplace_back(depth, RowTile);
    stations.emplace_back(back, RowBackInner);
    stations.emplace_back(back - BracketReach, RowBack);

    for (size_t s = 0; s < stations.size(); ++s)
    {
        // The pairs of sections between the front pair and the back pair are the band's middle.
        const bool outerOnly = open && s >= 2 && s + 1 < stations.size();
        const uint32_t quads = s == 0 ? 0 : (outerOnly ? 2 : 3);
        if (out.vertexRoom - out.vertexCount < SectionVertices || out.indexRoom - out.indexCount < 3 * QuadIndices)
            return false;
        VX5Vector side;
        const VX5Vector centre = GroupPoint(kind, layer, stations[s].first, middle, origin, facing, &side);
        const uint32_t first = out.vertexCount;
        for (size_t column = 0; column < across.size(); ++column)
            out.AddVertex(centre + side * (across[column] - middle), colour, baseU + BracketColumns[column],
                          baseV + stations[s].second);
        if (quads == 3)
            for (uint32_t column = 0; column < 3; ++column)
                out.AddQuad(first - 4 + column, first - 3 + column, first + column, first + column + 1);
        else if (quads == 2)
            for (const uint32_t column : {0u, 2u})
                out.AddQuad(first - 4 + column, first - 3 + column, first + column, first + column + 1);
    }
    return true;
}

bool RMBrigade::BuildJoinMarker(OutlineWriter& out, const RMBrigade* target, uint32_t side, float along,
                                const VX5Vector* origin, const VX5Vector* facing) const
{
    if (target == nullptr || out.vertexRoom - out.vertexCount < MarkerVertices)
        return false;
    const auto dir = static_cast<Dir>(side % RMFormationManager::Directions);
    const VX5Vector targetSize = Extent(*target, Kind::Preview);
    const VX5Vector ownSize = Extent(*this, Kind::Preview);
    const VX5Vector& offset = target->GetGroupOffset(Kind::Preview);
    const bool flank = dir == Dir::left || dir == Dir::right;
    // The line the marker runs along, in group coordinates: a flank edge of the target down from the
    // drag's depth, or the edge of the target's row that faces the new row across at the drag's lateral.
    float lineAt = 0.0f;
    float outward = 1.0f;
    bool straddle = false;
    if (flank)
    {
        outward = dir == Dir::left ? -1.0f : 1.0f;
        lineAt = offset.x + outward * 0.5f * targetSize.x;
        straddle = target->GetLinkedBrigade(dir, PreviewLayer) != nullptr;
    }
    else
    {
        float bounds[4];
        target->GetRowStart(PreviewLayer)->CalcGroupBounds(bounds, Kind::Preview, PreviewLayer, 1);
        outward = dir == Dir::front ? 1.0f : -1.0f;
        lineAt = dir == Dir::front ? bounds[BoundsFront] : bounds[BoundsBack];
        const RMBrigade* rowThere = target->GetLinkedBrigade(dir, PreviewLayer);
        if (rowThere != nullptr && !rowThere->IsGroupSpanFree(along, along + ownSize.x, true))
        {
            lineAt += outward * MarkerShift;
            straddle = true;
        }
    }
    const float length = std::max(flank ? ownSize.y : ownSize.x, 2.0f * MarkerEnd);
    const std::array<float, 4> stations{0.0f, MarkerEnd, length - MarkerEnd, length};
    const uint32_t columns = straddle ? 3 : 2;
    const uint32_t gapIndices = (columns - 1) * QuadIndices;
    for (size_t s = 0; s < stations.size(); ++s)
    {
        if (s > 0 && out.indexRoom - out.indexCount < gapIndices)
            return false;
        if (out.vertexRoom - out.vertexCount < columns)
            return false;
        // The offsets from the line, outward first: the new place's side, the line, the inner side.
        const std::array<float, 3> aside{outward * MarkerWidth, 0.0f, -outward * MarkerWidth};
        const std::array<float, 3> u{MarkerSideU, MarkerLineU, MarkerSideU};
        const uint32_t first = out.vertexCount;
        for (uint32_t c = 0; c < columns; ++c)
        {
            // Flank markers run back down the edge; front and back ones across the row.
            const float forward = flank ? along - stations[s] : lineAt + aside[c];
            const float lateral = flank ? lineAt + aside[c] : along + stations[s];
            out.AddVertex(target->GroupPoint(Kind::Preview, PreviewLayer, forward, lateral, origin, facing, nullptr),
                          (OpaqueAlpha << 24) | White, u[c], MarkerRows[s]);
        }
        if (s > 0)
            for (uint32_t c = 0; c + 1 < columns; ++c)
                out.AddQuad(first - columns + c, first - columns + c + 1, first + c, first + c + 1);
    }
    return true;
}
