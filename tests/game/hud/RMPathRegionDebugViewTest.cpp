// Tests of the path-region debug view: which regions it lists, its lines and their cap, and its labels' texts and colours.
#include "game/hud/RMPathRegionDebugView.h"

#include "game/RMLoadingTestSupport.h"
#include "game/scene/RMDebugLines.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct LabelColourCase
{
    // It becomes the suffix of the test's name, and GoogleTest takes just letters, digits and
    // underscores there, each name once in the suite.
    const char* name;
    uint32_t flags;
    uint32_t colour;
};

class RMPathRegionLabelColourTest : public testing::TestWithParam<LabelColourCase>
{
};

TEST_P(RMPathRegionLabelColourTest, ShouldColourTheLabelByTheFirstFlagRuleThatHolds)
{
    EXPECT_EQ(GetParam().colour, RMPathRegionDebugView::LabelColourOf(GetParam().flags));
}

// The rules run in this order: 0x4 wins over the rest, then 0x2, whose colour changes when 0x1 is
// set with it, then 0x10, and otherwise the label is white. For example 0x13 holds 0x10, 0x2 and
// 0x1, and the pair of 0x2 and 0x1 decides, which gives 0xFFFF00FF.
INSTANTIATE_TEST_SUITE_P(
    Flags, RMPathRegionLabelColourTest,
    testing::Values(LabelColourCase{"None", 0x0, 0xFFFFFFFF}, LabelColourCase{"LandAlone", 0x1, 0xFFFFFFFF},
                    LabelColourCase{"TwoAlone", 0x2, 0xFF0000FF},
                    LabelColourCase{"TwoWithOne", 0x3, 0xFFFF00FF}, LabelColourCase{"Four", 0x4, 0xFF00FF00},
                    LabelColourCase{"FourBeforeTwoAndOne", 0x7, 0xFF00FF00},
                    LabelColourCase{"Sixteen", 0x10, 0xFFFF0000},
                    LabelColourCase{"TwoBeforeSixteen", 0x12, 0xFF0000FF},
                    LabelColourCase{"TwoAndOneBeforeSixteen", 0x13, 0xFFFF00FF}),
    [](const testing::TestParamInfo<LabelColourCase>& info) { return std::string(info.param.name); });

TEST(RMPathRegionLabelText, ShouldWriteTheIdAndTheAgeToOneDecimal)
{
    EXPECT_EQ("7 (2.5)", RMPathRegionDebugView::LabelText(7, 2.5f));
    // -1.25 is exact in binary, so one decimal is a true tie; it goes to the even digit, giving
    // -1.2 and not -1.3.
    EXPECT_EQ("0 (-1.2)", RMPathRegionDebugView::LabelText(0, -1.25f));
}

TEST(RMPathRegionLabelText, ShouldCutAGarbageAgeToTheLabelsSize)
{
    // A stamp of garbage prints 40 digits and more: the text is cut, never written past its end.
    for (const float age :
         {3.0e38f, -3.0e38f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        const std::string text = RMPathRegionDebugView::LabelText(123456, age);
        // The bound is strict, so one place of the label's size is left over for an ending zero.
        EXPECT_LT(text.size(), RMPathRegionDebugView::LabelTextSize) << age;
        // The cut takes the tail: the id and the opening bracket stand at the front and survive
        // whatever the age prints.
        EXPECT_EQ(0u, text.find("123456 (")) << text;
    }
}

class RMPathRegionDebugViewTest : public RMLoadingFixture
{
protected:
    // A square region of the side with its lower corner at (u, v).
    RMPathRegion& Square(uint32_t id, float u, float v, float side, bool temporary = false)
    {
        // The corners go round the square from (u, v), with (u, v + side) as the fourth. The
        // outline test counts on this order when it picks out the closing edge.
        return Polygon(
            id,
            {VX5Vector(u, v), VX5Vector(u + side, v), VX5Vector(u + side, v + side), VX5Vector(u, v + side)},
            temporary);
    }
    RMPathRegion& Polygon(uint32_t id, std::vector<VX5Vector> corners, bool temporary = false)
    {
        // The region is completed before it is moved into the game. After the move the local
        // pointer is empty, so the reference handed back is the one AddPathRegion returns.
        auto region = std::make_unique<RMPathRegion>(nullptr, id);
        region->SetOutline(std::move(corners));
        region->SetRadius(1.0f);
        region->SetTemporary(temporary);
        return *Game().AddPathRegion(std::move(region));
    }
    // The regions the view lists over the map rectangle.
    std::vector<uint32_t> Listed(const VX5LooseQuadTree::Rect& rect)
    {
        std::vector<uint32_t> ids;
        for (const RMPathRegion* region : view.CollectRegions(Game(), rect))
            ids.push_back(region->GetID());
        // Sorting frees the tests from the order in which the tree yields regions. A region listed
        // twice would still show, since duplicates are kept.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The view keeps its tree between calls, so the first look within a test settles which regions
    // the later looks can find.
    RMPathRegionDebugView view;
};

TEST_F(RMPathRegionDebugViewTest, ShouldListTheRegionsOfTheRectangleFromATreeFilledOnce)
{
    Square(1, 10.0f, 10.0f, 2.0f);
    Square(2, 20.0f, 10.0f, 2.0f);
    // This one lies far outside the 50 by 50 rectangle, while the first two lie well within it.
    Square(3, 300.0f, 300.0f, 2.0f);
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), Listed(VX5LooseQuadTree::Rect{0.0f, 0.0f, 50.0f, 50.0f}));
    // A region made after the first look is not in the tree, which is filled only when empty.
    Square(4, 30.0f, 10.0f, 2.0f);
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), Listed(VX5LooseQuadTree::Rect{0.0f, 0.0f, 50.0f, 50.0f}));
}

TEST_F(RMPathRegionDebugViewTest, ShouldListNoMoreThanItsTableHolds)
{
    // The squares form 30 columns and 20 rows, 2 apart; the last, i = 599, has its corner at (58,
    // 38). All 600 lie in the rectangle asked for, so the limit alone shortens the list.
    for (uint32_t i = 0; i < 600; ++i)
        Square(i + 1, static_cast<float>(i % 30) * 2.0f, static_cast<float>(i / 30) * 2.0f, 1.0f);
    EXPECT_EQ(RMPathRegionDebugView::RegionLimit,
              Listed(VX5LooseQuadTree::Rect{-5.0f, -5.0f, 70.0f, 70.0f}).size());
}

TEST_F(RMPathRegionDebugViewTest, ShouldOutlineEachRegionClosedInTheColourOfItsMark)
{
    const RMPathRegion* regions[] = {&Square(1, 0.0f, 0.0f, 2.0f), &Square(2, 5.0f, 0.0f, 1.0f, true)};
    DebugLineList lines(RMPathRegionDebugView::LineLimit);
    view.FillLinesAndLabels(Game(), regions, lines);
    // Two squares of four edges give 8 lines; left open they would give 6. The check is fatal
    // because the reads below need all 16 vertices, two for each line.
    ASSERT_EQ(8u, lines.GetCount());
    const std::vector<DebugLineVertex>& v = lines.GetVertices();
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(i < 4 ? RMPathRegionDebugView::UnmarkedColour : RMPathRegionDebugView::MarkedColour,
                  v[2 * i].colour)
            << "line " << i;
    // The last edge of the first square runs from its fourth corner (0, 2) back to its first:
    // map (u, v) stands at the world (v, height, u).
    EXPECT_FLOAT_EQ(2.0f, v[6].x);
    EXPECT_FLOAT_EQ(0.0f, v[6].z);
    EXPECT_FLOAT_EQ(0.0f, v[7].x);
    EXPECT_FLOAT_EQ(0.0f, v[7].z);
}

TEST_F(RMPathRegionDebugViewTest, ShouldStopAddingLinesBelowTheLimitAndStillLabelEveryRegion)
{
    // Twelve regions of 255 corners: 3060 edges, of which 2999 are drawn.
    std::vector<const RMPathRegion*> regions;
    for (uint32_t r = 0; r < 12; ++r)
    {
        std::vector<VX5Vector> corners;
        for (uint32_t k = 0; k < 255; ++k)
        {
            const float a = 6.2831853f * static_cast<float>(k) / 255.0f;
            // Each outline is a circle of radius 1 with centres 10 apart. The last corner stops
            // one step short of the full turn, so the closing edge is the 255th.
            corners.emplace_back(10.0f * static_cast<float>(r) + std::cos(a), std::sin(a));
        }
        regions.push_back(&Polygon(r + 1, std::move(corners)));
    }
    // The list has room for ten lines more than the limit, so the stop must come from the view and
    // not from a full list.
    DebugLineList lines(RMPathRegionDebugView::LineLimit + 10);
    const std::span<DebugLabel> labels = view.FillLinesAndLabels(Game(), regions, lines);
    EXPECT_EQ(RMPathRegionDebugView::LineLimit, lines.GetCount());
    // Eleven regions use 2805 edges, so the limit falls inside the twelfth outline. That region
    // must still get its label.
    EXPECT_EQ(12u, labels.size());
}

TEST_F(RMPathRegionDebugViewTest, ShouldLabelEachRegionAtItsCentreWithItsIdAgeAndFlagColour)
{
    RMPathRegion& forest = Square(17, 4.0f, 8.0f, 2.0f);
    // 0x5 is 0x4 with 0x1, and the 0x4 rule comes first, hence 0xFF00FF00 below; 0x1 alone leaves
    // the other label white.
    forest.SetFlags(0x5);
    RMPathRegion& plain = Square(18, 0.0f, 0.0f, 2.0f);
    plain.SetFlags(0x1);
    const RMPathRegion* regions[] = {&forest, &plain};
    DebugLineList lines(RMPathRegionDebugView::LineLimit);
    const std::span<DebugLabel> labels = view.FillLinesAndLabels(Game(), regions, lines);
    ASSERT_EQ(2u, labels.size());
    // The centre (5, 9) stands at the world (9, height, 5).
    EXPECT_FLOAT_EQ(9.0f, labels[0].position.x);
    EXPECT_FLOAT_EQ(5.0f, labels[0].position.z);
    // The expected text is built from the region's own age, so the test need not know what that
    // age is.
    EXPECT_EQ(RMPathRegionDebugView::LabelText(17, forest.TimeSinceOccupancyChange()), labels[0].text);
    EXPECT_EQ(0xFF00FF00u, labels[0].colour);
    EXPECT_EQ(0xFFFFFFFFu, labels[1].colour);
    EXPECT_EQ(0u, labels[1].text.find("18 ("));
}
} // namespace
