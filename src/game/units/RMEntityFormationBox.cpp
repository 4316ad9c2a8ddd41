// RMEntityFormationBox: the box's counting, its layouts and its resizes.
#include "game/units/RMEntityFormationBox.h"

#include "game/units/RMEntityFormationBoxType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>

namespace
{
// Works out how many columns and rows a number of units needs and places them row by row behind
// the front edge. SetSize, ResizeRows, ResizeCols and the default mode of Resize choose a grid
// with the counting helpers and hand it to ArrangeUnits, which rebuilds rowunits, slots, width and
// length together. Mode 1 of Resize instead keeps rowunits and only changes the spacing. Size must
// be set before a layout, since the units to place are counted from it.
constexpr size_t ReservedRows = 10;
// A growth up to this ratio keeps the box's orientation.
constexpr double KeepOrientationRatio = 1.2;
// How far the laid-out width may pass the target before a resize refuses it.
constexpr float WidthTolerance = 0.02f;

// ceil(a / b) in floating point; a divisor of 0 counts as 1, so a definition with no minimum rows
// reads as a single row rather than dividing by zero.
uint32_t CeilDiv(uint32_t a, uint32_t b)
{
    return static_cast<uint32_t>(std::ceil(static_cast<double>(a) / static_cast<double>(std::max(b, 1u))));
}
uint32_t FloorDiv(uint32_t a, uint32_t b)
{
    return static_cast<uint32_t>(std::floor(static_cast<double>(a) / static_cast<double>(std::max(b, 1u))));
}
} // namespace

RMEntityFormationBox::RMEntityFormationBox(RMEntityFormationBoxType* type) : RMEntityFormation(type) {}

const RMEntityFormationBoxType& RMEntityFormationBox::BoxType() const
{
    return *static_cast<const RMEntityFormationBoxType*>(GetType());
}

RMEntityFormationBox* RMEntityFormationBox::Clone()
{
    auto* clone = static_cast<RMEntityFormationBox*>(RMEntityFormation::Clone());
    if (clone != nullptr)
        clone->rowunits = rowunits;
    return clone;
}

bool RMEntityFormationBox::IsEqual(const RMEntityFormation& other) const
{
    // The base test comes first: it demands the same type object, which is what makes the cast to
    // a box valid.
    return RMEntityFormation::IsEqual(other) && rowunits == static_cast<const RMEntityFormationBox&>(other).rowunits;
}

uint32_t RMEntityFormationBox::Capacity(uint32_t cols, uint32_t rows, bool staggered)
{
    if (cols == 0 || rows == 0)
        return 0;
    // Full rows and rows one unit shorter alternate, beginning with a full one: 4 columns and 3
    // rows hold 4 + 3 + 4 = 11. A single column is left out because its short rows would be empty.
    if (staggered && cols >= 2 && rows >= 2)
        return (cols - 1) * (rows / 2) + cols * CeilDiv(rows, 2);
    return cols * rows;
}

uint32_t RMEntityFormationBox::ColsForRows(uint32_t rows, uint32_t count, bool staggered)
{
    if (count <= rows)
        return 1;
    const uint32_t k = CeilDiv(count, rows);
    // The short rows can make the plain quotient too small: 12 units in 3 rows give 4 columns,
    // which hold only 11 when staggered, so 5 are returned.
    return staggered && count > Capacity(k, rows, staggered) ? k + 1 : k;
}

uint32_t RMEntityFormationBox::RowsForCols(uint32_t cols, uint32_t count, bool staggered)
{
    if (count <= cols)
        return 1;
    if (!staggered)
        return CeilDiv(count, cols);
    // A full and a short row together hold 2 * cols - 1 units, so this counts the rows in complete
    // pairs. For 4 columns and 12 units that is 2 rows with 7 units; the 5 left over exceed one
    // full row, so the answer is 4. With 11 units the 4 left over fit one row, giving 3.
    const uint32_t k = 2 * FloorDiv(count, 2 * cols - 1);
    const uint32_t m = Capacity(cols, k, staggered);
    if (count <= m)
        return k;
    return count - m > cols ? k + 2 : k + 1;
}

uint32_t RMEntityFormationBox::ColsNeeded() const
{
    return ColsForRows(BoxType().GetMinRows(), size, BoxType().IsStaggered());
}

uint32_t RMEntityFormationBox::RowsNeeded() const
{
    // The minimum row count serves as the column count here, which gives the depth of the
    // narrowest box and the upper limit for ResizeRows.
    return RowsForCols(BoxType().GetMinRows(), size, BoxType().IsStaggered());
}

void RMEntityFormationBox::LayRow(uint32_t k, float y, uint32_t row)
{
    const VX5Vector forwards(0.0f, 1.0f);
    // Odd rows have a slot on the axis and even rows straddle it: at spacing 10, three units stand
    // at 0, 10, -10 and two at 5, -5. This half-step is what puts staggered rows into each other's
    // gaps.
    if (k % 2 == 1)
    {
        AddPos(VX5Vector(0.0f, y), forwards, row);
        for (uint32_t i = 1; i <= (k - 1) / 2; ++i)
        {
            AddPos(VX5Vector(static_cast<float>(i) * colspace, y), forwards, row);
            AddPos(VX5Vector(-static_cast<float>(i) * colspace, y), forwards, row);
        }
        return;
    }
    for (uint32_t i = 0; i < k / 2; ++i)
    {
        const float x = (static_cast<float>(i) + 0.5f) * colspace;
        AddPos(VX5Vector(x, y), forwards, row);
        AddPos(VX5Vector(-x, y), forwards, row);
    }
}

void RMEntityFormationBox::CentreIfAsked()
{
    if (!BoxType().IsCentered())
        return;
    // Needs the final length. The rows reach from 0 back to -length, so half of it moves the
    // middle of the box onto the anchor.
    for (FormationPos& pos : Positions())
        pos.offset.y += length * 0.5f;
}

void RMEntityFormationBox::ArrangeUnits(uint32_t cols, uint32_t rows)
{
    const bool staggered = BoxType().IsStaggered();
    if (cols == 0 || rows == 0)
        VX5_THROW(VX5Exception, VX5FormatString("Error arrange units in box formation. Num cols (%d) and num rows "
                                                "(%d) must be greater than zero.",
                                                static_cast<int>(cols), static_cast<int>(rows)));
    if (Capacity(cols, rows, staggered) < size)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error arranging units in box formation. Num cols (%d) and num rows (%d) cannot "
                                  "fit num units (%d). (%s)",
                                  static_cast<int>(cols), static_cast<int>(rows), static_cast<int>(size),
                                  staggered ? "staggered" : ""));
    // Signed: a row one short of an empty column count, and more rows than the units can fill
    // (which spreads nothing), must not wrap around.
    int64_t columns = cols;
    int64_t extra = 0;
    // The units would fill fewer rows than asked for, so each row starts one column narrower and
    // the units that no longer fit go one each to the front rows. For 9 units in 3 columns and 4
    // rows, unstaggered, columns becomes 2 and extra 1, giving rows of 3, 2, 2, 2.
    if (RowsForCols(cols, size, staggered) < rows)
    {
        columns = static_cast<int64_t>(cols) - 1;
        extra = std::max<int64_t>(0, static_cast<int64_t>(size) - Capacity(cols - 1, rows, staggered));
    }
    ClearPositions();
    rowunits.clear();
    rowunits.reserve(ReservedRows);
    width = 0.0f;
    length = 0.0f;
    // The first row stands half a row spacing behind the anchor, which puts the front edge of the
    // box at 0.
    float y = -0.5f * rowspace;
    bool shortRow = false;
    int64_t remaining = size;
    while (remaining > 0)
    {
        int64_t k = shortRow ? columns - 1 : columns;
        if (extra > 0)
        {
            ++k;
            --extra;
        }
        // The last row takes whatever is left, and the minimum of 1 guarantees that the loop ends.
        k = std::max<int64_t>(1, std::min(k, remaining));
        const auto row = static_cast<uint32_t>(rowunits.size());
        rowunits.push_back(static_cast<uint32_t>(k));
        LayRow(static_cast<uint32_t>(k), y, row);
        width = std::max(width, static_cast<float>(k) * colspace);
        remaining -= k;
        y -= rowspace;
        if (staggered)
            shortRow = !shortRow;
    }
    length = static_cast<float>(rowunits.size()) * rowspace;
    CentreIfAsked();
    targetWidth = width;
}

void RMEntityFormationBox::LayOutByShape(uint32_t count, uint32_t shape)
{
    const RMEntityFormationBoxType& type = BoxType();
    const bool staggered = type.IsStaggered();
    const uint32_t minrows = type.GetMinRows();
    size = count;
    // The minimum row count is the depth of a line but the width of a column: with a minimum of 2,
    // 20 unstaggered units form 10 columns by 2 rows or 2 columns by 10 rows.
    if (shape == RMEntityFormationBoxType::ShapeLine)
        ArrangeUnits(ColsForRows(minrows, count, staggered), minrows);
    else if (shape == RMEntityFormationBoxType::ShapeColumn)
        ArrangeUnits(minrows, RowsForCols(minrows, count, staggered));
    else if (shape == RMEntityFormationBoxType::ShapeSquare)
    {
        // Rounded up so the square is wide enough: 10 units get 4 columns and, unstaggered, 3
        // rows. The lower limit of 1 keeps a count of 0 from raising an error.
        const uint32_t side = std::max(1u, static_cast<uint32_t>(std::ceil(std::sqrt(static_cast<double>(count)))));
        ArrangeUnits(side, RowsForCols(side, count, staggered));
    }
}

void RMEntityFormationBox::SetSize(uint32_t count)
{
    const bool staggered = BoxType().IsStaggered();
    // Compares with the old size, so size may only change afterwards. Going from 10 to 12 units
    // keeps the orientation, 13 shapes the box anew.
    if (size > 0 && static_cast<double>(count) / static_cast<double>(size) <= KeepOrientationRatio)
    {
        const auto rows = static_cast<uint32_t>(rowunits.size());
        size = count;
        // A box at least as deep as its front row is wide keeps its columns and changes its depth;
        // a wider one keeps its rows. Unstaggered rows of 5 and 5 that grow to 12 units become 6
        // and 6.
        if (!rowunits.empty() && rowunits.front() <= rows)
        {
            const uint32_t cols = std::max(1u, rowunits.front());
            ArrangeUnits(cols, RowsForCols(cols, count, staggered));
        }
        else
        {
            const uint32_t keptRows = std::max(1u, rows);
            ArrangeUnits(ColsForRows(keptRows, count, staggered), keptRows);
        }
        return;
    }
    const uint32_t shape = BoxType().GetShape();
    LayOutByShape(count, shape == RMEntityFormationBoxType::ShapeColumn ? shape
                         : shape == RMEntityFormationBoxType::ShapeLine ? shape
                                                                        : RMEntityFormationBoxType::ShapeSquare);
}

void RMEntityFormationBox::Resize(float target, uint32_t mode)
{
    const RMEntityFormationBoxType& type = BoxType();
    const bool staggered = type.IsStaggered();
    width = 0.0f;
    length = 0.0f;
    // Only the slots are dropped; rowunits must survive because mode 1 lays out the same rows
    // again.
    ClearPositions();
    if (mode == 0 || rowunits.empty())
    {
        if (target > 0.0f)
        {
            // At spacing 10 a target of 45 holds 4 columns. A target narrower than one spacing
            // still gets one.
            uint32_t cols = std::max(1u, static_cast<uint32_t>(std::floor(target / colspace)));
            cols = std::min(cols, ColsForRows(type.GetMinRows(), size, staggered));
            ArrangeUnits(cols, RowsForCols(cols, size, staggered));
        }
        else
            ArrangeUnits(ColsForRows(type.GetMinRows(), size, staggered), type.GetMinRows());
    }
    else if (mode == 1)
    {
        // Only the front row is measured against the target: 4 units and a target of 30 give 7.5,
        // if the type's limits allow it.
        colspace = std::min(std::max(target / static_cast<float>(rowunits.front()), type.GetMinColSpacing()),
                            type.GetMaxColSpacing());
        rowspace = colspace * type.GetRowSpaceRatio();
        for (uint32_t row = 0; row < rowunits.size(); ++row)
            LayRow(rowunits[row], -(static_cast<float>(row) + 0.5f) * rowspace, row);
        length = static_cast<float>(rowunits.size()) * rowspace;
        width = colspace * static_cast<float>(rowunits.front());
        CentreIfAsked();
    }
    // Must follow the layout, because ArrangeUnits sets the target width to the width it reached.
    targetWidth = target < 0.0f ? width : target;
    // A box cannot be narrower than one column, so a target below that is tolerated: at spacing
    // 10, a single column passes for a target of 6.
    if (width > targetWidth + WidthTolerance && GetAbsMinWidth() + WidthTolerance < targetWidth)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error resizing box formation. Width exceeds max. (Mode: %d, RowUnits: %d, Width: "
                                  "%.2f, Target Width: %.2f, AbsMinWidth: %.2f, NumPositions: %d",
                                  static_cast<int>(mode), rowunits.empty() ? 0 : static_cast<int>(rowunits.front()),
                                  width, targetWidth, GetAbsMinWidth(), static_cast<int>(size)));
}

void RMEntityFormationBox::ResizeRows(int32_t delta)
{
    const auto rows = static_cast<int64_t>(rowunits.size());
    // Signed, so a large negative delta goes below zero instead of wrapping around. The minimum is
    // applied last and wins over the upper limit.
    int64_t wanted = rows + delta;
    wanted = std::min<int64_t>(wanted, RowsNeeded());
    wanted = std::max<int64_t>(wanted, BoxType().GetMinRows());
    if (wanted != rows)
        ArrangeUnits(ColsForRows(static_cast<uint32_t>(wanted), size, BoxType().IsStaggered()),
                     static_cast<uint32_t>(wanted));
}

void RMEntityFormationBox::ResizeCols(int32_t delta)
{
    const int64_t cols = rowunits.empty() ? 0 : rowunits.front();
    int64_t wanted = cols + delta;
    wanted = std::min<int64_t>(wanted, ColsNeeded());
    wanted = std::max<int64_t>(wanted, BoxType().GetMinRows());
    // An unchanged count skips the layout, which would otherwise draw new jitter for each slot.
    if (wanted != cols)
        ArrangeUnits(static_cast<uint32_t>(wanted), RowsForCols(static_cast<uint32_t>(wanted), size,
                                                                BoxType().IsStaggered()));
}

float RMEntityFormationBox::GetMaxWidth() const
{
    const uint32_t minrows = std::max(1u, BoxType().GetMinRows());
    return static_cast<float>(CeilDiv(size, minrows)) * GetFormationType()->GetMaxColSpacing();
}

float RMEntityFormationBox::GetMinWidth() const
{
    return rowunits.empty() ? 0.0f : static_cast<float>(rowunits.front()) * GetFormationType()->GetMinColSpacing();
}
