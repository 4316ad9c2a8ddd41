// RMPathRegionDebugView: the regions, lines and label texts of the path-region debug view.
#include "game/hud/RMPathRegionDebugView.h"

#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Gathers the path regions to show into a fixed table, then turns them into coloured outlines and
// text labels. CollectRegions comes first and its span is passed to FillLinesAndLabels; both
// answer views into members, which the next call overwrites, so the results are for the current
// frame only.
constexpr uint32_t Green = 0xFF00FF00;
constexpr uint32_t Magenta = 0xFFFF00FF;
constexpr uint32_t Blue = 0xFF0000FF;
constexpr uint32_t Red = 0xFFFF0000;
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t FlagBit1 = 0x1;
constexpr uint32_t FlagBit2 = 0x2;
constexpr uint32_t FlagBit4 = 0x4;
constexpr uint32_t FlagBit10 = 0x10;

void FillTreeOnce(RMGame& game)
{
    // Both tests are needed, since entries may sit in the root or further down in its children.
    // The tree gets plain pointers; the game keeps ownership of the regions.
    VX5LooseQuadTree& tree = game.GetSceneRegionTree();
    if (!tree.GetRoot().GetEntries().empty() || tree.GetRoot().HasChildren())
        return;
    for (const std::unique_ptr<RMPathRegion>& region : game.GetPathRegions())
        tree.Insert(region->GetCenter(), region->GetRadius(), region.get());
}
} // namespace

std::span<const RMPathRegion* const> RMPathRegionDebugView::CollectRegions(RMGame& game,
                                                                           const VX5LooseQuadTree::Rect& view)
{
    FillTreeOnce(game);
    RMPathRegion** out = m_regions.data();
    uint32_t remaining = RegionLimit;
    // The count is held to RegionLimit because it indexes the table below.
    uint32_t count =
        std::min(game.GetSceneRegionTree().QueryRect<RMPathRegion>(view, out, remaining), RegionLimit);
    const RMPathFinder* finder = game.GetPathFinder();
    if (const RMPathRequest* debugged = finder != nullptr ? finder->GetDebuggedPathRequest() : nullptr)
        for (const RMPathRegion* cell : debugged->CollectDebugCells())
        {
            // Regions in view have priority: if they fill the table, no cell of the debugged
            // search is added.
            if (count >= RegionLimit)
                break;
            // The cells are only read: the table holds them as the tree hands out its regions.
            m_regions[count++] = const_cast<RMPathRegion*>(cell);
        }
    return {m_regions.data(), count};
}

std::span<DebugLabel> RMPathRegionDebugView::FillLinesAndLabels(const RMGame& game,
                                                                std::span<const RMPathRegion* const> regions,
                                                                DebugLineList& lines)
{
    if (m_labels.empty())
        m_labels.resize(LabelRecordCount);
    // Only this many records are answered, so labels left from a fuller frame stay out of the
    // span.
    const size_t labelled = std::min<size_t>(regions.size(), LabelRecordCount);
    for (size_t i = 0; i < regions.size(); ++i)
    {
        const RMPathRegion& region = *regions[i];
        if (i < labelled)
        {
            const VX5Vector centre = region.GetCenter();
            DebugLabel& label = m_labels[i];
            // Map coordinates change places here: the map's y becomes the first component, its x
            // the third, and the height goes between them.
            label.position = VX5Vector3D(centre.y, game.GetTerrainHeight(centre.x, centre.y, true), centre.x);
            label.text = LabelText(region.GetID(), region.TimeSinceOccupancyChange());
            label.colour = LabelColourOf(region.GetFlags());
        }
        const uint32_t colour = LineColourOf(region);
        const uint32_t corners = region.GetPointCount();
        // The limit counts lines already in the list too and is checked per edge, so an outline
        // may stop partway. Labels of later regions are still filled.
        for (uint32_t k = 0; k < corners && lines.GetCount() < LineLimit; ++k)
        {
            const VX5Vector& a = region.GetPoint(k);
            const VX5Vector& b = region.GetNextPoint(k);
            lines.AddMapLine(a.x, a.y, game.GetTerrainHeight(a.x, a.y, true), b.x, b.y,
                             game.GetTerrainHeight(b.x, b.y, true), colour);
        }
    }
    return {m_labels.data(), labelled};
}

uint32_t RMPathRegionDebugView::LineColourOf(const RMPathRegion& region)
{
    return region.IsTemporary() ? MarkedColour : UnmarkedColour;
}

uint32_t RMPathRegionDebugView::LabelColourOf(uint32_t flags)
{
    // The order of the tests decides between combined flags: 0x7 is green, 0x3 magenta, 0x12 blue
    // and 0x11 red, while 0x1 alone falls through to white.
    if ((flags & FlagBit4) != 0)
        return Green;
    if ((flags & (FlagBit2 | FlagBit1)) == (FlagBit2 | FlagBit1))
        return Magenta;
    if ((flags & FlagBit2) != 0)
        return Blue;
    if ((flags & FlagBit10) != 0)
        return Red;
    return White;
}

std::string RMPathRegionDebugView::LabelText(uint32_t id, float age)
{
    // A garbage time stamp may print hundreds of digits: the text is cut, never overrun.
    char text[LabelTextSize];
    // Id 12 with age 3.5 reads "12 (3.5)". The id is printed as signed, so 0xFFFFFFFF shows as -1.
    const int written =
        std::snprintf(text, sizeof(text), "%d (%.1f)", static_cast<int32_t>(id), static_cast<double>(age));
    // A negative result means formatting failed and the buffer can't be relied on, so the label is
    // empty.
    return written < 0 ? std::string() : std::string(text);
}
