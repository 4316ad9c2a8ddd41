// Tests of VX5EntityGUIPageLayout and its type: definition keys, em size and margins, page sizing, scroll
// bars, scrolling, links and their callback, inline images and the safe reading of texts.
#include "vx5/GUI/VX5EntityGUIPageLayout.h"

#include "support/GUIFontTestApplication.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5InputManager.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace
{
using PageApplication = GUIFontTestApplication;

// Each test gets its own fonts, application and page types, so nothing one test defines reaches
// the next. The screen is 1600 by 800, which makes the root window 2 units wide and 1 high. One
// unit is therefore 800 pixels both ways, and the default page of 0.5 by 0.25 covers 400 by 200
// pixels.
class VX5EntityGUIPageLayoutTest : public testing::Test
{
protected:
    // A page of that definition body, added under the root at (0, 0) with the size given.
    VX5EntityGUIPageLayout& Page(const std::string& body, float width = 0.5f, float height = 0.25f)
    {
        // The counter goes up here and is only read on the next line, so both use the same name. A
        // fresh type name per call lets one test hold several pages with different definitions.
        app.Define(EntityXML("guipage", "page" + std::to_string(++types), body));
        auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(app.Add("guipage", "page" + std::to_string(types)));
        EXPECT_NE(nullptr, page);
        page->SetPosition(0.0f, 0.0f);
        page->SetSize(width, height);
        return *page;
    }
    // Lines of text, each ending in a break.
    static std::wstring Lines(int32_t count)
    {
        // The breaks are markup, so the text goes through the parser as elements. With an em
        // height of 20 pixels, a line is 20 pixels high, and 60 lines come to about 1200.
        std::wstring text;
        for (int32_t line = 0; line < count; ++line)
            text += L"line " + std::to_wstring(line) + L"<br/>";
        return text;
    }

    // Must stay declared before the application, whose constructor takes it: members are built in
    // the order of declaration and destroyed in reverse, so the folder also outlives the
    // application.
    FontTestFolder fonts;
    PageApplication app{fonts, 1600, 800};
    int32_t types = 0;
};

TEST_F(VX5EntityGUIPageLayoutTest, ShouldRefuseTheOldTextKeyAndAnUnknownBarMode)
{
    // The exception has to come from Define itself, before any page is made. Only the end of the
    // message is compared, so text in front of it does not matter.
    try
    {
        app.Define(EntityXML("guipage", "old", "<text>hello</text>"));
        FAIL() << "the text key was taken";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_TRUE(error.GetMessage().ends_with(
            L"'text' property of VX5EntityGUPageLayout is deprecated.  Use 'string' instead."))
            << error.what();
    }
    try
    {
        app.Define(EntityXML("guipage", "odd", "<vertbarmode>sideways</vertbarmode>"));
        FAIL() << "an unknown bar mode was taken";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_TRUE(error.GetMessage().ends_with(L"Unknown scrollbar mode: sideways")) << error.what();
    }
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldSetTheEmHeightAndTheMarginsFromTheScreenHeight)
{
    // The em size is a fraction of the screen height: 0.025 * 800 = 20 pixels. The padding is
    // counted in ems, so 1 on the left gives 20 and 0.5 at the top gives 10. The rectangle lists
    // left, top, right and bottom, and the second page proves the last place by padding the bottom
    // alone.
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize><padding><l>1</l><t>0.5</t><b>0</b><r>0</r></padding>");
    EXPECT_EQ(20, page.GetPageTexture().GetEmHeight());
    EXPECT_EQ(VX5IntRect(20, 10, 0, 0), page.GetPageTexture().GetMargins());
    VX5EntityGUIPageLayout& bottom = Page(SansFont + "<emsize>0.025</emsize><padding><l>0</l><t>0</t><b>1</b><r>0</r></padding>");
    EXPECT_EQ(VX5IntRect(0, 0, 0, 20), bottom.GetPageTexture().GetMargins());
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldSizeAPageInsideAPlainSceneToTheScreen)
{
    app.Define(EntityXML("guipage", "inscene", SansFont + "<emsize>0.025</emsize>"));
    // The four numbers of the position are x, y, width and height in the units of the root window,
    // so the page should get the same 400 by 200 pixels as one placed directly under the root.
    // This shows that the screen height and width still reach a page whose parent is a scene.
    app.Define(EntityXML("guiscene", "holder",
                         "<guielement><ent type=\"stringlist\">guipage, inscene</ent><name>Text</name>"
                         "<pos type=\"stringlist\">0, 0, 0.5, 0.25</pos></guielement>"));
    VX5EntityGUIWindow* scene = app.Add("guiscene", "holder");
    VX5EntityGUIPageLayout* page = scene->FindPageLayout("Text", false);
    ASSERT_NE(nullptr, page);
    page->SetText(L"inside a scene");
    page->Think(16.0f);
    EXPECT_EQ(20, page->GetPageTexture().GetEmHeight());
    EXPECT_EQ(VX5Point(400, 200), page->GetPageTexture().GetSize());
}

// One row of the size test: the screen, the size asked for in window units and the pixel size that
// must come out.
struct PageSizeCase
{
    int32_t screenWidth;
    int32_t screenHeight;
    float width;
    float height;
    VX5Point pixels;
};

class VX5EntityGUIPageLayoutSize : public testing::TestWithParam<PageSizeCase>
{
};

// Calls SizePage directly, with no text and no layout, so only the conversion from units to pixels
// is tested. The application is built here and not in a fixture because each case needs another
// screen size.
TEST_P(VX5EntityGUIPageLayoutSize, ShouldSizeThePageInWholeScreenPixelsRoundedUp)
{
    const PageSizeCase& c = GetParam();
    FontTestFolder fonts;
    PageApplication app(fonts, c.screenWidth, c.screenHeight);
    app.Define(EntityXML("guipage", "page", SansFont));
    auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(app.Add("guipage", "page"));
    ASSERT_NE(nullptr, page);
    page->SizePage(c.width, c.height);
    EXPECT_EQ(c.pixels, page->GetPageTexture().GetSize());
}

// In the second case 0.50001 * 800 is 400.008 and becomes 401. In the third, 0.3 as a 32-bit float
// lies just above 0.3, so 240 becomes 241. On the 1280 by 800 screen the ratio 1.6 has no exact
// binary form, and the expected width is 399 where exact arithmetic gives 400. Changing the order
// of the float operations can therefore move these results by a pixel.
INSTANTIATE_TEST_SUITE_P(Screens, VX5EntityGUIPageLayoutSize,
                         testing::Values(PageSizeCase{1600, 800, 0.5f, 0.25f, VX5Point(400, 200)},
                                         PageSizeCase{1600, 800, 0.50001f, 0.25f, VX5Point(401, 200)},
                                         PageSizeCase{1600, 800, 0.5f, 0.3f, VX5Point(400, 241)},
                                         PageSizeCase{1280, 800, 0.5f, 0.25f, VX5Point(399, 200)}));

TEST_F(VX5EntityGUIPageLayoutTest, ShouldParseATextAsContentSoThatItCannotCloseItsRoot)
{
    VX5EntityGUIPageLayout& page = Page(SansFont);
    page.SetText(L"<b>bold</b> plain");
    // The root is supplied by the page and not by the caller, whose text is only the content
    // inside it.
    EXPECT_EQ(L"text", page.GetDocument().GetName());
    EXPECT_NE(nullptr, page.GetDocument().FindChild(L"b", false));
    // Put between an opening and a closing root tag as a plain string, this text would give two
    // well-formed roots, the second with a link of its own. It must be refused even though its
    // tags balance after such joining; the next text covers the simpler case of one closing tag
    // too many.
    EXPECT_ANY_THROW(page.SetText(L"a</text><text><a script='quit'>b</a>"));
    EXPECT_ANY_THROW(page.SetText(L"a</text>"));
    // The document shown before stays.
    EXPECT_NE(nullptr, page.GetDocument().FindChild(L"b", false));
    EXPECT_EQ(nullptr, page.GetDocument().FindChild(L"a", true));
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldMarkTheLayoutDirtyOnlyWhenTheTextOrTheScrollChanged)
{
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>");
    page.SetText(L"same");
    // Only the layout clears the dirty flag, so this call gives the test a known start. Setting an
    // equal text afterwards must leave the flag alone, which spares a page whose owner sets the
    // same text again and again from a new layout each time.
    page.UpdateLayout();
    EXPECT_FALSE(page.IsLayoutDirty());
    page.SetText(L"same");
    EXPECT_FALSE(page.IsLayoutDirty());
    page.SetText(L"other");
    EXPECT_TRUE(page.IsLayoutDirty());
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldKeepTheScrollPositionInsideTheText)
{
    // A height of 0.375 gives 300 pixels. The 60 lines need about 1200, so the last scroll
    // position is near 900. The assertion on more than 600 leaves room for differences in line
    // height while keeping the text longer than the steps below need.
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>", 0.5f, 0.375f);
    page.SetText(Lines(60));
    page.UpdateLayout();
    const int32_t pageHeight = page.GetPageTexture().GetSize().y;
    const int32_t end = page.GetContentSize().y - pageHeight;
    ASSERT_EQ(300, pageHeight);
    ASSERT_GT(end, 600);
    // The scroll calls answer whether the position moved, not whether the request was met in full.
    EXPECT_TRUE(page.ScrollToEnd());
    EXPECT_EQ(VX5Point(0, end), page.GetPageTexture().GetScrollPosition());
    // Starting 100 pixels before the end makes the page step, which is longer than that, run into
    // the limit. It still returns true because the position changed; the line step after it
    // returns false because nothing is left to scroll.
    EXPECT_TRUE(page.SetScrollPosition(VX5Point(0, end - 100)));
    EXPECT_TRUE(page.ScrollPageDown());
    EXPECT_EQ(end, page.GetPageTexture().GetScrollPosition().y);
    EXPECT_FALSE(page.ScrollLineDown());
    // From 5 a step of one line, 20 pixels, would lead to -15, so the position stops at 0.
    page.SetScrollPosition(VX5Point(0, 5));
    EXPECT_TRUE(page.ScrollLineUp());
    EXPECT_EQ(0, page.GetPageTexture().GetScrollPosition().y);
    // Axis 1 moves down and axis 2 up, in lines of 20 pixels: 3 lines lead from 0 to 60, then half
    // a line back leads to 50. Another axis number, here 7, leaves the position as it is.
    page.OnScrollAxis(1, 3.0f);
    EXPECT_EQ(60, page.GetPageTexture().GetScrollPosition().y);
    page.OnScrollAxis(2, 0.5f);
    EXPECT_EQ(50, page.GetPageTexture().GetScrollPosition().y);
    page.OnScrollAxis(7, 3.0f);
    EXPECT_EQ(50, page.GetPageTexture().GetScrollPosition().y);
    // The amount is far beyond what an int32_t can hold, and converting such a float is undefined
    // in C++. The distance has to be bounded while it is still a float, and the position then ends
    // at the last valid one.
    page.OnScrollAxis(1, 1.0e30f);
    EXPECT_EQ(end, page.GetPageTexture().GetScrollPosition().y);
    // Nothing is wider than the page: x stays 0.
    EXPECT_FALSE(page.ScrollLineRight());
    EXPECT_EQ(0, page.GetPageTexture().GetScrollPosition().x);
    EXPECT_TRUE(page.ScrollToTop());
    EXPECT_EQ(VX5Point(0, 0), page.GetPageTexture().GetScrollPosition());
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldShowTheScrollBarsAsTheirModesAndTheTextAsk)
{
    app.Define(EntityXML("guivscrollbar", "vbar") + EntityXML("guihscrollbar", "hbar"));
    // The scale is the thickness of the bars in window units, so a visible vertical bar takes 0.05
    // from the page's width of 0.5. Each page below adds one key to this common definition.
    const std::string bars = SansFont +
                             "<emsize>0.025</emsize><scale>0.05</scale>"
                             "<vertbar><class>guivscrollbar</class><type>vbar</type></vertbar>"
                             "<horzbar><class>guihscrollbar</class><type>hbar</type></horzbar>";
    VX5EntityGUIPageLayout& tall = Page(bars, 0.5f, 0.25f);
    ASSERT_TRUE(tall.HasBars());
    // 30 lines of 20 pixels are about 600 pixels on a page of 200, so the vertical bar is needed.
    // The short lines fit the width even after the bar has taken its part, so the horizontal one
    // stays hidden.
    tall.SetText(Lines(30));
    tall.UpdateLayout();
    EXPECT_TRUE(tall.GetVerticalBar()->IsVisible());
    EXPECT_FALSE(tall.GetHorizontalBar()->IsVisible());
    EXPECT_FLOAT_EQ(0.45f, tall.GetVerticalBar()->GetPosition().x);
    // 0.5 - 0.05 as a 32-bit float lies just below 0.45: one pixel fewer than 360.
    EXPECT_EQ(359, tall.GetPageTexture().GetSize().x);
    EXPECT_TRUE(tall.CanScroll());
    EXPECT_FLOAT_EQ(0.45f, tall.GetTextAreaSize().x);

    // With the bar on the left it stands at 0 and the text area moves right by the bar's
    // thickness, so the offset has to be added wherever text positions become window positions.
    VX5EntityGUIPageLayout& left = Page(bars + "<vertbarleft>true</vertbarleft>", 0.5f, 0.25f);
    left.SetText(Lines(30));
    left.UpdateLayout();
    EXPECT_FLOAT_EQ(0.0f, left.GetVerticalBar()->GetPosition().x);
    EXPECT_FLOAT_EQ(0.05f, left.GetTextAreaOffset().x);

    // Turning the bar off also turns scrolling off, although the text is about three times as high
    // as the page, and gives the text the full 400 pixels.
    VX5EntityGUIPageLayout& off = Page(bars + "<vertbarmode>alwaysoff</vertbarmode>", 0.5f, 0.25f);
    off.SetText(Lines(30));
    off.UpdateLayout();
    EXPECT_FALSE(off.GetVerticalBar()->IsVisible());
    EXPECT_EQ(400, off.GetPageTexture().GetSize().x);
    EXPECT_FALSE(off.CanScroll());

    VX5EntityGUIPageLayout& on = Page(bars + "<vertbarmode>alwayson</vertbarmode>", 0.5f, 0.25f);
    // The text fits easily, so only the mode can be the reason for the visible bar.
    on.SetText(L"short");
    on.UpdateLayout();
    EXPECT_TRUE(on.GetVerticalBar()->IsVisible());

    VX5EntityGUIPageLayout& fixed = Page(bars + "<scroll>false</scroll>", 0.5f, 0.25f);
    fixed.SetText(Lines(30));
    fixed.UpdateLayout();
    EXPECT_FALSE(fixed.CanScroll());
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldCallTheAnchorCallbackForTheLinkUnderThePointer)
{
    std::wstring clicked;
    // The callback copies the id into a local string of the test. A page takes the default
    // callback at its creation: the first page keeps it after the reset below, and the second,
    // made after the reset, has none. The default is static and would outlast this test, so the
    // reset also keeps later tests from calling a lambda with a dangling reference.
    VX5EntityGUIPageLayout::SetDefaultAnchorCallback([&clicked](const VX5EntityGUIPageLayout::AnchorCallbackStruct& link) {
        clicked = *link.anchor->GetAttribute(L"id")->GetText();
    });
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>");
    VX5EntityGUIPageLayout::SetDefaultAnchorCallback(nullptr);
    VX5EntityGUIPageLayout& inert = Page(SansFont + "<emsize>0.025</emsize>");
    EXPECT_FALSE(inert.GetAnchorCallback());

    page.SetText(L"<a id='first'>first link</a>");
    // The rectangle of a link exists only once the text has been laid out, which this Think does.
    page.Think(16.0f);
    const VX5FloatRect link = page.FindElementRect(L"first");
    ASSERT_GT(link.right, link.left);
    // The pointer in the middle of the link, in clip space (y up).
    const VX5Vector middle((link.left + link.right) / 2.0f, (link.top + link.bottom) / 2.0f);
    const VX5Vector root = app.GetRootWindow()->GetSize();
    // The page stands at the root's origin, so its coordinates are also the root's. Horizontally
    // the 0 to 2 units map to -1 to 1, vertically 0 to 1 maps to 1 to -1. A point at (0.1, 0.0125)
    // becomes (-0.9, 0.975).
    app.GetCursorManager().SetCursorPosition(VX5Vector(middle.x / root.x * 2.0f - 1.0f, 1.0f - middle.y * 2.0f));
    // Moving the cursor alone changes nothing: the hovered link is found anew during Think, so a
    // click before it would still act on the old state.
    EXPECT_FALSE(page.IsOverLink());
    page.Think(16.0f);
    ASSERT_NE(nullptr, page.GetPageTexture().GetHoveredLink());
    EXPECT_TRUE(page.IsOverLink());
    page.OnClick();
    EXPECT_EQ(L"first", clicked);

    // Off the link nothing is hovered and a click does nothing.
    clicked.clear();
    // In window units this is (1.9, 0.95), well outside the page of 0.5 by 0.25.
    app.GetCursorManager().SetCursorPosition(VX5Vector(0.9f, -0.9f));
    page.Think(16.0f);
    EXPECT_FALSE(page.IsOverLink());
    page.OnClick();
    EXPECT_TRUE(clicked.empty());
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldAnswerNoRectangleForAnUnknownIdAndAFlatOneForALinkOutOfView)
{
    // The page is 100 pixels high and 20 lines fill about 400, so the link lies below the visible
    // part. Its rectangle is cut at the page's lower edge, which leaves top and bottom both at
    // 0.125. An unknown id gives a rectangle of zeros instead, so the two cases can be told apart
    // here.
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>", 0.5f, 0.125f);
    page.SetText(Lines(20) + L"<a id='late'>late</a>");
    page.Think(16.0f);
    EXPECT_EQ(VX5FloatRect(), page.FindElementRect(L"nothing"));
    const VX5FloatRect late = page.FindElementRect(L"late");
    EXPECT_FLOAT_EQ(late.top, late.bottom);
    EXPECT_FLOAT_EQ(0.125f, late.top);
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldGiveTheTextSizeInWindowUnits)
{
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>");
    page.SetText(L"some text");
    // Asked directly after SetText, without a layout call between, so the size must come from the
    // new text. Widths convert by 2 / 1600 and heights by 1 / 800, the same scale: 80 pixels are
    // 0.1 units either way.
    const VX5Vector size = page.GetTextSize();
    EXPECT_FLOAT_EQ(static_cast<float>(page.GetContentSize().x) * 2.0f / 1600.0f, size.x);
    EXPECT_FLOAT_EQ(static_cast<float>(page.GetContentSize().y) / 800.0f, size.y);
    EXPECT_GT(page.GetContentSize().x, 0);
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldMakeInlineImagesAnewAtEachRender)
{
    app.Define(EntityXML("spritemesh", "coin") +
               EntityXML("guisprite", "icon", "<meshent><class>spritemesh</class><type>coin</type></meshent>"));
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>");
    // The second image names a type that is not defined. It is left out without an exception, so
    // one child is expected for two image tags.
    page.SetText(L"a <img src='icon'/> b <img src='missing'/>");
    page.Think(16.0f);
    ASSERT_NE(nullptr, page.GetImageWindow());
    EXPECT_EQ(1u, page.GetImageWindow()->GetChildren().size());
    // Forces a new render of the same text. The count must stay at 1, since children kept from the
    // previous render would pile up with each one.
    page.InvalidateText();
    page.Think(16.0f);
    EXPECT_EQ(1u, page.GetImageWindow()->GetChildren().size());
    // The image is as tall as the font's ascender minus its descender, in page fractions.
    const VX5EntityGUIWindow* image = page.GetImageWindow()->GetChildren().front();
    EXPECT_GT(image->GetSize().y, 0.0f);
    EXPECT_FLOAT_EQ(image->GetSize().x * 2.0f, image->GetSize().y * 2.0f);
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldBoundTheWidthOfAnImageWhoseTextureRectangleHasNoHeight)
{
    // A texture rectangle of no height has an infinite aspect ratio.
    app.Define(EntityXML("spritemesh", "flat", "<texturecoord type=\"stringlist\">0, 0.5, 1, 0.5</texturecoord>") +
               EntityXML("guisprite", "flatimage", "<meshent><class>spritemesh</class><type>flat</type></meshent>"));
    // The width of an image follows from its height and the aspect ratio, here 1 / 0. Without a
    // bound, that infinity would reach the integer layout. The content is at least 16777216 pixels
    // wide, the limit put on the image, and the text beside it adds far less than the same again.
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>");
    page.SetText(L"a <img src='flatimage'/> b");
    EXPECT_NO_THROW(page.Think(16.0f));
    EXPECT_GE(page.GetContentSize().x, 16777216);
    EXPECT_LT(page.GetContentSize().x, 16777216 * 2);
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldLayOutNothingWithoutAFontFamily)
{
    // The definition leaves out the font, and the page treats that as nothing to show: a content
    // size of zero and no exception.
    VX5EntityGUIPageLayout& page = Page("<emsize>0.025</emsize>");
    page.SetText(L"text");
    EXPECT_NO_THROW(page.Think(16.0f));
    EXPECT_EQ(VX5Point(0, 0), page.GetContentSize());
}
} // namespace

namespace
{
// The registrations are counted per owner, with the page's address as the key, so each name must
// be there exactly once. DestroyChild ends the page's life, and the second loop therefore counts
// by name alone and does not touch the reference again.
TEST_F(VX5EntityGUIPageLayoutTest, ShouldRegisterItsTenInputCallbacksUntilItGoes)
{
    VX5EntityGUIPageLayout& page = Page(SansFont);
    const VX5InputManager& registry = app.GetInputManager();
    const char* const names[] = {"GUI",      "GUIUp",       "GUIDown",       "GUILeft",       "GUIRight",
                                 "GUIPageUp", "GUIPageDown", "GUIPageTop", "GUIPageBottom", "GUIScroll"};
    for (const char* name : names)
        EXPECT_EQ(1u, registry.GetCallbackCount(name, VX5InputOwnerId(&page))) << name;
    app.GetRootWindow()->DestroyChild(&page);
    for (const char* name : names)
        EXPECT_EQ(0u, registry.GetCallbackCount(name)) << name;
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldShowTheHoverImageOfAnImageInsideTheHoveredLink)
{
    app.Define(EntityXML("spritemesh", "coin") +
               EntityXML("guisprite", "plain", "<meshent><class>spritemesh</class><type>coin</type></meshent>") +
               EntityXML("guisprite", "lit", "<meshent><class>spritemesh</class><type>coin</type></meshent>"));
    VX5EntityGUIPageLayout::SetDefaultAnchorCallback([](const VX5EntityGUIPageLayout::AnchorCallbackStruct&) {});
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>");
    VX5EntityGUIPageLayout::SetDefaultAnchorCallback(nullptr);
    page.SetText(L"<a id='pic'>see <img src='plain' oversrc='lit'/></a>");
    page.Think(16.0f);
    ASSERT_EQ(1u, page.GetImageWindow()->GetChildren().size());
    EXPECT_EQ("plain", page.GetImageWindow()->GetChildren().front()->GetType()->GetSpec().typeName);
    const VX5FloatRect link = page.FindElementRect(L"pic");
    const VX5Vector root = app.GetRootWindow()->GetSize();
    // The point lies 0.002 units, or 1.6 pixels, inside the link's left edge, over the word and
    // not over the image. The image has to change because its link is hovered, not because the
    // pointer is on it. The vertical term is the middle of the link: 1 - 2 * (top + bottom) / 2.
    app.GetCursorManager().SetCursorPosition(VX5Vector((link.left + 0.002f) / root.x * 2.0f - 1.0f,
                                                       1.0f - (link.top + link.bottom)));
    page.Think(16.0f);
    ASSERT_NE(nullptr, page.GetPageTexture().GetHoveredLink());
    // The Think before this one finds the hovered link; this one gives the page time to render
    // again with the other image. The child must be fetched anew afterwards, since images are
    // replaced at a render.
    page.Think(16.0f);
    ASSERT_EQ(1u, page.GetImageWindow()->GetChildren().size());
    EXPECT_EQ("lit", page.GetImageWindow()->GetChildren().front()->GetType()->GetSpec().typeName);
}
} // namespace

namespace
{
TEST_F(VX5EntityGUIPageLayoutTest, ShouldLayAUnitQuadOverARectangleOfThePage)
{
    VX5EntityGUIPageLayout& page = Page(SansFont);
    page.UpdateLayout();
    ASSERT_EQ(VX5Point(400, 200), page.GetPageTexture().GetSize());
    // Clip space is 2 units across, so the page's quarter of the width is 0.5 there, and its
    // centre lies at -1 + 0.25 = -0.75. The vertical scale is negative because pixel rows count
    // downwards while clip space points up.
    const VX5Matrix whole = page.GetRectTransform(VX5IntRect(0, 0, 400, 200));
    EXPECT_FLOAT_EQ(0.5f, whole.m[0][0]);
    EXPECT_FLOAT_EQ(-0.5f, whole.m[1][1]);
    EXPECT_FLOAT_EQ(-0.75f, whole.m[3][0]);
    EXPECT_FLOAT_EQ(0.75f, whole.m[3][1]);
    // The lower right quarter is 200 of 400 pixels wide, so its scale is 0.25. Its centre at pixel
    // (300, 150) is three quarters along both sides: -1 + 0.75 * 0.5 = -0.625, and 1 - 0.375 =
    // 0.625.
    const VX5Matrix half = page.GetRectTransform(VX5IntRect(200, 100, 400, 200));
    EXPECT_FLOAT_EQ(0.25f, half.m[0][0]);
    EXPECT_FLOAT_EQ(-0.625f, half.m[3][0]);
    EXPECT_FLOAT_EQ(0.625f, half.m[3][1]);

    // A page without width would mean dividing by zero pixels. The expected values are those of an
    // identity matrix.
    page.SetSize(0.0f, 0.25f);
    page.UpdateLayout();
    const VX5Matrix none = page.GetRectTransform(VX5IntRect(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(1.0f, none.m[0][0]);
    EXPECT_FLOAT_EQ(0.0f, none.m[3][0]);
}
} // namespace

namespace
{
TEST_F(VX5EntityGUIPageLayoutTest, ShouldTakeItsTextFromTheTextVariableAndGiveItsSizeInTheOthers)
{
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>");
    page.SetText(Lines(40));
    page.ScrollToEnd();
    std::wstring text = L"<b>fresh</b> text";
    // The return value is the number of values handled. Writing the text parses it as markup, just
    // as SetText does, and also takes the scroll position back from the end to the top.
    EXPECT_EQ(1u, page.ResolveVariableText("Text", &text, VX5ValueKindWString, VX5ExpressionVarResolver::ModeWrite));
    EXPECT_NE(nullptr, page.GetDocument().FindChild(L"b", false));
    EXPECT_EQ(VX5Point(0, 0), page.GetPageTexture().GetScrollPosition());
    float width = 0.0f;
    float height = 0.0f;
    EXPECT_EQ(1u, page.ResolveVariableText("TextWidth", &width, VX5ValueKindFloat, VX5ExpressionVarResolver::ModeRead));
    EXPECT_EQ(1u, page.ResolveVariableText("TextHeight", &height, VX5ValueKindFloat, VX5ExpressionVarResolver::ModeRead));
    EXPECT_FLOAT_EQ(page.GetTextSize().x, width);
    EXPECT_FLOAT_EQ(page.GetTextSize().y, height);
    EXPECT_GT(width, 0.0f);
    // The size variables are results of the layout, so writing one is refused with 0.
    EXPECT_EQ(0u, page.ResolveVariableText("TextWidth", &width, VX5ValueKindFloat, VX5ExpressionVarResolver::ModeWrite));
}
} // namespace

namespace
{
TEST_F(VX5EntityGUIPageLayoutTest, ShouldShowAnEmptyPageForATextThatCannotBeLaidOutUntilItChanges)
{
    VX5EntityGUIPageLayout& page = Page(SansFont + "<emsize>0.025</emsize>");
    // All four are well-formed, so SetText accepts them and the trouble shows only at layout: an
    // undefined font face, a margin, a truth value and a number that cannot be used. The second
    // Think checks that a failed text also stays harmless in later frames.
    for (const wchar_t* text : {L"<font face='nosuch'>a</font>", L"<p style='margin-bottom:auto'>a</p>",
                                L"<a visible='maybe'>a</a>", L"<font em='big'>a</font>"})
    {
        page.SetText(text);
        EXPECT_NO_THROW(page.Think(16.0f)) << text;
        EXPECT_EQ(VX5Point(0, 0), page.GetContentSize()) << text;
        EXPECT_NO_THROW(page.Think(16.0f)) << text;
    }
    page.SetText(L"fine");
    page.Think(16.0f);
    EXPECT_GT(page.GetContentSize().x, 0);
}
} // namespace

namespace
{
TEST_F(VX5EntityGUIPageLayoutTest, ShouldShowThePageTexelsOnItsOwnSprite)
{
    VX5EntityGUIPageLayout& page = Page(SansFont);
    page.UpdateLayout();
    const VX5Point& texels = page.GetPageTexture().GetTextureSize();
    ASSERT_EQ(VX5Point(400, 200), page.GetPageTexture().GetSize());
    ASSERT_GT(texels.x, 0);
    ASSERT_GT(texels.y, 0);
    const float width = static_cast<float>(texels.x);
    const float height = static_cast<float>(texels.y);
    const float* rect = page.GetSpriteType().GetTextureRect();
    // The rectangle is moved by half a texel on each side, so its extent remains exactly 400 by
    // 200 texels. The texture may be larger than the page: if it were 512 wide, the edges would be
    // 0.5 / 512 and 400.5 / 512.
    EXPECT_FLOAT_EQ(0.5f / width, rect[0]);
    EXPECT_FLOAT_EQ(0.5f / height, rect[1]);
    EXPECT_FLOAT_EQ(400.5f / width, rect[2]);
    EXPECT_FLOAT_EQ(200.5f / height, rect[3]);
    EXPECT_EQ(512.0f, page.GetSpriteType().GetTextureWidth()) << "the sprite type has no definition";

    const auto* reciprocal = dynamic_cast<const VX5ShaderVectorParam*>(
        page.GetParams().Find(VX5EntityGUIPageLayout::SizeReciprocalName));
    ASSERT_NE(nullptr, reciprocal);
    EXPECT_EQ((std::array<float, 4>{1.0f / width, 1.0f / height, 0.0f, 0.0f}), reciprocal->GetValue());

    // The sprite covers the page where the element stands.
    page.SetPosition(0.25f, 0.5f);
    page.UpdateLayout();
    // Laying out does not by itself bring the sprite's world matrix up to date, so the transform
    // is updated before the comparison. At (0.25, 0.5) the page's centre is (-0.5, -0.25) in clip
    // space.
    page.UpdateTransform(true);
    const VX5Matrix expected = page.GetRectTransform(VX5IntRect(0, 0, 400, 200));
    const VX5Matrix& world = page.GetSprite().GetWorldMatrix();
    EXPECT_FLOAT_EQ(expected.m[0][0], world.m[0][0]);
    EXPECT_FLOAT_EQ(expected.m[1][1], world.m[1][1]);
    EXPECT_FLOAT_EQ(expected.m[3][0], world.m[3][0]);
    EXPECT_FLOAT_EQ(expected.m[3][1], world.m[3][1]);
}
} // namespace

namespace
{
// Bars with a trough, a thumb and their two buttons.
std::string BarParts()
{
    // Two parts in five states give ten elements with names such as troughnormal and
    // thumbpressedlit, all of the same frame type. The caller has to define that frame and the
    // button type as well.
    std::string parts;
    for (const char* part : {"trough", "thumb"})
        for (const char* state : {"normal", "pressed", "lit", "pressedlit", "disabled"})
            parts += "<" + std::string(part) + state + "><class>guiframe</class><type>pageframe</type></" +
                     std::string(part) + state + ">";
    return parts + "<advance><class>guibutton</class><type>pagebutton</type></advance>"
                   "<recede><class>guibutton</class><type>pagebutton</type></recede>";
}

TEST_F(VX5EntityGUIPageLayoutTest, ShouldCoupleItsBarsWithTheScrollPosition)
{
    app.Define(EntityXML("guiframe", "pageframe") + EntityXML("guibutton", "pagebutton") +
               EntityXML("guivscrollbar", "fullvbar", BarParts()) + EntityXML("guihscrollbar", "fullhbar", BarParts()));
    VX5EntityGUIPageLayout& page =
        Page(SansFont + "<emsize>0.025</emsize><scale>0.05</scale>"
                        "<vertbar><class>guivscrollbar</class><type>fullvbar</type></vertbar>"
                        "<horzbar><class>guihscrollbar</class><type>fullhbar</type></horzbar>",
             0.5f, 0.25f);
    page.SetText(Lines(40));
    page.Think(16.0f);
    VX5EntityGUIScrollBar& bar = *page.GetVerticalBar();
    const VX5Point& content = page.GetContentSize();
    const VX5Point& shown = page.GetPageTexture().GetSize();
    ASSERT_GT(content.y, shown.y);
    // The bar works in fractions of the whole content. If 40 lines make 800 pixels, the thumb is
    // 200 / 800 = 0.25 and a step 20 / 800 = 0.025. At the end the value is 600 / 800 = 0.75 and
    // not 1, because it marks the top edge of the visible part.
    EXPECT_FLOAT_EQ(static_cast<float>(shown.y) / static_cast<float>(content.y), bar.GetThumbSize());
    EXPECT_FLOAT_EQ(20.0f / static_cast<float>(content.y), bar.GetStep()) << "one line of 20 pixels";

    // The bar follows the scroll position...
    page.ScrollToEnd();
    page.Think(16.0f);
    EXPECT_NEAR(static_cast<float>(content.y - shown.y) / static_cast<float>(content.y), bar.GetValue(), 1e-5f);

    // ... and its buttons move it by a line.
    page.ScrollToTop();
    // Lets the bar take over the new position before its button is used; the step then starts from
    // 0. The Think after Trigger carries the bar's move back to the page, and a further one must
    // not repeat it.
    page.Think(16.0f);
    ASSERT_NE(nullptr, bar.GetAdvanceButton());
    bar.GetAdvanceButton()->Trigger();
    page.Think(16.0f);
    EXPECT_EQ(20, page.GetPageTexture().GetScrollPosition().y);
    page.Think(16.0f);
    EXPECT_EQ(20, page.GetPageTexture().GetScrollPosition().y) << "one click, one line";
}
} // namespace

namespace
{
TEST_F(VX5EntityGUIPageLayoutTest, ShouldShowAWholeThumbForAnEmptyText)
{
    app.Define(EntityXML("guiframe", "pageframe") + EntityXML("guibutton", "pagebutton") +
               EntityXML("guivscrollbar", "fullvbar", BarParts()) + EntityXML("guihscrollbar", "fullhbar", BarParts()));
    VX5EntityGUIPageLayout& page =
        Page(SansFont + "<emsize>0.025</emsize><scale>0.05</scale><vertbarmode>alwayson</vertbarmode>"
                        "<vertbar><class>guivscrollbar</class><type>fullvbar</type></vertbar>"
                        "<horzbar><class>guihscrollbar</class><type>fullhbar</type></horzbar>",
             0.5f, 0.25f);
    // An empty text has a content height of 0, so the thumb and step cannot be found by dividing
    // by it. The bar is forced on so that it is kept up to date at all, and the second Think shows
    // that the values do not drift.
    page.Think(16.0f);
    page.Think(16.0f);
    ASSERT_TRUE(page.GetVerticalBar()->IsVisible());
    EXPECT_EQ(1.0f, page.GetVerticalBar()->GetThumbSize());
    EXPECT_EQ(0.0f, page.GetVerticalBar()->GetValue());
    EXPECT_EQ(0.0f, page.GetVerticalBar()->GetStep());
    EXPECT_EQ(VX5Point(0, 0), page.GetPageTexture().GetScrollPosition());
}
} // namespace
