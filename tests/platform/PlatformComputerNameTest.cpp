// Tests of the computer name: its length limit.
#include "platform/PlatformComputerName.h"

#include <gtest/gtest.h>

// Checks that the computer name keeps to its length limit, has no NUL among its characters and is
// the same on a second call.
TEST(PlatformComputerName, ShouldBeAtMostFifteenCharactersWithoutTerminators)
{
    const std::string name = PlatformGetComputerName();
    EXPECT_LE(name.size(), PlatformComputerNameMaxLength);
    EXPECT_EQ(std::string::npos, name.find('\0'));
}

TEST(PlatformComputerName, ShouldAnswerTheSameNameEachTime)
{
    EXPECT_EQ(PlatformGetComputerName(), PlatformGetComputerName());
}
