// Tests of the file name part of a path.
#include "vx5/files/VX5FileSystem.h"

#include <gtest/gtest.h>

namespace
{
struct FileNameCase
{
    const char* path;
    const char* name;
};

class VX5FileSystemFileNames : public ::testing::TestWithParam<FileNameCase>
{
};

// Slash, backslash and the drive colon all end the folder part, so "C:walk.wav" gives "walk.wav".
// A path without any of them is returned whole, and one that ends in a separator has an empty
// name.
TEST_P(VX5FileSystemFileNames, ShouldKeepThePartAfterTheLastSeparator)
{
    EXPECT_EQ(GetParam().name, VX5FileSystem::GetFileName(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(Paths, VX5FileSystemFileNames,
                         ::testing::Values(FileNameCase{"sounds\\units\\walk01.wav", "walk01.wav"},
                                           FileNameCase{"walk01.wav", "walk01.wav"},
                                           FileNameCase{"C:walk.wav", "walk.wav"}, FileNameCase{"sounds/", ""},
                                           FileNameCase{"", ""}, FileNameCase{"\\walk.wav", "walk.wav"}));
} // namespace
