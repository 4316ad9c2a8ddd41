// Tests of VX5XMLName: owned and shared names, their copies, comparison and order.
#include "vx5/xml/VX5XMLName.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
TEST(VX5XMLName, OwnedNameShouldKeepItsOwnCopyThroughCopiesAndMoves)
{
    std::wstring source = L"a name longer than the short-string room";
    const VX5XMLName owned(source);
    source.clear();
    EXPECT_EQ(L"a name longer than the short-string room", owned.GetText());
    EXPECT_FALSE(owned.IsShared());
    const VX5XMLName copy(owned);
    EXPECT_NE(&owned.GetText(), &copy.GetText());
    VX5XMLName moved(std::move(const_cast<VX5XMLName&>(copy)));
    EXPECT_EQ(owned, moved);
    EXPECT_FALSE(moved.IsShared());
    VX5XMLName assigned;
    assigned = moved;
    EXPECT_EQ(L"a name longer than the short-string room", assigned.GetText());
    EXPECT_NE(&moved.GetText(), &assigned.GetText());
}

TEST(VX5XMLName, SharedNameShouldReferToTheInternedTextThroughCopies)
{
    const std::wstring interned = L"element";
    const VX5XMLName shared = VX5XMLName::Shared(interned);
    EXPECT_TRUE(shared.IsShared());
    EXPECT_EQ(&interned, &shared.GetText());
    const VX5XMLName copy(shared);
    EXPECT_EQ(&interned, &copy.GetText());
    VX5XMLName assigned(std::wstring(L"before"));
    assigned = copy;
    EXPECT_EQ(&interned, &assigned.GetText());
}

TEST(VX5XMLName, SettingShouldSwitchBetweenOwningAndSharing)
{
    const std::wstring interned = L"shared";
    VX5XMLName name;
    EXPECT_TRUE(name.empty());
    name.SetShared(interned);
    EXPECT_EQ(&interned, &name.GetText());
    name.SetOwned(L"owned");
    EXPECT_FALSE(name.IsShared());
    EXPECT_EQ(L"owned", name.GetText());
    EXPECT_EQ(5u, name.size());
}

TEST(VX5XMLName, NamesShouldCompareAndOrderByTheirTexts)
{
    const std::wstring interned = L"b";
    const VX5XMLName shared = VX5XMLName::Shared(interned);
    const VX5XMLName owned(std::wstring(L"b"));
    EXPECT_EQ(shared, owned);
    EXPECT_TRUE(shared == L"b");
    EXPECT_TRUE(shared == std::wstring(L"b"));
    EXPECT_TRUE(shared == std::wstring_view(L"b"));
    EXPECT_FALSE(shared == L"B");
    const VX5XMLNameLess less;
    EXPECT_TRUE(less(VX5XMLName(std::wstring(L"B")), shared));
    EXPECT_TRUE(less(shared, std::wstring_view(L"ba")));
    EXPECT_FALSE(less(std::wstring_view(L"b"), owned));
    EXPECT_TRUE(VX5XMLName(std::wstring(L"a")) < shared);
}
TEST(VX5XMLName, EmptyNamesShouldBeOwnedWhicheverWayTheyAreMade)
{
    const VX5XMLName made;
    const VX5XMLName fromText{std::wstring()};
    for (const VX5XMLName* name : {&made, &fromText})
    {
        EXPECT_FALSE(name->IsShared());
        EXPECT_TRUE(name->empty());
        EXPECT_EQ(0u, name->size());
        EXPECT_EQ(L"", name->GetText());
    }
    EXPECT_EQ(made, fromText);
    const std::wstring interned;
    EXPECT_EQ(made, VX5XMLName::Shared(interned));
}

TEST(VX5XMLName, MovingShouldLeaveAnOwnedNameEmptyAndASharedOneSharing)
{
    VX5XMLName owned(std::wstring(L"owned, long enough to need a block"));
    const std::wstring* text = &owned.GetText();
    const VX5XMLName taken(std::move(owned));
    EXPECT_EQ(text, &taken.GetText());
    EXPECT_TRUE(owned.empty());
    EXPECT_FALSE(owned.IsShared());

    const std::wstring interned = L"shared";
    VX5XMLName shared = VX5XMLName::Shared(interned);
    VX5XMLName assigned(std::wstring(L"replaced, long enough to need a block"));
    assigned = std::move(shared);
    EXPECT_EQ(&interned, &assigned.GetText());
    EXPECT_TRUE(shared.IsShared());
}

TEST(VX5XMLName, AssigningANameToItselfShouldKeepItsText)
{
    VX5XMLName name(std::wstring(L"kept through assignment to itself"));
    VX5XMLName& same = name;
    name = same;
    EXPECT_EQ(L"kept through assignment to itself", name.GetText());
    name = std::move(same);
    EXPECT_EQ(L"kept through assignment to itself", name.GetText());
}

TEST(VX5XMLName, SettingAnOwnedTextAgainShouldReplaceTheTextInPlace)
{
    const std::wstring interned = L"shared";
    VX5XMLName name(std::wstring(L"first owned text"));
    name.SetOwned(L"second owned text");
    EXPECT_EQ(L"second owned text", name.GetText());
    name.SetOwned(L"");
    EXPECT_TRUE(name.empty());
    name.SetShared(interned);
    EXPECT_TRUE(name.IsShared());
    name.SetOwned(L"owned again after sharing");
    EXPECT_FALSE(name.IsShared());
    EXPECT_EQ(L"owned again after sharing", name.GetText());
    EXPECT_EQ(L"shared", interned);
}
} // namespace
