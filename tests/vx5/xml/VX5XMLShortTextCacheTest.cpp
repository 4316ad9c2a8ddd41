// Tests of the short-text cache: identical short texts lend one copy, every other text its own.
#include "vx5/xml/VX5XMLShortTextCache.h"

#include "vx5/VX5Random.h"
#include "vx5/xml/VX5XMLNodeArena.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace
{
std::wstring_view ViewOf(const VX5XMLCDataText::Lent& lent)
{
    return std::wstring_view(lent.units, lent.size);
}

TEST(VX5XMLShortTextCache, SameShortTextShouldLendOneCopyOfTheArena)
{
    VX5XMLNodeArena arena;
    VX5XMLShortTextCache cache(arena);
    std::wstring text = L"\n\t\t";
    const VX5XMLCDataText::Lent first = cache.Lend(text);
    // The text read next lies in the reader's buffer again, not where the copy is.
    text.assign(L"\n\t\t");
    const VX5XMLCDataText::Lent second = cache.Lend(text);
    EXPECT_EQ(first.units, second.units);
    EXPECT_EQ(L"\n\t\t", ViewOf(second));
    EXPECT_EQ(L'\0', second.units[second.size]);
    EXPECT_EQ(&arena, &VX5XMLNodeArena::LenderOf(second.units));
}

TEST(VX5XMLShortTextCache, EmptyTextShouldBeSharedAndTerminated)
{
    VX5XMLNodeArena arena;
    VX5XMLShortTextCache cache(arena);
    const VX5XMLCDataText::Lent first = cache.Lend(std::wstring_view());
    const VX5XMLCDataText::Lent second = cache.Lend(std::wstring_view(L"", 0));
    EXPECT_EQ(first.units, second.units);
    EXPECT_EQ(0u, second.size);
    EXPECT_EQ(L'\0', second.units[0]);
}

// Texts that must never be taken for each other: the same count, the same ends, one unit apart.
struct TextPair
{
    const wchar_t* first;
    const wchar_t* second;
};

class VX5XMLShortTextCacheDistinct : public testing::TestWithParam<TextPair>
{
};

TEST_P(VX5XMLShortTextCacheDistinct, DifferentTextsShouldEachLendTheirOwnContent)
{
    VX5XMLNodeArena arena;
    VX5XMLShortTextCache cache(arena);
    const std::wstring first = GetParam().first;
    const std::wstring second = GetParam().second;
    // Each twice, so that the second lookups meet whatever the first ones left in the table.
    for (int round = 0; round < 2; ++round)
    {
        const VX5XMLCDataText::Lent a = cache.Lend(first);
        const VX5XMLCDataText::Lent b = cache.Lend(second);
        EXPECT_EQ(first, ViewOf(a));
        EXPECT_EQ(second, ViewOf(b));
        EXPECT_NE(a.units, b.units);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, VX5XMLShortTextCacheDistinct,
                         testing::Values(TextPair{L"true", L"True"}, TextPair{L"\n\t", L"\n\t\t"},
                                         TextPair{L"archer", L"arXher"}, TextPair{L"a", L"b"},
                                         TextPair{L"", L" "}, TextPair{L"ab", L"ba"},
                                         TextPair{L"knight of the realm", L"knight of thX realm"},
                                         TextPair{L"x\u00C9y", L"x\u00C8y"}));

TEST(VX5XMLShortTextCache, TextsTooLongOrNumbersShouldTakeACopyEach)
{
    VX5XMLNodeArena arena;
    VX5XMLShortTextCache cache(arena);
    const std::wstring longText(VX5XMLShortTextCache::MostSharedUnits + 1, L'x');
    const std::wstring longest(VX5XMLShortTextCache::MostSharedUnits, L'x');
    for (const std::wstring& text : {longText, std::wstring(L"12"), std::wstring(L"-0.5"), std::wstring(L".5")})
    {
        const VX5XMLCDataText::Lent first = cache.Lend(text);
        const VX5XMLCDataText::Lent second = cache.Lend(text);
        EXPECT_NE(first.units, second.units);
        EXPECT_EQ(text, ViewOf(second));
    }
    EXPECT_EQ(cache.Lend(longest).units, cache.Lend(longest).units);
}

TEST(VX5XMLShortTextCache, ManyTextsMeetingInTheTableShouldEachReadAsGiven)
{
    VX5XMLNodeArena arena;
    VX5XMLShortTextCache cache(arena);
    VX5Random random(11);
    const std::wstring letters = L"ab \t\n";
    std::vector<std::pair<std::wstring, VX5XMLCDataText::Lent>> lent;
    for (int i = 0; i < 5000; ++i)
    {
        std::wstring text(static_cast<size_t>(random.Next()) % 7, L' ');
        for (wchar_t& c : text)
            c = letters[static_cast<size_t>(random.Next()) % letters.size()];
        lent.emplace_back(text, cache.Lend(text));
    }
    // Copies stay as they were made, whatever later texts did to the table.
    for (const auto& [text, copy] : lent)
    {
        ASSERT_EQ(text, ViewOf(copy));
        ASSERT_EQ(L'\0', copy.units[copy.size]);
    }
}
} // namespace
