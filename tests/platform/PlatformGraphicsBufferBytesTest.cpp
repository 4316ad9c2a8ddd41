// Tests of the program's copy of a device buffer: lock checks and the written ranges handed to the upload.
#include "platform/PlatformGraphicsBufferBytes.h"

#include "platform/PlatformGraphicsStates.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Ranges = std::vector<PlatformBufferRange>;

// Locks without marking, names the ranges and unlocks; answers what the unlock handed over.
Ranges WriteRanges(PlatformGraphicsBufferBytes& bytes, const Ranges& ranges)
{
    // Size 0 means up to the end of the buffer, so the whole of it is locked. With
    // PlatformLockNoDirtyUpdate the lock itself counts nothing as written, and the unlock hands
    // over just the ranges named by AddDirtyRange.
    void* data = nullptr;
    EXPECT_EQ(PlatformResultOk, bytes.Lock(0, 0, data, PlatformLockNoDirtyUpdate));
    for (const PlatformBufferRange& range : ranges)
        EXPECT_EQ(PlatformResultOk, bytes.AddDirtyRange(range.offset, range.size));
    Ranges written;
    EXPECT_EQ(PlatformResultOk, bytes.Unlock(written));
    return written;
}

// Both lists hold pairs of offset and size, not of start and end.
struct JoinCase
{
    const char* name;
    Ranges added;
    Ranges expected;
};

class PlatformGraphicsBufferBytesJoin : public testing::TestWithParam<JoinCase>
{
};
} // namespace

TEST_P(PlatformGraphicsBufferBytesJoin, ShouldKeepTheWrittenRangesSortedAndJoined)
{
    // The size is 1000 so that the WholeBuffer case, {0, 1000}, covers it exactly.
    PlatformGraphicsBufferBytes bytes(1000);
    EXPECT_EQ(GetParam().expected, WriteRanges(bytes, GetParam().added));
}

// Ranges that touch are joined as well as those that overlap: 100 + 10 = 110 meets the range at
// 110. In BridgingThree, {105, 200} runs to 305, inside the range 300 to 310, so all become 100 to
// 310, size 210. In BridgingTwoOfThree, {90, 20} runs to 110 and swallows {100, 10}, while the
// ranges at 0 and 200 stay apart.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PlatformGraphicsBufferBytesJoin,
    testing::Values(
        JoinCase{"None", {}, {}}, JoinCase{"One", {{100, 20}}, {{100, 20}}},
        JoinCase{"EmptyRangeIgnored", {{100, 0}}, {}},
        JoinCase{"ApartInAnyOrder", {{300, 10}, {100, 10}, {200, 10}}, {{100, 10}, {200, 10}, {300, 10}}},
        JoinCase{"Touching", {{100, 10}, {110, 10}}, {{100, 20}}},
        JoinCase{"TouchingBefore", {{110, 10}, {100, 10}}, {{100, 20}}},
        JoinCase{"Overlapping", {{100, 20}, {110, 20}}, {{100, 30}}},
        JoinCase{"Contained", {{100, 50}, {110, 5}}, {{100, 50}}},
        JoinCase{"BridgingThree", {{100, 10}, {200, 10}, {300, 10}, {105, 200}}, {{100, 210}}},
        JoinCase{
            "BridgingTwoOfThree", {{0, 10}, {100, 10}, {200, 10}, {90, 20}}, {{0, 10}, {90, 20}, {200, 10}}},
        JoinCase{"WholeBuffer", {{10, 10}, {0, 1000}}, {{0, 1000}}}),
    [](const testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

TEST(PlatformGraphicsBufferBytes, ShouldCountWhatAnOrdinaryLockHandsOutAsWritten)
{
    PlatformGraphicsBufferBytes bytes(64);
    void* data = nullptr;
    ASSERT_EQ(PlatformResultOk, bytes.Lock(16, 8, data, 0));
    // The lock hands out a pointer into the copy itself, moved by the offset, so writes through it
    // land in the bytes that GetBytes shows.
    EXPECT_EQ(bytes.GetBytes().data() + 16, data);
    Ranges written;
    ASSERT_EQ(PlatformResultOk, bytes.Unlock(written));
    EXPECT_EQ((Ranges{{16, 8}}), written);
    // Size 0 from offset 32 of 64 bytes leaves 32 bytes, which is the size expected of the written
    // range.
    ASSERT_EQ(PlatformResultOk, bytes.Lock(32, 0, data, PlatformLockDiscard));
    EXPECT_TRUE(bytes.IsDiscarded());
    // The vector still holds {16, 8} from the first unlock; just {32, 32} is expected, so Unlock
    // must replace its contents and not add to them.
    ASSERT_EQ(PlatformResultOk, bytes.Unlock(written));
    EXPECT_EQ((Ranges{{32, 32}}), written);
    // Handed over once: the next lock starts with nothing written.
    EXPECT_TRUE(WriteRanges(bytes, {}).empty());
}

TEST(PlatformGraphicsBufferBytes, ShouldRefuseRangesPastTheEndNestedLocksAndUnlocksWithoutLock)
{
    PlatformGraphicsBufferBytes bytes(64);
    void* data = nullptr;
    Ranges written;
    EXPECT_EQ(PlatformResultInvalidCall, bytes.Unlock(written));
    EXPECT_EQ(PlatformResultInvalidCall, bytes.Lock(65, 0, data, 0));
    EXPECT_EQ(PlatformResultInvalidCall, bytes.Lock(60, 5, data, 0));
    // Added in 32 bits, 1 + 0xFFFFFFFF wraps to 0 and would look as if it fitted, so the range
    // check must not rely on that sum.
    EXPECT_EQ(PlatformResultInvalidCall, bytes.Lock(1, 0xFFFFFFFFu, data, 0));
    // The refused locks must leave the caller's pointer as it was.
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(PlatformResultInvalidCall, bytes.AddDirtyRange(60, 5));
    // Another sum that wraps: 0xFFFFFFF0 + 0x20 gives 0x10 in 32 bits.
    EXPECT_EQ(PlatformResultInvalidCall, bytes.AddDirtyRange(0xFFFFFFF0u, 0x20));
    // An offset equal to the size is allowed and locks zero bytes, unlike offset 65 above. The
    // unlock then has nothing written to hand over.
    ASSERT_EQ(PlatformResultOk, bytes.Lock(64, 0, data, 0));
    // A refused nested lock leaves the first one in force, which is why the unlock after it
    // succeeds.
    EXPECT_EQ(PlatformResultInvalidCall, bytes.Lock(0, 0, data, 0));
    ASSERT_EQ(PlatformResultOk, bytes.Unlock(written));
    EXPECT_TRUE(written.empty());
}

TEST(PlatformGraphicsBufferBytes, ShouldKeepRangesNamedOutsideALockForTheNextUnlock)
{
    PlatformGraphicsBufferBytes bytes(64);
    ASSERT_EQ(PlatformResultOk, bytes.AddDirtyRange(8, 8));
    // The helper's lock must not drop {8, 8}, which was named before it; both ranges come out of
    // its unlock, and 8 + 8 = 16 does not touch 20, so they are not joined.
    EXPECT_EQ((Ranges{{8, 8}, {20, 4}}), WriteRanges(bytes, {{20, 4}}));
}
