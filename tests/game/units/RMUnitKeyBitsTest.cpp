// Tests of the bit-word key set of the actions' index of players: it walks as an ordered set of the same keys
// would, also while a walk erases what it meets.
#include "game/units/RMUnitKeyBits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace
{
std::vector<uint32_t> Walk(const RMUnitKeyBits& keys)
{
    std::vector<uint32_t> walked;
    for (const uint32_t key : keys)
        walked.push_back(key);
    return walked;
}

struct KeyCase
{
    const char* name;
    std::vector<uint32_t> inserted;
};

class RMUnitKeyBitsTest : public testing::TestWithParam<KeyCase>
{
};

TEST_P(RMUnitKeyBitsTest, ShouldWalkItsKeysInOrderOnceEach)
{
    RMUnitKeyBits keys;
    std::set<uint32_t> expected;
    for (const uint32_t key : GetParam().inserted)
        EXPECT_EQ(expected.insert(key).second, keys.insert(key)) << key;
    EXPECT_EQ(std::vector<uint32_t>(expected.begin(), expected.end()), Walk(keys));
    EXPECT_EQ(expected.size(), keys.size());
    for (const uint32_t key : expected)
        EXPECT_TRUE(keys.contains(key)) << key;
    EXPECT_FALSE(keys.contains(0xFFFFFFFEu));
}

INSTANTIATE_TEST_SUITE_P(Sets, RMUnitKeyBitsTest,
                         testing::Values(KeyCase{"Empty", {}}, KeyCase{"OneWordEnds", {63, 0, 31, 0}},
                                         KeyCase{"WordEdges", {64, 63, 127, 128, 65}},
                                         KeyCase{"FarApart", {4000000000u, 7, 0xFFFFFFFFu, 1u << 20}},
                                         KeyCase{"Descending", {900, 800, 700, 600, 500, 400, 300, 200, 100}}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// A search walks one next action's keys and drops the stale ones it meets: erase answers the key after the one
// it took out, also where that emptied its word, and the set ends as the same walk over an ordered set ends.
TEST(RMUnitKeyBitsEraseTest, ShouldWalkOnFromEachErasedKeyAsAnOrderedSetWould)
{
    std::mt19937 random(20261231);
    RMUnitKeyBits keys;
    std::set<uint32_t> expected;
    for (int32_t round = 0; round < 200; ++round)
    {
        for (int32_t k = 0; k < 40; ++k)
        {
            const uint32_t key = 1000 + random() % 700;
            keys.insert(key);
            expected.insert(key);
        }
        auto key = keys.begin();
        auto wanted = expected.begin();
        while (key != keys.end())
        {
            ASSERT_NE(expected.end(), wanted);
            ASSERT_EQ(*wanted, *key);
            if (random() % 3 != 0)
            {
                key = keys.erase(key);
                wanted = expected.erase(wanted);
            }
            else
            {
                ++key;
                ++wanted;
            }
        }
        ASSERT_EQ(expected.end(), wanted);
        ASSERT_EQ(std::vector<uint32_t>(expected.begin(), expected.end()), Walk(keys));
    }
}

// Words emptied by erase stay in place until they outnumber the others; keys entered about them, below, on or
// above an emptied word's index, keep the walk in order, and the set counts as empty only when no key is left.
TEST(RMUnitKeyBitsEraseTest, ShouldKeepOrderWhenNewKeysTakeOverEmptiedWords)
{
    struct Step
    {
        bool erase;
        uint32_t key;
    };
    // Five words (indices 1, 3, 5, 7, 9): the middle three emptied one by one, with keys entered between.
    const std::vector<Step> steps = {
        {false, 64},  {false, 192}, {false, 320}, {false, 448}, {false, 576}, {true, 192}, {false, 130},
        {true, 320},  {false, 380}, {false, 330}, {true, 448},  {false, 500}, {true, 64},  {true, 130},
        {true, 330},  {false, 0},   {true, 380},  {true, 576},  {true, 500},  {false, 5000}};
    RMUnitKeyBits keys;
    std::set<uint32_t> expected;
    for (const Step& step : steps)
    {
        if (step.erase)
        {
            auto key = keys.begin();
            while (key != keys.end() && *key != step.key)
                ++key;
            ASSERT_NE(keys.end(), key) << step.key;
            const auto next = expected.upper_bound(step.key);
            const auto after = keys.erase(key);
            if (next == expected.end())
                EXPECT_EQ(keys.end(), after) << step.key;
            else
                EXPECT_EQ(*next, *after) << step.key;
            expected.erase(step.key);
        }
        else
        {
            EXPECT_TRUE(keys.insert(step.key)) << step.key;
            expected.insert(step.key);
        }
        ASSERT_EQ(std::vector<uint32_t>(expected.begin(), expected.end()), Walk(keys)) << step.key;
        EXPECT_EQ(expected.size(), keys.size());
        EXPECT_EQ(expected.empty(), keys.empty());
        for (const uint32_t key : {0u, 64u, 130u, 192u, 320u, 330u, 380u, 448u, 500u, 576u, 5000u})
            EXPECT_EQ(expected.count(key) != 0, keys.contains(key)) << key;
    }
}

TEST(RMUnitKeyBitsEraseTest, ShouldHoldNoWordOnceItsLastKeyIsErased)
{
    RMUnitKeyBits keys;
    keys.insert(70);
    keys.insert(300);
    auto key = keys.erase(keys.begin());
    ASSERT_NE(keys.end(), key);
    EXPECT_EQ(300u, *key);
    EXPECT_EQ(keys.end(), keys.erase(key));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(keys.begin(), keys.end());
}
} // namespace
