// Tests of VX5IntRect, VX5FloatRect and setting four-float records.
#include "vx5/types/VX5Rect.h"

#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Vector4.h"

#include <gtest/gtest.h>

// The rectangle is given as left, top, right, bottom, and the sizes keep their sign.
struct IntRectCase
{
    VX5IntRect rect;
    int32_t width;
    int32_t height;
};

class VX5IntRectSize : public testing::TestWithParam<IntRectCase>
{
};

TEST_P(VX5IntRectSize, WidthAndHeightShouldBePlainDifferences)
{
    EXPECT_EQ(GetParam().width, GetParam().rect.Width());
    EXPECT_EQ(GetParam().height, GetParam().rect.Height());
}

// The third case has its corners swapped: 40 - 100 is -60 and 10 - 50 is -40. The sizes are
// neither made positive nor cut off at zero.
INSTANTIATE_TEST_SUITE_P(Cases, VX5IntRectSize,
                         testing::Values(IntRectCase{{0, 0, 640, 480}, 640, 480},
                                         IntRectCase{{10, 20, 10, 20}, 0, 0},
                                         IntRectCase{{100, 50, 40, 10}, -60, -40},
                                         IntRectCase{{-5, -5, 5, 5}, 10, 10}));

TEST(VX5IntRect, ShouldKeepItsFieldsAndDifferWhenAnyFieldDiffers)
{
    const VX5IntRect r(1, 2, 3, 4);
    EXPECT_EQ(1, r.Left());
    EXPECT_EQ(2, r.Top());
    EXPECT_FALSE(r != VX5IntRect(1, 2, 3, 4));
    // One field is changed at a time, so a comparison that skipped a field would fail on its line.
    EXPECT_TRUE(r != VX5IntRect(0, 2, 3, 4));
    EXPECT_TRUE(r != VX5IntRect(1, 0, 3, 4));
    EXPECT_TRUE(r != VX5IntRect(1, 2, 0, 4));
    EXPECT_TRUE(r != VX5IntRect(1, 2, 3, 0));
}

TEST(VX5FloatRect, WidthShouldBeAbsoluteAndTheCornerBottomRight)
{
    // Unlike the integer rectangle, both orders of the edges give 4.5. The values are exact in
    // binary, so plain equality works.
    EXPECT_EQ(4.5f, VX5FloatRect(5.0f, 0, 0.5f, 1).Width());
    EXPECT_EQ(4.5f, VX5FloatRect(0.5f, 0, 5.0f, 1).Width());
    EXPECT_EQ(VX5Vector(3, 4), VX5FloatRect(1, 2, 3, 4).BottomRight());
}

TEST(VX5FloatRect, MovesShouldShiftOneCorner)
{
    VX5FloatRect r(1, 2, 3, 4);
    // Adds the offsets to left and top only: 1 + 0.5 and 2 - 1. The second move then turns 3, 4
    // into 2, 6 and leaves the first corner alone.
    r.MoveTopLeft(0.5f, -1);
    EXPECT_EQ(VX5FloatRect(1.5f, 1, 3, 4), r);
    r.MoveBottomRight(-1, 2);
    EXPECT_EQ(VX5FloatRect(1.5f, 1, 2, 6), r);
    EXPECT_FALSE(r == VX5FloatRect(1.5f, 1, 2, 6.5f));
}

TEST(VX5Vector4, SetShouldFillAnyFourFloatRecordInFieldOrder)
{
    VX5Vector4 v;
    // The function returns the record it filled, not a copy, so a call can be used as a value, as
    // with the rectangle below.
    EXPECT_EQ(&v, &VX5Vector4Set(v, 1, 2, 3, 4));
    EXPECT_EQ(1.0f, v.x);
    EXPECT_EQ(4.0f, v.w);

    VX5Colour c;
    VX5Vector4Set(c, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(0.1f, c.r);
    EXPECT_EQ(0.2f, c.g);
    EXPECT_EQ(0.3f, c.b);
    EXPECT_EQ(0.4f, c.a);

    VX5FloatRect r;
    EXPECT_EQ(VX5FloatRect(5, 6, 7, 8), VX5Vector4Set(r, 5, 6, 7, 8));
}
