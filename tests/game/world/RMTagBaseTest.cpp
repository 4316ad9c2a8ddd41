// Tests of the tags' parts: the nine windows under "Items", their depths, rectangles and shader values, the
// icon's atlas cells and the hit test.
#include "game/world/RMTagBase.h"

#include "game/RMTagTestSupport.h"
#include "game/world/RMProcessWideObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using RMTagBaseTest = RMTagFixture;

// Drives a tag against the fixture's window: Create builds the parts under "Items" from the game's
// tag specs, Update then shows and places the icon, and the results are read back through GetPart
// and GetPartVector. A test that needs a different part changes its spec before calling Create.
// Create answers 1 even when parts are missing; GetPart gives null for those, and Update and
// HitTest must cope with that.
TEST_F(RMTagBaseTest, ShouldMakeNineHiddenPartsUnderItemsWithTheBackgroundBehindAndTheIconInFront)
{
    {
        // The inner scope ends the tag's life before the last check, which needs the destructor to
        // have run.
        RMTagBase tag(RMTagBase::ObjectTagKind, m_window.get());
        EXPECT_EQ(tag.Create(), 1u);
        ASSERT_EQ(Items().GetChildren().size(), 9u);
        const float depth = tag.GetPart(RMTagBase::Text)->GetDepth();
        EXPECT_GE(depth, 0.9f);
        EXPECT_LT(depth, 0.99f);
        // Depths are set relative to the text part, and a larger depth lies further back. With the
        // text at 0.95, the background is at 0.951, the icon at 0.949 and the arrow at 0.9485, in
        // front of all three.
        EXPECT_FLOAT_EQ(tag.GetPart(RMTagBase::Background)->GetDepth(), depth + 0.001f);
        EXPECT_FLOAT_EQ(tag.GetPart(RMTagBase::Icon)->GetDepth(), depth - 0.001f);
        EXPECT_FLOAT_EQ(tag.GetPart(RMTagBase::Arrow)->GetDepth(), depth - 0.0015f);
        for (uint32_t k = 0; k < RMTagBase::PartCount; ++k)
        {
            const VX5EntityGUIWindow* part = tag.GetPart(static_cast<RMTagBase::Part>(k));
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->GetName(), "Tag");
            EXPECT_FALSE(part->IsVisible());
            // The background is the one part left enabled; the others start disabled.
            EXPECT_EQ(part->IsDisabled(), k != RMTagBase::Background) << k;
        }
        EXPECT_EQ(tag.GetPart(RMTagBase::Icon)->GetSize(), VX5Vector(0.075f, 0.075f));
        // The width is half the icon (0.0375), the text (0.15) and a further 0.01875, which makes
        // 0.20625; the height is 0.06875.
        EXPECT_EQ(tag.GetPart(RMTagBase::Background)->GetSize(),
                  VX5Vector(0.0375f + 0.15f + 0.01875f, 0.075f - 0.00625f));
        EXPECT_EQ(tag.GetPart(RMTagBase::Text)->GetSize(), VX5Vector(0.15f, 0.075f));
        ASSERT_NE(tag.GetPartVector(RMTagBase::Background, "WindowColour"), nullptr);
        EXPECT_EQ(*tag.GetPartVector(RMTagBase::Background, "WindowColour"),
                  (RMTagBase::Vector4{0.0f, 0.0f, 0.0f, 0.45f}));
    }
    // The parts leave "Items" with the tag.
    EXPECT_TRUE(Items().GetChildren().empty());
}

TEST_F(RMTagBaseTest, ShouldWorkWithThePartsThatCouldBeMade)
{
    // The two specs fail in different ways: one names a type that does not exist, the other is
    // empty. Both leave a null part, so 9 - 2 = 7 windows remain.
    Game().GetTagSpecs()[RMTagBase::SmallGear] =
        VX5EntitySpec{.className = "guisprite", .typeName = "nosuchtype"};
    Game().GetTagSpecs()[RMTagBase::Arrow] = VX5EntitySpec();
    RMTagBase tag(RMTagBase::ObjectTagKind, m_window.get());
    EXPECT_EQ(tag.Create(), 1u);
    EXPECT_EQ(tag.GetPart(RMTagBase::SmallGear), nullptr);
    EXPECT_EQ(tag.GetPart(RMTagBase::Arrow), nullptr);
    EXPECT_EQ(Items().GetChildren().size(), 7u);
    // Nothing is expected of the result; the step is that Update gets through with two null parts.
    tag.Update(0.0f);
}

TEST_F(RMTagBaseTest, ShouldShowTheIconWithItsAtlasCells)
{
    RMTagBase tag(RMTagBase::ObjectTagKind, m_window.get());
    tag.Create();
    // The atlas is 8 x 8 cells, counted along the rows, and a vector holds the cell's corner and
    // size. Slot 10 is row 1, column 2, so (2/8, 1/8) = (0.25, 0.125); slot 63 is the last cell,
    // (0.875, 0.875).
    tag.SetPortraitSlot(10);
    tag.SetMaskSlot(63);
    tag.Update(0.0f);
    const VX5EntityGUIWindow* icon = tag.GetPart(RMTagBase::Icon);
    EXPECT_TRUE(icon->IsVisible());
    EXPECT_TRUE(icon->IsDisabled());
    // Minus half the icon's side of 0.075, so the icon is centred on the origin.
    EXPECT_EQ(icon->GetPosition(), VX5Vector(-0.0375f, -0.0375f));
    EXPECT_EQ(*tag.GetPartVector(RMTagBase::Icon, "PortraitSlot"),
              (RMTagBase::Vector4{0.25f, 0.125f, 0.125f, 0.125f}));
    EXPECT_EQ(*tag.GetPartVector(RMTagBase::Icon, "MaskSlot"),
              (RMTagBase::Vector4{0.875f, 0.875f, 0.125f, 0.125f}));
}

struct HitCase
{
    const char* name;
    bool spriteIcon;
    VX5Vector point;
    bool hit;
};

class RMTagHitTest : public RMTagFixture, public testing::WithParamInterface<HitCase>
{
};

// "Items" stands at (0, 0) in the scene; the icon covers (-0.0375, -0.0375) to (0.0375, 0.0375)
// and the background, where its creation put it, (0, 0) to (0.20625, 0.06875).
TEST_P(RMTagHitTest, ShouldTryTheSpriteIconThenTheBackground)
{
    // Giving the icon the text part's spec makes it a window that is no sprite. This has to come
    // before Create, which builds the part from the spec.
    if (!GetParam().spriteIcon)
        Game().GetTagSpecs()[RMTagBase::Icon] = Game().GetTagSpecs()[RMTagBase::Text];
    RMTagBase tag(RMTagBase::ObjectTagKind, m_window.get());
    tag.Create();
    tag.Update(0.0f);
    EXPECT_EQ(tag.HitTest(GetParam().point), GetParam().hit);
}

// The point (-0.03, -0.03) lies in the icon alone, so it stops hitting once the icon is no sprite,
// while (0.1, 0.05) still hits through the background. The x of 0.3 is past the background's right
// edge at 0.20625.
INSTANTIATE_TEST_SUITE_P(
    Points, RMTagHitTest,
    testing::Values(HitCase{"IconOnly", true, VX5Vector(-0.03f, -0.03f), true},
                    HitCase{"BackgroundOnly", true, VX5Vector(0.1f, 0.05f), true},
                    HitCase{"Both", true, VX5Vector(0.01f, 0.01f), true},
                    HitCase{"Neither", true, VX5Vector(0.3f, 0.01f), false},
                    HitCase{"IconThatIsNoSprite", false, VX5Vector(-0.03f, -0.03f), false},
                    HitCase{"BackgroundBesideAnIconThatIsNoSprite", false, VX5Vector(0.1f, 0.05f), true}),
    [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(RMTagBaseTest, ShouldLeaveAnEmptyTooltip)
{
    RMTagBase tag(RMTagBase::ObjectTagKind, m_window.get());
    tag.Create();
    // A nonzero value shows whether BuildTooltip touches the shared tooltip. It is cleared at the
    // end so that later tests in the process don't see it.
    g_newsTagTooltip.value = 5;
    EXPECT_TRUE(tag.BuildTooltip().text.IsEmpty());
    EXPECT_EQ(g_newsTagTooltip.value, 5u);
    g_newsTagTooltip.Clear();
}

TEST_F(RMTagBaseTest, ShouldMakeNoPartsWithoutItems)
{
    m_window->DestroyChildByName("Items");
    RMTagBase tag(RMTagBase::ObjectTagKind, m_window.get());
    EXPECT_EQ(tag.Create(), 1u);
    EXPECT_EQ(tag.GetPart(RMTagBase::Icon), nullptr);
    EXPECT_FALSE(tag.HitTest(VX5Vector()));
}
} // namespace
