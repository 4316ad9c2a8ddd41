// RMBrigade: the band on the ground around a formation, in the outline texture's rows, with a small square per formation slot.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMOutlineTexture.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
// The band is the smaller of this limit and a quarter of the width: a formation 0.2 wide gets a
// band of 0.05, and from a width of 0.4 on it stays at 0.1.
constexpr float BandLimit = 0.1f;
constexpr float BandShare = 0.25f;
using namespace RMOutlineTexture;
// The inner points of a curved outline share this one texture column, however many samples the
// refinement added between the band's inner edges.
constexpr float ColumnMiddle = 0.03125f;
// Side-axis samples are refined while they are this far apart and turn this much.
constexpr float MinSampleGap = 0.01f;
// For unit axes a dot product of 0.99 is a turn of about 8 degrees.
constexpr float ParallelDot = 0.99f;
// The slot squares' half size and texture corners.
constexpr float SlotHalfSize = 0.1f;
constexpr float SlotU0 = 0.0f;
constexpr float SlotV0 = 0.875f;
constexpr float SlotU1 = 0.0625f;
constexpr float SlotV1 = 1.0f;
constexpr uint32_t QuadIndices = 6;
// Where the game has no terrain grid the outline tiles by the sample terrain's spacing.
constexpr float DefaultGridLength = 0.36f;

// Packs alpha into the top byte above red, green and blue, so a blocked outline of alpha 196 is
// 0xC4FF0000. The alpha has to stay within 0 to 255, as higher bits are shifted out.
uint32_t Colour(uint32_t alpha, bool blocked)
{
    const uint32_t rgb = blocked ? 0xFF0000u : 0xFFFFFFu;
    return (alpha << 24) | rgb;
}

// Puts hasGoal back however the build ends.
class GoalFlagScope
{
public:
    // Raises the flag for the life of the scope and keeps the value it found. It holds a
    // reference, so the flag's owner must outlive it.
    explicit GoalFlagScope(bool& flag) : m_flag(flag), m_saved(flag) { m_flag = true; }
    ~GoalFlagScope() { m_flag = m_saved; }
    GoalFlagScope(const GoalFlagScope&) = delete;
    GoalFlagScope& operator=(const GoalFlagScope&) = delete;

private:
    bool& m_flag;
    bool m_saved;
};
} // namespace

// The map's y goes into the first coordinate and its x into the third, with the height left at 0.
// A full writer is left unchanged and answers false.
bool RMBrigade::OutlineWriter::AddVertex(const VX5Vector& map, uint32_t colour, float u, float v)
{
    if (vertexCount >= vertexRoom)
        return false;
    vertices[vertexCount++] = OutlineVertex{map.y, 0.0f, map.x, colour, u, v};
    return true;
}

// The a corners are one edge and the b corners the opposite one, both in the same direction. The
// two triangles, a0 b0 a1 and a1 b0 b1, share the diagonal from a1 to b0. Indices are stored in 16
// bits, so firstVertex plus a corner must not pass 65535.
bool RMBrigade::OutlineWriter::AddQuad(uint32_t a0, uint32_t a1, uint32_t b0, uint32_t b1)
{
    if (indexCount + QuadIndices > indexRoom)
        return false;
    for (uint32_t index : {a0, b0, a1, a1, b0, b1})
        indices[indexCount++] = static_cast<uint16_t>(firstVertex + index);
    return true;
}

// Fills the frame that both outline builders and the slot squares read. It fails for a kind
// without a formation slot or with an empty one, and the rest of the frame is then not set.
bool RMBrigade::PrepareOutline(OutlineFrame& frame, uint32_t kind, uint32_t layer, uint32_t outlineKind, float forward,
                               float lateral, const VX5Vector* origin, const VX5Vector* facing)
{
    frame.formation = kind < FormationSlotCount ? formationManager.GetFormation(kind) : nullptr;
    if (frame.formation == nullptr)
        return false;
    VX5Vector anchor;
    VX5Vector direction;
    // Anchor and direction serve the footprint test alone; the builders ask for the position of
    // each row or sample themselves.
    GetFormationPos(anchor, kind, layer, forward, lateral, origin, facing);
    GetFormationDir(direction, kind, layer, forward, lateral, facing);
    const RMGame* game = GetGame();
    // The footprint test reads the land's barriers: on water every fleet would read as blocked.
    const bool blocked =
        game != nullptr && !IsWaterborne() && frame.formation->IsFootprintBlocked(*game, anchor, direction);
    frame.width = frame.formation->GetWidth();
    frame.depth = frame.formation->GetLength();
    frame.band = std::min(BandLimit, BandShare * frame.width);
    // Kinds 1 and 3 are drawn at full alpha, the others at 196. The texture corner is chosen
    // separately: kinds 0 and 1 start at (0, 0.75), kinds from 2 up at (0.0625, 0.875).
    frame.colour = Colour(outlineKind == 1 || outlineKind == 3 ? 255u : 196u, blocked);
    frame.baseU = outlineKind >= 2 ? 0.0625f : 0.0f;
    frame.baseV = outlineKind >= 2 ? 0.875f : 0.75f;
    return true;
}

// Adds four vertices and two triangles per slot. When room runs out it answers false, and the
// squares already written stay in the writer.
bool RMBrigade::AddSlotSquares(OutlineWriter& out, const OutlineFrame& frame, uint32_t kind, uint32_t layer,
                               float forward, float lateral, const VX5Vector* origin, const VX5Vector* facing) const
{
    for (const RMEntityFormation::FormationPos& slot : frame.formation->GetPositions())
    {
        // Both kinds of room are tested before anything is written, so a square is never left with
        // vertices but no triangles, and the results of the calls below need no check.
        if (out.vertexCount + 4 > out.vertexRoom || out.indexCount + QuadIndices > out.indexRoom)
            return false;
        VX5Vector centre;
        VX5Vector slotFacing;
        // The slot's offset is added to the formation's own shift, y along the way ahead and x to
        // the side, so position and facing are both taken at the slot's place.
        GetFormationPos(centre, kind, layer, forward + slot.offset.y, lateral + slot.offset.x, origin, facing);
        GetFormationDir(slotFacing, kind, layer, forward + slot.offset.y, lateral + slot.offset.x, facing);
        // The slot's own direction is given within the formation's facing: +y ahead, +x aside.
        const VX5Vector aside(-slotFacing.y, slotFacing.x);
        // With a slot facing of (0, -1), aside is (1, 0): a slot direction of (0, 1) then gives
        // (0, -1), straight ahead, and (1, 0) gives (1, 0), to the side.
        const VX5Vector ahead = slotFacing * slot.dir.y + aside * slot.dir.x;
        const VX5Vector across(-ahead.y, ahead.x);
        const uint32_t first = out.vertexCount;
        // Front pair first, then back pair, each from the same side: the order AddQuad expects for
        // its two edges.
        out.AddVertex(centre + ahead * SlotHalfSize - across * SlotHalfSize, frame.colour, SlotU0, SlotV0);
        out.AddVertex(centre + ahead * SlotHalfSize + across * SlotHalfSize, frame.colour, SlotU1, SlotV0);
        out.AddVertex(centre - ahead * SlotHalfSize - across * SlotHalfSize, frame.colour, SlotU0, SlotV1);
        out.AddVertex(centre - ahead * SlotHalfSize + across * SlotHalfSize, frame.colour, SlotU1, SlotV1);
        out.AddQuad(first, first + 1, first + 2, first + 3);
    }
    return true;
}

// Lays rows of four vertices from the front edge backwards and ties each to the row before with
// three quads: left band, middle, right band. False can mean a missing formation or a full writer,
// and rows already written are not taken back; FillCommandOutlines tells the two apart by the room
// left.
bool RMBrigade::BuildFormationOutline(OutlineWriter& out, uint32_t kind, uint32_t layer, uint32_t outlineKind,
                                      bool showSlots, float forward, float lateral, const VX5Vector* origin,
                                      const VX5Vector* facing)
{
    // A dummy counts as done with nothing written, so a caller building a whole group does not
    // stop at it.
    if (dummy)
        return true;
    const GoalFlagScope goal(hasGoal);
    OutlineFrame frame;
    if (!PrepareOutline(frame, kind, layer, outlineKind, forward, lateral, origin, facing))
        return false;
    const float w = frame.width;
    const float h = frame.depth;
    const float b = frame.band;
    const RMGame* game = GetGame();
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    const float grid = terrain != nullptr && terrain->GetSpacing() > 0.0f ? terrain->GetSpacing() : DefaultGridLength;
    // A tile is two grid cells long, but no longer than the formation is deep: at a spacing of
    // 0.36 it is 0.72, or 0.5 for a depth of 0.5.
    const float tile = std::min(h, 2.0f * grid);

    // For a width of 2 and a band of 0.1 the columns stand at -1, -0.9, 0.9 and 1.
    const float across[4] = {-0.5f * w, -0.5f * w + b, 0.5f * w - b, 0.5f * w};
    const float columnU[4] = {frame.baseU, frame.baseU + ColumnInnerLeft, frame.baseU + ColumnInnerRight,
                              frame.baseU + ColumnRight};
    uint32_t rows = 0;
    const auto addRow = [&](float depth, float v) {
        depth = std::min(depth, h);
        // The first row has nothing to join, so it needs room for vertices only; each later row
        // also needs 18 indices.
        if (out.vertexCount + 4 > out.vertexRoom || (rows > 0 && out.indexCount + 3 * QuadIndices > out.indexRoom))
            return false;
        VX5Vector centre;
        VX5Vector side;
        // Each row asks for its own centre and side axis, so the rows need not be parallel.
        GetFormationPos(centre, kind, layer, forward - depth, lateral, origin, facing);
        GetFormationSide(side, kind, layer, forward - depth, lateral, facing);
        const uint32_t first = out.vertexCount;
        for (uint32_t column = 0; column < 4; ++column)
            out.AddVertex(centre + side * across[column], frame.colour, columnU[column], frame.baseV + v);
        // The previous row is found as the four vertices just before this one, so nothing else may
        // be written between two rows. The slot squares therefore wait until the last row is done.
        if (rows > 0)
            for (uint32_t column = 0; column < 3; ++column)
                out.AddQuad(first - 4 + column, first - 4 + column + 1, first + column, first + column + 1);
        ++rows;
        return true;
    };
    if (!addRow(0.0f, 0.0f) || !addRow(b, RowFrontInner))
        return false;
    // A formation without depth or tile would never end its rows.
    if (tile > 0.0f)
        for (float depth = b + tile; depth <= h - b; depth += tile)
            if (!addRow(depth, RowTile))
                return false;
    // The back band is added wherever the tiling stopped: with a depth of 2, a band of 0.1 and a
    // tile of 0.72 the rows lie at 0, 0.1, 0.82, 1.54, 1.9 and 2.
    if (!addRow(h - b, RowBackInner) || !addRow(h, RowBack))
        return false;
    if (showSlots && !AddSlotSquares(out, frame, kind, layer, forward, lateral, origin, facing))
        return false;
    return rows >= 2;
}

// Halves the stretch between two neighbouring samples until their axes are nearly parallel or the
// gap falls below MinSampleGap. The gap limit bounds the recursion: a stretch of 1 is halved at
// most seven times, down to about 0.008.
void RMBrigade::RefineSideAxes(std::list<SideSample>& samples, std::list<SideSample>::iterator first,
                               std::list<SideSample>::iterator second, uint32_t kind, uint32_t layer) const
{
    const float gap = std::fabs(second->lateral - first->lateral);
    const float dot = first->axis.x * second->axis.x + first->axis.y * second->axis.y;
    if (gap < MinSampleGap || dot >= ParallelDot)
        return;
    const float middle = 0.5f * (first->lateral + second->lateral);
    VX5Vector axis;
    GetFormationSide(axis, kind, layer, 0.0f, middle, nullptr);
    // Inserting before second keeps the samples in order from side to side. A std::list leaves
    // first and second valid through the insertions, which both recursive calls rely on.
    const auto inserted = samples.insert(second, SideSample{middle, axis});
    RefineSideAxes(samples, first, inserted, kind, layer);
    RefineSideAxes(samples, inserted, second, kind, layer);
}

// Uses four rows over the depth and as many columns as the bend across the width calls for, where
// BuildFormationOutline has four columns and many rows. Its answers mean the same.
bool RMBrigade::BuildCurvedFormationOutline(OutlineWriter& out, uint32_t kind, uint32_t layer, uint32_t outlineKind,
                                            bool showSlots, float forward, float lateral, const VX5Vector* origin,
                                            const VX5Vector* facing)
{
    if (dummy)
        return true;
    const GoalFlagScope goal(hasGoal);
    OutlineFrame frame;
    if (!PrepareOutline(frame, kind, layer, outlineKind, forward, lateral, origin, facing))
        return false;
    const float w = frame.width;
    const float h = frame.depth;
    const float b = frame.band;
    std::list<SideSample> samples;
    // Each inner edge of the band is listed twice. The first and last copies become the outer
    // edges when they are pushed out by the band's width below: for a width of 2 and a band of
    // 0.1, from -0.9 to -1 and from 0.9 to 1.
    for (const float at : {-0.5f * w + b, -0.5f * w + b, 0.5f * w - b, 0.5f * w - b})
    {
        VX5Vector axis;
        GetFormationSide(axis, kind, layer, 0.0f, at, nullptr);
        samples.push_back(SideSample{at, axis});
    }
    // Only the stretch between the two inner edges is refined, so the outer copies remain the
    // first and last samples and the inner edges stay next to them.
    RefineSideAxes(samples, std::next(samples.begin()), std::prev(samples.end(), 2), kind, layer);
    const auto count = static_cast<uint32_t>(samples.size());

    const float rowDepth[4] = {0.0f, b, h - b, h};
    const float rowV[4] = {0.0f, RowFrontInner, RowBackInner, RowBack};
    for (uint32_t row = 0; row < 4; ++row)
    {
        // Every row has the same number of points, at least four, so a row after the first needs
        // count - 1 quads.
        if (out.vertexCount + count > out.vertexRoom ||
            (row > 0 && out.indexCount + (count - 1) * QuadIndices > out.indexRoom))
            return false;
        const uint32_t first = out.vertexCount;
        uint32_t index = 0;
        for (const SideSample& sample : samples)
        {
            VX5Vector point;
            GetFormationPos(point, kind, layer, forward - rowDepth[row], lateral + sample.lateral, origin, facing);
            float u = frame.baseU + ColumnMiddle;
            if (index == 0 || index + 1 == count)
            {
                VX5Vector side;
                GetFormationSide(side, kind, layer, forward - rowDepth[row], lateral + sample.lateral, facing);
                // The push follows the side axis at this row's own depth, not the one sampled at
                // the front for the refinement.
                point = point + side * (index == 0 ? -b : b);
                u = index == 0 ? frame.baseU : frame.baseU + ColumnRight;
            }
            else if (index == 1)
                u = frame.baseU + ColumnInnerLeft;
            else if (index + 2 == count)
                u = frame.baseU + ColumnInnerRight;
            out.AddVertex(point, frame.colour, u, frame.baseV + rowV[row]);
            ++index;
        }
        if (row > 0)
            for (uint32_t column = 0; column + 1 < count; ++column)
                out.AddQuad(first - count + column, first - count + column + 1, first + column, first + column + 1);
    }
    return !showSlots || AddSlotSquares(out, frame, kind, layer, forward, lateral, origin, facing);
}
