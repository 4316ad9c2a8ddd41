// Tests of VX5SplitPath: where paths split into folder and name.
#include "vx5/VX5PathUtils.h"

#include <gtest/gtest.h>

TEST(VX5PathUtils, ShouldSplitAtTheLastSeparatorFromTheSecondCharacterOn)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* folder;
        const wchar_t* name;
    };
    // A separator at index 0 does not count, so "/root" is all name, while "a/" splits at index 1.
    // A colon separates too, and the separator stays with the folder.
    const Case cases[] = {
        {L"Entities/*.xnt", L"Entities/", L"*.xnt"},
        {L"a\\b/c.txt", L"a\\b/", L"c.txt"},
        {L"c:file", L"c:", L"file"},
        {L"name", L"", L"name"},
        {L"/root", L"", L"/root"},
        {L"ab/", L"ab/", L""},
        {L"", L"", L""},
        {L"a/", L"a/", L""},
    };
    for (const Case& c : cases)
    {
        // Starting from junk shows that both outputs are overwritten, even with an empty result.
        std::wstring folder = L"junk", name = L"junk";
        VX5SplitPath(c.path, folder, name);
        EXPECT_EQ(c.folder, folder) << c.path;
        EXPECT_EQ(c.name, name) << c.path;
    }
}
