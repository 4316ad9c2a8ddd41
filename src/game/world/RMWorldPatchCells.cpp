// RMWorldPatch: the eight neighbour steps and the square spiral cell scans across patches.
#include "game/world/RMWorldPatch.h"

#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatchUnitScan.h"
#include "vx5/VX5Exception.h"

namespace
{
void CheckDivisions(uint32_t n)
{
    if (n == 0)
        VX5_THROW(VX5Exception, L"Cell division must not be 0.");
}

// After a step: the next leg starts once the steps exceed half the leg count, turning clockwise.
void TurnAtLegEnd(RMCellScan& scan)
{
    if (scan.steps > scan.legCount / 2)
    {
        ++scan.legCount;
        scan.direction = (scan.direction + 1) % 4;
        scan.steps = 0;
    }
}
} // namespace

bool RMWorldPatch::StepBy(const RMCellPosition& from, int32_t dx, int32_t dy, RMCellPosition& out)
{
    out = RMCellPosition{nullptr, 0, from.n};
    if (from.patch == nullptr || from.n == 0)
        return false;
    const int32_t n = static_cast<int32_t>(from.n);
    int32_t x = static_cast<int32_t>(from.index % from.n) + dx;
    int32_t y = static_cast<int32_t>(from.index / from.n) + dy;
    const bool leavesX = x < 0 || x >= n;
    const bool leavesY = y < 0 || y >= n;
    RMWorldPatch* patch = from.patch;
    RMWorldPatch* RMWorldPatch::*across = x < 0 ? &RMWorldPatch::m_west : &RMWorldPatch::m_east;
    RMWorldPatch* RMWorldPatch::*along = y < 0 ? &RMWorldPatch::m_north : &RMWorldPatch::m_south;
    if (leavesX && leavesY)
    {
        // Through the corner: the horizontal neighbour's vertical neighbour, else the other way round.
        RMWorldPatch* side = patch->*across;
        RMWorldPatch* end = patch->*along;
        patch = side != nullptr ? side->*along : (end != nullptr ? end->*across : nullptr);
    }
    else if (leavesX)
        patch = patch->*across;
    else if (leavesY)
        patch = patch->*along;
    x = (x + n) % n;
    y = (y + n) % n;
    out.patch = patch;
    out.index = static_cast<uint32_t>(y * n + x);
    return patch != nullptr && out.index < from.n * from.n;
}

bool RMWorldPatch::StepNorthWest(const RMCellPosition& from, RMCellPosition& out) { return StepBy(from, -1, -1, out); }
bool RMWorldPatch::StepNorth(const RMCellPosition& from, RMCellPosition& out) { return StepBy(from, 0, -1, out); }
bool RMWorldPatch::StepNorthEast(const RMCellPosition& from, RMCellPosition& out) { return StepBy(from, 1, -1, out); }
bool RMWorldPatch::StepEast(const RMCellPosition& from, RMCellPosition& out) { return StepBy(from, 1, 0, out); }
bool RMWorldPatch::StepSouthEast(const RMCellPosition& from, RMCellPosition& out) { return StepBy(from, 1, 1, out); }
bool RMWorldPatch::StepSouth(const RMCellPosition& from, RMCellPosition& out) { return StepBy(from, 0, 1, out); }
bool RMWorldPatch::StepSouthWest(const RMCellPosition& from, RMCellPosition& out) { return StepBy(from, -1, 1, out); }
bool RMWorldPatch::StepWest(const RMCellPosition& from, RMCellPosition& out) { return StepBy(from, -1, 0, out); }

bool RMWorldPatch::Step(const RMCellPosition& from, uint32_t direction, RMCellPosition& out)
{
    static constexpr int32_t Offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    if (direction == 8)
    {
        out = from;
        return true;
    }
    if (direction > 8)
    {
        out = RMCellPosition{nullptr, 0, from.n};
        return false;
    }
    return StepBy(from, Offsets[direction][0], Offsets[direction][1], out);
}

void RMWorldPatch::BeginCellScanAt(const RMGame& game, RMCellScan& scan, float x, float z, uint32_t n)
{
    CheckDivisions(n);
    uint32_t column = 0;
    uint32_t row = 0;
    uint32_t index = 0;
    game.GetTerrainCell(x, z, column, row, index, n);
    scan = RMCellScan{};
    scan.n = n;
    scan.startColumn = scan.column = static_cast<int32_t>(column);
    scan.startRow = scan.row = static_cast<int32_t>(row);
    scan.startX = scan.x = static_cast<int32_t>(index % n);
    scan.startY = scan.y = static_cast<int32_t>(index / n);
    scan.patch = game.FindGridCell(column, row);
}

void RMWorldPatch::BeginCellScan(RMCellScan& scan, RMWorldPatch* patch, uint32_t index, uint32_t n)
{
    CheckDivisions(n);
    scan = RMCellScan{};
    scan.n = n;
    scan.startColumn = scan.column = patch != nullptr ? patch->GetColumn() : 0;
    scan.startRow = scan.row = patch != nullptr ? patch->GetRow() : 0;
    scan.startX = scan.x = static_cast<int32_t>(index % n);
    scan.startY = scan.y = static_cast<int32_t>(index / n);
    scan.patch = patch;
}

bool RMWorldPatch::NextScanCell(const RMGame& game, RMCellScan& scan, uint32_t limit, RMCellPosition& out)
{
    if (scan.steps > limit || scan.n == 0)
        return false;
    const int32_t n = static_cast<int32_t>(scan.n);
    out = RMCellPosition{scan.patch, static_cast<uint32_t>(scan.y * n + scan.x), scan.n};
    ++scan.steps;
    MoveCell(scan.x, scan.y, scan.direction);
    TurnAtLegEnd(scan);
    bool moved = false;
    if (scan.x < 0 || scan.x >= n)
    {
        scan.column += scan.x < 0 ? -1 : 1;
        scan.x = scan.x < 0 ? n - 1 : 0;
        moved = true;
    }
    if (scan.y < 0 || scan.y >= n)
    {
        scan.row += scan.y < 0 ? -1 : 1;
        scan.y = scan.y < 0 ? n - 1 : 0;
        moved = true;
    }
    if (moved)
        scan.patch = nullptr;
    // A column or row before the first has no patch.
    if (scan.patch == nullptr && scan.column >= 0 && scan.row >= 0)
        scan.patch = game.FindGridCell(static_cast<uint32_t>(scan.column), static_cast<uint32_t>(scan.row));
    return out.patch != nullptr;
}

RMEntityUnit* RMWorldPatch::NextUnit(RMCellScan& scan, uint32_t limit)
{
    return RMNextScanUnit(scan, limit);
}

RMEntityUnit* RMWorldPatch::NextCellUnit(RMCellScan& scan, uint32_t limit)
{
    if (scan.n != UnitDivisions)
        return nullptr;
    const int32_t n = static_cast<int32_t>(UnitDivisions);
    const auto headHere = [&scan]
    {
        return scan.patch != nullptr ? scan.patch->GetUnitCell(static_cast<uint32_t>(scan.x + n * scan.y)) : nullptr;
    };
    // Before the first unit of a cell is answered, the cell's own head comes first.
    if (scan.unit == nullptr)
        if (RMEntityUnit* head = headHere(); head != nullptr)
            return scan.unit = scan.head = head;
    for (;;)
    {
        ++scan.steps;
        scan.unit = nullptr;
        scan.head = nullptr;
        StepCell(scan.patch, scan.column, scan.row, scan.x, scan.y, scan.direction, n);
        if (scan.steps >= limit)
            return nullptr;
        TurnAtLegEnd(scan);
        if (RMEntityUnit* head = headHere(); head != nullptr)
            return scan.unit = scan.head = head;
    }
}
