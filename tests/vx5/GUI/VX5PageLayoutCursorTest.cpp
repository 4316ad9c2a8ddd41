// Tests of VX5PageLayoutCursor: events and characters in document order, skipped elements and the end.
#include "vx5/GUI/VX5PageLayoutCursor.h"

#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The walk written out: "<name" and "/name" for events, the characters themselves.
std::wstring Trace(VX5PageLayoutCursor cursor, const wchar_t* skipped = nullptr)
{
    std::wstring trace;
    // The count starts from the cursor's own step, so the loop checks that an advance or a skip
    // adds exactly one, whatever the first number is.
    uint64_t step = cursor.GetStep();
    while (!cursor.AtEnd())
    {
        EXPECT_EQ(step, cursor.GetStep());
        ++step;
        // Text is asked about first, because an element event has no character and a character is
        // neither an opening nor a closing event.
        if (cursor.InText())
        {
            EXPECT_EQ(cursor.GetChar(), cursor.GetText()->View().at(cursor.GetCharPosition()));
            trace += cursor.GetChar();
            cursor.Advance();
            continue;
        }
        const VX5XMLTree* const element = cursor.GetElement();
        trace += (cursor.IsOpening() ? L"<" : L"/") + element->GetName() + L" ";
        // A skip is made at the opening event only. The close event then never reaches the trace,
        // which is how the expected string shows that it was passed over.
        if (skipped && cursor.IsOpening() && element->GetName() == skipped)
            cursor.SkipElement();
        else
            cursor.Advance();
    }
    return trace;
}

TEST(VX5PageLayoutCursor, ShouldVisitOpenEventsCharactersAndCloseEventsInDocumentOrder)
{
    const VX5XMLTree document("<text>ab<b>c</b><br/>d</text>", false);
    // Names are followed by a space and characters are not, so "ab" runs straight into "<b ". The
    // empty br still gives both of its events.
    EXPECT_EQ(L"<text ab<b c/b <br /br d/text ", Trace(VX5PageLayoutCursor(&document)));
}

TEST(VX5PageLayoutCursor, ShouldPassOverASkippedElementWithItsChildrenInOneStep)
{
    const VX5XMLTree document("<text>a<a>bc<i>d</i></a>e</text>", false);
    EXPECT_EQ(L"<text a<a e/text ", Trace(VX5PageLayoutCursor(&document), L"a"));
}

TEST(VX5PageLayoutCursor, ShouldPassOverEmptyTextAndEndAtTheEnd)
{
    VX5XMLTree document(L"text", nullptr);
    document.AddChild(new VX5XMLTree(L"p", nullptr));
    // With the empty text last, the cursor must go from the close of p straight to the close of
    // text, with no stop at a position that has no character.
    VX5XMLCData* const empty = new VX5XMLCData(L"");
    document.AddChild(empty);
    EXPECT_EQ(L"<text <p /p /text ", Trace(VX5PageLayoutCursor(&document)));

    VX5PageLayoutCursor none(nullptr);
    EXPECT_TRUE(none.AtEnd());
    EXPECT_THROW(none.Advance(), VX5Exception);
}

TEST(VX5PageLayoutCursor, ShouldGiveTheAddressOfEachCharacterInsideItsOwnText)
{
    const VX5XMLTree document("<text>xy</text>", false);
    VX5PageLayoutCursor cursor(&document);
    cursor.Advance();
    ASSERT_TRUE(cursor.InText());
    const wchar_t* const first = cursor.GetCharAddress();
    cursor.Advance();
    EXPECT_EQ(first + 1, cursor.GetCharAddress());
    EXPECT_EQ(1u, cursor.GetCharPosition());
    // The cursor stands on y here, and skipping is refused inside text.
    EXPECT_THROW(cursor.SkipElement(), VX5Exception);
}
} // namespace
