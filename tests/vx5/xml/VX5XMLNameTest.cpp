// Tests of VX5XMLName: owned and shared names, their copies, comparison and order, and the UTF-8
// octets they keep.
#include "vx5/xml/VX5XMLName.h"

#include "vx5/xml/VX5XMLNodeArena.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
TEST(VX5XMLName, OwnedNameShouldKeepItsOwnCopyThroughCopiesAndMoves)
{
    // The text is meant to be too long for the string's inner buffer, so that copies and moves
    // deal with allocated storage. Clearing the source afterwards shows that the name does not
    // depend on it.
    std::wstring source = L"a name longer than the short-string room";
    const VX5XMLName owned(source);
    source.clear();
    EXPECT_EQ(L"a name longer than the short-string room", owned.GetText());
    EXPECT_FALSE(owned.IsShared());
    const VX5XMLName copy(owned);
    // Two owning names hold two strings, so the addresses must differ though the texts are equal.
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
    // A sharing name keeps the address of this string, not its characters. The string has to
    // outlive each name that shares it, which the order of declaration provides for here.
    const std::wstring interned = L"element";
    const VX5XMLName shared = VX5XMLName::Shared(interned);
    EXPECT_TRUE(shared.IsShared());
    EXPECT_EQ(&interned, &shared.GetText());
    const VX5XMLName copy(shared);
    EXPECT_EQ(&interned, &copy.GetText());
    VX5XMLName assigned(std::wstring(L"before"));
    // Assignment takes over the manner of holding as well: the name owned "before" and now refers
    // to the interned string itself.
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
    // Going from sharing to owning has to give the name a string of its own and must not write
    // into the shared one.
    name.SetOwned(L"owned");
    EXPECT_FALSE(name.IsShared());
    EXPECT_EQ(L"owned", name.GetText());
    EXPECT_EQ(5u, name.size());
}

// Equality and order look at the text only, so a shared and an owned "b" are equal although they
// lie in different strings.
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
    // The order is by character code and heeds case: 'B' (0x42) comes before 'b' (0x62). A text
    // also comes before its own extensions, so "b" is less than "ba".
    EXPECT_TRUE(less(VX5XMLName(std::wstring(L"B")), shared));
    EXPECT_TRUE(less(shared, std::wstring_view(L"ba")));
    // Equal texts must not count as less, or ordered containers would break. The mix of a view and
    // a name shows that a lookup needs no name built for it.
    EXPECT_FALSE(less(std::wstring_view(L"b"), owned));
    EXPECT_TRUE(VX5XMLName(std::wstring(L"a")) < shared);
}
TEST(VX5XMLName, EmptyNamesShouldBeOwnedWhicheverWayTheyAreMade)
{
    const VX5XMLName made;
    // The braces matter: with round brackets this line would declare a function and no name.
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
    // Sharing an empty string still gives a name equal to the others, because the comparison does
    // not ask how the text is held.
    EXPECT_EQ(made, VX5XMLName::Shared(interned));
}

TEST(VX5XMLName, MovingShouldLeaveAnOwnedNameEmptyAndASharedOneSharing)
{
    VX5XMLName owned(std::wstring(L"owned, long enough to need a block"));
    // The address of the string object is noted, not that of its characters. Finding it again in
    // the new name shows that a move hands over the whole string and copies nothing.
    const std::wstring* text = &owned.GetText();
    const VX5XMLName taken(std::move(owned));
    EXPECT_EQ(text, &taken.GetText());
    EXPECT_TRUE(owned.empty());
    EXPECT_FALSE(owned.IsShared());

    const std::wstring interned = L"shared";
    VX5XMLName shared = VX5XMLName::Shared(interned);
    VX5XMLName assigned(std::wstring(L"replaced, long enough to need a block"));
    // The target owns a text of its own, which the assignment has to replace by the shared
    // address.
    assigned = std::move(shared);
    EXPECT_EQ(&interned, &assigned.GetText());
    // Moving from a sharing name leaves it sharing, while an owning one is left empty and owning,
    // as checked above.
    EXPECT_TRUE(shared.IsShared());
}

TEST(VX5XMLName, AssigningANameToItselfShouldKeepItsText)
{
    VX5XMLName name(std::wstring(L"kept through assignment to itself"));
    // Compilers may warn about a plain "name = name"; the reference keeps the same object on both
    // sides without that. An assignment that dropped its old text before reading the new one would
    // lose it here.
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
    // The name shared this string before it was given an owned text again, so a replacement
    // written through the shared address would show up here.
    EXPECT_EQ(L"shared", interned);
}
} // namespace

namespace
{
// A text and the UTF-8 octets a name keeps for it. The count is given separately because a text
// may contain a null character, where a plain C string would seem to end.
struct OctetsCase
{
    const char* what;
    std::wstring text;
    // Null for a text that keeps no octets.
    const char* octets;
    size_t octetCount;
};

class VX5XMLNameOctets : public ::testing::TestWithParam<OctetsCase>
{
protected:
    // Tells apart two views of size zero: a null pointer means that no octets are kept, a pointer
    // that is not null means that the kept form is empty. Comparing the views alone would find
    // them equal, hence the checks of data().
    void ExpectOctets(const VX5XMLName& name) const
    {
        const std::string_view octets = name.GetOctets();
        EXPECT_EQ(GetParam().text, name.GetText());
        if (!GetParam().octets)
        {
            EXPECT_EQ(nullptr, octets.data());
            EXPECT_EQ(0u, octets.size());
            return;
        }
        ASSERT_NE(nullptr, octets.data());
        EXPECT_EQ(std::string_view(GetParam().octets, GetParam().octetCount), octets);
    }
};

TEST_P(VX5XMLNameOctets, OwnedAndArenaNamesShouldKeepTheUTF8OfTheirText)
{
    // The shared name below refers to a record inside this arena, so the arena is declared first
    // and destroyed last.
    VX5XMLNodeArena arena;
    const VX5XMLName owned(GetParam().text);
    // Intern answers a plain string reference, and RecordOf leads from it to the record that holds
    // the octets beside the text. Sharing the record is what lets the name have octets without
    // owning them.
    const VX5XMLName shared = VX5XMLName::Shared(VX5XMLNodeArena::RecordOf(arena.Intern(GetParam().text)));
    EXPECT_TRUE(shared.IsShared());
    ExpectOctets(owned);
    ExpectOctets(shared);
    // A name shared with a text that is no record keeps none.
    EXPECT_EQ(nullptr, VX5XMLName::Shared(GetParam().text).GetOctets().data());
}

TEST_P(VX5XMLNameOctets, CopiesAndMovesShouldKeepTheOctets)
{
    VX5XMLName owned(GetParam().text);
    const VX5XMLName copy(owned);
    ExpectOctets(copy);
    // A copy must have octets of its own. The comparison makes sense only where there are some:
    // without octets both pointers are null, and for empty texts nothing is claimed about the
    // storage.
    if (!GetParam().text.empty() && GetParam().octets)
    {
        EXPECT_NE(owned.GetOctets().data(), copy.GetOctets().data());
    }
    VX5XMLName assigned(std::wstring(L"before"));
    assigned = copy;
    ExpectOctets(assigned);
    const VX5XMLName moved(std::move(owned));
    ExpectOctets(moved);
    EXPECT_EQ("", owned.GetOctets());
    // The name moved from is empty and keeps the empty form, not none, even in the rows whose text
    // had no octets.
    EXPECT_NE(nullptr, owned.GetOctets().data());
    VX5XMLName moveAssigned;
    // The source is const, so a temporary copy is made to be the thing moved from.
    moveAssigned = VX5XMLName(moved);
    ExpectOctets(moveAssigned);
    VX5XMLName set(std::wstring(L"something else"));
    set.SetOwned(GetParam().text);
    ExpectOctets(set);
    VX5XMLNodeArena arena;
    set.SetShared(VX5XMLNodeArena::RecordOf(arena.Intern(GetParam().text)));
    ExpectOctets(set);
    EXPECT_TRUE(set.IsShared());
}

// In "NonAscii" the letters take 1 + 2 + 3 octets, the ideograph 3 and the last character 4,
// together 13. Surrogates and values above 0x10FFFF have no UTF-8 form, so their names keep none.
// 255 letters have a form, but one that is an octet too long to be kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLNameOctets,
    ::testing::Values(OctetsCase{"Empty", L"", "", 0}, OctetsCase{"Ascii", L"unit", "unit", 4},
                      OctetsCase{"Long", L"a name longer than any short-string room",
                                 "a name longer than any short-string room", 40},
                      OctetsCase{"NonAscii", L"w\u00E4gen\u5175\U0001F600", "w\xC3\xA4gen\xE5\x85\xB5\xF0\x9F\x98\x80", 13},
                      OctetsCase{"LastCodePoint", std::wstring(1, static_cast<wchar_t>(0x10FFFF)), "\xF4\x8F\xBF\xBF", 4},
                      OctetsCase{"LoneSurrogate", L"a\xD800", nullptr, 0},
                      OctetsCase{"LastSurrogate", L"\xDFFF", nullptr, 0},
                      OctetsCase{"PastTheLastCodePoint", std::wstring(1, static_cast<wchar_t>(0x110000)), nullptr, 0},
                      OctetsCase{"Negative", std::wstring(1, static_cast<wchar_t>(-1)), nullptr, 0},
                      OctetsCase{"NullCharacter", std::wstring(L"a\0b", 3), "a\0b", 3},
                      OctetsCase{"LongerThanKept", std::wstring(255, L'a'), nullptr, 0}),
    [](const ::testing::TestParamInfo<OctetsCase>& info) { return std::string(info.param.what); });
} // namespace

namespace
{
TEST(VX5XMLName, NamesShouldKeepFormsOfUpTo254OctetsAndNoLonger)
{
    // The limit counts octets and not characters: 127 letters of two octets each make 254, which
    // just fits, and the one "a" added below makes 255, which is dropped whole and not cut.
    const VX5XMLName longest(std::wstring(127, L'\u00E9'));
    std::string expected;
    for (int i = 0; i < 127; ++i)
        expected += "\xC3\xA9";
    EXPECT_EQ(expected, longest.GetOctets());
    EXPECT_EQ(nullptr, VX5XMLName(std::wstring(127, L'\u00E9') + L"a").GetOctets().data());
    EXPECT_EQ(std::string(254, 'a'), VX5XMLName(std::wstring(254, L'a')).GetOctets());
}
} // namespace
