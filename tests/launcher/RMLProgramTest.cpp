// Tests of the launcher program itself: the restart chain of a self-update, and the update on the command line.
#include "RMLProgram.h"
#include "TestUpdateKey.h"
#include "TestUpdateServer.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace
{
namespace fs = std::filesystem;

// A copy of the sample game with the launcher program in it, user folders of its own (settings
// naming the test server and key) and no display, so that boxes are written as text.
class RMLProgramTest : public testing::Test
{
protected:
    RMLProgramTest()
    {
        fs::copy(SampleGameDir(), game.Path(), fs::copy_options::recursive);
        m_environment.Set("XDG_DATA_HOME", (m_home.Path() / "data").string());
        m_environment.Set("XDG_CONFIG_HOME", (m_home.Path() / "config").string());
        m_environment.Set("XDG_CACHE_HOME", (m_home.Path() / "cache").string());
        m_environment.Unset("DISPLAY");
        m_environment.Unset("WAYLAND_DISPLAY");
        // Leaks are the business of the library tests; the program is run as a whole here.
        m_environment.Set("ASAN_OPTIONS", "detect_leaks=0");
    }

    void WriteSettings(const std::string& url) const
    {
        m_home.Write("config/Ambervale Digital Arts/Quendral Tarvic of Korthen/Settings.xml",
                     "<Settings><UpdateURL>" + url + "</UpdateURL><UpdatePublicKey>" + key.PublicKeyText() +
                         "</UpdatePublicKey></Settings>\n");
    }

    // Runs a shell command in the game folder with its output into "output.txt" (errors apart); answers its exit code.
    int32_t Run(const std::string& command) const
    {
        const std::string line = "cd '" + game.Text() + "' && " + command + " >output.txt 2>errors.txt; echo $? >code.txt";
        std::system(line.c_str());
        return std::stoi(ReadWholeFile(game.Path() / "code.txt"));
    }

    std::string Output() const { return ReadWholeFile(game.Path() / "output.txt"); }

    TempFolder game;
    TestUpdateKey key;
    TestUpdateServer server;

private:
    TempFolder m_home;
    ScopedEnvironment m_environment;
};

TEST_F(RMLProgramTest, ShouldInstallTheStagedLauncherAndFinishTheUpdateInTheRestartedOne)
{
    // What an update that brought a new launcher leaves: the new one staged, the old in place.
    game.Write("Quendral.ver", "1.0.1\n");
    game.Write("launcher", "old launcher");
    fs::create_directories(game.Path() / ".update");
    fs::copy_file(QUENDRAL_LAUNCHER_PROGRAM, game.Path() / ".update/launcher");
    game.Write(".archive/Resources/old.txt", "archived");
    WriteSettings(server.URL());
    server.SetCheckReply("1.0.1", key.Sign("ver 1.0.1\n"));

    EXPECT_EQ(0, Run("./.update/launcher copy '" + (game.Path() / "launcher").string() + "'"));

    // The copy started the installed launcher, which removes both folders and checks again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (Output().find("No updates available at this time.") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_THAT(Output(), testing::HasSubstr("No updates available at this time."));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    EXPECT_EQ(fs::file_size(QUENDRAL_LAUNCHER_PROGRAM), fs::file_size(game.Path() / "launcher"));
    EXPECT_NE(fs::perms::none, fs::status(game.Path() / "launcher").permissions() & fs::perms::owner_exec);
    EXPECT_FALSE(fs::exists(game.Path() / ".update"));
    EXPECT_FALSE(fs::exists(game.Path() / ".archive"));
    EXPECT_THAT(server.Requests(), testing::HasSubstr("clientVer=1%2E0%2E1"));
}

TEST_F(RMLProgramTest, ShouldReportAnUnreachableServerAndEndWithOne)
{
    fs::copy_file(QUENDRAL_LAUNCHER_PROGRAM, game.Path() / "launcher");
    game.Write("Quendral.ver", "1.0.0\n");
    WriteSettings("http://127.0.0.1:1/update");

    EXPECT_EQ(RMLExitNotUpdated, Run("./launcher"));
    EXPECT_THAT(Output(), testing::HasSubstr("Checking for updates...\nCouldn't contact the update server.\n"));
}

TEST_F(RMLProgramTest, ShouldUpdateTheGameFolderFromTheCommandLine)
{
    fs::copy_file(QUENDRAL_LAUNCHER_PROGRAM, game.Path() / "launcher");
    game.Write("Quendral.ver", "1.0.0\n");
    WriteSettings(server.URL());
    server.SetFile("Quendral.ver", "1.1\n");
    server.SetCheckReply("1.0.0", key.Sign("ver 1.1\n" + TestUpdateKey::AddLine("Quendral.ver", "1.1\n")));

    EXPECT_EQ(RMLExitUpdated, Run("./launcher"));
    EXPECT_THAT(Output(), testing::HasSubstr("  Quendral.ver\n"));
    EXPECT_THAT(Output(), testing::HasSubstr("Successfully updated.\n"));
    EXPECT_EQ("1.1\n", ReadWholeFile(game.Path() / "Quendral.ver"));
}

TEST_F(RMLProgramTest, ShouldRefuseAnUpdateSignedWithAnotherKey)
{
    fs::copy_file(QUENDRAL_LAUNCHER_PROGRAM, game.Path() / "launcher");
    game.Write("Quendral.ver", "1.0.0\n");
    WriteSettings(server.URL());
    server.SetFile("Quendral.ver", "1.1\n");
    server.SetCheckReply("1.0.0", TestUpdateKey().Sign("ver 1.1\n" + TestUpdateKey::AddLine("Quendral.ver", "1.1\n")));

    EXPECT_EQ(RMLExitNotUpdated, Run("./launcher"));
    EXPECT_THAT(Output(), testing::HasSubstr("The update list is not signed with the update key."));
    EXPECT_EQ("1.0.0\n", ReadWholeFile(game.Path() / "Quendral.ver"));
}
} // namespace
