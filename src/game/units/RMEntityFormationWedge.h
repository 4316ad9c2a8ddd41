// RMEntityFormationWedge: the wedge formation, rows widening backwards from a narrow front row.
#pragma once

#include "game/units/RMEntityFormation.h"

#include <cstdint>
#include <vector>

class RMEntityFormationWedgeType;

/*
 One layout routine, Resize, run by every creation and size change. Each row's columns are filled
 in pairs from the outside in, the positive one first, so a row with fewer units than columns
 leaves its middle empty. The front row's centre line lies half a row spacing behind the origin;
 the wedge is never re-centred. A target width stops the rows widening at the columns it holds.
*/
class RMEntityFormationWedge : public RMEntityFormation
{
public:
    explicit RMEntityFormationWedge(RMEntityFormationWedgeType* type);

    RMEntityFormationWedge* Clone() override;
    bool IsEqual(const RMEntityFormation& other) const override;
    float GetMinWidth() const override;
    float GetHalfWidth() const override;
    // Mode 0 (or no rows yet) lays the rows out afresh; mode 1 keeps them and fits only the
    // spacing to the target; any other mode leaves no slots.
    void Resize(float targetWidth, uint32_t mode) override;

    uint32_t GetMaxCols() const { return maxcols; }
    void SetMaxCols(uint32_t cols) { maxcols = cols; }
    const std::vector<uint32_t>& GetRowUnits() const { return rowunits; }
    void SetRowUnits(std::vector<uint32_t> rows) { rowunits = std::move(rows); }

private:
    const RMEntityFormationWedgeType& WedgeType() const;
    // Fills units of the columns of one row at depth y.
    void FillRow(uint32_t columns, uint32_t units, float y, uint32_t row);

    uint32_t maxcols = 0;
    std::vector<uint32_t> rowunits;
};
