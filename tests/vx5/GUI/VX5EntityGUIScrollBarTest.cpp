// Tests of the scroll bars: the value and its clamps, paging on the trough, dragging the thumb, stepping
// by the buttons, the layout of the parts and the disabled state.
#include "vx5/GUI/VX5EntityGUIScrollBar.h"

#include "support/GUITestApplication.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIFrame.h"
#include "vx5/GUI/VX5EntityGUIHScrollBar.h"
#include "vx5/GUI/VX5EntityGUIVScrollBar.h"
#include "vx5/VX5CursorManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// "<key><class>guiframe</class><type>barframe</type></key>" for each state of the trough and thumb.
std::string Parts()
{
    std::string parts;
    for (const char* part : {"trough", "thumb"})
        for (const char* state : {"normal", "pressed", "lit", "pressedlit", "disabled"})
            parts += "<" + std::string(part) + state + "><class>guiframe</class><type>barframe</type></" +
                     std::string(part) + state + ">";
    return parts + "<advance><class>guibutton</class><type>barbutton</type></advance>"
                   "<recede><class>guibutton</class><type>barbutton</type></recede>";
}

// On an 800 x 600 screen (the root 4/3 wide): a vertical bar 0.05 wide and 1 high at the left
// edge; its buttons have no mesh, so they are square and the track runs from 0.05 to 0.95.
class VX5EntityGUIScrollBarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        app.Define(EntityXML("guiframe", "barframe", "<xvals type=\"stringlist\">0, 0, 1, 1</xvals>"
                                                     "<yvals type=\"stringlist\">0, 0, 1, 1</yvals>") +
                   EntityXML("guibutton", "barbutton") + EntityXML("guivscrollbar", "vbar", Parts()) +
                   EntityXML("guihscrollbar", "hbar", Parts()));
        bar = dynamic_cast<VX5EntityGUIScrollBar*>(app.Add("guivscrollbar", "vbar"));
        ASSERT_NE(nullptr, bar);
        bar->SetRect(0.0f, 0.0f, 0.05f, 1.0f);
        bar->SetThumbSize(0.25f);
        Think();
    }
    // The cursor at a point of the root (window units), and one Think for the buttons to see it
    // (the frames light at the next, as the buttons think after them).
    void Point(float x, float y)
    {
        app.GetCursorManager().SetPixelPosition(VX5Vector(x * 600.0f, y * 600.0f));
        Think();
    }
    void Think() { bar->Think(16.0f); }

    GUITestApplication app{800, 600};
    VX5EntityGUIScrollBar* bar = nullptr;
};

TEST_F(VX5EntityGUIScrollBarTest, ShouldLayTheButtonsTheTroughAndTheThumbAlongTheTrack)
{
    ASSERT_NE(nullptr, bar->GetAdvanceButton());
    ASSERT_NE(nullptr, bar->GetRecedeButton());
    EXPECT_FLOAT_EQ(0.95f, bar->GetAdvanceButton()->GetPosition().y);
    EXPECT_FLOAT_EQ(0.05f, bar->GetAdvanceButton()->GetSize().y);
    EXPECT_FLOAT_EQ(0.0f, bar->GetRecedeButton()->GetPosition().y);
    const VX5EntityGUIFrame* trough = bar->GetTroughSet().GetCurrent();
    const VX5EntityGUIFrame* thumb = bar->GetThumbSet().GetCurrent();
    ASSERT_NE(nullptr, trough);
    ASSERT_NE(nullptr, thumb);
    EXPECT_FLOAT_EQ(0.05f, trough->GetPosition().y);
    EXPECT_FLOAT_EQ(0.9f, trough->GetSize().y);
    EXPECT_FLOAT_EQ(0.225f, thumb->GetSize().y);
    EXPECT_TRUE(thumb->IsOutside());
    bar->SetValue(0.5f);
    Think();
    EXPECT_FLOAT_EQ(0.5f, thumb->GetPosition().y);
    // Only the current state's frame shows.
    EXPECT_TRUE(trough->IsVisible());
    EXPECT_FALSE(bar->GetTroughSet().GetFrame(VX5ScrollBarFrameSet::StateDisabled)->IsVisible());
}

TEST_F(VX5EntityGUIScrollBarTest, ShouldCapTheValueAtOneAndClampItAtTheNextThink)
{
    bar->SetValue(1.5f);
    EXPECT_EQ(1.0f, bar->GetValue());
    Think();
    EXPECT_FLOAT_EQ(0.75f, bar->GetValue());
    bar->SetThumbSize(1.0f);
    Think();
    EXPECT_EQ(0.0f, bar->GetValue()) << "a thumb of the whole track pins the value";
}

TEST_F(VX5EntityGUIScrollBarTest, ShouldIgnoreAMoveOfLessThanOneScreenPixel)
{
    bar->SetValue(0.5f);
    bar->SetValue(0.5f + 0.5f / 800.0f);
    EXPECT_EQ(0.5f, bar->GetValue());
    bar->SetValue(0.5f + 2.0f / 600.0f);
    EXPECT_FLOAT_EQ(0.5f + 2.0f / 600.0f, bar->GetValue());
    EXPECT_FALSE(bar->TakeChanged()) << "only what moves the bar by itself reports a change";
}

TEST_F(VX5EntityGUIScrollBarTest, ShouldPageByOneThumbTowardsTheCursorButNotPastTheEnd)
{
    // Below the thumb until it reaches the cursor.
    Point(0.025f, 0.93f);
    for (const float expected : {0.25f, 0.5f, 0.75f})
    {
        Think();
        ASSERT_TRUE(bar->GetTroughSet().IsLit());
        ASSERT_FALSE(bar->GetThumbSet().IsLit());
        EXPECT_TRUE(bar->Press());
        EXPECT_FLOAT_EQ(expected, bar->GetValue());
        EXPECT_TRUE(bar->TakeChanged());
    }
    Point(0.025f, 0.1f);
    Think();
    EXPECT_TRUE(bar->Press());
    EXPECT_FLOAT_EQ(0.5f, bar->GetValue()) << "above the thumb it pages back";
    bar->SetValue(0.7f);
    Point(0.025f, 0.93f);
    Think();
    EXPECT_TRUE(bar->Press());
    EXPECT_FLOAT_EQ(0.75f, bar->GetValue()) << "not past the end";
}

TEST_F(VX5EntityGUIScrollBarTest, ShouldDragTheThumbGrabbedAnywhereOnItEvenAtItsEdge)
{
    // The thumb spans 0.05 to 0.275; grabbed at its very top the grab is 0.
    Point(0.025f, 0.05f);
    Think();
    ASSERT_TRUE(bar->GetThumbSet().IsLit());
    EXPECT_TRUE(bar->Press());
    EXPECT_NEAR(0.0f, bar->GetGrab(), 1e-5f);
    EXPECT_TRUE(bar->IsDragging());
    Point(0.025f, 0.05f + 0.09f);
    Think();
    EXPECT_NEAR(0.1f, bar->GetValue(), 1e-5f);
    EXPECT_TRUE(bar->TakeChanged());
    Point(0.025f, 2.0f);
    Think();
    EXPECT_FLOAT_EQ(0.75f, bar->GetValue()) << "the drag stops at the end";
    bar->EndDrag();
    Point(0.025f, 0.3f);
    Think();
    EXPECT_FLOAT_EQ(0.75f, bar->GetValue()) << "released, the thumb stays";
}

TEST_F(VX5EntityGUIScrollBarTest, ShouldPutBothFrameSetsInTheDisabledStateAndBack)
{
    bar->SetDisabled(true);
    EXPECT_EQ(VX5ScrollBarFrameSet::StateDisabled, bar->GetTroughSet().GetState());
    EXPECT_EQ(VX5ScrollBarFrameSet::StateDisabled, bar->GetThumbSet().GetState());
    EXPECT_TRUE(bar->GetAdvanceButton()->IsDisabled());
    bar->SetValue(0.5f);
    Point(0.025f, 0.8f);
    Think();
    EXPECT_FALSE(bar->Press()) << "a disabled trough does not light";
    bar->SetDisabled(false);
    EXPECT_EQ(VX5ScrollBarFrameSet::StateNormal, bar->GetThumbSet().GetState());
    EXPECT_FALSE(bar->GetAdvanceButton()->IsDisabled());
}

TEST_F(VX5EntityGUIScrollBarTest, ShouldLayAHorizontalBarWithSquareButtons)
{
    auto* horizontal = dynamic_cast<VX5EntityGUIHScrollBar*>(app.Add("guihscrollbar", "hbar"));
    ASSERT_NE(nullptr, horizontal);
    horizontal->SetRect(0.0f, 0.9f, 1.0f, 0.1f);
    horizontal->SetThumbSize(0.5f);
    horizontal->SetValue(0.5f);
    horizontal->Think(16.0f);
    EXPECT_FLOAT_EQ(0.9f, horizontal->GetAdvanceButton()->GetPosition().x);
    EXPECT_FLOAT_EQ(0.1f, horizontal->GetAdvanceButton()->GetSize().x);
    EXPECT_FLOAT_EQ(0.1f, horizontal->GetTroughSet().GetCurrent()->GetPosition().x);
    EXPECT_FLOAT_EQ(0.8f, horizontal->GetTroughSet().GetCurrent()->GetSize().x);
    EXPECT_FLOAT_EQ(0.5f, horizontal->GetThumbSet().GetCurrent()->GetPosition().x);
    EXPECT_FLOAT_EQ(0.4f, horizontal->GetThumbSet().GetCurrent()->GetSize().x);
}
} // namespace
