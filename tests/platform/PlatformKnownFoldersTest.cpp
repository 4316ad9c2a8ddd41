// Tests of PlatformKnownFolders: which XDG variable each folder reads and the home folder defaults.
#include "platform/PlatformKnownFolders.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

// Each folder gets a home of its own, because ProgramData and SavedGames share one default and a
// directory left by one case would satisfy the other. An empty, relative or unset variable falls
// back to the default under HOME, and an absolute one is used as it stands.
TEST(PlatformKnownFolders, ShouldReadEachFoldersXDGVariableAndCreateIt)
{
    const struct
    {
        PlatformKnownFolder folder;
        const char* variable;
        const char* homeDefault;
    } cases[] = {
        {PlatformKnownFolder::RoamingAppData, "XDG_CONFIG_HOME", ".config"},
        {PlatformKnownFolder::ProgramData, "XDG_DATA_HOME", ".local/share"},
        {PlatformKnownFolder::SavedGames, "XDG_DATA_HOME", ".local/share"},
        {PlatformKnownFolder::Cache, "XDG_CACHE_HOME", ".cache"},
    };
    for (const auto& c : cases)
    {
        TempFolder home;
        ScopedEnvironment environment;
        environment.Set("HOME", home.Text());
        // The null pointer stands for an unset variable. Only the first value proves that the
        // folder is created, since the two after it find the directory already there.
        for (const char* value : std::initializer_list<const char*>{"", "relative", nullptr})
        {
            if (value == nullptr)
                environment.Unset(c.variable);
            else
                environment.Set(c.variable, value);
            std::string path;
            ASSERT_TRUE(PlatformGetKnownFolder(c.folder, path)) << c.variable;
            EXPECT_EQ(home.Text() + "/" + c.homeDefault, path) << c.variable;
            EXPECT_TRUE(std::filesystem::is_directory(path));
        }
        // The chosen folder does not exist yet, so the directory check below shows that it was
        // made. The path must come back with nothing appended.
        environment.Set(c.variable, home.Text() + "/chosen");
        std::string path;
        ASSERT_TRUE(PlatformGetKnownFolder(c.folder, path));
        EXPECT_EQ(home.Text() + "/chosen", path);
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

TEST(PlatformKnownFolders, ShouldFailWhenTheFolderCannotBeCreated)
{
    TempFolder home;
    // A regular file in the middle of the path makes creating the directory below it fail.
    home.Write("file", "x");
    ScopedEnvironment environment;
    environment.Set("XDG_CACHE_HOME", home.Text() + "/file/cache");
    // The text set here shows that a failed call leaves the caller's path alone.
    std::string path = "unchanged";
    EXPECT_FALSE(PlatformGetKnownFolder(PlatformKnownFolder::Cache, path));
    EXPECT_EQ("unchanged", path);
}

TEST(PlatformKnownFolders, ShouldFindTheDocumentsFolderThatExistsFirst)
{
    TempFolder home;
    ScopedEnvironment environment;
    environment.Set("HOME", home.Text());
    // With this variable unset, the folder list is looked for under .config in the temporary home,
    // where the test writes it.
    environment.Unset("XDG_CONFIG_HOME");
    std::string path;

    // Nothing named and no ~/Documents: the home folder, and nothing is made.
    ASSERT_TRUE(PlatformGetKnownFolder(PlatformKnownFolder::Documents, path));
    EXPECT_EQ(home.Text(), path);
    EXPECT_FALSE(std::filesystem::exists(home.Path() / "Documents"));

    // Unlike the folders above, Documents is never created by the lookup, so the test makes each
    // directory itself.
    std::filesystem::create_directories(home.Path() / "Documents");
    ASSERT_TRUE(PlatformGetKnownFolder(PlatformKnownFolder::Documents, path));
    EXPECT_EQ(home.Text() + "/Documents", path);

    // The user's folder list names another, with $HOME; a folder it names that is missing is passed over.
    home.Write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Missing\"\n");
    ASSERT_TRUE(PlatformGetKnownFolder(PlatformKnownFolder::Documents, path));
    EXPECT_EQ(home.Text() + "/Documents", path);
    // Papers has to exist before the lookup, or the answer would again be Documents. The desktop
    // entry comes first in the list, so the entry must be found by its key and not by its
    // position.
    std::filesystem::create_directories(home.Path() / "Papers");
    home.Write(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    ASSERT_TRUE(PlatformGetKnownFolder(PlatformKnownFolder::Documents, path));
    EXPECT_EQ(home.Text() + "/Papers", path);
}
