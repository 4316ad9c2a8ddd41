// Tests of VX5XMLNodeArena: interned names and copied texts.
#include "vx5/xml/VX5XMLNodeArena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(VX5XMLNodeArena, InternShouldAnswerOneCopyPerDistinctName)
{
    VX5XMLNodeArena arena;
    // The references are held across later calls and compared by address, so equal texts must lead
    // to the same string object. Case counts: "name" and "Name" are two entries.
    const std::wstring& first = arena.Intern(L"name");
    const std::wstring& other = arena.Intern(L"Name");
    EXPECT_EQ(&first, &arena.Intern(std::wstring(L"name")));
    EXPECT_NE(&first, &other);
    EXPECT_EQ(L"name", first);
    EXPECT_EQ(L"Name", other);
    EXPECT_EQ(L"", arena.Intern(L""));
    EXPECT_EQ(&arena.Intern(L""), &arena.Intern(std::wstring()));
}

TEST(VX5XMLNodeArena, InternedNamesShouldStayWhereTheyAreAsTheTableGrows)
{
    VX5XMLNodeArena arena;
    // Pointers are collected while the table fills and compared only afterwards, because names
    // keep these addresses and a string moved by growth would leave them dangling.
    std::vector<const std::wstring*> names;
    for (int i = 0; i < 5000; ++i)
        names.push_back(&arena.Intern(L"n" + std::to_wstring(i)));
    // Interning each name a second time must find the first string, at its old address and with
    // its text unchanged. The ASSERT forms stop at the first mismatch instead of repeating it
    // thousands of times.
    for (int i = 0; i < 5000; ++i)
    {
        ASSERT_EQ(names[static_cast<size_t>(i)], &arena.Intern(L"n" + std::to_wstring(i)));
        ASSERT_EQ(L"n" + std::to_wstring(i), *names[static_cast<size_t>(i)]);
    }
}

TEST(VX5XMLNodeArena, InternedNamesShouldBeRecordsWithTheirOctetsBeside)
{
    VX5XMLNodeArena arena;
    const std::wstring& ascii = arena.Intern(L"a name longer than any short-string room");
    const std::wstring& letters = arena.Intern(L"\u00E9t\u00E9");
    // A lone surrogate has no UTF-8 form, so its record says that it has no octets. The empty name
    // does have a form, of length zero.
    const std::wstring& surrogate = arena.Intern(L"\xD800");
    EXPECT_EQ(&ascii, &VX5XMLNodeArena::RecordOf(ascii).GetText());
    EXPECT_EQ("a name longer than any short-string room", VX5XMLNodeArena::RecordOf(ascii).GetOctets());
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", VX5XMLNodeArena::RecordOf(letters).GetOctets());
    EXPECT_FALSE(VX5XMLNodeArena::RecordOf(surrogate).HasOctets());
    EXPECT_EQ("", VX5XMLNodeArena::RecordOf(arena.Intern(L"")).GetOctets());
}

TEST(VX5XMLNodeArena, CopyTextShouldCopyAndTerminateTextsOfAnySize)
{
    VX5XMLNodeArena arena;
    // 1u << 20 is 1,048,576 characters, far beyond the short text copied next to it.
    const std::wstring large(1u << 20, L'x');
    const wchar_t* small = arena.CopyText(L"abc");
    const wchar_t* big = arena.CopyText(large);
    EXPECT_EQ(std::wstring(L"abc"), small);
    // CopyText answers only a pointer, so the length comes from the source here, and the null
    // behind the text is checked separately.
    EXPECT_EQ(large, std::wstring(big, large.size()));
    EXPECT_EQ(L'\0', big[large.size()]);
    // A default view has a null data pointer; the copy is still a valid, terminated empty text.
    EXPECT_EQ(L'\0', arena.CopyText(std::wstring_view())[0]);
}
TEST(VX5XMLNodeArena, CopiesShouldKnowTheArenaThatMadeThemInEveryBlock)
{
    VX5XMLNodeArena first;
    VX5XMLNodeArena second;
    // Enough texts to fill several blocks, one beside them too large for any block.
    for (size_t i = 0; i < 20000; ++i)
    {
        // The lengths run from 0 to 36 and start over, so empty texts occur again and again. With
        // their terminators the 20,000 copies come to some 380,000 characters in each arena.
        const std::wstring text(i % 37, L'a');
        // LenderOf is given nothing but the text's pointer. The two arenas are filled in turn, so
        // an answer that merely named the latest arena would fail.
        ASSERT_EQ(&first, &VX5XMLNodeArena::LenderOf(first.CopyText(text)));
        ASSERT_EQ(&second, &VX5XMLNodeArena::LenderOf(second.CopyText(text)));
    }
    const wchar_t* large = first.CopyText(std::wstring(1u << 20, L'y'));
    EXPECT_EQ(&first, &VX5XMLNodeArena::LenderOf(large));
    EXPECT_EQ(&second, &VX5XMLNodeArena::LenderOf(second.CopyText(std::wstring_view())));
}
} // namespace
