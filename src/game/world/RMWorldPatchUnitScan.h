// RMWorldPatch: the unit scans run for every unit a frame: a cell's ring walked inline, the small scans by a table of their cells.
#pragma once

#include "game/units/RMEntityUnit.h"
#include "game/world/RMWorldPatch.h"

#include <array>
#include <cstdint>

// RMWorldPatch::NextUnit's answer. The next unit of the current cell's ring is found here without
// a call, by the head the scan keeps; only the step to another cell is out of line. The ring must
// not change while the scan walks it.
inline RMEntityUnit* RMNextScanUnit(RMCellScan& scan, uint32_t limit)
{
    if (scan.unit != nullptr)
        if (RMEntityUnit* next = scan.unit->GetNextInCell(); next != scan.head && next != nullptr)
            return scan.unit = next;
    return RMWorldPatch::NextCellUnit(scan, limit);
}

// Calls visit(unit) for each unit that a unit scan from the cell of the patch (BeginCellScan with
// 16 divisions, then NextUnit with the limit) answers, in the scan's order, until visit answers
// false; answers whether visit stopped the walk. A scan of limit 3 or less takes the 3 x 3 cells
// about its start in spiral order (east, south, west, west, north, north, east, east): one cell
// for a limit of 0 or 1, four for 2, all nine for 3. Those are walked here by a table of the
// steps, crossing patch edges through the neighbour links as the scan does (past a missing
// neighbour there is no patch for the rest of the walk), without the spiral's bookkeeping; away
// from the patch's border all nine lie in the patch and are read from its table at once.
template <class Visit> bool RMVisitScanUnits(RMWorldPatch* patch, uint32_t cell, uint32_t limit, Visit visit)
{
    constexpr int32_t n = static_cast<int32_t>(RMWorldPatch::UnitDivisions);
    constexpr uint32_t NearLimit = 3;
    if (limit > NearLimit)
    {
        RMCellScan scan;
        RMWorldPatch::BeginCellScan(scan, patch, cell, RMWorldPatch::UnitDivisions);
        while (RMEntityUnit* unit = RMNextScanUnit(scan, limit))
            if (!visit(*unit))
                return true;
        return false;
    }
    constexpr std::array<uint32_t, NearLimit + 1> NearCells{1, 1, 4, 9};
    // The step into each cell after the first: 0 east, 1 south, 2 west, 3 north; and, for a start
    // away from the patch's border, the index of each cell from the start's.
    constexpr std::array<uint8_t, 8> Steps{0, 1, 2, 2, 3, 3, 0, 0};
    constexpr std::array<int32_t, 9> Offsets{0, 1, n + 1, n, n - 1, -1, -n - 1, -n, -n + 1};
    const auto visitRing = [&visit](RMEntityUnit* head)
    {
        for (RMEntityUnit* unit = head; unit != nullptr;)
        {
            if (!visit(*unit))
                return false;
            RMEntityUnit* const next = unit->GetNextInCell();
            unit = next != head ? next : nullptr;
        }
        return true;
    };
    int32_t x = static_cast<int32_t>(cell) % n;
    int32_t y = static_cast<int32_t>(cell) / n;
    if (patch != nullptr && x >= 1 && y >= 1 && x + 1 < n && y + 1 < n)
    {
        for (uint32_t k = 0; k < NearCells[limit]; ++k)
            if (!visitRing(patch->GetUnitCell(static_cast<uint32_t>(static_cast<int32_t>(cell) + Offsets[k]))))
                return true;
        return false;
    }
    // StepCell counts the patch's column and row as well; this walk has no use for them.
    int32_t column = 0;
    int32_t row = 0;
    for (uint32_t k = 0; k < NearCells[limit]; ++k)
    {
        if (k > 0)
            RMWorldPatch::StepCell(patch, column, row, x, y, Steps[k - 1], n);
        if (!visitRing(patch != nullptr ? patch->GetUnitCell(static_cast<uint32_t>(y * n + x)) : nullptr))
            return true;
    }
    return false;
}
