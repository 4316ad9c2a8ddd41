// Tests of the file version the build gives the program.
#include "platform/PlatformFileVersion.h"

#include <gtest/gtest.h>

#include <regex>

TEST(PlatformFileVersion, ShouldBeDottedNumbersOrNothing)
{
    const std::string version = PlatformGetFileVersion();
    EXPECT_TRUE(version.empty() || std::regex_match(version, std::regex("[0-9]+(\\.[0-9]+)*"))) << version;
    EXPECT_EQ(version, PlatformGetFileVersion());
}
