// Tests of the pointer test of an object's screen box.
#include "game/objects/RMCmdObject.h"

#include "vx5/types/VX5Matrix.h"

#include <gtest/gtest.h>

namespace
{
struct BoxCase
{
    const char* name;
    VX5Vector point;
    bool hit;
};

class RMCmdObjectScreenBoxTest : public testing::TestWithParam<BoxCase>
{
};

// Through the identity the corners stand at screen (v, height): ground (0, 0), half size 1,
// first (1, 0) and second (0, 1) give the first corner (1, 1) at depth -1 and the second (-1, -1)
// at depth 1 with the low height 1 and the high height -1.
TEST_P(RMCmdObjectScreenBoxTest, ShouldHitBetweenTheProjectedCornersBoundsIncluded)
{
    const BoxCase& test = GetParam();
    float depth = 42.0f;
    EXPECT_EQ(test.hit, RMCmdObject::HitTestScreenBox(VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, -1.0f, test.point,
                                                      VX5Vector(1.0f, 0.0f), VX5Vector(0.0f, 1.0f),
                                                      VX5Matrix::Identity(), depth));
    EXPECT_EQ(test.hit ? 0.0f : 42.0f, depth);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMCmdObjectScreenBoxTest,
                         testing::Values(BoxCase{"Centre", VX5Vector(0.0f, 0.0f), true},
                                         BoxCase{"FirstCorner", VX5Vector(1.0f, 1.0f), true},
                                         BoxCase{"SecondCorner", VX5Vector(-1.0f, -1.0f), true},
                                         BoxCase{"RightOfIt", VX5Vector(1.5f, 0.0f), false},
                                         BoxCase{"Below", VX5Vector(0.0f, -1.5f), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RMCmdObjectScreenBoxDepthTest, ShouldStoreTheMeanDepthOfTheCorners)
{
    float depth = 0.0f;
    // Shifted along the view: both corners 5 further.
    const VX5Matrix shift = VX5Matrix::Translation(0.0f, 0.0f, 5.0f);
    EXPECT_TRUE(RMCmdObject::HitTestScreenBox(VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, -1.0f, VX5Vector(0.0f, 0.0f),
                                              VX5Vector(1.0f, 0.0f), VX5Vector(0.0f, 1.0f), shift, depth));
    EXPECT_EQ(5.0f, depth);
}
} // namespace
