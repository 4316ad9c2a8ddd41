// Tests of the wedge formation: rows widening from the front, columns filled from the outside in, open and staggered wedges, the target width and the spacing-only resize.
#include "game/units/RMEntityFormationWedge.h"

#include "game/units/RMEntityFormationWedgeType.h"
#include "game/units/RMFormationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Rows = std::vector<uint32_t>;

// Builds wedges of a few units and checks where the layout puts each of them. MakeWedge turns a
// unit count and optional XML settings into a formation that is already laid out, so a test reads
// it at once or after a Resize. Offsets are compared in unit order, which pins the fill order too:
// x from the centre line, y backwards from the front.
class RMEntityFormationWedgeTest : public RMFormationFixture
{
protected:
    std::unique_ptr<RMEntityFormationWedge> MakeWedge(uint32_t count, const std::string& body = "")
    {
        return Make<RMEntityFormationWedge>(Wedge(body), count);
    }
};

TEST_F(RMEntityFormationWedgeTest, ShouldWidenEachRowByTwoColumns)
{
    auto wedge = MakeWedge(9);
    // Nine units fill the rows exactly, so the widest row sets the size: 5 columns of 0.4 make
    // 2.0, and 3 rows of 0.48 make 1.44.
    EXPECT_EQ((Rows{1, 3, 5}), wedge->GetRowUnits());
    EXPECT_EQ(5u, wedge->GetMaxCols());
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.24f}, {0.4f, -0.72f}, {-0.4f, -0.72f}, {0.0f, -0.72f}, {0.8f, -1.2f},
                             {-0.8f, -1.2f}, {0.4f, -1.2f}, {-0.4f, -1.2f}, {0.0f, -1.2f}},
                            *wedge));
    EXPECT_FLOAT_EQ(2.0f, wedge->GetWidth());
    EXPECT_FLOAT_EQ(1.44f, wedge->GetLength());
    EXPECT_FLOAT_EQ(2.0f, wedge->GetMinWidth());
    EXPECT_FLOAT_EQ(1.0f, wedge->GetHalfWidth());
    EXPECT_EQ(2u, wedge->GetPos(8).row);
}

TEST_F(RMEntityFormationWedgeTest, ShouldLeaveTheMiddleOfARowWithFewerUnitsThanColumnsEmpty)
{
    auto wedge = MakeWedge(7);
    // The last row still has five columns for its three units: they take 0.8, -0.8 and 0.4, so
    // -0.4 and 0.0 stay free.
    EXPECT_EQ((Rows{1, 3, 3}), wedge->GetRowUnits());
    EXPECT_EQ(5u, wedge->GetMaxCols());
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.24f}, {0.4f, -0.72f}, {-0.4f, -0.72f}, {0.0f, -0.72f}, {0.8f, -1.2f},
                             {-0.8f, -1.2f}, {0.4f, -1.2f}},
                            *wedge));
}

TEST_F(RMEntityFormationWedgeTest, ShouldWidenAStaggeredWedgeByOneColumnAtHalfColumnOffsets)
{
    auto wedge = MakeWedge(6, "<staggered>true</staggered>");
    EXPECT_EQ((Rows{1, 2, 3}), wedge->GetRowUnits());
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.24f}, {0.2f, -0.72f}, {-0.2f, -0.72f}, {0.4f, -1.2f}, {-0.4f, -1.2f},
                             {0.0f, -1.2f}},
                            *wedge));
}

TEST_F(RMEntityFormationWedgeTest, ShouldFillOnlyTheOuterEndsOfAnOpenWedge)
{
    auto wedge = MakeWedge(9, "<open>true</open>");
    // The five-column row takes two units at each end and leaves 0.0 free, so the ninth unit opens
    // a seven-column row at 3 x 0.4 = 1.2.
    EXPECT_EQ((Rows{1, 3, 4, 1}), wedge->GetRowUnits());
    EXPECT_EQ(7u, wedge->GetMaxCols());
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.24f}, {0.4f, -0.72f}, {-0.4f, -0.72f}, {0.0f, -0.72f}, {0.8f, -1.2f},
                             {-0.8f, -1.2f}, {0.4f, -1.2f}, {-0.4f, -1.2f}, {1.2f, -1.68f}},
                            *wedge));
}

TEST_F(RMEntityFormationWedgeTest, ShouldStopWideningAtTheColumnsATargetWidthHolds)
{
    auto wedge = MakeWedge(5);
    wedge->Resize(1.0f, 0);
    // 1.0 / 0.4 = 2.5, of which two whole columns count.
    EXPECT_EQ((Rows{1, 2, 2}), wedge->GetRowUnits());
    EXPECT_EQ(2u, wedge->GetMaxCols());
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.24f}, {0.2f, -0.72f}, {-0.2f, -0.72f}, {0.2f, -1.2f}, {-0.2f, -1.2f}},
                            *wedge));
    EXPECT_FLOAT_EQ(1.0f, wedge->GetTargetWidth());
    // Mode 2 lays nothing out.
    wedge->Resize(1.0f, 2);
    EXPECT_EQ(0u, wedge->GetNumPositions());
}

TEST_F(RMEntityFormationWedgeTest, ShouldChangeOnlyTheSpacingInModeOne)
{
    auto wedge = MakeWedge(9, "<mincolspacing>0.3</mincolspacing><maxcolspacing>0.6</maxcolspacing>");
    // The wedge starts at its widest spacing, 5 x 0.6.
    EXPECT_FLOAT_EQ(3.0f, wedge->GetWidth());
    wedge->Resize(1.5f, 1);
    EXPECT_EQ((Rows{1, 3, 5}), wedge->GetRowUnits());
    // Five columns in 1.5 get 0.3 each, exactly the minimum. The row depth shrinks in step,
    // keeping 1.2 times the column spacing.
    EXPECT_FLOAT_EQ(0.3f, wedge->GetColSpace());
    EXPECT_FLOAT_EQ(0.36f, wedge->GetRowSpace());
    EXPECT_FLOAT_EQ(1.5f, wedge->GetWidth());
    EXPECT_NEAR(1.08f, wedge->GetLength(), 1e-5f);
    EXPECT_TRUE(OffsetsNear({{0.0f, -0.18f}, {0.3f, -0.54f}, {-0.3f, -0.54f}, {0.0f, -0.54f}, {0.6f, -0.9f},
                             {-0.6f, -0.9f}, {0.3f, -0.9f}, {-0.3f, -0.9f}, {0.0f, -0.9f}},
                            *wedge));
}

TEST_F(RMEntityFormationWedgeTest, ShouldCompareMaxColsAndRows)
{
    auto a = MakeWedge(9);
    std::unique_ptr<RMEntityFormationWedge> b(a->Clone());
    EXPECT_TRUE(a->IsEqual(*b));
    EXPECT_EQ(5u, b->GetMaxCols());
    // The units and their rows stay the same here, so the column limit alone must break equality.
    b->SetMaxCols(6);
    EXPECT_FALSE(a->IsEqual(*b));
    EXPECT_EQ(0u, MakeWedge(0)->GetNumPositions());
}
} // namespace
