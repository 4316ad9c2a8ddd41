// Tests of the world patch's cell walks: the eight neighbour steps at edges and corners, and the spiral scans of cells and units.
#include "game/world/RMWorldPatch.h"

#include "game/RMPatchWorldSupport.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMWorldPatchUnitScan.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// A step from cell index of patch (column, row) in an n x n division; cut names the start
// patch's neighbour links removed first ("W", "E", "N", "S"). An expected column of -1 means no
// patch.
struct StepCase
{
    const char* name;
    uint32_t n;
    uint32_t column;
    uint32_t row;
    // Cells are numbered row by row, so index is row * n + column: 9 with n = 8 is column 1 of row
    // 1.
    uint32_t index;
    uint32_t direction;
    // Only the links leaving the start patch are removed. Its neighbours keep theirs, which is why
    // a diagonal step can still succeed with one side cut.
    const char* cut;
    int32_t expectedColumn;
    int32_t expectedRow;
    // Compared only when a patch is expected, so the 0 in the rows with column -1 is a filler.
    uint32_t expectedIndex;
    bool answer;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of StepCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

// The parameter comes in through WithParamInterface because the world fixture already brings the
// gtest base class; TestWithParam would add a second one.
class RMWorldPatchStep : public RMPatchWorldFixture, public testing::WithParamInterface<StepCase>
{
protected:
    // SetNeighbours takes the four links together, so the ones to keep have to be read and passed
    // back in.
    void Cut(RMWorldPatch* patch, const std::string& cut) const
    {
        // A side whose letter occurs in cut becomes null and the others pass unchanged: "WN" drops
        // west and north and keeps east and south.
        const auto keep = [&](char side, RMWorldPatch* neighbour)
        { return cut.find(side) == std::string::npos ? neighbour : nullptr; };
        patch->SetNeighbours(keep('W', patch->GetWest()), keep('E', patch->GetEast()), keep('N', patch->GetNorth()),
                             keep('S', patch->GetSouth()));
    }
};

using StepFunction = bool (*)(const RMCellPosition&, RMCellPosition&);
// The order must follow the direction numbers 0 to 7, since the test picks the function to compare
// with Step by that number.
constexpr StepFunction StepFunctions[8] = {&RMWorldPatch::StepNorthWest, &RMWorldPatch::StepNorth,
                                           &RMWorldPatch::StepNorthEast, &RMWorldPatch::StepEast,
                                           &RMWorldPatch::StepSouthEast, &RMWorldPatch::StepSouth,
                                           &RMWorldPatch::StepSouthWest, &RMWorldPatch::StepWest};

// Each case checks Step and then the function for that one direction against the same table row.
// NECorner shows the wrap: cell 7 of an 8 x 8 patch is column 7, row 0, so north-east is column 8,
// row -1, which is column 0, row 7 of patch (2, 0), index 56. At a corner either side link is
// enough to get there; with both cut the step is expected to fail.
TEST_P(RMWorldPatchStep, ShouldReachTheNeighbouringCellAcrossPatchEdges)
{
    const StepCase& c = GetParam();
    RMWorldPatch* start = Patch(c.column, c.row);
    Cut(start, c.cut);
    const RMCellPosition from{start, c.index, c.n};
    RMCellPosition out;
    EXPECT_EQ(c.answer, RMWorldPatch::Step(from, c.direction, out));
    // The sign is tested before Patch is asked, so -1 is not used as a column.
    RMWorldPatch* expected = c.expectedColumn < 0 ? nullptr : Patch(c.expectedColumn, c.expectedRow);
    EXPECT_EQ(expected, out.patch);
    if (expected != nullptr)
    {
        EXPECT_EQ(c.expectedIndex, out.index);
    }
    // Checked for failed steps too: the division has to be filled in even when no patch is
    // reached.
    EXPECT_EQ(c.n, out.n);
    // The function table has eight entries. Directions 8 (the same cell) and 9 (unknown) exist
    // only for Step and would read past its end.
    if (c.direction < 8)
    {
        RMCellPosition direct;
        EXPECT_EQ(c.answer, StepFunctions[c.direction](from, direct));
        EXPECT_EQ(out.patch, direct.patch);
        // Compared on failure as well, so both ways in must leave the same index behind when there
        // is no patch.
        EXPECT_EQ(out.index, direct.index);
    }
}

// Directions: 0 NW, 1 N, 2 NE, 3 E, 4 SE, 5 S, 6 SW, 7 W, 8 the same cell.
INSTANTIATE_TEST_SUITE_P(
    Table, RMWorldPatchStep,
    testing::Values(
        // n = 8 from the centre patch (1, 1).
        StepCase{"NWInside", 8, 1, 1, 9, 0, "", 1, 1, 0, true},
        StepCase{"NWWestEdge", 8, 1, 1, 8, 0, "", 0, 1, 7, true},
        StepCase{"NWNorthEdge", 8, 1, 1, 1, 0, "", 1, 0, 56, true},
        StepCase{"NWCorner", 8, 1, 1, 0, 0, "", 0, 0, 63, true},
        StepCase{"NWCornerWithoutWest", 8, 1, 1, 0, 0, "W", 0, 0, 63, true},
        StepCase{"NWCornerWithoutWestOrNorth", 8, 1, 1, 0, 0, "WN", -1, 0, 0, false},
        StepCase{"NWMapCorner", 8, 0, 0, 0, 0, "", -1, 0, 0, false},
        StepCase{"NWWestEdgeWithoutWest", 8, 1, 1, 8, 0, "W", -1, 0, 0, false},
        StepCase{"NInside", 8, 1, 1, 9, 1, "", 1, 1, 1, true},
        StepCase{"NEdge", 8, 1, 1, 3, 1, "", 1, 0, 59, true},
        StepCase{"NMapEdge", 8, 1, 0, 3, 1, "", -1, 0, 0, false},
        StepCase{"NEInside", 8, 1, 1, 9, 2, "", 1, 1, 2, true},
        StepCase{"NEEastEdge", 8, 1, 1, 15, 2, "", 2, 1, 0, true},
        StepCase{"NENorthEdge", 8, 1, 1, 2, 2, "", 1, 0, 59, true},
        StepCase{"NECorner", 8, 1, 1, 7, 2, "", 2, 0, 56, true},
        StepCase{"NECornerWithoutEast", 8, 1, 1, 7, 2, "E", 2, 0, 56, true},
        StepCase{"NECornerWithoutNorth", 8, 1, 1, 7, 2, "N", 2, 0, 56, true},
        StepCase{"NECornerWithoutEastOrNorth", 8, 1, 1, 7, 2, "EN", -1, 0, 0, false},
        StepCase{"EInside", 8, 1, 1, 9, 3, "", 1, 1, 10, true},
        StepCase{"EEdge", 8, 1, 1, 15, 3, "", 2, 1, 8, true},
        StepCase{"EMapEdge", 8, 2, 1, 15, 3, "", -1, 0, 0, false},
        StepCase{"SEInside", 8, 1, 1, 9, 4, "", 1, 1, 18, true},
        StepCase{"SEEastEdge", 8, 1, 1, 15, 4, "", 2, 1, 16, true},
        StepCase{"SESouthEdge", 8, 1, 1, 57, 4, "", 1, 2, 2, true},
        StepCase{"SECorner", 8, 1, 1, 63, 4, "", 2, 2, 0, true},
        StepCase{"SECornerWithoutEast", 8, 1, 1, 63, 4, "E", 2, 2, 0, true},
        StepCase{"SECornerWithoutSouth", 8, 1, 1, 63, 4, "S", 2, 2, 0, true},
        StepCase{"SECornerWithoutEastOrSouth", 8, 1, 1, 63, 4, "ES", -1, 0, 0, false},
        StepCase{"SInside", 8, 1, 1, 9, 5, "", 1, 1, 17, true},
        StepCase{"SEdge", 8, 1, 1, 60, 5, "", 1, 2, 4, true},
        StepCase{"SMapEdge", 8, 1, 2, 60, 5, "", -1, 0, 0, false},
        StepCase{"SWInside", 8, 1, 1, 9, 6, "", 1, 1, 16, true},
        StepCase{"SWWestEdge", 8, 1, 1, 8, 6, "", 0, 1, 23, true},
        StepCase{"SWSouthEdge", 8, 1, 1, 57, 6, "", 1, 2, 0, true},
        StepCase{"SWCorner", 8, 1, 1, 56, 6, "", 0, 2, 7, true},
        StepCase{"SWCornerWithoutWest", 8, 1, 1, 56, 6, "W", 0, 2, 7, true},
        StepCase{"SWCornerWithoutWestOrSouth", 8, 1, 1, 56, 6, "WS", -1, 0, 0, false},
        StepCase{"WInside", 8, 1, 1, 9, 7, "", 1, 1, 8, true},
        StepCase{"WEdge", 8, 1, 1, 8, 7, "", 0, 1, 15, true},
        StepCase{"WMapEdgeCellZero", 8, 0, 1, 0, 7, "", -1, 0, 0, false},
        StepCase{"SameCell", 8, 1, 1, 9, 8, "", 1, 1, 9, true},
        StepCase{"SameCellAtMapCorner", 8, 0, 0, 0, 8, "", 0, 0, 0, true},
        StepCase{"UnknownDirection", 8, 1, 1, 9, 9, "", -1, 0, 0, false},
        // n = 16.
        StepCase{"NWCorner16", 16, 1, 1, 0, 0, "", 0, 0, 255, true},
        StepCase{"NWWestEdge16", 16, 1, 1, 16, 0, "", 0, 1, 15, true},
        StepCase{"NEdge16", 16, 1, 1, 5, 1, "", 1, 0, 245, true},
        StepCase{"NEEastEdge16", 16, 1, 1, 31, 2, "", 2, 1, 0, true},
        StepCase{"NECorner16", 16, 1, 1, 15, 2, "", 2, 0, 240, true},
        StepCase{"EEdge16", 16, 1, 1, 15, 3, "", 2, 1, 0, true},
        StepCase{"SECorner16", 16, 1, 1, 255, 4, "", 2, 2, 0, true},
        StepCase{"SEEastEdge16", 16, 1, 1, 31, 4, "", 2, 1, 32, true},
        StepCase{"SEdge16", 16, 1, 1, 250, 5, "", 1, 2, 10, true},
        StepCase{"SWWestEdge16", 16, 1, 1, 16, 6, "", 0, 1, 47, true},
        StepCase{"SWCorner16", 16, 1, 1, 240, 6, "", 0, 2, 15, true},
        StepCase{"WEdge16", 16, 1, 1, 16, 7, "", 0, 1, 31, true},
        StepCase{"WInside16", 16, 1, 1, 17, 7, "", 1, 1, 16, true}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(RMPatchWorldFixture, ShouldAnswerFalseForStepsFromNoPatchOrADivisionOfZero)
{
    RMCellPosition out;
    for (uint32_t direction = 0; direction < 8; ++direction)
    {
        // Index and division are valid here, so only the missing patch can make the step fail.
        EXPECT_FALSE(RMWorldPatch::Step(RMCellPosition{nullptr, 9, 8}, direction, out));
        // A division of zero is answered with false here, whereas starting a scan with one is
        // expected to throw.
        EXPECT_FALSE(RMWorldPatch::Step(RMCellPosition{Patch(1, 1), 0, 0}, direction, out));
    }
}

class RMWorldPatchScan : public RMPatchWorldFixture
{
protected:
    // The cells the scan emits until it answers false on its own limit: (column, row, index),
    // column -1 for a cell off the map.
    std::vector<std::tuple<int32_t, int32_t, uint32_t>> Walk(RMCellScan& scan, uint32_t limit, size_t calls) const
    {
        // Collects cells until the scan leaves its output untouched. The calls argument bounds the
        // loop, so a scan that does not end gives a wrong list instead of a hang.
        std::vector<std::tuple<int32_t, int32_t, uint32_t>> cells;
        for (size_t i = 0; i < calls; ++i)
        {
            // The 999 is a marker above the indices used here, which end at 63 for n = 8. The
            // answer alone can't tell the end of the scan from a cell off the map, as both are
            // false; an emitted cell overwrites the index and the end does not.
            RMCellPosition out{nullptr, 999, 0};
            const bool answer = RMWorldPatch::NextScanCell(Game(), scan, limit, out);
            if (out.index == 999)
                break;
            // For an emitted cell the answer says no more than whether it has a patch.
            EXPECT_EQ(answer, out.patch != nullptr);
            cells.emplace_back(out.patch != nullptr ? out.patch->GetColumn() : -1,
                               out.patch != nullptr ? out.patch->GetRow() : -1, out.index);
        }
        return cells;
    }
};

TEST_F(RMWorldPatchScan, ShouldSpiralEastSouthWestNorthAndLeaveTheNorthEastCellOutWithLimitOne)
{
    RMCellScan scan;
    RMWorldPatch::BeginCellScan(scan, Patch(1, 1), 9, 8);
    // The scan starts with its counters at zero and no unit. The same struct serves NextScanCell
    // and NextUnit, so the unit field has to start clean even where only cells are walked.
    EXPECT_EQ(0u, scan.legCount);
    EXPECT_EQ(0u, scan.steps);
    EXPECT_EQ(0u, scan.direction);
    EXPECT_EQ(nullptr, scan.unit);
    using Cell = std::tuple<int32_t, int32_t, uint32_t>;
    // From cell 9 at column 1, row 1: one east (10), one south (18), two west (17, 16), two north
    // (8, 0), then one east (1). Cell 2 would complete the 3 x 3 square but is not emitted. The 20
    // calls are more than the 8 cells, so the scan's own limit ends the walk.
    EXPECT_EQ((std::vector<Cell>{{1, 1, 9}, {1, 1, 10}, {1, 1, 18}, {1, 1, 17}, {1, 1, 16}, {1, 1, 8}, {1, 1, 0},
                                 {1, 1, 1}}),
              Walk(scan, 1, 20));
}

TEST_F(RMWorldPatchScan, ShouldCrossIntoNeighbouringPatchesThroughThePatchMap)
{
    RMCellScan scan;
    // A tenth of a unit past the corner of patch (1, 1) falls in its cell 0, the place from which
    // a short spiral touches four patches.
    RMWorldPatch::BeginCellScanAt(Game(), scan, PatchSize + 0.1f, PatchSize + 0.1f, 8);
    EXPECT_EQ(Patch(1, 1), scan.patch);
    using Cell = std::tuple<int32_t, int32_t, uint32_t>;
    // Going west from cell 8 leads to cell 15 of patch (0, 1), north to its cell 7, north again to
    // cell 63 of patch (0, 0), and east to cell 56 of patch (1, 0).
    EXPECT_EQ((std::vector<Cell>{{1, 1, 0}, {1, 1, 1}, {1, 1, 9}, {1, 1, 8}, {0, 1, 15}, {0, 1, 7}, {0, 0, 63},
                                 {1, 0, 56}}),
              Walk(scan, 1, 20));
}

TEST_F(RMWorldPatchScan, ShouldEmitCellsOffTheMapWithoutAPatchAndGoOn)
{
    RMCellScan scan;
    RMWorldPatch::BeginCellScan(scan, Patch(0, 0), 0, 8);
    using Cell = std::tuple<int32_t, int32_t, uint32_t>;
    // These are the same indices as in the walk from patch (1, 1): off the map the index still
    // wraps as if a patch were there, and only the patch is missing. Four such cells in a row must
    // not end the scan.
    EXPECT_EQ((std::vector<Cell>{{0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, 8}, {-1, -1, 15}, {-1, -1, 7}, {-1, -1, 63},
                                 {-1, -1, 56}}),
              Walk(scan, 1, 20));
}

TEST_F(RMWorldPatchScan, ShouldGrowTheSpiralWithTheLimit)
{
    RMCellScan scan;
    // Cell 27 is column 3, row 3. Limit 2 covers columns 2 to 5 and rows 2 to 5, a 4 x 4 square
    // less its last corner, hence 15 cells, none of which leaves the patch.
    RMWorldPatch::BeginCellScan(scan, Patch(1, 1), 27, 8);
    // Legs of 1, 1, 2, 2, 3, 3, ... cells until a leg's steps exceed the limit.
    EXPECT_EQ(15u, Walk(scan, 2, 100).size());
}

TEST_F(RMWorldPatchScan, ShouldRefuseADivisionOfZero)
{
    RMCellScan scan;
    EXPECT_THROW(RMWorldPatch::BeginCellScan(scan, Patch(1, 1), 0, 0), VX5Exception);
    EXPECT_THROW(RMWorldPatch::BeginCellScanAt(Game(), scan, 1.0f, 1.0f, 0), VX5Exception);
}

class RMWorldPatchUnitScan : public RMPatchWorldFixture
{
protected:
    // The unit cells are 16 a side. Around cell 0 of patch (1, 1), cell 1 lies east and 16 south;
    // cell 31 of patch (0, 1) is column 15, row 1, so south-west; cell 241 of patch (1, 0) is
    // column 1, row 15, so north-east. The last two are reached only by crossing a patch edge.
    RMWorldPatchUnitScan()
        : m_unitType(App(), nullptr), m_headA(&m_unitType), m_secondA(&m_unitType), m_east(&m_unitType),
          m_south(&m_unitType), m_southWest(&m_unitType), m_northEast(&m_unitType)
    {
        Patch(1, 1)->AddUnitToCell(0, &m_headA);
        Patch(1, 1)->AddUnitToCell(0, &m_secondA);
        Patch(1, 1)->AddUnitToCell(1, &m_east);
        Patch(1, 1)->AddUnitToCell(16, &m_south);
        Patch(0, 1)->AddUnitToCell(31, &m_southWest);
        Patch(1, 0)->AddUnitToCell(241, &m_northEast);
    }

    // The units are members of this fixture and are destroyed before the base fixture, so they
    // must leave their cells first or the patches would be left with pointers to dead units.
    ~RMWorldPatchUnitScan() override
    {
        Patch(1, 1)->RemoveUnitFromCell(0, &m_headA);
        Patch(1, 1)->RemoveUnitFromCell(0, &m_secondA);
        Patch(1, 1)->RemoveUnitFromCell(1, &m_east);
        Patch(1, 1)->RemoveUnitFromCell(16, &m_south);
        Patch(0, 1)->RemoveUnitFromCell(31, &m_southWest);
        Patch(1, 0)->RemoveUnitFromCell(241, &m_northEast);
    }

    // Runs one unit scan to its end. A null unit is the only end sign, so NextUnit has to pass
    // over empty cells by itself.
    std::vector<RMEntityUnit*> Units(uint32_t limit) const
    {
        RMCellScan scan;
        RMWorldPatch::BeginCellScan(scan, Patch(1, 1), 0, 16);
        std::vector<RMEntityUnit*> units;
        while (RMEntityUnit* unit = RMWorldPatch::NextUnit(scan, limit))
            units.push_back(unit);
        return units;
    }

    // A unit type without modes: its units need no actions.
    RMEntityUnitType m_unitType;
    // The units take a pointer to m_unitType, which must therefore stay declared above them:
    // members are built in this order and destroyed in reverse.
    RMEntityUnit m_headA;
    RMEntityUnit m_secondA;
    RMEntityUnit m_east;
    RMEntityUnit m_south;
    RMEntityUnit m_southWest;
    RMEntityUnit m_northEast;
};

// The limit counts differently from the cell scan: 1 gives the start cell alone here, but eight
// cells from NextScanCell.
TEST_F(RMWorldPatchUnitScan, ShouldReturnOnlyTheStartCellsUnitsWithLimitOne)
{
    EXPECT_EQ((std::vector<RMEntityUnit*>{&m_headA, &m_secondA}), Units(1));
}

TEST_F(RMWorldPatchUnitScan, ShouldWalkTheSpiralAcrossPatchLinks)
{
    // With limit 2 the walk passes cells 0, 1, 17 and 16 and ends before cell 31 of the west
    // patch. Limit 3 goes on along the west leg and round to the north-east.
    EXPECT_EQ((std::vector<RMEntityUnit*>{&m_headA, &m_secondA, &m_east, &m_south}), Units(2));
    EXPECT_EQ((std::vector<RMEntityUnit*>{&m_headA, &m_secondA, &m_east, &m_south, &m_southWest, &m_northEast}),
              Units(3));
}

TEST_F(RMWorldPatchUnitScan, ShouldFindNoUnitsForADivisionOtherThanSixteen)
{
    RMCellScan scan;
    RMWorldPatch::BeginCellScan(scan, Patch(1, 1), 0, 8);
    // Patch (1, 1) is scanned from cell 0 with a wide limit, and still the first call has to
    // answer null because the units are kept by a 16 x 16 division.
    EXPECT_EQ(nullptr, RMWorldPatch::NextUnit(scan, 5));
}
// The direct walk of the small scans against the spiral scan, over a grid with units scattered in
// rings of none to three a cell.
class RMWorldPatchVisitScan : public RMPatchWorldFixture
{
protected:
    RMWorldPatchVisitScan() : m_unitType(App(), nullptr)
    {
        // The formula spreads 0 to 3 units over the cells. In patch (1, 1), cell 0 gets 8 % 4 = 0
        // units, cell 1 gets 15 % 4 = 3 and cell 17 gets 127 % 4 = 3.
        for (uint32_t row = 0; row < GridSize; ++row)
            for (uint32_t column = 0; column < GridSize; ++column)
                for (uint32_t cell = 0; cell < RMWorldPatch::UnitCells; ++cell)
                    for (uint32_t k = 0; k < (cell * 7 + column * 5 + row * 3) % 4; ++k)
                    {
                        // Each unit lives on the heap, so the pointer handed to the patch stays
                        // valid when the vector grows and moves its entries.
                        m_units.push_back({Patch(column, row), cell, std::make_unique<RMEntityUnit>(&m_unitType)});
                        Patch(column, row)->AddUnitToCell(cell, m_units.back().unit.get());
                    }
    }

    ~RMWorldPatchVisitScan() override
    {
        // Takes the units out of their cells while they still exist; the vector that owns them is
        // destroyed after this body.
        for (const Placed& placed : m_units)
            placed.patch->RemoveUnitFromCell(placed.cell, placed.unit.get());
    }

    // The reference result: the unit scan driven step by step, whose units and order the direct
    // walk has to match.
    static std::vector<const RMEntityUnit*> Scanned(RMWorldPatch* patch, uint32_t cell, uint32_t limit)
    {
        RMCellScan scan;
        RMWorldPatch::BeginCellScan(scan, patch, cell, RMWorldPatch::UnitDivisions);
        std::vector<const RMEntityUnit*> units;
        while (const RMEntityUnit* unit = RMWorldPatch::NextUnit(scan, limit))
            units.push_back(unit);
        return units;
    }

    // The units visited while visit lets the walk go on for at most most of them.
    static std::vector<const RMEntityUnit*> Visited(RMWorldPatch* patch, uint32_t cell, uint32_t limit, size_t most,
                                                    bool& stopped)
    {
        std::vector<const RMEntityUnit*> units;
        // The walk answers true when the visit cut it short and false when it ran out of cells.
        stopped = RMVisitScanUnits(patch, cell, limit,
                                   [&](const RMEntityUnit& unit)
                                   {
                                       units.push_back(&unit);
                                       // The unit at which the visit says stop is already
                                       // recorded. With most = 2 the first unit gives 1 < 2 and
                                       // goes on, the second gives 2 < 2 and stops, leaving two
                                       // units.
                                       return units.size() < most;
                                   });
        return units;
    }

    struct Placed
    {
        RMWorldPatch* patch;
        uint32_t cell;
        std::unique_ptr<RMEntityUnit> unit;
    };
    RMEntityUnitType m_unitType;
    std::vector<Placed> m_units;
};

TEST_F(RMWorldPatchVisitScan, ShouldVisitTheUnitsOfTheScanInItsOrderFromEveryCell)
{
    // One patch has neighbours on every side and the other two sit at opposite map corners, so the
    // walks run both across links and off the map. Limit 0 is included: the two walks must agree
    // on it too.
    for (const auto& [column, row] : {std::pair{1u, 1u}, std::pair{0u, 0u}, std::pair{GridSize - 1, GridSize - 1}})
        for (uint32_t cell = 0; cell < RMWorldPatch::UnitCells; ++cell)
            for (uint32_t limit = 0; limit <= 5; ++limit)
            {
                SCOPED_TRACE(testing::Message() << "patch " << column << "," << row << " cell " << cell << " limit "
                                                << limit);
                const std::vector<const RMEntityUnit*> expected = Scanned(Patch(column, row), cell, limit);
                bool stopped = true;
                // One more than expected is allowed, so a correct walk never reaches the cap,
                // while a single extra unit would end up in the list and also set stopped.
                EXPECT_EQ(expected, Visited(Patch(column, row), cell, limit, expected.size() + 1, stopped));
                EXPECT_FALSE(stopped);
            }
}

TEST_F(RMWorldPatchVisitScan, ShouldStopWhenTheVisitAnswersFalse)
{
    // In patch (1, 1) cell 17 holds three units, so the stop falls in the middle of the start
    // cell's ring. Cell 0 is empty, so there the stop falls in the next cell of the spiral, cell
    // 1, which holds three.
    for (const uint32_t cell : {17u, 0u})
    {
        const std::vector<const RMEntityUnit*> all = Scanned(Patch(1, 1), cell, 3);
        // Must be an ASSERT, as the iterator arithmetic below needs at least two entries. The
        // third makes sure that a unit is left unvisited.
        ASSERT_GE(all.size(), 3u);
        bool stopped = false;
        EXPECT_EQ(std::vector<const RMEntityUnit*>(all.begin(), all.begin() + 2),
                  Visited(Patch(1, 1), cell, 3, 2, stopped));
        EXPECT_TRUE(stopped);
    }
}

TEST_F(RMWorldPatchVisitScan, ShouldVisitNothingWithoutAPatch)
{
    bool stopped = true;
    // A null patch counts as a walk that ran to its end: no units, and not stopped.
    EXPECT_TRUE(Visited(nullptr, 17, 3, 100, stopped).empty());
    EXPECT_FALSE(stopped);
}
} // namespace
