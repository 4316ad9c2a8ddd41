// Tests of the box formation: its counting, the row layouts with their errors, the size and resize rules and the widths it reports.
#include "game/units/RMEntityFormationBox.h"

#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMFormationTestSupport.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Rows = std::vector<uint32_t>;

// Checks the box formation from its arithmetic up to its resizing. The static counting functions
// come first, then ArrangeUnits with explicit columns and rows, then the layouts that a new box
// chooses from its shape, and last the calls that rearrange an existing box. Nearly all the
// expected numbers follow from a column spacing of 0.4 and a row spacing 1.2 times as large, 0.48,
// with the front row half a row behind the origin. The row counts, front row first, are the main
// evidence of a layout, and the slot offsets are compared where their order matters.
class RMEntityFormationBoxTest : public RMFormationFixture
{
protected:
    // A box of the type body with size units, laid out by its shape.
    std::unique_ptr<RMEntityFormationBox> MakeBox(uint32_t count, const std::string& body = "")
    {
        return Make<RMEntityFormationBox>(Box(body), count);
    }
};

// One pair of inputs goes to three functions that read it differently, so a row of the table holds
// three independent answers.
struct CountCase
{
    uint32_t first;
    uint32_t second;
    bool staggered;
    uint32_t capacity;
    uint32_t colsForRows;
    uint32_t rowsForCols;
};

class RMEntityFormationBoxCounting : public testing::TestWithParam<CountCase>
{
};

// Capacity(first, second), ColsForRows(rows = first, count = second) and RowsForCols(cols = first,
// count = second).
TEST_P(RMEntityFormationBoxCounting, ShouldCountAsTheRowsAndStaggeringAsk)
{
    const CountCase& c = GetParam();
    // Here the pair is columns, then rows. When staggered, every second row holds one unit less: 4
    // columns in 3 rows give 4 + 3 + 4 = 11 instead of 12. A single column is not shortened, so 1
    // column in 5 rows still holds 5.
    EXPECT_EQ(c.capacity, RMEntityFormationBox::Capacity(c.first, c.second, c.staggered));
    // The fewest columns that hold the count: 14 staggered units in 3 rows need 5, since 5 + 4 + 5
    // = 14. Zero rows give the count itself, and zero units still give one column.
    EXPECT_EQ(c.colsForRows, RMEntityFormationBox::ColsForRows(c.first, c.second, c.staggered));
    // The fewest rows in the same sense: 11 staggered units in 3 columns need 5, because four rows
    // hold only 3 + 2 + 3 + 2 = 10.
    EXPECT_EQ(c.rowsForCols, RMEntityFormationBox::RowsForCols(c.first, c.second, c.staggered));
}

INSTANTIATE_TEST_SUITE_P(Table, RMEntityFormationBoxCounting,
                         testing::Values(CountCase{0, 3, false, 0, 3, 3}, CountCase{3, 0, false, 0, 1, 1},
                                         CountCase{3, 3, false, 9, 1, 1}, CountCase{4, 3, false, 12, 1, 1},
                                         CountCase{4, 3, true, 11, 1, 1}, CountCase{1, 5, true, 5, 5, 10},
                                         CountCase{5, 1, true, 5, 1, 1}, CountCase{2, 2, true, 3, 1, 1},
                                         CountCase{2, 7, true, 11, 4, 5}, CountCase{2, 8, true, 12, 5, 5},
                                         CountCase{3, 10, false, 30, 4, 4}, CountCase{3, 10, true, 25, 4, 4},
                                         CountCase{3, 11, true, 28, 4, 5}, CountCase{3, 14, true, 35, 5, 6},
                                         CountCase{4, 10, false, 40, 3, 3}));

TEST_F(RMEntityFormationBoxTest, ShouldFillTheRowsFrontFirstWithThePositiveSlotOfEachPairFirst)
{
    auto box = MakeBox(10);
    box->ArrangeUnits(4, 3);
    // Ten units fill two rows of four, and the remainder goes to the last row.
    EXPECT_EQ((Rows{4, 4, 2}), box->GetRowUnits());
    EXPECT_TRUE(OffsetsNear({{0.2f, -0.24f}, {-0.2f, -0.24f}, {0.6f, -0.24f}, {-0.6f, -0.24f},
                             {0.2f, -0.72f}, {-0.2f, -0.72f}, {0.6f, -0.72f}, {-0.6f, -0.72f},
                             {0.2f, -1.2f}, {-0.2f, -1.2f}},
                            *box));
    // Four columns of 0.4 and three rows of 0.48. The measurements count whole spacings, not the
    // distance between the outer slots.
    EXPECT_FLOAT_EQ(1.6f, box->GetWidth());
    EXPECT_FLOAT_EQ(1.44f, box->GetLength());
    EXPECT_FLOAT_EQ(1.6f, box->GetTargetWidth());
    for (uint32_t i = 0; i < 10; ++i)
    {
        EXPECT_EQ(VX5Vector(0.0f, 1.0f), box->GetPos(i).dir);
        // Dividing by 4 gives the row because the rows before the last are full.
        EXPECT_EQ(i / 4, box->GetPos(i).row);
        EXPECT_EQ(0u, box->GetPos(i).rank);
        EXPECT_EQ(0u, box->GetPos(i).flags);
    }
}

TEST_F(RMEntityFormationBoxTest, ShouldSpreadUnitsOverEveryRowAskedForAndPutAnOddRowsCentreFirst)
{
    auto box = MakeBox(9);
    box->ArrangeUnits(3, 4);
    // Three full rows would hold the nine units and leave the fourth empty, so the units are
    // spread instead: 9 / 4 gives 2 for a row, and the one left over goes to the front.
    EXPECT_EQ((Rows{3, 2, 2, 2}), box->GetRowUnits());
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.24f}, {0.4f, -0.24f}, {-0.4f, -0.24f}, {0.2f, -0.72f}, {-0.2f, -0.72f},
                             {0.2f, -1.2f}, {-0.2f, -1.2f}, {0.2f, -1.68f}, {-0.2f, -1.68f}},
                            *box));

    // A line of three rows for four units: one column and one extra unit.
    EXPECT_EQ((Rows{2, 1, 1}), MakeBox(4, "<minrows>3</minrows>")->GetRowUnits());
}

TEST_F(RMEntityFormationBoxTest, ShouldLayStaggeredShortRowsIntoTheGapsOfTheFullRows)
{
    auto box = MakeBox(7, "<staggered>true</staggered>");
    box->ArrangeUnits(4, 2);
    EXPECT_EQ((Rows{4, 3}), box->GetRowUnits());
    // The row of four stands at 0.2 and 0.6 on either side, and the row of three at 0 and 0.4,
    // midway between its neighbours.
    EXPECT_TRUE(OffsetsNear({{0.2f, -0.24f}, {-0.2f, -0.24f}, {0.6f, -0.24f}, {-0.6f, -0.24f},
                             {0.0f, -0.72f}, {0.4f, -0.72f}, {-0.4f, -0.72f}},
                            *box));
}

TEST_F(RMEntityFormationBoxTest, ShouldCentreTheBoxFrontToBackWhenAsked)
{
    auto box = MakeBox(10, "<centerformation>true</centerformation>");
    box->ArrangeUnits(4, 3);
    // Half the length, 0.72, is added to the usual offsets: -0.24, -0.72 and -1.2 become 0.48, 0
    // and -0.48. Slots 0, 4 and 9 stand in different rows.
    EXPECT_NEAR(0.48f, box->GetPos(0).offset.y, 1e-5f);
    EXPECT_NEAR(0.0f, box->GetPos(4).offset.y, 1e-5f);
    EXPECT_NEAR(-0.48f, box->GetPos(9).offset.y, 1e-5f);
}

TEST_F(RMEntityFormationBoxTest, ShouldRefuseALayoutThatCannotHoldTheUnitsBeforeChangingAnything)
{
    auto box = MakeBox(5);
    // A copy taken before the refused calls, to show that the checks come before any slot is
    // touched.
    const auto before = Offsets(*box);
    EXPECT_EQ(L"Error arrange units in box formation. Num cols (0) and num rows (3) must be greater than zero.",
              ThrownMessage([&] { box->ArrangeUnits(0, 3); }));
    EXPECT_EQ(L"Error arrange units in box formation. Num cols (3) and num rows (0) must be greater than zero.",
              ThrownMessage([&] { box->ArrangeUnits(3, 0); }));
    EXPECT_EQ(L"Error arranging units in box formation. Num cols (2) and num rows (2) cannot fit num units (5). ()",
              ThrownMessage([&] { box->ArrangeUnits(2, 2); }));
    EXPECT_EQ(before, Offsets(*box));
    EXPECT_EQ((Rows{3, 2}), box->GetRowUnits());

    auto staggered = MakeBox(4, "<staggered>true</staggered>");
    // Staggering lowers the capacity of two by two to 2 + 1 = 3, so four units that would fit a
    // plain box are refused.
    EXPECT_EQ(L"Error arranging units in box formation. Num cols (2) and num rows (2) cannot fit num units (4). "
              "(staggered)",
              ThrownMessage([&] { staggered->ArrangeUnits(2, 2); }));
}

struct ShapeCase
{
    const char* body;
    uint32_t count;
    Rows rows;
};

class RMEntityFormationBoxShapes : public RMEntityFormationBoxTest, public testing::WithParamInterface<ShapeCase>
{
};

TEST_P(RMEntityFormationBoxShapes, ShouldLayANewBoxOutByItsShape)
{
    const ShapeCase& c = GetParam();
    auto box = MakeBox(c.count, c.body);
    EXPECT_EQ(c.rows, box->GetRowUnits());
    EXPECT_EQ(c.count, box->GetNumPositions());
}

// Shape names are matched without regard to letter case. A line of 3 takes two rows, a column
// stands two abreast, and minrows sets the width of a column instead of its depth. A square of 10
// takes 4 columns, the square root of 10 rounded up.
INSTANTIATE_TEST_SUITE_P(Shapes, RMEntityFormationBoxShapes,
                         testing::Values(ShapeCase{"", 10, {5, 5}}, ShapeCase{"<shape>LINE</shape>", 3, {2, 1}},
                                         ShapeCase{"<shape>column</shape>", 5, {2, 2, 1}},
                                         ShapeCase{"<shape>column</shape><minrows>3</minrows>", 7, {3, 3, 1}},
                                         ShapeCase{"<shape>square</shape>", 10, {4, 4, 2}},
                                         ShapeCase{"<shape>Square</shape><staggered>true</staggered>", 10, {4, 3, 3}},
                                         ShapeCase{"<shape>round</shape>", 4, {2, 2}}, ShapeCase{"", 0, {}}));

TEST_F(RMEntityFormationBoxTest, ShouldKeepTheOrientationForAGrowthOfAFifthAndReshapeBeyond)
{
    auto square = MakeBox(10, "<shape>square</shape>");
    // From 10 to 12 is growth of exactly a fifth, which still counts as small.
    square->SetSize(12);
    EXPECT_EQ((Rows{4, 4, 4}), square->GetRowUnits());
    auto reshaped = MakeBox(10, "<shape>square</shape>");
    // Growth of 3 in 10 passes the limit, so the square is worked out anew: 13 units need 4
    // columns and thus a fourth row.
    reshaped->SetSize(13);
    EXPECT_EQ((Rows{4, 4, 4, 1}), reshaped->GetRowUnits());

    // A deep box keeps its columns.
    auto column = MakeBox(10, "<shape>column</shape>");
    column->SetSize(12);
    EXPECT_EQ((Rows{2, 2, 2, 2, 2, 2}), column->GetRowUnits());
    // A shrink keeps the rows of a wide box.
    auto line = MakeBox(10);
    line->SetSize(3);
    EXPECT_EQ((Rows{2, 1}), line->GetRowUnits());
    EXPECT_EQ(3u, line->GetSize());
}

TEST_F(RMEntityFormationBoxTest, ShouldResizeRowsBetweenMinRowsAndWhatTheUnitsNeed)
{
    auto box = MakeBox(10);
    // The argument is a change in the number of rows, and the result is clamped. Ten units go no
    // deeper than five rows of two here, and no shallower than two rows.
    box->ResizeRows(100);
    EXPECT_EQ((Rows{2, 2, 2, 2, 2}), box->GetRowUnits());
    box->ResizeRows(-100);
    EXPECT_EQ((Rows{5, 5}), box->GetRowUnits());
    // Two rows become three, and ten units in three rows need four columns.
    box->ResizeRows(1);
    EXPECT_EQ((Rows{4, 4, 2}), box->GetRowUnits());

    // Columns are clamped likewise, between two and the five of the default line.
    box->ResizeCols(100);
    EXPECT_EQ((Rows{5, 5}), box->GetRowUnits());
    box->ResizeCols(-100);
    EXPECT_EQ((Rows{2, 2, 2, 2, 2}), box->GetRowUnits());
}

TEST_F(RMEntityFormationBoxTest, ShouldResizeToTheColumnsATargetWidthHolds)
{
    auto box = MakeBox(10);
    // 1.1 / 0.4 is 2.75, rounded down to two columns. The width becomes 0.8, while the target
    // keeps the 1.1 asked for.
    box->Resize(1.1f, 0);
    EXPECT_EQ((Rows{2, 2, 2, 2, 2}), box->GetRowUnits());
    EXPECT_FLOAT_EQ(0.8f, box->GetWidth());
    EXPECT_FLOAT_EQ(1.1f, box->GetTargetWidth());
    // Never more columns than the default line.
    box->Resize(10.0f, 0);
    EXPECT_EQ((Rows{5, 5}), box->GetRowUnits());
    // Narrower than a column: one column, and no error below the narrowest width.
    box->Resize(0.1f, 0);
    // Parentheses make ten rows of one unit; braces would make the two rows 10 and 1.
    EXPECT_EQ(Rows(10, 1), box->GetRowUnits());
    // No target: the default line, the actual width recorded as the target.
    box->Resize(-1.0f, 0);
    EXPECT_EQ((Rows{5, 5}), box->GetRowUnits());
    EXPECT_FLOAT_EQ(2.0f, box->GetTargetWidth());
    // Any mode but 0 and 1 leaves no slots.
    box->Resize(1.0f, 2);
    EXPECT_EQ(0u, box->GetNumPositions());
    EXPECT_FLOAT_EQ(0.0f, box->GetWidth());
}

TEST_F(RMEntityFormationBoxTest, ShouldFitOnlyTheSpacingInModeOneAndRefuseAWidthPastTheTarget)
{
    auto box = MakeBox(10, "<mincolspacing>0.3</mincolspacing><maxcolspacing>0.6</maxcolspacing>");
    EXPECT_FLOAT_EQ(3.0f, box->GetWidth());
    // Mode 1 keeps the five columns and divides the target among them: 2.0 / 5 = 0.4, within 0.3
    // to 0.6. The row spacing follows at 1.2 times that, 0.48.
    box->Resize(2.0f, 1);
    EXPECT_EQ((Rows{5, 5}), box->GetRowUnits());
    EXPECT_FLOAT_EQ(0.4f, box->GetColSpace());
    EXPECT_FLOAT_EQ(0.48f, box->GetRowSpace());
    EXPECT_FLOAT_EQ(2.0f, box->GetWidth());
    EXPECT_FLOAT_EQ(0.96f, box->GetLength());
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.24f}, {0.4f, -0.24f}, {-0.4f, -0.24f}, {0.8f, -0.24f}, {-0.8f, -0.24f},
                             {0.0f, -0.72f}, {0.4f, -0.72f}, {-0.4f, -0.72f}, {0.8f, -0.72f}, {-0.8f, -0.72f}},
                            *box));

    // The spacing cannot go below 0.3: 1.5 wide for a target of 1.0, and the layout stays.
    EXPECT_EQ(L"Error resizing box formation. Width exceeds max. (Mode: 1, RowUnits: 5, Width: 1.50, Target Width: "
              "1.00, AbsMinWidth: 0.30, NumPositions: 10",
              ThrownMessage([&] { box->Resize(1.0f, 1); }));
    EXPECT_EQ(10u, box->GetNumPositions());
    // No longer the 2.0 from before the call: the narrowest spacing has already been applied when
    // the error is thrown.
    EXPECT_FLOAT_EQ(1.5f, box->GetWidth());
}

TEST_F(RMEntityFormationBoxTest, ShouldReportItsWidths)
{
    auto box = MakeBox(10, "<mincolspacing>0.3</mincolspacing><maxcolspacing>0.6</maxcolspacing>");
    // Five columns at the widest spacing, 5 x 0.6; the minimum below is the same five at 0.3.
    EXPECT_FLOAT_EQ(3.0f, box->GetMaxWidth());
    EXPECT_FLOAT_EQ(1.5f, box->GetMinWidth());
    EXPECT_FLOAT_EQ(0.6f, box->GetAbsMinWidth());
    EXPECT_FLOAT_EQ(1.5f, box->GetHalfWidth());
    EXPECT_TRUE(box->IsBox());
    EXPECT_FLOAT_EQ(0.0f, MakeBox(0)->GetMinWidth());

    // Boxes with other rows are different.
    auto a = MakeBox(6);
    // Clone returns a plain pointer that the caller owns.
    std::unique_ptr<RMEntityFormationBox> b(a->Clone());
    EXPECT_TRUE(a->IsEqual(*b));
    // Only the row counts are changed, so the difference found must come from them.
    b->SetRowUnits({2, 2, 2});
    EXPECT_FALSE(a->IsEqual(*b));
}
} // namespace
