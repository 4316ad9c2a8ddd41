// RMEntityFormationBox: the box formation, units in rows as a line, a column or a square, staggered or not.
#pragma once

#include "game/units/RMEntityFormation.h"

#include <cstdint>
#include <vector>

class RMEntityFormationBoxType;

/*
 Lays the units out in rows, front row first; rowunits holds the units of each row. A row of k
 units is k column spacings wide, its slots centred on the facing axis with the positive one of
 each pair first. With "staggered" every second row holds one unit less and falls into the gaps of
 its neighbours. The counting helpers work on unsigned values with floating divisions.
*/
class RMEntityFormationBox : public RMEntityFormation
{
public:
    explicit RMEntityFormationBox(RMEntityFormationBoxType* type);

    RMEntityFormationBox* Clone() override;
    bool IsEqual(const RMEntityFormation& other) const override;
    // The widest line at the largest spacing: ceil(size / minrows) x "maxcolspacing".
    float GetMaxWidth() const override;
    // The first row's units x "mincolspacing"; 0 without rows.
    float GetMinWidth() const override;
    float GetHalfWidth() const override { return width * 0.5f; }
    // Mode 0 (or no rows yet): as many columns as the target width holds, at most those of the
    // default line; no target lays out the default line. Mode 1 keeps the rows and fits the
    // spacing to the target. Any other mode leaves no slots. Raises "Error resizing box
    // formation. Width exceeds max. ..." after the layout when it is wider than the target.
    void Resize(float targetWidth, uint32_t mode) override;
    // Keeps the orientation for a shrink or a growth of at most 20 %, else re-shapes.
    void SetSize(uint32_t count) override;
    bool IsBox() const override { return true; }
    // Rows (columns) changed by delta, kept between minrows and what the units need.
    void ResizeRows(int32_t delta) override;
    void ResizeCols(int32_t delta) override;

    static uint32_t Capacity(uint32_t cols, uint32_t rows, bool staggered);
    static uint32_t ColsForRows(uint32_t rows, uint32_t count, bool staggered);
    static uint32_t RowsForCols(uint32_t cols, uint32_t count, bool staggered);
    uint32_t ColsNeeded() const;
    uint32_t RowsNeeded() const;
    // Lays the size's units out in rows of cols columns over rows rows, spreading units that the
    // columns leave over across all the rows asked for. Raises, before changing anything, "Error
    // arrange units in box formation. Num cols (%d) and num rows (%d) must be greater than
    // zero." and "Error arranging units in box formation. Num cols (%d) and num rows (%d) cannot
    // fit num units (%d). (%s)".
    void ArrangeUnits(uint32_t cols, uint32_t rows);
    // Size count, laid out as the shape asks (line, column, square; anything else not at all).
    void LayOutByShape(uint32_t count, uint32_t shape);

    const std::vector<uint32_t>& GetRowUnits() const { return rowunits; }
    void SetRowUnits(std::vector<uint32_t> rows) { rowunits = std::move(rows); }

private:
    const RMEntityFormationBoxType& BoxType() const;
    // One row of k units at depth y, the odd row's centre slot first.
    void LayRow(uint32_t k, float y, uint32_t row);
    // Shifts every slot by half the length when the type centres the box.
    void CentreIfAsked();

    std::vector<uint32_t> rowunits;
};
