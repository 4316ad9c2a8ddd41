// Tests of VX5PageLayoutStyleLog: the top style, cutting back to a recorded length and compacting.
#include "vx5/GUI/VX5PageLayoutStyleLog.h"

#include <gtest/gtest.h>

namespace
{
// Only the em height is set, which is enough to tell the styles of these tests apart.
VX5FontDesc Style(int32_t emHeight)
{
    VX5FontDesc style;
    style.emHeight = emHeight;
    return style;
}

TEST(VX5PageLayoutStyleLog, ShouldAnswerTheNewestStyleThatNoPopCancels)
{
    VX5PageLayoutStyleLog log(Style(10));
    EXPECT_EQ(10, log.Top().emHeight);
    log.Push(Style(20));
    log.Push(Style(30));
    EXPECT_EQ(30, log.Top().emHeight);
    EXPECT_TRUE(log.Pop());
    EXPECT_EQ(20, log.Top().emHeight);
    // A push after a pop goes on top of 20. Two pops then remove 40 and 20, passing over the 30
    // that was cancelled earlier.
    log.Push(Style(40));
    EXPECT_TRUE(log.Pop());
    EXPECT_TRUE(log.Pop());
    EXPECT_EQ(10, log.Top().emHeight);
    EXPECT_EQ(1u, log.GetOpenCount());
    // The base style given to the constructor cannot be popped: the call returns false and the log
    // stays as it is.
    EXPECT_FALSE(log.Pop());
    EXPECT_EQ(10, log.Top().emHeight);
}

TEST(VX5PageLayoutStyleLog, ShouldUndoEveryChangeAfterARecordedLength)
{
    VX5PageLayoutStyleLog log(Style(10));
    log.Push(Style(20));
    const uint32_t recorded = log.GetLength();
    log.Pop();
    log.Push(Style(30));
    log.Push(Style(40));
    // The cut also takes back the pop made after the record, so 20 is open again.
    log.Cut(recorded);
    EXPECT_EQ(20, log.Top().emHeight);
    EXPECT_EQ(2u, log.GetOpenCount());
    EXPECT_EQ(recorded, log.GetLength());
    // Even a cut to 0 keeps the base style, hence the length of 1.
    log.Cut(0);
    EXPECT_EQ(10, log.Top().emHeight);
    EXPECT_EQ(1u, log.GetLength());
}

TEST(VX5PageLayoutStyleLog, ShouldKeepOnlyTheOpenStylesWhenCompacted)
{
    VX5PageLayoutStyleLog log(Style(10));
    log.Push(Style(20));
    log.Push(Style(30));
    log.Pop();
    log.Push(Style(40));
    log.Push(Style(50));
    log.Pop();
    // The pops cancelled 30 and 50, so 10, 20 and 40 remain, in that order.
    log.Compact();
    EXPECT_EQ(3u, log.GetLength());
    EXPECT_EQ(3u, log.GetOpenCount());
    EXPECT_EQ(40, log.Top().emHeight);
    log.Pop();
    EXPECT_EQ(20, log.Top().emHeight);
}
} // namespace
