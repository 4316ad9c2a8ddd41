// Tests of RMLCommandLine: arguments paired into keys, values and the removal list.
#include "RMLCommandLine.h"

#include <gtest/gtest.h>

// After the program name, "copy" takes the path as its value and "remove" is left alone. A key
// without a value must not count, or a removal without a name would be queued.
TEST(RMLCommandLine, ShouldIgnoreAnUnpairedLastArgument)
{
    const RMLCommandLine line({L"launcher", L"copy", L"/game/launcher", L"remove"});
    EXPECT_EQ(L"/game/launcher", line.Get(L"copy"));
    EXPECT_TRUE(line.GetRemovals().empty());
}

TEST(RMLCommandLine, ShouldLetALaterPairReplaceAnEarlierOne)
{
    const RMLCommandLine line({L"launcher", L"copy", L"a", L"copy", L"b"});
    EXPECT_EQ(L"b", line.Get(L"copy"));
}

// Removals add up while other keys keep their last value, and the "user" pair in between does not
// disturb the order.
TEST(RMLCommandLine, ShouldKeepEveryRemovalInOrder)
{
    const RMLCommandLine line({L"launcher", L"remove", L".update", L"user", L"someone", L"remove", L".archive"});
    EXPECT_EQ((std::vector<std::wstring>{L".update", L".archive"}), line.GetRemovals());
    EXPECT_EQ(L"someone", line.Get(L"user"));
    EXPECT_FALSE(line.Has(L"copy"));
}

// "Remove" is kept as an ordinary key, so it never reaches the removal list.
TEST(RMLCommandLine, ShouldCompareKeysByTheirExactText)
{
    const RMLCommandLine line({L"launcher", L"COPY", L"x", L"Remove", L"y"});
    EXPECT_FALSE(line.Has(L"copy"));
    EXPECT_TRUE(line.GetRemovals().empty());
    EXPECT_EQ(L"y", line.Get(L"Remove"));
}

TEST(RMLCommandLine, ShouldHoldNothingWithoutArguments)
{
    const RMLCommandLine line({L"launcher"});
    EXPECT_FALSE(line.Has(L"copy"));
    EXPECT_TRUE(line.GetRemovals().empty());
}
