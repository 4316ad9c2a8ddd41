// Tests of VX5PageLayoutTexture: line breaking, styles, lists, spacing, alignment, links, measuring and the
// character queries, with the sample game's DejaVu faces.
#include "vx5/GUI/VX5PageLayoutTexture.h"

#include "support/FontTestSupport.h"
#include "support/HeadlessApplication.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5SizedFont.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
// A texture of the "sans" family (regular and bold) at em height 20 on a page of 200 × 400, on an
// application with a headless device and a resource manager to make its texture.
class VX5PageLayoutTextureTest : public testing::Test
{
protected:
    // The style is filled in before SetFont, and the headless rendering is attached first, so the
    // tests may call Update without further set-up.
    VX5PageLayoutTextureTest()
        : fonts(folder.Load(FontFamilyEntry("sans", FontFaceEntry("regular", SansFace) +
                                                        FontFaceEntry("bold", SansBoldFace)))),
          texture(&folder.Application())
    {
        AttachHeadlessRendering(folder.Application(), 64, 48);
        style.family = &fonts.GetFamily("sans");
        style.emHeight = 20;
        texture.SetFont(style);
        texture.SetSize(VX5Point(200, 400));
    }

    // Lays out the mark-up (the content of a "text" root).
    void Show(const std::string& markup)
    {
        // Only hands over the document. Faulty attribute values are not noticed here; they raise
        // later, when Measure or Update runs the layout.
        texture.SetDocument(VX5XMLTree("<text>" + markup + "</text>", false));
    }
    // Starts from the fixture's style, so a test states only what differs: Font(true, 2.0f) is the
    // bold face at twice the size.
    VX5SizedFont& Font(bool bold = false, float factor = 1.0f)
    {
        VX5FontDesc wanted = style;
        wanted.bold = bold;
        wanted.sizeFactor = factor;
        return VX5FontManager::GetSizedFont(wanted);
    }
    // The advance of a run of characters in a font, kerning included.
    int32_t Width(const std::wstring& text, VX5SizedFont& font)
    {
        int32_t width = 0;
        // Glyph index 0 means that no glyph came before, so no kerning is asked for ahead of the
        // first character.
        uint32_t previous = 0;
        for (wchar_t c : text)
        {
            // Tabs and line ends are measured with the glyph of a space.
            const uint32_t index = font.GetGlyphIndex(c == L'\t' || c == L'\n' ? L' ' : c);
            if (previous != 0)
                width += font.GetKerning(previous, index);
            width += font.GetGlyph(index).GetAdvance();
            previous = index;
        }
        return width;
    }
    int32_t Width(const std::wstring& text) { return Width(text, Font()); }
    // Where the pen stands before the last character of the text.
    int32_t PenBefore(const std::wstring& text) { return Width(text) - Width(text.substr(text.size() - 1)); }
    // The n-th character-data node of the document, depth first.
    const VX5XMLCData& TextNode(size_t n = 0)
    {
        // The range check does not stop the function, but at() raises on a bad index, so no wild
        // reference is returned. Hidden elements are searched too, which lets tests ask for text
        // that is not laid out.
        std::vector<const VX5XMLCData*> found;
        Collect(texture.GetDocument(), found);
        EXPECT_LT(n, found.size());
        return *found.at(n);
    }
    static void Collect(const VX5XMLTree& tree, std::vector<const VX5XMLCData*>& found)
    {
        // Elements are entered where they stand among their siblings, so the nodes come out in
        // document order: "a<b>b</b>c" gives a, b and c as 0, 1 and 2.
        for (const VX5XMLElement* child : tree.GetChildren())
            if (const VX5XMLCData* data = child->AsCData())
                found.push_back(data);
            else if (const VX5XMLTree* element = child->AsTree())
                Collect(*element, found);
    }
    // The rectangle of character index of text node n.
    VX5IntRect Rect(size_t index, size_t n = 0)
    {
        // A character is identified by its address inside the document the texture holds. An equal
        // character from another string or another copy of the tree is not found.
        return texture.FindRectOfChar(TextNode(n).text.data() + index);
    }
    int32_t LineHeight() { return Font().GetLineHeight(); }

    // Members are built in this order and destroyed in reverse. The folder owns the application
    // that the fonts and the texture refer to, so it has to be declared first.
    FontTestFolder folder;
    VX5FontManager& fonts;
    VX5FontDesc style;
    VX5PageLayoutTexture texture;
};

TEST_F(VX5PageLayoutTextureTest, ShouldPlaceTheFirstCharacterAtTheMarginsOnTheFirstBaseline)
{
    texture.SetMargins(VX5IntRect(5, 7, 3, 2));
    Show("Hello");
    const VX5IntRect rect = Rect(0);
    EXPECT_EQ(5, rect.left);
    // The first baseline lies a full line height below the top margin, and the glyph box reaches
    // from the ascender above it to the descender below it. The descender is subtracted because it
    // is negative below the baseline.
    EXPECT_EQ(7 + LineHeight() - Font().GetAscender(), rect.top);
    EXPECT_EQ(7 + LineHeight() - Font().GetDescender(), rect.bottom);
    EXPECT_EQ(5 + Width(L"H"), rect.right);
    // The measured size includes the margins on all four sides, and its height ends at the last
    // line's descender, not at a full line.
    EXPECT_EQ(VX5Point(5 + Width(L"Hello") + 3, 7 + LineHeight() - Font().GetDescender() + 2), texture.Measure());
}

TEST_F(VX5PageLayoutTextureTest, ShouldMoveAWordThatDoesNotFitToTheNextLineWithoutItsSpace)
{
    // The page is just wide enough for "aaa bbb".
    const int32_t fits = Width(L"aaa bbb");
    // Two spare pixels hold "aaa bbb" but leave no room for the third word. Index 4 is the first b
    // and index 8 the first c.
    texture.SetSize(VX5Point(fits + 2, 400));
    Show("aaa bbb ccc");
    EXPECT_EQ(Rect(4).top, Rect(0).top);
    const VX5IntRect moved = Rect(8);
    EXPECT_EQ(0, moved.left);
    EXPECT_EQ(Rect(0).top + LineHeight(), moved.top);
    // The width is that of "aaa bbb" alone: the space at which the line was broken adds nothing.
    EXPECT_EQ(VX5Point(fits, 2 * LineHeight() - Font().GetDescender()), texture.Measure());
}

TEST_F(VX5PageLayoutTextureTest, ShouldBreakAWordWiderThanTheLineAtTheCharacterThatOverflows)
{
    const int32_t width = Width(L"mmmm");
    // Four letters fit, and the rest of the page is about half a letter wide, so the fifth cannot.
    texture.SetSize(VX5Point(width + 1 + Width(L"m") / 2, 400));
    Show("mmmmmmmm");
    // The fifth m reaches the limit and starts the second line.
    EXPECT_EQ(Rect(0).top, Rect(3).top);
    EXPECT_EQ(0, Rect(4).left);
    EXPECT_EQ(Rect(0).top + LineHeight(), Rect(4).top);
}

TEST_F(VX5PageLayoutTextureTest, ShouldKeepWordsJoinedByANoBreakSpaceTogether)
{
    const int32_t fits = Width(L"aaa bbb");
    texture.SetSize(VX5Point(fits + 2, 400));
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // c is one. The two bytes are the UTF-8 form of one no-break space, so bbb starts at index 4
    // and ccc at 8.
    Show("aaa bbb\xC2\xA0" "ccc");
    EXPECT_EQ(Rect(0).top + LineHeight(), Rect(4).top);
    EXPECT_EQ(0, Rect(4).left);
    EXPECT_EQ(Rect(4).top, Rect(8).top);
}

TEST_F(VX5PageLayoutTextureTest, ShouldCollapseWhiteSpaceOnlyWhenAskedTo)
{
    Show("  a  b");
    // Leading spaces vanish, so a, at index 2, starts at the margin. Of the two spaces in the
    // middle one is kept.
    EXPECT_EQ(0, Rect(2).left);
    EXPECT_EQ(PenBefore(L"a b"), Rect(5).left);
    // The second space of the pair, index 4, has no place in the layout, and asking for its
    // rectangle raises.
    EXPECT_THROW(Rect(4), VX5XMLException);

    // The same document is laid out anew after the setting changes, with no second call of Show.
    texture.SetCollapseWhiteSpace(false);
    EXPECT_EQ(PenBefore(L"  a"), Rect(2).left);
    EXPECT_EQ(PenBefore(L"  a  b"), Rect(5).left);
}

TEST_F(VX5PageLayoutTextureTest, ShouldRefuseToFindACharacterThatIsNotLaidOut)
{
    Show("ab<a visible='false'>cd</a>");
    EXPECT_NO_THROW(Rect(1));
    try
    {
        // Node 1 is the hidden "cd": it is part of the document, yet it has no rectangle.
        Rect(0, 1);
        FAIL() << "a hidden character was found";
    }
    catch (const VX5XMLException& error)
    {
        EXPECT_EQ(L"Could not find character with FindRectOfCharPolicy.", error.GetMessage());
    }
    // This address lies in no text of the document, and the search must end with the same
    // exception.
    const std::wstring outside = L"x";
    EXPECT_THROW(texture.FindRectOfChar(outside.data()), VX5XMLException);
}

TEST_F(VX5PageLayoutTextureTest, ShouldDrawTheBoldPartOfAWordInTheBoldFaceAndGoOnInTheRegularOne)
{
    Show("a<b>b</b>c");
    // The new face starts exactly where the pen stands, with no kerning between glyphs of
    // different faces, and c follows at the right edge of the bold b.
    EXPECT_EQ(Width(L"a"), Rect(0, 1).left);
    EXPECT_EQ(Width(L"a") + Width(L"b", Font(true)), Rect(0, 1).right);
    EXPECT_EQ(Rect(0, 1).right, Rect(0, 2).left);
}

TEST_F(VX5PageLayoutTextureTest, ShouldEndLinesAtBreaksAndParagraphsWithTheirSpacing)
{
    // The text nodes are a, b, c, d and e. An opening p does not end the line before it, so c
    // stands beside b.
    Show("a<br/><br/>b<p>c</p><p style='margin-bottom:1.5em'>d</p>e");
    const int32_t line = LineHeight();
    const VX5IntRect a = Rect(0, 0);
    EXPECT_EQ(a.top + 2 * line, Rect(0, 1).top);
    // The paragraph ends after c with half a line of spacing, after d with one and a half.
    EXPECT_EQ(Rect(0, 1).top, Rect(0, 2).top);
    // Spacing is added to the line advance in whole pixels. A line height of 23 would give 11 for
    // the default factor of 0.5 and 34 for 1.5.
    EXPECT_EQ(Rect(0, 2).top + line + line / 2, Rect(0, 3).top);
    EXPECT_EQ(Rect(0, 3).top + line + line * 3 / 2, Rect(0, 4).top);
}

TEST_F(VX5PageLayoutTextureTest, ShouldAddTheSpacingOfAnEmptyParagraphAndOfTwoParagraphEndsInARow)
{
    // An empty paragraph still ends the line that holds a, and adds its half line once.
    Show("a<p/>b");
    EXPECT_EQ(Rect(0, 0).top + LineHeight() + LineHeight() / 2, Rect(0, 1).top);
    Show("<p><p>a</p></p>b");
    // Two closings in a row end one line but add both spacings. Each is truncated by itself, so a
    // line height of 23 gives 11 + 11 = 22, not 23.
    EXPECT_EQ(Rect(0, 0).top + LineHeight() + 2 * (LineHeight() / 2), Rect(0, 1).top);
}

TEST_F(VX5PageLayoutTextureTest, ShouldNotCountTheSpacingAfterTheLastLine)
{
    // The spacing belongs to the step to a following line. Without one the height ends at the
    // descender, as for plain text.
    Show("<p>a</p>");
    EXPECT_EQ(LineHeight() - Font().GetDescender(), texture.Measure().y);
}

TEST_F(VX5PageLayoutTextureTest, ShouldRefuseAMarginBottomThatIsNoNumberAndEndThePass)
{
    // Show takes the document without complaint. The value is read during the layout, so the
    // exception comes out of Measure.
    Show("<p style='margin-bottom: auto'>a</p>");
    EXPECT_THROW(texture.Measure(), VX5BadLexicalCast);
}

TEST_F(VX5PageLayoutTextureTest, ShouldAlignLinesRightAndCentre)
{
    texture.SetMargins(VX5IntRect(10, 0, 6, 0));
    Show("<p align='right'>ab</p><p align='centre'>ab</p>");
    // A line aligned right ends at the right margin, 6 pixels from the edge.
    EXPECT_EQ(200 - 6 - Width(L"ab"), Rect(0, 0).left);
    // A centred line gets half of the free width between the margins, in whole pixels, counted
    // from the left margin.
    EXPECT_EQ(10 + (200 - 10 - 6 - Width(L"ab")) / 2, Rect(0, 1).left);
}

TEST_F(VX5PageLayoutTextureTest, ShouldJustifyEveryWrappedLineButTheLastOfAParagraph)
{
    texture.SetMargins(VX5IntRect(0, 0, 4, 0));
    Show("<p>aa bb cc dd ee ff gg hh ii jj kk ll mm nn oo pp qq rr</p>");
    const VX5XMLCDataText& text = TextNode().text;
    int32_t wrapped = 0;
    // The bound keeps i + 2 inside the text, since the loop looks at a character, the space behind
    // it and the start of the next word.
    for (size_t i = 0; i + 2 < text.size(); ++i)
    {
        // The last character of a line that wrapped reaches the right margin exactly.
        if (text[i] != L' ' && text[i + 1] == L' ' && Rect(i + 2).top != Rect(i).top)
        {
            ++wrapped;
            EXPECT_EQ(200 - 4, Rect(i).right) << i;
        }
    }
    // Without this check the test would also pass if no line had wrapped and the loop had compared
    // nothing.
    EXPECT_GT(wrapped, 1);
    // The last line keeps its natural spacing.
    const size_t last = text.size() - 2;
    // The text ends in "qq rr", so last is the first r and last - 3 the first q. Their distance
    // equals that of unstretched text.
    EXPECT_EQ(Rect(last - 3).left + PenBefore(L"qq r"), Rect(last).left);
}

TEST_F(VX5PageLayoutTextureTest, ShouldUseTwiceTheEmHeightInBoldForAHeadingWhateverTheFontAround)
{
    Show("<font em='0.5'><h1>A</h1><h2>B</h2></font>");
    // The heading's factor replaces the surrounding one: the size is 2.0 times the em height, not
    // 2.0 × 0.5.
    VX5SizedFont& h1 = Font(true, 2.0f);
    const VX5IntRect a = Rect(0, 0);
    EXPECT_EQ(Width(L"A", h1), a.right - a.left);
    EXPECT_EQ(h1.GetAscender() - h1.GetDescender(), a.bottom - a.top);
    EXPECT_EQ(Width(L"B", Font(true, 1.8f)), Rect(0, 1).right - Rect(0, 1).left);
}

TEST_F(VX5PageLayoutTextureTest, ShouldIndentListItemsAndStartAListOnANewLine)
{
    Show("x<ul marker='-'><li>a</li><li>b</li></ul>y");
    // Items are indented by the marker's width plus one pixel size of the font.
    const int32_t indent = Width(L"-") + static_cast<int32_t>(Font().GetPixelSize());
    EXPECT_EQ(Rect(0, 0).top + LineHeight(), Rect(0, 1).top);
    EXPECT_EQ(indent, Rect(0, 1).left);
    EXPECT_EQ(indent, Rect(0, 2).left);
    // After the list the indent is gone, and y starts a new line at the margin.
    EXPECT_EQ(0, Rect(0, 3).left);
    EXPECT_EQ(Rect(0, 2).top + LineHeight(), Rect(0, 3).top);
}

TEST_F(VX5PageLayoutTextureTest, ShouldMoveThePenFromTheLeftMarginEvenInsideAList)
{
    texture.SetMargins(VX5IntRect(10, 0, 10, 0));
    Show("<dl><dd>a<move fromleft='50'/>b</dd></dl>");
    // The percentage applies to the width between the margins: 200 - 20 = 180, half of it is 90,
    // and the left margin of 10 is added. The indent of the dd plays no part.
    EXPECT_EQ(10 + 90, Rect(0, 1).left);
    // The inner parentheses make the two calls one macro argument. The exception arises in
    // Measure, when the move is laid out.
    EXPECT_THROW((Show("<move fromleft='5px'/>"), texture.Measure()), VX5BadLexicalCast);
}

TEST_F(VX5PageLayoutTextureTest, ShouldHoldAMoveFarBeyondThePageWithinItsBound)
{
    // 1e30 percent of the text width lies far past any page: the pen stops at 2^24 pixels.
    texture.SetMargins(VX5IntRect(10, 0, 10, 0));
    // Wrapping is off so that a pen far to the right does not send the next character to a new
    // line.
    texture.SetWrap(false);
    Show("a<move fromleft='1e30'/>b<br/>c<move fromleft='-1e30'/>d");
    EXPECT_EQ(10 + 16777216, Rect(0, 1).left);
    // The bound holds in both directions and is counted from the left margin, so d lands far left
    // of the page.
    EXPECT_EQ(10 - 16777216, Rect(0, 3).left);
    EXPECT_NO_THROW(texture.Measure(false));
}

TEST_F(VX5PageLayoutTextureTest, ShouldMeasureUnbrokenLinesWithoutWrap)
{
    texture.SetMargins(VX5IntRect(3, 0, 5, 0));
    const std::wstring longLine = L"one two three four five six seven eight nine ten";
    Show("<p>one two three four five six seven eight nine ten</p><p>short</p>");
    // The argument replaces the wrap setting for this call only, as the check of GetWrap at the
    // end confirms.
    const VX5Point unwrapped = texture.Measure(false);
    // The width comes from the widest paragraph, and both side margins are added to it.
    EXPECT_EQ(3 + Width(longLine) + 5, unwrapped.x);
    EXPECT_LE(texture.Measure(true).x, 200);
    EXPECT_TRUE(texture.GetWrap());
}

TEST_F(VX5PageLayoutTextureTest, ShouldFindTheCharacterAtAPointByItsHalves)
{
    Show("abc");
    const VX5XMLCDataText& text = TextNode().text;
    const VX5IntRect b = Rect(1);
    const int32_t middle = b.top + 2;
    // A point in the left half of b gives its own index, 1. In the right half it gives the index
    // behind it, 2, as for a text caret.
    EXPECT_EQ(1u, texture.FindCharAtPos(VX5Point(b.left + 1, middle), text));
    EXPECT_EQ(2u, texture.FindCharAtPos(VX5Point(b.right - 1, middle), text));
    // Right of the last character the answer is the text's length, 3, an index with no character.
    // A point below the last line gets the same answer.
    EXPECT_EQ(3u, texture.FindCharAtPos(VX5Point(190, middle), text));
    EXPECT_EQ(3u, texture.FindCharAtPos(VX5Point(1, b.bottom + 50), text));
}

TEST_F(VX5PageLayoutTextureTest, ShouldAnswerTheLinesFirstCharacterForAPointLeftOfIt)
{
    texture.SetMargins(VX5IntRect(20, 0, 0, 0));
    Show("abc");
    const VX5IntRect a = Rect(0);
    // The point lies in the left margin of 20 pixels but at the height of the line, so the line
    // decides and its first index comes back.
    EXPECT_EQ(0u, texture.FindCharAtPos(VX5Point(5, a.top + 2), TextNode().text));
}

TEST_F(VX5PageLayoutTextureTest, ShouldRecordOneRectangleForEachLineALinkTouches)
{
    const int32_t fits = Width(L"aaa bbb");
    texture.SetSize(VX5Point(fits + 2, 400));
    Show("aaa <a id='go'>bbb ccc</a>");
    // The link's rectangles are recorded by the update, so it has to run before the anchors are
    // read.
    texture.Update(0.0f);
    ASSERT_EQ(1u, texture.GetAnchors().size());
    const VX5PageLayoutAnchor& anchor = texture.GetAnchors().front();
    // The page holds "aaa bbb", so ccc wraps, and the link has one piece at the end of the first
    // line and one at the start of the second.
    ASSERT_EQ(2u, anchor.rects.size());
    EXPECT_EQ(Rect(0, 1).left, anchor.rects[0].left);
    EXPECT_EQ(0, anchor.rects[1].left);
    EXPECT_TRUE(anchor.closed);
    const VX5XMLTree* element = nullptr;
    VX5IntRect rect;
    ASSERT_TRUE(texture.FindElementRect(L"go", element, rect));
    EXPECT_EQ(L"a", element->GetName());
    // The answer encloses both pieces: left and bottom come from the second line, top and right
    // from the first, whose piece reaches further right.
    EXPECT_EQ(VX5IntRect(0, anchor.rects[0].top, anchor.rects[0].right, anchor.rects[1].bottom), rect);
    EXPECT_FALSE(texture.FindElementRect(L"gone", element, rect));
}

TEST_F(VX5PageLayoutTextureTest, ShouldHoverALinkOnlyStrictlyInsideItsRectangle)
{
    Show("x <a>link</a>");
    texture.Update(0.0f);
    const VX5IntRect rect = texture.GetAnchors().front().rects.front();
    // A point on the left edge is still outside. Nothing is hovered before or after, so no new
    // render becomes due.
    texture.UpdateHover(VX5Point(rect.left, rect.top + 1));
    EXPECT_EQ(nullptr, texture.GetHoveredLink());
    EXPECT_FALSE(texture.IsChanged());
    texture.UpdateHover(VX5Point(rect.left + 1, rect.top + 1));
    ASSERT_NE(nullptr, texture.GetHoveredLink());
    EXPECT_TRUE(texture.IsChanged());
    // This update clears the changed flag, so the last check can only be met by the pointer
    // leaving the link. The right edge counts as outside too.
    texture.Update(0.0f);
    texture.UpdateHover(VX5Point(rect.right, rect.top + 1));
    EXPECT_EQ(nullptr, texture.GetHoveredLink());
    EXPECT_TRUE(texture.IsChanged());
}

TEST_F(VX5PageLayoutTextureTest, ShouldRecordNoRectangleForAHiddenLink)
{
    // The id does not matter here: a hidden link is left out of the layout and so leaves no anchor
    // at all, not one with an empty list.
    Show("x <a visible='false' id='h'>link</a>");
    texture.Update(0.0f);
    EXPECT_TRUE(texture.GetAnchors().empty());
}

TEST_F(VX5PageLayoutTextureTest, ShouldMakeProgressOnAPageNarrowerThanOneGlyph)
{
    // No glyph fits into 3 pixels. A line must still take at least one character, or the layout
    // would go on breaking lines without end.
    texture.SetSize(VX5Point(3, 400));
    Show("wide words <b>here</b> <ul><li>x</li></ul><img src='none'/>");
    const VX5Point size = texture.Measure();
    EXPECT_GT(size.y, 10 * LineHeight());
    // The second letter of "wide" already stands one line lower, so a line holds a single
    // character.
    EXPECT_EQ(Rect(0, 0).top + LineHeight(), Rect(1, 0).top);
}

TEST_F(VX5PageLayoutTextureTest, ShouldTakeAnEqualDocumentAsNoChange)
{
    Show("abc");
    texture.Update(0.0f);
    EXPECT_FALSE(texture.IsChanged());
    // Documents are compared by content: a second tree with the same text returns false and causes
    // no render.
    EXPECT_FALSE(texture.SetDocument(VX5XMLTree("<text>abc</text>", false)));
    EXPECT_FALSE(texture.IsChanged());
    EXPECT_TRUE(texture.SetDocument(VX5XMLTree("<text>abd</text>", false)));
    EXPECT_TRUE(texture.IsChanged());
}

TEST_F(VX5PageLayoutTextureTest, ShouldRoundTextureSidesUpToPowersOfTwoWhenTheDeviceNeedsThem)
{
    texture.SetRequiresPowerOfTwo(true);
    texture.SetSize(VX5Point(300, 100));
    // Each side is rounded up by itself: 300 becomes 512 and 100 becomes 128.
    EXPECT_EQ(VX5Point(512, 128), texture.GetTextureSize());
    texture.SetSize(VX5Point(256, 0));
    // A side that is already a power of two stays, and a side of 0 becomes 1, the smallest power.
    EXPECT_EQ(VX5Point(256, 1), texture.GetTextureSize());
    texture.SetRequiresPowerOfTwo(false);
    texture.SetSize(VX5Point(300, 100));
    EXPECT_EQ(VX5Point(300, 100), texture.GetTextureSize());
}

TEST_F(VX5PageLayoutTextureTest, ShouldRefitItsTextureAtOnceWhenTheDeviceNeedChanges)
{
    // The fixture's page is 200 x 400.
    Show("text");
    texture.Update(0.0f);
    EXPECT_FALSE(texture.IsChanged());
    texture.SetRequiresPowerOfTwo(true);
    // 200 × 400 becomes 256 × 512 as soon as the need is set, without waiting for an update.
    EXPECT_EQ(VX5Point(256, 512), texture.GetTextureSize());
    EXPECT_TRUE(texture.IsChanged());
    // Clears the flag, so that the repeated setting below is seen to leave it clear.
    texture.Update(0.0f);
    texture.SetRequiresPowerOfTwo(true);
    EXPECT_FALSE(texture.IsChanged()) << "the same need keeps the texture";
    texture.SetRequiresPowerOfTwo(false);
    EXPECT_EQ(VX5Point(200, 400), texture.GetTextureSize());
    EXPECT_TRUE(texture.IsChanged());
}

TEST_F(VX5PageLayoutTextureTest, ShouldRefuseAnUnknownFaceAndEndThePass)
{
    Show("<font face='nosuch'>a</font>");
    try
    {
        // The face is looked up when the text is laid out, so Show passes and Measure raises.
        texture.Measure();
        FAIL() << "an unknown face was taken";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Couldn't find font family: nosuch", error.GetMessage());
    }
}
} // namespace

namespace
{
// The texels of a page's texture (0xAARRGGBB), read back through its lock; 0 outside it.
class PageTexels
{
public:
    // Copies the texels under the lock and unlocks at once, so the texture is free for the next
    // update. If the lock fails, the sizes stay 0 and At answers 0 everywhere.
    explicit PageTexels(VX5PageLayoutTexture& texture)
    {
        VX5RasterRegion level;
        if (!texture.GetTexture().Lock(level))
        {
            ADD_FAILURE() << "the page's texture could not be locked";
            return;
        }
        m_width = level.width;
        m_height = level.height;
        for (int32_t y = 0; y < m_height; ++y)
            for (int32_t x = 0; x < m_width; ++x)
            {
                // The 4 is the number of bytes in a texel. They lie in memory as blue, green, red
                // and alpha, and are put together with alpha on top.
                const uint8_t* const texel = level.Texel(x, y, 4);
                m_texels.push_back(static_cast<uint32_t>(texel[3]) << 24 | static_cast<uint32_t>(texel[2]) << 16 |
                                   static_cast<uint32_t>(texel[1]) << 8 | texel[0]);
            }
        texture.GetTexture().Unlock();
    }
    uint32_t At(int32_t x, int32_t y) const
    {
        // This check must come before the index is worked out: a negative x would otherwise land
        // in the row above.
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return 0;
        // The copy has no padding between rows, so the index is y × width + x.
        return m_texels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
    }

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    std::vector<uint32_t> m_texels;
};

// Whether any texel of the rectangle (texture pixels) has alpha, and the colour of the most covered one.
struct Coverage
{
    bool any = false;
    uint32_t strongest = 0;
};

Coverage CoverageIn(VX5PageLayoutTexture& texture, const VX5IntRect& rect)
{
    // The texture is read anew in this call, so the answer shows its state now. A render made
    // later needs another call.
    const PageTexels texels(texture);
    Coverage coverage;
    // Right and bottom are excluded, which lets adjoining rectangles be checked without sharing a
    // texel.
    for (int32_t y = rect.top; y < rect.bottom; ++y)
        for (int32_t x = rect.left; x < rect.right; ++x)
        {
            const uint32_t pixel = texels.At(x, y);
            if ((pixel >> 24) == 0)
                continue;
            coverage.any = true;
            // The colour is taken from the texel with the highest alpha, not from a thin edge of a
            // glyph. Of equal ones the first stays.
            if ((pixel >> 24) > (coverage.strongest >> 24))
                coverage.strongest = pixel;
        }
    return coverage;
}

TEST_F(VX5PageLayoutTextureTest, ShouldRenderGlyphsInTheirColourAndLeaveTheRestTransparent)
{
    Show("H<colour value='#00ff00'>H</colour>");
    texture.Update(0.0f);
    EXPECT_FALSE(texture.IsChanged());
    const Coverage white = CoverageIn(texture, Rect(0, 0));
    ASSERT_TRUE(white.any);
    // The mask drops the alpha, so the check does not depend on how fully the glyph covers its
    // strongest texel.
    EXPECT_EQ(0xFFFFFFu, white.strongest & 0xFFFFFF);
    const Coverage green = CoverageIn(texture, Rect(0, 1));
    ASSERT_TRUE(green.any);
    EXPECT_EQ(0x00FF00u, green.strongest & 0xFFFFFF);
    // From below the line to the end of the page nothing may be drawn, which also shows that the
    // texture is cleared.
    EXPECT_FALSE(CoverageIn(texture, VX5IntRect(0, Rect(0, 0).bottom + 1, 200, 400)).any);
}

TEST_F(VX5PageLayoutTextureTest, ShouldDrawLinksOrangeAndTheHoveredOneYellowAndUnderlined)
{
    Show("<a>go</a>");
    texture.Update(0.0f);
    const VX5IntRect glyph = Rect(0);
    EXPECT_EQ(0xFFAA00u, CoverageIn(texture, glyph).strongest & 0xFFFFFF);
    const VX5IntRect link = texture.GetAnchors().front().rects.front();
    texture.UpdateHover(VX5Point(link.left + 1, link.top + 1));
    // Hovering only marks the page as changed. The colour and the underline appear with this
    // render.
    texture.Update(0.0f);
    EXPECT_EQ(0xFFFF00u, CoverageIn(texture, glyph).strongest & 0xFFFFFF);
    // The underline is an opaque yellow row below the baseline.
    const int32_t baseline = glyph.top + Font().GetAscender();
    // The underline position is measured upward from the baseline and is negative below it, so
    // subtracting it moves the row down.
    const int32_t row = baseline - Font().GetUnderlinePosition();
    EXPECT_EQ(0xFFFFFF00u, PageTexels(texture).At(glyph.left + 1, row));
}

TEST_F(VX5PageLayoutTextureTest, ShouldShowTheSecondLineAtTheTopWhenScrolledByALine)
{
    Show("a<br/>b");
    // Taken before the scroll, because the rectangles follow the scroll position, as the
    // comparison below shows.
    const VX5IntRect second = Rect(0, 1);
    texture.SetScrollPosition(VX5Point(0, LineHeight()));
    texture.Update(0.0f);
    const VX5IntRect shown = Rect(0, 1);
    EXPECT_EQ(second.top - LineHeight(), shown.top);
    EXPECT_TRUE(CoverageIn(texture, shown).any);
}

TEST_F(VX5PageLayoutTextureTest, ShouldLeaveThePowerOfTwoMarginOfTheTextureTransparent)
{
    texture.SetRequiresPowerOfTwo(true);
    // The page is 30 × 30 and its texture 32 × 32, which leaves two columns and two rows over.
    texture.SetSize(VX5Point(30, 30));
    // Ten wide letters overflow the small page, so glyphs come up against its edges and would show
    // in the margin if they were not clipped to the page.
    Show("mmmmmmmmmm");
    texture.Update(0.0f);
    EXPECT_EQ(VX5Point(32, 32), texture.GetTextureSize());
    EXPECT_FALSE(CoverageIn(texture, VX5IntRect(30, 0, 32, 32)).any);
    EXPECT_FALSE(CoverageIn(texture, VX5IntRect(0, 30, 32, 32)).any);
    EXPECT_TRUE(CoverageIn(texture, VX5IntRect(0, 0, 30, 30)).any);
}
} // namespace

namespace
{
TEST_F(VX5PageLayoutTextureTest, ShouldAdvanceTheFirstLineByItsAscentWhenAsked)
{
    Show("a<br/>b");
    texture.SetFirstLineByAscent(true);
    // The first baseline now lies one ascender below the top, so the glyph box starts at 0 instead
    // of at the line height less the ascender.
    EXPECT_EQ(0, Rect(0, 0).top);
    // The second baseline is a full line height below the first. Taking the ascender off again
    // gives the top of b, so only the first line is affected.
    EXPECT_EQ(Font().GetAscender() + LineHeight() - Font().GetAscender(), Rect(0, 1).top);
}

TEST_F(VX5PageLayoutTextureTest, ShouldLayOutAnItemOutsideAnyListWithoutABullet)
{
    Show("<li>a</li><dd>b</dd>c");
    // Without a list around it there is no indent, but the item still ends its line, so a, b and c
    // stand on three lines.
    EXPECT_EQ(0, Rect(0, 0).left);
    EXPECT_EQ(Rect(0, 0).top + LineHeight(), Rect(0, 1).top);
    EXPECT_EQ(Rect(0, 1).top + LineHeight(), Rect(0, 2).top);
    // Rendering has to get through an item that belongs to no list without raising.
    texture.Update(0.0f);
}

TEST_F(VX5PageLayoutTextureTest, ShouldMeasureNothingForAnEmptyText)
{
    Show("");
    EXPECT_EQ(VX5Point(0, 0), texture.Measure());
    // Elements without any text make no line, not even a paragraph with its spacing, so both sides
    // stay 0.
    Show("<b></b><p align='right'></p>");
    EXPECT_EQ(VX5Point(0, 0), texture.Measure());
}

TEST_F(VX5PageLayoutTextureTest, ShouldMarkChangedOnlyForSettingsThatDiffer)
{
    Show("a");
    texture.Update(0.0f);
    // The calls up to the check repeat the scroll position, wrap, margins and size already in
    // force, and must not make a render due.
    EXPECT_FALSE(texture.SetScrollPosition(VX5Point(0, 0)));
    texture.SetWrap(true);
    texture.SetMargins(VX5IntRect());
    texture.SetSize(VX5Point(200, 400));
    EXPECT_FALSE(texture.IsChanged());
    EXPECT_TRUE(texture.SetScrollPosition(VX5Point(0, 3)));
    EXPECT_TRUE(texture.IsChanged());
    // Clears the flag left by the scroll, so the next check depends on the margins alone.
    texture.Update(0.0f);
    texture.SetMargins(VX5IntRect(1, 0, 0, 0));
    EXPECT_TRUE(texture.IsChanged());
}
} // namespace

namespace
{
TEST_F(VX5PageLayoutTextureTest, ShouldDrawTheBulletJustLeftOfEachItem)
{
    Show("<ul marker='-'><li>a</li></ul><dl><li>b</li></dl>");
    texture.Update(0.0f);
    const VX5IntRect a = Rect(0, 0);
    // The bullet's box ends where the item's text begins and is as wide as the marker. The strip
    // further left stays empty, so the bullet is not drawn at the page's edge.
    EXPECT_TRUE(CoverageIn(texture, VX5IntRect(a.left - Width(L"-"), a.top, a.left, a.bottom)).any);
    EXPECT_FALSE(CoverageIn(texture, VX5IntRect(0, a.top, a.left - Width(L"-"), a.bottom)).any);
    // An item of a list without bullets draws the middle dot.
    const VX5IntRect b = Rect(0, 1);
    EXPECT_TRUE(CoverageIn(texture, VX5IntRect(b.left - Width(L"\u00B7"), b.top, b.left, b.bottom)).any);
}
} // namespace

namespace
{
TEST_F(VX5PageLayoutTextureTest, ShouldMakeItsTextureAtTheTextureSizeAndAgainWhenTheSizeChanges)
{
    Show("a");
    // The texture is made by the first update and not by setting a size or a document.
    EXPECT_EQ(nullptr, texture.GetTexture().GetResource()) << "no texture before the first update";
    texture.Update(0.0f);
    const VX5DynamicTextureResource* const first = texture.GetTexture().GetResource();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(", Width 200, Height 400, Levels 1", first->GetDescription());
    texture.SetSize(VX5Point(100, 50));
    // The resource goes at once and the next update makes the new one, so a pointer taken earlier,
    // like first, must not be used after a change of size.
    EXPECT_EQ(nullptr, texture.GetTexture().GetResource()) << "a new size lets the old texture go";
    texture.Update(0.0f);
    ASSERT_NE(nullptr, texture.GetTexture().GetResource());
    EXPECT_EQ(", Width 100, Height 50, Levels 1", texture.GetTexture().GetResource()->GetDescription());
    EXPECT_FALSE(texture.IsChanged());
}

TEST_F(VX5PageLayoutTextureTest, ShouldRenderAgainWhenTheDeviceTextureIsGone)
{
    Show("H");
    texture.Update(0.0f);
    ASSERT_FALSE(texture.IsChanged());
    // Takes the device texture away without marking the page as changed, so the update has to
    // notice the loss by itself and draw again.
    texture.GetTexture().GetResource()->Flush();
    texture.Update(0.0f);
    EXPECT_FALSE(texture.IsChanged());
    EXPECT_TRUE(CoverageIn(texture, Rect(0)).any) << "the page is drawn into the new texture";
}

TEST_F(VX5PageLayoutTextureTest, ShouldKeepTheRenderDueWhileTheTextureCannotBeLocked)
{
    Show("H");
    texture.Update(0.0f);
    texture.MarkChanged();
    VX5RasterRegion held;
    // The test holds the lock itself, so the lock tried by the following update fails. The update
    // then returns without raising.
    ASSERT_TRUE(texture.GetTexture().Lock(held));
    texture.Update(0.0f);
    EXPECT_TRUE(texture.IsChanged()) << "the failed lock leaves the render due";
    // The lock has to be given back first; the next update can then do the render that is still
    // due.
    ASSERT_TRUE(texture.GetTexture().Unlock());
    texture.Update(0.0f);
    EXPECT_FALSE(texture.IsChanged());
    EXPECT_TRUE(CoverageIn(texture, Rect(0)).any);
}

TEST_F(VX5PageLayoutTextureTest, ShouldUnlockItsTextureWhenTheRenderRaises)
{
    Show("<font face='nosuch'>a</font>");
    // The exception leaves in the middle of the render, while the texture is locked. The lock must
    // be released on this way out as well, or no later update could draw.
    EXPECT_THROW(texture.Update(0.0f), VX5Exception);
    // The render did not finish, so it stays due.
    EXPECT_TRUE(texture.IsChanged());
    EXPECT_FALSE(texture.GetTexture().IsLocked());
}
} // namespace

namespace
{
TEST_F(VX5PageLayoutTextureTest, ShouldSetTheViewToIdentityAndTheProjectionsToThePagesPixelToClipTransform)
{
    VX5ShaderManager& shaders = *folder.Application().GetShaderManager();
    // The built-in parameters are registered before the update, so that they exist when it sets
    // them.
    ASSERT_TRUE(shaders.RegisterBuiltInParams(&folder.Application()));
    Show("a");
    texture.Update(0.0f);
    const auto matrix = [&shaders](uint32_t id) {
        // The cast gives null for an unknown id or another kind of parameter. The check does not
        // stop the lambda, which then returns sixteen zeros, and the comparison fails without a
        // null being followed.
        const auto* param = dynamic_cast<const VX5ShaderMatrixParam*>(shaders.GetParam(id));
        EXPECT_NE(nullptr, param) << id;
        return param ? param->GetValue() : std::array<float, 16>{};
    };
    const std::array<float, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The page's texture is 200 × 400: x' = x / 100 - 1, y' = 1 - y / 200.
    const std::array<float, 16> toClip{0.01f, 0, 0, 0, 0, -0.005f, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    // The offsets stand in the last row, so points are row vectors: x = 0 gives -1 and x = 200
    // gives 1, while y = 0 gives 1 and y = 400 gives -1, as clip space points up.
    EXPECT_EQ(identity, matrix(VX5ShaderParamViewMat));
    EXPECT_EQ(toClip, matrix(VX5ShaderParamProjMat));
    // With an identity view the product equals the projection, so the two hold the same numbers.
    EXPECT_EQ(toClip, matrix(VX5ShaderParamViewProjMat));
}
} // namespace
