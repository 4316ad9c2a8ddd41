// Tests of the removal of the common folder: files, sub-folders and links that point outside it.
#include "game/app/RMCommonFolder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
namespace fs = std::filesystem;

// Each test gets a new fixture and therefore its own temporary folder, so what one test deletes is
// not missing in the next.
class RMCommonFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The common folder gets a file at its top and one two folders further down, so its
        // removal has to descend. The outside folder lies beside it and must survive each test.
        temp.Write("common/cacheindex.txt", "0\tone.ogg\n");
        temp.Write("common/Cache/sounds/one.wav", "RIFF");
        temp.Write("outside/keep.txt", "not ours");
        temp.Write("outside/folder/also.txt", "not ours either");
    }

    fs::path Common() const { return temp.Path() / "common"; }
    fs::path Outside() const { return temp.Path() / "outside"; }

    TempFolder temp;
};

TEST_F(RMCommonFolderTest, ShouldRemoveTheFolderWithItsFilesAndSubFolders)
{
    RMDeleteCommonFolder(Common());
    // symlink_status looks at the entry itself and does not follow a link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Common())));
    EXPECT_TRUE(fs::exists(Outside() / "keep.txt"));
}

// Links inside the folder go as links; what they point at stays, whether a file or a folder.
TEST_F(RMCommonFolderTest, ShouldRemoveLinksWithoutTouchingWhatTheyPointAt)
{
    // Covers a link to a file, one to a folder and one to the parent of both; following any of
    // them while deleting would remove files checked below.
    fs::create_symlink(Outside() / "keep.txt", Common() / "Cache" / "file-link");
    fs::create_directory_symlink(Outside() / "folder", Common() / "Cache" / "folder-link");
    fs::create_directory_symlink(Outside(), Common() / "outside-link");

    RMDeleteCommonFolder(Common());

    EXPECT_FALSE(fs::exists(fs::symlink_status(Common())));
    EXPECT_TRUE(fs::exists(Outside() / "keep.txt"));
    EXPECT_TRUE(fs::exists(Outside() / "folder" / "also.txt"));
}

TEST_F(RMCommonFolderTest, ShouldRemoveOnlyTheLinkWhenTheFolderItselfIsALink)
{
    const fs::path link = temp.Path() / "common-link";
    fs::create_directory_symlink(Outside(), link);

    RMDeleteCommonFolder(link);

    // Plain exists on the path would follow the link and answer for its target, so it could not
    // tell whether the link itself is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::exists(Outside() / "keep.txt"));
    EXPECT_TRUE(fs::exists(Outside() / "folder" / "also.txt"));
}

TEST_F(RMCommonFolderTest, ShouldAcceptAFolderThatIsAlreadyGone)
{
    // The path was never created; deleting it must simply return.
    EXPECT_NO_THROW(RMDeleteCommonFolder(temp.Path() / "never-made"));
}
} // namespace
