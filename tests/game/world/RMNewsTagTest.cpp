// Tests of the news tag: its title, its place in the column with the rise and the bounce, its lifetime, its three inputs and its tooltip.
#include "game/world/RMNewsTag.h"

#include "game/RMTagTestSupport.h"
#include "support/HeadlessApplication.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5InputBinding.h"
#include "vx5/VX5InputCallbackSpec.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class RMNewsTagTest : public RMTagFixture
{
protected:
    // Posts a notice through the scene and answers its tag.
    RMNewsTag& Post(uint32_t command = 0, bool closeOnUse = false, bool userMayHide = false, float lifetime = 2.0f)
    {
        // The scene creates the tag and appends it to its list, so the newest is at the back. The
        // unchecked cast relies on notices producing news tags, and the reference is good only
        // while the scene keeps the tag.
        m_scene->AddEventNotice(Notice(command), lifetime, closeOnUse, userMayHide);
        return static_cast<RMNewsTag&>(*m_scene->GetTags().back());
    }
    size_t Scripts() const { return App()->GetScriptManager().GetScripts().size(); }
    // Calls the handler directly with a blank binding and spec, so the tests need no key events
    // and no bound keys.
    void Press(void (RMNewsTag::*handler)(const VX5InputCallbackBinding&, VX5InputCallbackSpec&), RMNewsTag& tag)
    {
        VX5InputCallbackBinding binding;
        VX5InputCallbackSpec spec;
        (tag.*handler)(binding, spec);
    }
};

TEST_F(RMNewsTagTest, ShouldTakeTheNoticesLookAndWaitBelowTheScreen)
{
    RMNewsTag& tag = Post();
    EXPECT_EQ(tag.GetTitle().Expand(), L"News: Rome burns");
    EXPECT_EQ(tag.GetShownText().Expand(), L"News: Rome burns");
    EXPECT_EQ(tag.GetColour(), (RMTagBase::Vector4{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(tag.GetPortraitSlot(), 10u);
    EXPECT_EQ(tag.GetMaskSlot(), 3u);
    EXPECT_EQ(tag.GetDisplayState(), 0u);
    EXPECT_FALSE(tag.IsPlaced());
    // The centre starts at y 1.0125, just past the lower screen edge at 1.
    ExpectAt(tag.GetPosition(), 0.025f + 0.0125f, 1.0f + 0.025f - 0.0125f);
    for (uint32_t k = 0; k < 3; ++k)
        EXPECT_TRUE(tag.GetInput(k).IsBound()) << k;
    const VX5EntityGUIWindow* background = tag.GetPart(RMTagBase::Background);
    EXPECT_TRUE(background->IsVisible());
    ExpectAt(background->GetPosition(), 0.0f, tag.GetPosition().y - 0.03125f / 2.0f);
    // The text is as wide as the page lays it out, plus a margin: without a screen the page
    // measures nothing.
    EXPECT_FLOAT_EQ(tag.GetTextWidth(), 0.01875f);
    // The width is the text's 0.01875 plus 0.05 and 0.0125, together 0.08125.
    ExpectAt(background->GetSize(), 0.01875f + 0.05f + 0.0125f, 0.03125f);
}

// The y axis points down, so a negative velocity is a rise. The tag overshoots its place, falls
// back and settles there, never going below the lowest line on the way.
TEST_F(RMNewsTagTest, ShouldRiseFallBackOntoItsPlaceAndBounceUntilItRests)
{
    RMNewsTag& tag = Post();
    tag.SetPlaced(true);
    const float place = LogTop - 0.025f - 0.01875f;
    const float lowest = LogTop + 0.025f - 0.0125f;
    tag.Update(16.0f);
    EXPECT_LT(tag.GetVelocity(), 0.0f);
    bool bounced = false;
    float previous = tag.GetVelocity();
    for (int frame = 0; frame < 2000; ++frame)
    {
        tag.Update(16.0f);
        EXPECT_LE(tag.GetPosition().y, lowest);
        // A turn from falling to rising or standing still counts as the bounce.
        if (previous > 0.0f && tag.GetVelocity() <= 0.0f)
            bounced = true;
        previous = tag.GetVelocity();
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(tag.GetVelocity(), 0.0f);
    // An exact comparison: the tag must end on its place, not merely close to it.
    EXPECT_EQ(tag.GetPosition().y, place);
}

// Each stack index is worth 0.0625 of height, with index 0 lowest in the column. When the index
// falls from 1 to 0 the tag therefore settles 0.0625 further down.
TEST_F(RMNewsTagTest, ShouldMoveUpAPlaceWhenItsStackIndexFalls)
{
    RMNewsTag& tag = Post();
    tag.SetPlaced(true);
    tag.SetStackIndex(1);
    for (int frame = 0; frame < 2000; ++frame)
        tag.Update(16.0f);
    EXPECT_FLOAT_EQ(tag.GetPosition().y, LogTop - 0.0625f - 0.025f - 0.01875f);
    tag.SetStackIndex(0);
    for (int frame = 0; frame < 2000; ++frame)
        tag.Update(16.0f);
    EXPECT_FLOAT_EQ(tag.GetPosition().y, LogTop - 0.025f - 0.01875f);
}

TEST_F(RMNewsTagTest, ShouldLengthenOnlyALifetimeAboveZero)
{
    Game().GetGameTime().SetDay(10.0f);
    RMNewsTag& lasting = Post(0, false, false, 2.0f);
    RMNewsTag& endless = Post(0, false, false, 0.0f);
    EXPECT_EQ(lasting.GetCreationDay(), 10.0f);
    Game().GetGameTime().SetDay(11.9f);
    lasting.ExtendLifetime(0.3f);
    endless.ExtendLifetime(0.3f);
    EXPECT_NEAR(lasting.GetLifetime(), 2.2f, 1e-5f);
    EXPECT_EQ(endless.GetLifetime(), 0.0f);
    lasting.ExtendLifetime(0.1f);
    EXPECT_NEAR(lasting.GetLifetime(), 2.2f, 1e-5f);
}

// Using the tag starts its script but does not end it, and a hide request is ignored, because the
// notice allows neither.
TEST_F(RMNewsTagTest, ShouldRunThePrimaryScriptAndStayWithoutCloseOnUse)
{
    RMNewsTag& tag = Post();
    Press(&RMNewsTag::OnPrimary, tag);
    EXPECT_EQ(Scripts(), 1u);
    EXPECT_EQ(App()->GetScriptManager().GetScripts().front()->GetName(), L"Unnamed script");
    EXPECT_FALSE(tag.IsDone());
    Press(&RMNewsTag::OnHide, tag);
    EXPECT_FALSE(tag.IsDone());
}

// Two ways to end a tag: using one with close-on-use, here through the secondary input, and hiding
// one that the user may hide.
TEST_F(RMNewsTagTest, ShouldEndWithCloseOnUseAndWhenTheUserHidesIt)
{
    RMNewsTag& closing = Post(0, true, false);
    Press(&RMNewsTag::OnSecondary, closing);
    EXPECT_EQ(Scripts(), 1u);
    EXPECT_TRUE(closing.IsDone());

    RMNewsTag& hidden = Post(0, false, true);
    Press(&RMNewsTag::OnHide, hidden);
    EXPECT_TRUE(hidden.IsDone());
    // Being done is only a mark until this update removes both tags from the list, so neither
    // reference may be used after it.
    m_scene->UpdateTags(16.0f);
    EXPECT_TRUE(m_scene->GetTags().empty());
}

// With no command to run and no right to hide there is nothing to offer, so even the notice's
// headline and body are left out.
TEST_F(RMNewsTagTest, ShouldGiveAnEmptyTooltipWithoutCommandOrHiding)
{
    RMNewsTag& tag = Post();
    const RMTooltipRecord& record = tag.BuildTooltip();
    EXPECT_TRUE(record.text.IsEmpty());
    EXPECT_EQ(record.value, 0u);
    EXPECT_EQ(record.flag, 1u);
}

// The command's hint comes first and the hiding hint second. No keys are bound in this fixture, so
// "[unbound]" stands where the key names would be.
TEST_F(RMNewsTagTest, ShouldNameTheCommandAndTheHidingInTheDualForm)
{
    RMNewsTag& tag = Post(String("Raid::COMMAND"), false, true);
    EXPECT_EQ(tag.BuildTooltip().text.Expand(), L"A raid|They came at night.|[unbound] Go there / [unbound] Dismiss");
}

// With just one action available the text has a single hint and no slash, whichever of the two it
// is.
TEST_F(RMNewsTagTest, ShouldNameTheHidingAloneInTheSingleForm)
{
    RMNewsTag& tag = Post(0, false, true);
    EXPECT_EQ(tag.BuildTooltip().text.Expand(), L"A raid|They came at night.|[unbound] Dismiss");
    RMNewsTag& command = Post(String("Raid::COMMAND"));
    EXPECT_EQ(command.BuildTooltip().text.Expand(), L"A raid|They came at night.|[unbound] Go there");
}

TEST_F(RMNewsTagTest, ShouldLetItsInputsGoWithIt)
{
    Post();
    EXPECT_EQ(App()->GetInputManager().GetCallbackCount("NewsHide"), 1u);
    // Hiding here is refused, since the tag was posted without that right. The tag therefore still
    // exists when the scene is destroyed, and its inputs must go with it.
    Press(&RMNewsTag::OnHide, static_cast<RMNewsTag&>(*m_scene->GetTags().front()));
    m_scene.reset();
    EXPECT_EQ(App()->GetInputManager().GetCallbackCount("NewsPrimary"), 0u);
    EXPECT_EQ(App()->GetInputManager().GetCallbackCount("NewsHide"), 0u);
}
TEST_F(RMNewsTagTest, ShouldRegisterTheInputsOfTwoTagsThatHaveNoBackground)
{
    // The empty spec is set before the first post, so both tags are built without a background
    // part. Their inputs must be registered all the same, one set for each tag.
    Game().GetTagSpecs()[RMTagBase::Background] = VX5EntitySpec();
    RMNewsTag& first = Post();
    RMNewsTag& second = Post();
    EXPECT_EQ(first.GetPart(RMTagBase::Background), nullptr);
    EXPECT_EQ(second.GetPart(RMTagBase::Background), nullptr);
    for (const char* name : {"NewsPrimary", "NewsSecondary", "NewsHide"})
        EXPECT_EQ(App()->GetInputManager().GetCallbackCount(name), 2u) << name;
}

// The scene window under the root window of a 300 x 200 headless display: one scene unit is 200
// pixels.
class RMNewsTagOnDisplayTest : public RMNewsTagTest
{
protected:
    RMNewsTagOnDisplayTest()
    {
        // The display is attached before Init runs, and a resource manager is created only if the
        // application has none yet.
        AttachHeadlessDisplay(*App(), 300, 200);
        if (App()->GetResourceManager() == nullptr)
        {
            auto* resources = new VX5ResourceManager();
            App()->SetResourceManager(resources);
            resources->Init(App());
        }
        // The qualified name calls the base version directly, passing over any override in the
        // test application.
        App()->VX5App::Init();
        // Release hands the window to the root window's tree, so the fixture no longer owns it and
        // reaches the scene through its other pointer.
        App()->GetRootWindow()->AddChild(m_window.release(), "Scene", 0.0f);
    }
    // Whether the part's rectangle on the screen covers the pixel.
    static bool Covers(const RMTagBase& tag, RMTagBase::Part part, int32_t x, int32_t y)
    {
        // The part must exist and hang under a root window, as both pointers are used at once.
        // Left and top pixels belong to the rectangle, right and bottom ones do not.
        VX5EntityGUIWindow* window = tag.GetPart(part);
        auto* root = dynamic_cast<VX5RootWindow*>(window->GetRoot());
        const VX5IntRect rect = root->ScreenRectToPixels(window->LocalToScreen(VX5Vector(0.0f, 0.0f)),
                                                         window->LocalToScreen(window->GetSize()));
        return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
    }
};

TEST_F(RMNewsTagOnDisplayTest, ShouldPlaceItsBackgroundAndIconAboveTheMessageLog)
{
    RMNewsTag& tag = Post();
    App()->VX5App::Draw(16.0f);
    // Waiting below the screen, nothing of it covers the place it goes to.
    EXPECT_FALSE(Covers(tag, RMTagBase::Background, 40, 131));

    tag.SetPlaced(true);
    // 2000 frames of 16 ms are 32 seconds, the span in which the rise test also sees the tag come
    // to rest.
    for (int frame = 0; frame < 2000; ++frame)
        m_scene->UpdateTags(16.0f);
    App()->VX5App::Draw(16.0f);
    // At rest its centre stands at y 0.65625. The page of this fixture has no font, so the text
    // measures nothing and keeps only its margin: the background spans x 0 to 0.08125 and y
    // 0.640625 to 0.671875 (pixels 0 to 16, rows 128 to 134), the icon x 0.0125 to 0.0625.
    EXPECT_FLOAT_EQ(tag.GetTextWidth(), 0.01875f);
    EXPECT_TRUE(Covers(tag, RMTagBase::Background, 10, 131));
    EXPECT_TRUE(Covers(tag, RMTagBase::Background, 15, 129));
    // Row 125 lies above the first row, 128, and column 20 in the next check lies right of the
    // last column, so the two misses test the upper and right edges.
    EXPECT_FALSE(Covers(tag, RMTagBase::Background, 10, 125));
    EXPECT_FALSE(Covers(tag, RMTagBase::Background, 20, 131));
    // The icon's 0.0125 to 0.0625 are pixels 2.5 to 12.5 at 200 pixels a unit, so column 7 is near
    // its middle.
    EXPECT_TRUE(Covers(tag, RMTagBase::Icon, 7, 131));
    EXPECT_FALSE(Covers(tag, RMTagBase::Icon, 40, 131));
}
} // namespace
