// Tests of PlatformKnownFolders: which XDG variable each folder reads and the home folder defaults.
#include "platform/PlatformKnownFolders.h"

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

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
    home.Write("file", "x");
    ScopedEnvironment environment;
    environment.Set("XDG_CACHE_HOME", home.Text() + "/file/cache");
    std::string path = "unchanged";
    EXPECT_FALSE(PlatformGetKnownFolder(PlatformKnownFolder::Cache, path));
    EXPECT_EQ("unchanged", path);
}
