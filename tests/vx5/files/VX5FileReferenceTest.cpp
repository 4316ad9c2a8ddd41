// Tests of VX5FileReference: construction and the two orders of references.
#include "vx5/files/VX5FileReference.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <set>

// The narrow constructor decodes its text as UTF-8: the bytes C3 A9 become the one character
// U+00E9, and a lone FF, which can't start a sequence, raises.
TEST(VX5FileReference, ShouldDecodeAUTF8PathAndKeepIdAndTime)
{
    const VX5FileReference reference("resources/caf\xC3\xA9.xnt", 7, 99);
    EXPECT_EQ(L"resources/caf\u00E9.xnt", reference.path);
    EXPECT_EQ(7u, reference.systemId);
    EXPECT_EQ(99, reference.modifiedTime);
    EXPECT_THROW(VX5FileReference(std::string("\xFF")), VX5UnicodeException);
    const VX5FileReference empty;
    EXPECT_EQ(0u, empty.systemId);
    EXPECT_EQ(0, empty.modifiedTime);
}

TEST(VX5FileReference, ShouldOrderByPathElementsOnly)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        // Sign of comparing a with b; the loop expects the opposite sign when the two are swapped.
        int32_t order;
    };
    // Both separators are equal, and doubled or trailing ones add no element, but a leading one
    // counts. Elements are compared whole, so "x/a.txt" comes before "x.y/a.txt" although '.'
    // sorts below '/' as a character.
    const Case cases[] = {
        {L"a/b", L"a\\b", 0}, {L"a//b", L"a/b", 0},
        {L"a/b/", L"a/b", 0}, {L"A/b", L"a/b", -1},
        {L"a/b", L"a/c", -1}, {L"a", L"a/b", -1},
        {L"a/b", L"ab", -1},  {L"/a", L"a", -1},
        {L"", L"a", -1},      {L"x/a.txt", L"x.y/a.txt", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.order, VX5ComparePathElements(c.a, c.b)) << c.a << " " << c.b;
        EXPECT_EQ(-c.order, VX5ComparePathElements(c.b, c.a)) << c.b << " " << c.a;
        // Ids and times differ in each pair, so an order that looked at them would break the equal
        // cases.
        EXPECT_EQ(c.order < 0, VX5FileReference(c.a, 1, 5) < VX5FileReference(c.b, 2, 1));
    }
}

TEST(VX5FileReference, ShouldKeepTheFirstOfEqualPathsInASet)
{
    std::set<VX5FileReference> references;
    references.insert(VX5FileReference(L"x/y.xnt", 10));
    // Inserting an equal path leaves the set as it is, so id 10 stays.
    references.insert(VX5FileReference(L"x\\y.xnt", 20));
    ASSERT_EQ(1u, references.size());
    EXPECT_EQ(10u, references.begin()->systemId);
}

TEST(VX5FileReference, ShouldOrderOlderFirstByTime)
{
    std::multiset<VX5FileReference, VX5FileReference::TimeModifiedPredicate> byTime;
    byTime.insert(VX5FileReference(L"new", 0, 300));
    byTime.insert(VX5FileReference(L"old", 0, -5));
    byTime.insert(VX5FileReference(L"mid", 0, 100));
    // A multiset keeps elements with equal keys in insertion order, so "mid" stays ahead of
    // "mid2".
    byTime.insert(VX5FileReference(L"mid2", 0, 100));
    std::vector<std::wstring> order;
    for (const VX5FileReference& r : byTime)
        order.push_back(r.path);
    EXPECT_EQ((std::vector<std::wstring>{L"old", L"mid", L"mid2", L"new"}), order);
}
