// Tests of the attribute array: key order, finding, growth, from the heap and from an arena.
#include "vx5/xml/VX5XMLAttributeMap.h"

#include "vx5/xml/VX5XMLNodeArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Values are only pointers to the map: distinct fake addresses are enough.
VX5XMLDataAny* Value(uintptr_t n)
{
    // Multiplying by 16 gives each n its own aligned address, so 1 becomes address 16 and 2
    // becomes 32. Callers count from 1, because 0 would give a null pointer. The tests compare
    // these pointers and never dereference them.
    return reinterpret_cast<VX5XMLDataAny*>(n * 16);
}

// Finds the place with lower_bound and inserts there, so the order of the map rests on the two
// calls together. Nothing here looks for an equal key, so each test passes keys it has not stored
// yet.
void Store(VX5XMLAttributeMap& map, const std::wstring& key, uintptr_t n)
{
    map.emplace_hint(map.lower_bound(key), VX5XMLName(key), Value(n));
}

// A comma follows each key, so that even an empty key shows: it leaves a comma of its own at the
// front.
std::wstring Keys(const VX5XMLAttributeMap& map)
{
    std::wstring keys;
    for (const auto& [key, value] : map)
        keys += key.GetText() + L",";
    return keys;
}

struct MapCase
{
    // Becomes the suffix of the test's name, so it may hold only letters and digits.
    const char* label;
    bool inArena;
};

class VX5XMLAttributeMapTest : public testing::TestWithParam<MapCase>
{
protected:
    VX5XMLAttributeMapTest() : m_map(GetParam().inArena ? &m_arena : nullptr) {}

    // Declared before the map, so it is built first and destroyed last: the map may hold storage
    // from it until its own destructor has run.
    VX5XMLNodeArena m_arena;
    VX5XMLAttributeMap m_map;
};

TEST_P(VX5XMLAttributeMapTest, ShouldStartEmpty)
{
    EXPECT_TRUE(m_map.empty());
    EXPECT_EQ(0u, m_map.size());
    EXPECT_TRUE(m_map.begin() == m_map.end());
    EXPECT_TRUE(m_map.find(L"a") == m_map.end());
}

TEST_P(VX5XMLAttributeMapTest, ShouldKeepKeysInCodeUnitOrderWhateverOrderTheyComeIn)
{
    // Covers a prefix (m before mm), upper case before lower case, the empty key and a character
    // above 0xFFFF. Values follow the order of insertion, so m has 1 although it ends up sixth.
    const std::vector<std::wstring> keys{L"m", L"b", L"z", L"a", L"B", L"mm", L"", L"\x10000", L"c"};
    for (size_t i = 0; i < keys.size(); ++i)
        Store(m_map, keys[i], i + 1);
    EXPECT_EQ(keys.size(), m_map.size());
    EXPECT_EQ(L",B,a,b,c,m,mm,z,\x10000,", Keys(m_map));
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const auto found = m_map.find(keys[i]);
        ASSERT_TRUE(found != m_map.end()) << i;
        EXPECT_EQ(Value(i + 1), found->second);
    }
    EXPECT_TRUE(m_map.find(L"n") == m_map.end());
    EXPECT_TRUE(m_map.find(L"zz") == m_map.end());
}

TEST_P(VX5XMLAttributeMapTest, ShouldGrowPastManyEntriesKeepingThemAll)
{
    // Keys are ordered as text, so 10 comes before 9 and the insertions land at changing places,
    // not just at the front.
    for (int i = 999; i >= 0; --i)
        Store(m_map, std::to_wstring(i), static_cast<uintptr_t>(i + 1));
    ASSERT_EQ(1000u, m_map.size());
    EXPECT_TRUE(std::is_sorted(m_map.begin(), m_map.end(),
                               [](const auto& a, const auto& b)
                               { return a.first.GetText() < b.first.GetText(); }));
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(Value(static_cast<uintptr_t>(i + 1)), m_map.find(std::to_wstring(i))->second);
}

TEST_P(VX5XMLAttributeMapTest, ShouldAnswerTheNewEntryAndLetItsValueChange)
{
    Store(m_map, L"b", 1);
    // The new entry goes in front of b, so the returned iterator must point to a and not to the
    // entry that was moved aside.
    const auto added = m_map.emplace_hint(m_map.lower_bound(L"a"), VX5XMLName(L"a"), Value(2));
    EXPECT_EQ(L"a", added->first);
    added->second = Value(3);
    EXPECT_EQ(Value(3), m_map.find(L"a")->second);
    EXPECT_EQ(Value(1), m_map.find(L"b")->second);
}

TEST_P(VX5XMLAttributeMapTest, ClearShouldDropEveryEntryAndLeaveTheMapUsable)
{
    Store(m_map, L"a long key that owns its text on the heap", 1);
    Store(m_map, L"b", 2);
    m_map.clear();
    EXPECT_TRUE(m_map.empty());
    Store(m_map, L"c", 3);
    EXPECT_EQ(L"c,", Keys(m_map));
}

TEST_P(VX5XMLAttributeMapTest, SetArenaShouldEmptyTheMapAndTakeLaterEntriesFromThere)
{
    Store(m_map, L"a", 1);
    VX5XMLNodeArena other;
    m_map.SetArena(&other);
    EXPECT_TRUE(m_map.empty());
    EXPECT_EQ(&other, m_map.GetArena());
    Store(m_map, L"b", 2);
    EXPECT_EQ(L"b,", Keys(m_map));
    // The local arena dies at the end of this body, before the fixture's map does, so the map has
    // to let go of it here.
    m_map.SetArena(nullptr);
    EXPECT_EQ(nullptr, m_map.GetArena());
}

TEST_P(VX5XMLAttributeMapTest, ReservedRoomShouldTakeThatManyEntriesInOneArray)
{
    m_map.reserve(3);
    // Iterators are plain pointers, so an unchanged begin() shows that the entries were not moved
    // to another array.
    const auto* const array = m_map.begin();
    Store(m_map, L"c", 3);
    Store(m_map, L"a", 1);
    Store(m_map, L"b", 2);
    EXPECT_EQ(array, m_map.begin());
    EXPECT_EQ(L"a,b,c,", Keys(m_map));
    // Past the room reserved the array grows as it always does.
    Store(m_map, L"d", 4);
    EXPECT_EQ(L"a,b,c,d,", Keys(m_map));
    EXPECT_EQ(Value(2), m_map.find(L"b")->second);
}

TEST_P(VX5XMLAttributeMapTest, ReservingShouldKeepTheEntriesAndNeverShrinkTheRoom)
{
    Store(m_map, L"b", 2);
    Store(m_map, L"a", 1);
    m_map.reserve(5);
    const auto* const array = m_map.begin();
    m_map.reserve(1);
    EXPECT_EQ(array, m_map.begin());
    EXPECT_EQ(L"a,b,", Keys(m_map));
    // Two entries are there already, so these three fill the five reserved places exactly. Had
    // reserve(1) given up room, the array would have to move here.
    for (const wchar_t* key : {L"c", L"d", L"e"})
        Store(m_map, key, 9);
    EXPECT_EQ(array, m_map.begin());
    EXPECT_EQ(L"a,b,c,d,e,", Keys(m_map));
}

INSTANTIATE_TEST_SUITE_P(Storage, VX5XMLAttributeMapTest,
                         testing::Values(MapCase{"Heap", false}, MapCase{"Arena", true}),
                         [](const testing::TestParamInfo<MapCase>& info) { return info.param.label; });
} // namespace
