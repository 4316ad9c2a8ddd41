// Tests of a shared buffer's free list: first-fit taking, and giving back with joining.
#include "vx5/Resources/VX5SharedFreeList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Blocks = std::vector<VX5SharedFreeBlock>;

// One step on a list of a 100-unit buffer: take (size, expected offset, or -1 when it must fail)
// or give (offset, size).
struct Step
{
    // Selects how the two numbers below are read: a take has its size in first and 0 in second, a
    // give has its offset in first and its size in second.
    bool take;
    uint32_t first;
    uint32_t second;
    // Wider than the list's 32-bit offsets, so that -1 stays distinct from any real offset. A give
    // leaves it at 0, and the test loop moves on before reading it.
    int64_t expectedOffset = 0;
};
Step Take(uint32_t size, int64_t offset)
{
    return Step{true, size, 0, offset};
}
Step Give(uint32_t offset, uint32_t size)
{
    return Step{false, offset, size};
}

struct FreeListCase
{
    const char* name;
    // Given to an empty list one after the other before the steps run, so blocks that touch here
    // would already be joined when the first step starts.
    Blocks start;
    std::vector<Step> steps;
    Blocks expected;
};

class VX5SharedFreeListSteps : public testing::TestWithParam<FreeListCase>
{
};
} // namespace

TEST_P(VX5SharedFreeListSteps, ShouldTakeFirstFitAndJoinWhatIsGivenBack)
{
    VX5SharedFreeList list;
    for (const VX5SharedFreeBlock& block : GetParam().start)
        list.Give(block.offset, block.size);
    for (const Step& step : GetParam().steps)
    {
        if (!step.take)
        {
            list.Give(step.first, step.second);
            continue;
        }
        // A copy, because a refused take must leave the list exactly as it was and is compared
        // with this afterwards.
        const Blocks before = list.GetBlocks();
        // No case expects 12345, so a take that answers true without writing the offset fails the
        // comparison below.
        uint32_t offset = 12345;
        const bool taken = list.Take(step.first, offset);
        EXPECT_EQ(step.expectedOffset >= 0, taken) << "taking " << step.first;
        if (taken)
            EXPECT_EQ(step.expectedOffset, offset);
        else
            EXPECT_EQ(before, list.GetBlocks());
    }
    EXPECT_EQ(GetParam().expected, list.GetBlocks());
}

// SkipsBlocksTooSmall: a take of 20 passes the blocks of 5 and 10 and cuts units 50 to 69 off the
// third, leaving {70, 10}. GiveInTheGapJoinsThree: units 10 to 19 touch the end of {0, 10} and the
// start of {20, 10}, so one block {0, 30} remains. In the last case 40 + 60 reaches offset 100,
// where the empty block sits, and the two become {40, 60}.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5SharedFreeListSteps,
    testing::Values(
        FreeListCase{"ExactFitRemovesTheBlock", {{60, 40}}, {Take(40, 60)}, {}},
        FreeListCase{"NothingLeftRefusesATake", {{60, 40}}, {Take(40, 60), Take(10, -1)}, {}},
        FreeListCase{"LargerBlockShrinksFromTheFront", {{0, 60}}, {Take(10, 0)}, {{10, 50}}},
        FreeListCase{"FirstFitNotBestFit", {{0, 30}, {50, 10}}, {Take(10, 0)}, {{10, 20}, {50, 10}}},
        FreeListCase{"SkipsBlocksTooSmall",
                     {{0, 5}, {20, 10}, {50, 30}},
                     {Take(20, 50)},
                     {{0, 5}, {20, 10}, {70, 10}}},
        FreeListCase{"TooLargeForEveryBlock", {{0, 30}, {50, 30}}, {Take(31, -1)}, {{0, 30}, {50, 30}}},
        FreeListCase{"GiveBetweenJoinsBothNeighbours", {{10, 10}}, {Give(0, 10), Give(20, 10)}, {{0, 30}}},
        FreeListCase{"GiveInTheGapJoinsThree", {{0, 10}, {20, 10}}, {Give(10, 10)}, {{0, 30}}},
        FreeListCase{"GiveApartStaysApart", {{0, 10}, {50, 10}}, {Give(30, 5)}, {{0, 10}, {30, 5}, {50, 10}}},
        FreeListCase{"GiveBeforeAllKeepsOrder", {{50, 10}}, {Give(10, 10)}, {{10, 10}, {50, 10}}},
        FreeListCase{"GiveTouchingTheEnd", {{0, 10}}, {Give(10, 90)}, {{0, 100}}},
        FreeListCase{"ZeroSizeBlockOfAFullBufferJoins", {{100, 0}}, {Give(40, 60)}, {{40, 60}}}),
    [](const testing::TestParamInfo<FreeListCase>& info) { return info.param.name; });

TEST(VX5SharedFreeList, ShouldMakeTheRestOfTheBufferItsOneBlockAtTheFirstTake)
{
    VX5SharedFreeList list;
    EXPECT_TRUE(list.IsEmpty());
    list.TakeFirst(60, 100);
    EXPECT_EQ((Blocks{{60, 40}}), list.GetBlocks());
    // A second call replaces the list instead of adding to it. With the whole buffer taken it
    // keeps a block of size 0 at the end, whereas an exact Take removes its block.
    list.TakeFirst(100, 100);
    EXPECT_EQ((Blocks{{100, 0}}), list.GetBlocks());
}

TEST(VX5SharedFreeList, ShouldSumTheFreeUnitsAndFindTheLargestBlock)
{
    VX5SharedFreeList list;
    // An empty list answers 0 to both questions, so callers need no check before asking.
    EXPECT_EQ(0u, list.GetFreeTotal());
    EXPECT_EQ(0u, list.GetLargest());
    list.Give(0, 10);
    list.Give(20, 30);
    list.Give(60, 5);
    // 10 + 30 + 5 units are free, but the largest single request that fits is 30, since the three
    // blocks do not touch.
    EXPECT_EQ(45u, list.GetFreeTotal());
    EXPECT_EQ(30u, list.GetLargest());
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
}
