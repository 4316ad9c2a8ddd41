// Tests of VX5XMLCDataText: texts lent from a node arena and owned texts.
#include "vx5/xml/VX5XMLCDataText.h"

#include "vx5/xml/VX5XMLNodeArena.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{
TEST(VX5XMLCDataText, TextMadeInAnArenaShouldBeLentAndTerminated)
{
    VX5XMLNodeArena arena;
    std::wstring source = L"text longer than the short-string room";
    const VX5XMLCDataText text(arena, source);
    // Changing the source after construction shows that the text has its own copy in the arena and
    // does not point into the string it was made from.
    source.assign(L"changed afterwards");
    EXPECT_TRUE(text.IsLent());
    EXPECT_EQ(nullptr, text.GetOwned());
    EXPECT_EQ(L"text longer than the short-string room", text.View());
    // The count leaves out the terminator, which is why data()[size()] may be read and must be
    // zero.
    EXPECT_EQ(38u, text.size());
    EXPECT_EQ(L'\0', text.data()[text.size()]);
    EXPECT_EQ(L'l', text[5]);
}

TEST(VX5XMLCDataText, EmptyTextShouldBeEmptyWhereverItLies)
{
    VX5XMLNodeArena arena;
    // A default view has a null data pointer, so this also covers a source without any characters
    // to point to. The result must still be terminated.
    const VX5XMLCDataText lent(arena, std::wstring_view());
    const VX5XMLCDataText owned;
    EXPECT_TRUE(lent.empty());
    EXPECT_TRUE(owned.empty());
    // Equality goes by content: a lent text and an owned one are equal when their characters are.
    EXPECT_EQ(lent, owned);
    EXPECT_EQ(L'\0', lent.data()[0]);
}

TEST(VX5XMLCDataText, AssigningShouldMakeTheTextOwned)
{
    VX5XMLNodeArena arena;
    VX5XMLCDataText text(arena, L"lent");
    // Only this first assignment starts from a lent text; the two after it replace text that is
    // already owned.
    text = std::wstring(L"assigned");
    EXPECT_FALSE(text.IsLent());
    EXPECT_EQ(L"assigned", text);
    text = L"from characters";
    EXPECT_EQ(L"from characters", text);
    text = std::wstring_view(L"from a view");
    EXPECT_EQ(std::wstring(L"from a view"), text);
}

TEST(VX5XMLCDataText, CopiesShouldOwnTheirText)
{
    VX5XMLNodeArena arena;
    const VX5XMLCDataText lent(arena, L"lent");
    // Copy construction and copy assignment both take the characters and not the loan, so a copy
    // does not depend on the arena.
    const VX5XMLCDataText copy(lent);
    EXPECT_FALSE(copy.IsLent());
    EXPECT_EQ(lent, copy);
    VX5XMLCDataText assigned;
    assigned = lent;
    EXPECT_FALSE(assigned.IsLent());
    EXPECT_EQ(L"lent", assigned.Copy());
}

TEST(VX5XMLCDataText, EditShouldHandOutTheOwnedTextWithTheLentContent)
{
    VX5XMLNodeArena arena;
    VX5XMLCDataText text(arena, L"lent");
    std::wstring& editable = text.Edit();
    EXPECT_EQ(L"lent", editable);
    // The change is made through the reference alone, and the text must show it without being
    // told.
    editable += L" and changed";
    EXPECT_EQ(L"lent and changed", text);
    // Assigning keeps the same owned text, so that an editor holding it stays valid.
    text = L"reassigned";
    EXPECT_EQ(&editable, &text.Edit());
    EXPECT_EQ(L"reassigned", editable);
}
// Each way a lent text becomes owned tells the arena that lent it, and no other.
struct Change
{
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*apply)(VX5XMLCDataText& text);
};

class VX5XMLCDataTextChange : public testing::TestWithParam<Change>
{
};

TEST_P(VX5XMLCDataTextChange, LentTextThatBecomesOwnedShouldTellTheArenaThatLentIt)
{
    VX5XMLNodeArena lender;
    VX5XMLNodeArena other;
    VX5XMLCDataText text(lender, L"lent text");
    // The control: it stays lent throughout, so its arena must still report that it holds only its
    // own.
    const VX5XMLCDataText untouched(other, L"lent elsewhere");
    // A lent text by itself does not count against its arena; only the change applied next may
    // turn this answer to false.
    EXPECT_TRUE(lender.HoldsOnlyItsOwn());
    GetParam().apply(text);
    EXPECT_FALSE(text.IsLent());
    EXPECT_FALSE(lender.HoldsOnlyItsOwn());
    EXPECT_TRUE(other.HoldsOnlyItsOwn());
    EXPECT_TRUE(untouched.IsLent());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, VX5XMLCDataTextChange,
    testing::Values(Change{"AssignedAText", [](VX5XMLCDataText& t) { t = std::wstring(L"assigned"); }},
                    Change{"AssignedAnotherNode", [](VX5XMLCDataText& t) { t = VX5XMLCDataText(L"other"); }},
                    Change{"EditedInPlace", [](VX5XMLCDataText& t) { t.Edit() += L" changed"; }}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(VX5XMLCDataText, OwnedTextShouldKeepItsAddressAndCountThroughChanges)
{
    VX5XMLCDataText text;
    EXPECT_FALSE(text.IsLent());
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(L'\0', text.data()[0]);
    // This is the address of the string object, not of its characters. The long assignment below
    // may move the characters, but the object must stay where it is.
    const std::wstring* owned = text.GetOwned();
    ASSERT_NE(nullptr, owned);
    text = std::wstring(L"a text longer than the short-string room");
    EXPECT_EQ(owned, text.GetOwned());
    EXPECT_EQ(40u, text.size());
    // Shortening through the reference bypasses assignment, so size() and the terminator must
    // follow the string itself: 40 characters become 3.
    text.Edit().resize(3);
    EXPECT_EQ(3u, text.size());
    EXPECT_EQ(L"a t", text.View());
    EXPECT_EQ(L'\0', text.data()[3]);
}
} // namespace
