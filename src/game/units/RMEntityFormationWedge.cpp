// RMEntityFormationWedge: the wedge's row layout and its spacing-only resize.
#include "game/units/RMEntityFormationWedge.h"

#include "game/units/RMEntityFormationWedgeType.h"

#include <algorithm>
#include <cmath>

namespace
{
// Only a starting capacity; deeper wedges let rowunits grow.
constexpr size_t ReservedRows = 10;
// The most units an open wedge puts in a row.
constexpr uint32_t OpenRowUnits = 4;
} // namespace

RMEntityFormationWedge::RMEntityFormationWedge(RMEntityFormationWedgeType* type) : RMEntityFormation(type) {}

const RMEntityFormationWedgeType& RMEntityFormationWedge::WedgeType() const
{
    return *static_cast<const RMEntityFormationWedgeType*>(GetType());
}

RMEntityFormationWedge* RMEntityFormationWedge::Clone()
{
    // The base clone is taken to be a wedge without a check; the row data is then copied so that a
    // later spacing-only resize of the clone finds its rows.
    auto* clone = static_cast<RMEntityFormationWedge*>(RMEntityFormation::Clone());
    if (clone != nullptr)
    {
        clone->maxcols = maxcols;
        clone->rowunits = rowunits;
    }
    return clone;
}

bool RMEntityFormationWedge::IsEqual(const RMEntityFormation& other) const
{
    if (!RMEntityFormation::IsEqual(other))
        return false;
    const auto& wedge = static_cast<const RMEntityFormationWedge&>(other);
    return maxcols == wedge.maxcols && rowunits == wedge.rowunits;
}

float RMEntityFormationWedge::GetMinWidth() const
{
    // The width at the tightest spacing, not the current one. It follows maxcols, so it is 0 until
    // a layout or SetMaxCols has set that.
    return static_cast<float>(maxcols) * GetFormationType()->GetMinColSpacing();
}

float RMEntityFormationWedge::GetHalfWidth() const
{
    return static_cast<float>(maxcols) * 0.5f * GetFormationType()->GetMinColSpacing();
}

void RMEntityFormationWedge::FillRow(uint32_t columns, uint32_t units, float y, uint32_t row)
{
    const VX5Vector forwards(0.0f, 1.0f);
    uint32_t left = units;
    // Outermost pair first: column offsets (columns - 1) / 2, one less each pair, down to the
    // innermost pair (1 for an odd row, 0.5 for an even one); an odd row's centre comes last.
    const auto outer = static_cast<float>(columns) * 0.5f - 0.5f;
    // Five columns give offsets 2 and 1, four give 1.5 and 0.5. Three units in five columns thus
    // land at +2, -2 and +1, and the centre stays empty.
    for (float f = outer; f >= 0.5f && left > 0; f -= 1.0f)
    {
        AddPos(VX5Vector(f * colspace, y), forwards, row);
        if (--left == 0)
            break;
        AddPos(VX5Vector(-f * colspace, y), forwards, row);
        --left;
    }
    if (columns % 2 == 1 && left > 0)
        AddPos(VX5Vector(0.0f, y), forwards, row);
}

void RMEntityFormationWedge::Resize(float target, uint32_t mode)
{
    const RMEntityFormationWedgeType& type = WedgeType();
    const uint32_t widening = type.IsStaggered() ? 1 : 2;
    width = 0.0f;
    length = 0.0f;
    ClearPositions();
    // Without stored rows there is nothing to respace, so mode 1 also falls back to a full layout.
    if (mode == 0 || rowunits.empty())
    {
        uint32_t columns = type.GetStartWidth();
        float y = -0.5f * rowspace;
        uint32_t remaining = size;
        rowunits.clear();
        rowunits.reserve(ReservedRows);
        maxcols = 0;
        while (remaining > 0)
        {
            uint32_t c = columns;
            // Only this row's count is limited, and never below one column, however small the
            // target. At target 1.4 and colspace 0.4 the limit is 3, so 10 units starting from one
            // column go 1, 3, 3, 3 instead of 1, 3, 5, 1.
            if (target > 0.0f)
                c = std::min(columns, std::max(1u, static_cast<uint32_t>(std::floor(target / colspace))));
            uint32_t u = type.IsOpen() ? std::min(c, OpenRowUnits) : c;
            // Taking at least one unit per row makes remaining fall on each pass, which ends the
            // loop. The last row takes only what is left.
            u = std::max(1u, std::min(u, remaining));
            remaining -= u;
            // Counts columns, not units: a last row with one unit in seven columns still makes the
            // wedge seven columns wide.
            maxcols = std::max(maxcols, c);
            const auto row = static_cast<uint32_t>(rowunits.size());
            rowunits.push_back(u);
            FillRow(c, u, y, row);
            columns += widening;
            y -= rowspace;
        }
        length = static_cast<float>(rowunits.size()) * rowspace;
        width = static_cast<float>(maxcols) * colspace;
    }
    else if (mode == 1)
    {
        // A saved wedge may bring rows without a column count: taken as one column.
        colspace = std::min(std::max(target / static_cast<float>(std::max(maxcols, 1u)), type.GetMinColSpacing()),
                            type.GetMaxColSpacing());
        // Has to follow the new colspace and come before y, which starts half a row back. A
        // colspace of 0.5 at ratio 1.2 gives 0.6.
        rowspace = colspace * type.GetRowSpaceRatio();
        float y = -0.5f * rowspace;
        uint32_t columns = type.GetStartWidth();
        for (uint32_t row = 0; row < rowunits.size(); ++row)
        {
            FillRow(columns, rowunits[row], y, row);
            y -= rowspace;
            // Repeats the widening of the full layout and stops at the stored maximum, so rows
            // narrowed by an earlier target keep their columns.
            columns = std::min(columns + widening, maxcols);
        }
        length = static_cast<float>(rowunits.size()) * rowspace;
        width = static_cast<float>(maxcols) * colspace;
    }
    // A negative target asks for no narrowing, and the resulting width is stored in its place; 0
    // also narrows nothing but is stored as it is.
    targetWidth = target < 0.0f ? width : target;
}
