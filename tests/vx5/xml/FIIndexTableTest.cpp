// Tests of the Fast Infoset writer's index table with integer keys: every pattern of keys is found
// again through the table's growth, and consecutive keys share their slots' neighbourhood.
#include "vx5/xml/FIIndexTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace
{
using IntegerTable = FIIndexTable<int64_t, FINearbyIntegersTag, std::equal_to<int64_t>>;

struct KeyPattern
{
    const char* name;
    // Must give a different key for every i below 20100, because the test expects each insertion
    // to be new and the last 100 keys to be absent. The odd multiplier of the last pattern keeps
    // its products distinct modulo 2^64.
    std::function<int64_t(int64_t)> key;
};

const KeyPattern kKeyPatterns[] = {
    {"Consecutive", [](int64_t i) { return i; }},
    {"ConsecutiveNegative", [](int64_t i) { return -i - 1; }},
    {"MultiplesOfEight", [](int64_t i) { return i * 8; }},
    {"MultiplesOfAPowerOfTwo", [](int64_t i) { return i << 20; }},
    {"HighBitsOnly", [](int64_t i) { return i << 33; }},
    {"GroupsOfThreeInEveryEight", [](int64_t i) { return (i / 3) * 8 + i % 3; }},
    {"Scattered", [](int64_t i) { return static_cast<int64_t>(static_cast<uint64_t>(i) * 0x9E3779B97F4A7C1ull); }},
};

class FIIndexTableKeys : public testing::TestWithParam<KeyPattern>
{
};
} // namespace

TEST_P(FIIndexTableKeys, ShouldFindEveryKeyAddedThroughItsGrowthAndNoOther)
{
    constexpr int64_t kKeys = 20000;
    const KeyPattern& pattern = GetParam();
    IntegerTable table;
    for (int64_t i = 0; i < kKeys; ++i)
    {
        const uint32_t index = static_cast<uint32_t>(i + 1);
        // FindOrAdd answers FINoIndex for a new key and stores the index that the callable
        // supplies.
        ASSERT_EQ(FINoIndex, table.FindOrAdd(pattern.key(i), [index] { return index; })) << i;
    }
    EXPECT_EQ(static_cast<size_t>(kKeys), table.GetCount());
    // Looking up only after the last insertion means that each key has been through every later
    // growth, so one lost or changed on the way shows here.
    for (int64_t i = 0; i < kKeys; ++i)
        ASSERT_EQ(static_cast<uint32_t>(i + 1), table.Find(pattern.key(i))) << i;
    for (int64_t i = kKeys; i < kKeys + 100; ++i)
        EXPECT_EQ(FINoIndex, table.Find(pattern.key(i))) << i;
}

// The pattern's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Patterns, FIIndexTableKeys, testing::ValuesIn(kKeyPatterns),
                         [](const testing::TestParamInfo<KeyPattern>& info) { return info.param.name; });

TEST(FINearbyIntegersTag, KeysDifferingInTheirLowestThreeBitsShouldShareAllOtherBitsOfTheTag)
{
    const FINearbyIntegersTag tag;
    // Every group is a multiple of 8, so adding 0 to 7 changes the lowest three bits alone, also
    // below zero: -8 + 7 = -1.
    for (const int64_t group : {int64_t{0}, int64_t{8}, int64_t{-8}, int64_t{1} << 40})
    {
        for (int64_t low = 0; low < 8; ++low)
        {
            EXPECT_EQ(tag(group) >> 3, tag(group + low) >> 3) << group << " + " << low;
            EXPECT_EQ(static_cast<uint32_t>(low), tag(group + low) & 7u);
        }
    }
    // A tag whose upper bits were constant would pass the loop above, and this check rules that
    // out.
    EXPECT_NE(tag(int64_t{0}) >> 3, tag(int64_t{8}) >> 3) << "the next group lies elsewhere";
}
