// Tests of the names met in one text: each found again by its units as the arena's one copy.
#include "vx5/xml/VX5XMLTextNames.h"
#include "vx5/xml/VX5XMLNodeArena.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Looks names up by the units between two pointers and checks by address that the arena's one copy
// comes back. A name interned through the table or directly in the arena must be the same string
// object, so the tests hold references and compare their addresses.
TEST(VX5XMLTextNames, ShouldAnswerTheArenasCopyOfTheName)
{
    VX5XMLNodeArena arena;
    VX5XMLTextNames<char> names(arena);
    const std::string text = "unit health unit";
    const std::wstring& first = names.Intern(text.data(), text.data() + 4);
    EXPECT_EQ(L"unit", first);
    EXPECT_EQ(&arena.Intern(L"unit"), &first);
    EXPECT_EQ(&first, &names.Intern(text.data() + 12, text.data() + 16)) << "the same units elsewhere";
    EXPECT_EQ(L"health", names.Intern(text.data() + 5, text.data() + 11));
}

TEST(VX5XMLTextNames, ShouldTellNamesThatShareABeginningApart)
{
    VX5XMLNodeArena arena;
    VX5XMLTextNames<char> names(arena);
    const std::string text = "abcab";
    // The longer name goes in first, so a lookup that compared just the common beginning would
    // answer "abc" for "ab".
    const std::wstring& longer = names.Intern(text.data(), text.data() + 3);
    const std::wstring& shorter = names.Intern(text.data(), text.data() + 2);
    EXPECT_EQ(L"abc", longer);
    EXPECT_EQ(L"ab", shorter);
    EXPECT_EQ(&shorter, &names.Intern(text.data() + 3, text.data() + 5));
    EXPECT_EQ(L"", names.Intern(text.data(), text.data()));
}

TEST(VX5XMLTextNames, ShouldKeepEveryNameWhileItGrows)
{
    VX5XMLNodeArena arena;
    VX5XMLTextNames<wchar_t> names(arena);
    std::vector<std::wstring> texts;
    for (int i = 0; i < 1000; ++i)
        texts.push_back(L"n" + std::to_wstring(i));
    // Holds addresses, not texts: 1000 different names must give 1000 different copies.
    std::set<const std::wstring*> copies;
    for (const std::wstring& text : texts)
        copies.insert(&names.Intern(text.data(), text.data() + text.size()));
    EXPECT_EQ(texts.size(), copies.size());
    // The second pass runs on the grown table and must find the names put in before it grew.
    for (const std::wstring& text : texts)
    {
        const std::wstring& copy = names.Intern(text.data(), text.data() + text.size());
        EXPECT_EQ(text, copy);
        EXPECT_EQ(&arena.Intern(text), &copy);
    }
}
} // namespace
