// Tests of a plotted trade route's legs: which count, the length they add up to, how many the aim shows and the colour of the length.
#include "game/hud/RMTradeRoutePlot.h"

#include "game/units/RMPathRequest.h"
#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
struct ColourCase
{
    const char* name;
    // The sum of the legs' lengths, in the unit the limits use.
    float length;
    VX5Colour colour;
};

class RMTradeRoutePlotColourTest : public testing::TestWithParam<ColourCase>
{
};

TEST_P(RMTradeRoutePlotColourTest, ShouldColourTheLengthByTheFirstLimitItDoesNotExceed)
{
    const VX5Colour colour = RMTradeRoutePlot::ColourOf(GetParam().length);
    EXPECT_FLOAT_EQ(GetParam().colour.r, colour.r);
    EXPECT_FLOAT_EQ(GetParam().colour.g, colour.g);
    EXPECT_FLOAT_EQ(GetParam().colour.b, colour.b);
    // Alpha is compared with 1 and not with the case's own, so every colour must be opaque.
    EXPECT_FLOAT_EQ(1.0f, colour.a);
}

const VX5Colour Yellow(1.0f, 1.0f, 0.0f, 1.0f);
const VX5Colour Orange(1.0f, 0.66f, 0.0f, 1.0f);
const VX5Colour DarkOrange(1.0f, 0.33f, 0.0f, 1.0f);
const VX5Colour Red(1.0f, 0.0f, 0.0f, 1.0f);

// A limit belongs to the colour below it: 15 is still yellow and 15.01 already orange, 30 orange
// and 45 dark orange. From 60 on the colour stays red. The case names become parts of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Lengths, RMTradeRoutePlotColourTest,
    testing::Values(ColourCase{"Nothing", 0.0f, Yellow}, ColourCase{"AtFifteen", 15.0f, Yellow},
                    ColourCase{"JustAboveFifteen", 15.01f, Orange}, ColourCase{"AtThirty", 30.0f, Orange},
                    ColourCase{"AtFortyFive", 45.0f, DarkOrange}, ColourCase{"AtSixty", 60.0f, Red},
                    ColourCase{"AboveSixty", 61.0f, Red}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST(RMTradeRoutePlot, ShouldShowEveryLegOfARouteToAHoldingAndAllButTheLastOtherwise)
{
    EXPECT_EQ(3u, RMTradeRoutePlot::LegsShown(3, true));
    EXPECT_EQ(2u, RMTradeRoutePlot::LegsShown(3, false));
    // No legs at all must give 0: taking one from an unsigned zero would wrap to a huge count.
    EXPECT_EQ(0u, RMTradeRoutePlot::LegsShown(0, false));
}

// Legs of the lengths along x; a negative length is a leg still searching, a zero one failed.
class RMTradeRoutePlotLegsTest : public testing::Test
{
protected:
    RMPathRequest* Leg(float length)
    {
        // The fixture owns the requests. The vector may move its pointers when it grows, but the
        // requests stay where they are, so legs handed out earlier remain valid.
        m_legs.push_back(std::make_unique<RMPathRequest>(nullptr));
        RMPathRequest* leg = m_legs.back().get();
        if (length > 0.0f)
        {
            auto line = std::make_unique<VX5LineSegment>();
            line->SetPoints(0.0f, 0.0f, length, 0.0f);
            // A found path is finished with false and a line, a failed one with true and no line.
            // A negative length matches neither branch, so that request is never finished.
            leg->Finish(false, std::move(line));
        }
        else if (length == 0.0f)
            leg->Finish(true, nullptr);
        return leg;
    }

private:
    std::vector<std::unique_ptr<RMPathRequest>> m_legs;
};

TEST_F(RMTradeRoutePlotLegsTest, ShouldCountOnlyTheLegsWhosePathsWereFound)
{
    EXPECT_TRUE(RMTradeRoutePlot::Counts(Leg(4.0f)));
    EXPECT_FALSE(RMTradeRoutePlot::Counts(Leg(-1.0f)));
    EXPECT_FALSE(RMTradeRoutePlot::Counts(Leg(0.0f)));
    EXPECT_FALSE(RMTradeRoutePlot::Counts(nullptr));
}

TEST_F(RMTradeRoutePlotLegsTest, ShouldAddUpTheLengthsOfTheLegsThatCount)
{
    // The found legs stand between a searching and a failed one: 4 + 6.5 gives 10.5, and the
    // others add nothing and do not end the sum.
    const RMEntityCommand::PathRequestList legs{Leg(4.0f), Leg(-1.0f), Leg(6.5f), Leg(0.0f)};
    EXPECT_FLOAT_EQ(10.5f, RMTradeRoutePlot::PlottedLength(legs));
    EXPECT_FLOAT_EQ(0.0f, RMTradeRoutePlot::PlottedLength({}));
}
} // namespace
