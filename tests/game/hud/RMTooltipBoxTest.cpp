// Tests of the tooltip box's geometry: where a box beside the cursor opens, the anchored box, the rest test and the fade.
#include "game/hud/RMTooltipBox.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr float SceneWidth = 1.3333f;
constexpr float SceneHeight = 1.0f;

struct PlacementCase
{
    const char* name;
    VX5Vector cursor;
    VX5Vector background;
    VX5Vector expected;
};

class RMTooltipBoxPlacementTest : public testing::TestWithParam<PlacementCase>
{
};

// The box opens 0.05 below the cursor. If it would pass the bottom there, it sits with its lower
// edge at the cursor's height, and if it would pass the right edge, it moves left until it fits.
TEST_P(RMTooltipBoxPlacementTest, ShouldKeepTheBoxBesideTheCursorInsideTheScene)
{
    const PlacementCase& c = GetParam();
    const VX5Vector place = RMTooltipBox::PlaceBesideCursor(c.cursor, c.background, SceneWidth, SceneHeight);
    EXPECT_NEAR(c.expected.x, place.x, 1e-6f);
    EXPECT_NEAR(c.expected.y, place.y, 1e-6f);
    EXPECT_LE(place.x + c.background.x, SceneWidth + 1e-6f);
    EXPECT_LE(place.y + c.background.y, SceneHeight + 1e-6f);
}

// The width 0.3875 is the text's 0.375 with a following box's margin of 0.00625 on both sides. In
// the corner both corrections apply: 0.95 + 0.05 + 0.1 passes 1.0, so y becomes 0.95 - 0.1 = 0.85.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMTooltipBoxPlacementTest,
    testing::Values(
        PlacementCase{"Below", {0.3f, 0.2f}, {0.3875f, 0.2f}, {0.3f, 0.25f}},
        // 0.75 + 0.05 + 0.2 is exactly the scene's height: it still fits below.
        PlacementCase{"JustFitsBelow", {0.3f, 0.75f}, {0.3875f, 0.2f}, {0.3f, 0.8f}},
        PlacementCase{"AboveNearTheBottom", {0.3f, 0.8f}, {0.3875f, 0.2f}, {0.3f, 0.6f}},
        PlacementCase{"PushedLeftAtTheRightEdge", {1.2f, 0.2f}, {0.3875f, 0.2f}, {SceneWidth - 0.3875f, 0.25f}},
        PlacementCase{"InTheBottomRightCorner", {1.3f, 0.95f}, {0.3875f, 0.1f}, {SceneWidth - 0.3875f, 0.85f}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

struct AnchoredCase
{
    const char* name;
    bool panelShown;
    float expectedY;
};

class RMTooltipBoxAnchoredTest : public testing::TestWithParam<AnchoredCase>
{
};

// The box keeps 0.025 from the scene's right and bottom edges, and a shown panel lifts it by 0.2,
// here from 0.875 to 0.675. Its x does not depend on the panel.
TEST_P(RMTooltipBoxAnchoredTest, ShouldSitAtTheBottomRightAndHigherOverAShownPanel)
{
    const float margin = RMTooltipBox::AnchoredMargin;
    const VX5Vector place = RMTooltipBox::PlaceAnchored(0.1f, margin, SceneWidth, SceneHeight, GetParam().panelShown);
    EXPECT_NEAR(SceneWidth - 0.375f - 0.025f, place.x, 1e-6f);
    EXPECT_NEAR(GetParam().expectedY, place.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMTooltipBoxAnchoredTest,
                         testing::Values(AnchoredCase{"NoPanel", false, 1.0f - 0.1f - 0.025f},
                                         AnchoredCase{"PanelShown", true, 1.0f - 0.1f - 0.025f - 0.2f}),
                         [](const testing::TestParamInfo<AnchoredCase>& info) { return std::string(info.param.name); });

TEST(RMTooltipBoxTest, ShouldRestOnlyWhenTheCursorMovedAtMostTheRestDistance)
{
    const VX5Vector previous(0.5f, 0.5f);
    struct Case
    {
        VX5Vector cursor;
        bool rests;
    };
    // The limit is a straight-line distance. A move of 0.008 on both axes is 0.0113 long and
    // rests, while 0.01 on both is 0.0141 long and does not, though 0.01 on one axis does.
    for (const Case& c : {Case{{0.5f, 0.5f}, true}, Case{{0.5f, 0.51f}, true}, Case{{0.508f, 0.508f}, true},
                          Case{{0.5f, 0.513f}, false}, Case{{0.51f, 0.51f}, false}, Case{{0.2f, 0.5f}, false}})
    {
        SCOPED_TRACE(testing::Message() << c.cursor.x << ", " << c.cursor.y);
        EXPECT_EQ(c.rests, RMTooltipBox::IsResting(c.cursor, previous));
    }
}

TEST(RMTooltipBoxTest, ShouldFadeTheTextInFirstAndTheBackgroundAfterIt)
{
    float text = 0.0f;
    float background = 0.0f;
    // Opacity grows by twice the elapsed time, so 0.1 gives 0.2. The background is twice that new
    // value; taken from the old one, it would still be 0.
    RMTooltipBox::FadeIn(text, background, 0.1f);
    EXPECT_NEAR(0.2f, text, 1e-6f);
    EXPECT_NEAR(0.4f, background, 1e-6f) << "the background follows the text's new opacity";
    RMTooltipBox::FadeIn(text, background, 0.3f);
    EXPECT_NEAR(0.8f, text, 1e-6f);
    EXPECT_FLOAT_EQ(1.0f, background);
    // A long step would bring the text to 2.8, so both values must stop at 1.
    RMTooltipBox::FadeIn(text, background, 1.0f);
    EXPECT_FLOAT_EQ(1.0f, text);
    EXPECT_FLOAT_EQ(1.0f, background);
}

TEST(RMTooltipBoxTest, ShouldFrameAFollowingBoxThinnerAndDarker)
{
    EXPECT_FLOAT_EQ(0.00625f, RMTooltipBox::Margin(true));
    EXPECT_FLOAT_EQ(0.0125f, RMTooltipBox::Margin(false));
    EXPECT_FLOAT_EQ(0.9f, RMTooltipBox::BackgroundAlpha(true));
    EXPECT_FLOAT_EQ(0.7f, RMTooltipBox::BackgroundAlpha(false));
    // The margin counts on both sides: 0.375 + 2 * 0.0125 = 0.4 wide and 0.1 + 2 * 0.0125 = 0.125
    // high.
    const VX5Vector size = RMTooltipBox::BackgroundSize(0.1f, 0.0125f);
    EXPECT_NEAR(0.4f, size.x, 1e-6f);
    EXPECT_NEAR(0.125f, size.y, 1e-6f);
}
} // namespace
