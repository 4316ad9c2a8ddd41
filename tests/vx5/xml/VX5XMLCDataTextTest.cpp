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
    source.assign(L"changed afterwards");
    EXPECT_TRUE(text.IsLent());
    EXPECT_EQ(nullptr, text.GetOwned());
    EXPECT_EQ(L"text longer than the short-string room", text.View());
    EXPECT_EQ(38u, text.size());
    EXPECT_EQ(L'\0', text.data()[text.size()]);
    EXPECT_EQ(L'l', text[5]);
}

TEST(VX5XMLCDataText, EmptyTextShouldBeEmptyWhereverItLies)
{
    VX5XMLNodeArena arena;
    const VX5XMLCDataText lent(arena, std::wstring_view());
    const VX5XMLCDataText owned;
    EXPECT_TRUE(lent.empty());
    EXPECT_TRUE(owned.empty());
    EXPECT_EQ(lent, owned);
    EXPECT_EQ(L'\0', lent.data()[0]);
}

TEST(VX5XMLCDataText, AssigningShouldMakeTheTextOwned)
{
    VX5XMLNodeArena arena;
    VX5XMLCDataText text(arena, L"lent");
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
    editable += L" and changed";
    EXPECT_EQ(L"lent and changed", text);
    // Assigning keeps the same owned text, so that an editor holding it stays valid.
    text = L"reassigned";
    EXPECT_EQ(&editable, &text.Edit());
    EXPECT_EQ(L"reassigned", editable);
}
} // namespace
