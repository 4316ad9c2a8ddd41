// Tests of RMLApp: the copy and remove modes of the self-update, limited to the launcher's own file and folders, and Init.
#include "RMLApp.h"
#include "platform/PlatformHeadlessMessageBox.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5UTF8Strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{
namespace fs = std::filesystem;

// A game folder as the current folder, the user's folders aside, and services that record.
class RMLAppTest : public testing::Test
{
protected:
    // Sets up a game folder as an update leaves it before its last step: the old launcher in
    // place, the new one staged in ".update", the replaced files in ".archive". "Resources" stands
    // for a folder that no mode may remove. RMLApp carries out its modes in its constructor, so a
    // test must change files, services or startSucceeds before it builds one.
    RMLAppTest()
    {
        m_environment.Set("XDG_DATA_HOME", (m_home.Path() / "data").string());
        m_environment.Set("XDG_CONFIG_HOME", (m_home.Path() / "config").string());
        game.Write("launcher", "old launcher");
        game.Write(".update/launcher", "new launcher");
        game.Write(".update/a.txt", "staged");
        game.Write(".archive/a.txt", "archived");
        game.Write("Resources/x.txt", "x");
        m_current = std::make_unique<ScopedCurrentFolder>(game.Path());
        services.boxes = &boxes;
        // Records the requested time without sleeping, so tests of the retry loop finish at once.
        services.wait = [this](uint32_t milliseconds) { waits.push_back(milliseconds); };
        // Reads startSucceeds through "this" at the moment of the call, so a test can still set it
        // to false after the fixture is built.
        services.startProgram = [this](const std::string& path, const std::vector<std::string>& arguments)
        {
            started.push_back({path, arguments});
            return startSucceeds;
        };
        // Copy mode is meant to run from the staged file, so that is the default;
        // RMLAppCopyTargets puts another path here to test the refusal.
        services.ownPath = Staged();
    }

    std::wstring Staged() const { return VX5ToWide((game.Path() / ".update/launcher").string()); }
    std::wstring Installed() const { return VX5ToWide((game.Path() / "launcher").string()); }

    TempFolder game;
    PlatformHeadlessMessageBox boxes{[](const std::string&) {}};
    RMLAppServices services;
    std::vector<uint32_t> waits;
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    bool startSucceeds = true;

private:
    // Members are destroyed in reverse order: first the current folder guard, then the
    // environment, and the temporary folders only after both.
    TempFolder m_home;
    ScopedEnvironment m_environment;
    std::unique_ptr<ScopedCurrentFolder> m_current;
};

// The program to start must be the installed file, not the staged one, because the staged one lies
// in a folder that is to be removed.
TEST_F(RMLAppTest, ShouldInstallItselfOverTheOldLauncherAndStartItToRemoveTheFolders)
{
    const RMLApp application(nullptr, {Staged(), L"copy", Installed()}, services);

    EXPECT_EQ("new launcher", ReadWholeFile(game.Path() / "launcher"));
    // Equal content is not enough, since the new launcher is started next; the owner's execute bit
    // must be set too.
    EXPECT_NE(fs::perms::none, fs::status(game.Path() / "launcher").permissions() & fs::perms::owner_exec);
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ(VX5ToNarrow(Installed()), started[0].first);
    // The two folders travel as two "remove" pairs, the same form that the removal tests below
    // pass in.
    EXPECT_EQ((std::vector<std::string>{"remove", ".update", "remove", ".archive"}), started[0].second);
    EXPECT_TRUE(application.IsQuitSet());
    EXPECT_EQ(0, application.GetExitCode());
    EXPECT_TRUE(boxes.GetShown().empty());
    EXPECT_EQ(L"launcher", application.GetOwnFileName());
}

// The "remove" pair comes first here and still must not run: ".update" holds the very program that
// is doing the copy.
TEST_F(RMLAppTest, ShouldLeaveTheRemovalToTheStartedCopyWhenGivenBoth)
{
    const RMLApp application(nullptr, {Staged(), L"remove", L".update", L"copy", Installed()}, services);
    EXPECT_TRUE(fs::exists(game.Path() / ".update"));
    EXPECT_EQ(1u, started.size());
}

// The application quits although the start failed, so the box is the user's only sign of it.
TEST_F(RMLAppTest, ShouldReportAFailedStartOfTheInstalledLauncher)
{
    startSucceeds = false;
    const RMLApp application(nullptr, {Staged(), L"copy", Installed()}, services);
    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_THAT(boxes.GetShown()[0].request.text, testing::HasSubstr("could not be started"));
    EXPECT_TRUE(application.IsQuitSet());
}

// One row of the refusal test. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The target is a function because the temporary folders do not exist
// yet when the rows are registered.
struct CopyTargetCase
{
    const char* name;
    std::function<std::wstring(const fs::path& game, const fs::path& outside)> target;
    // The running program, relative to the game folder.
    const char* running;
};

class RMLAppCopyTargets : public RMLAppTest, public testing::WithParamInterface<CopyTargetCase>
{
};

TEST_P(RMLAppCopyTargets, ShouldRefuseToCopyOverAnythingButItsOwnLauncher)
{
    TempFolder outside;
    outside.Write("launcher", "someone else's");
    game.Write("other", "other");
    // Must be set before the application is built, which receives the services as a constructor
    // argument.
    services.ownPath = VX5ToWide((game.Path() / GetParam().running).string());
    const std::wstring target = GetParam().target(game.Path(), outside.Path());

    const RMLApp application(nullptr, {services.ownPath, L"copy", target}, services);

    // The same three files are compared in every row, so a copy that lands on one of the others is
    // noticed too.
    EXPECT_EQ("someone else's", ReadWholeFile(outside.Path() / "launcher"));
    EXPECT_EQ("old launcher", ReadWholeFile(game.Path() / "launcher"));
    EXPECT_EQ("other", ReadWholeFile(game.Path() / "other"));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(application.IsQuitSet());
    EXPECT_EQ(RMLApp::ExitRefused, application.GetExitCode());
    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_THAT(boxes.GetShown()[0].request.text, testing::HasSubstr("refused"));
}

std::wstring Wide(const fs::path& path)
{
    return VX5ToWide(path.string());
}

// The first five rows run from the staged launcher and name a bad target; the last names the right
// target but runs from "other", so there the running program alone must cause the refusal. In the
// parent folder row, with folders /tmp/a and /tmp/b, the target is /tmp/a/../b/launcher: it begins
// with the game folder's text yet lies outside. That row needs both temporary folders to share a
// parent.
INSTANTIATE_TEST_SUITE_P(
    Targets, RMLAppCopyTargets,
    testing::Values(
        CopyTargetCase{"OutsideTheGameFolder", [](const fs::path&, const fs::path& o) { return Wide(o / "launcher"); },
                       ".update/launcher"},
        CopyTargetCase{"ThroughTheParentFolder",
                       [](const fs::path& g, const fs::path& o)
                       { return Wide(g / ".." / o.filename() / "launcher"); },
                       ".update/launcher"},
        CopyTargetCase{"AnotherFileOfTheGame", [](const fs::path& g, const fs::path&) { return Wide(g / "other"); },
                       ".update/launcher"},
        CopyTargetCase{"ItsOwnStagedFile",
                       [](const fs::path& g, const fs::path&) { return Wide(g / ".update/launcher"); },
                       ".update/launcher"},
        CopyTargetCase{"Empty", [](const fs::path&, const fs::path&) { return std::wstring(); }, ".update/launcher"},
        CopyTargetCase{"RunningFromElsewhere",
                       [](const fs::path& g, const fs::path&) { return Wide(g / "launcher"); }, "other"}),
    [](const testing::TestParamInfo<CopyTargetCase>& info) { return std::string(info.param.name); });

// Unlike copy mode, removal does not end the program: the launcher goes on to its normal work, so
// no quit is set.
TEST_F(RMLAppTest, ShouldRemoveTheUpdateFoldersAndGoOn)
{
    const RMLApp application(nullptr, {Installed(), L"remove", L".update", L"remove", L".archive"}, services);
    EXPECT_FALSE(fs::exists(game.Path() / ".update"));
    EXPECT_FALSE(fs::exists(game.Path() / ".archive"));
    EXPECT_FALSE(application.IsQuitSet());
    EXPECT_TRUE(boxes.GetShown().empty());
    EXPECT_TRUE(started.empty());
}

// Four ways to miss the two permitted names: another folder of the game, an absolute path outside,
// a path that starts with ".update" but resolves to "Resources", and "../" plus the game folder's
// own name, which would take everything.
TEST_F(RMLAppTest, ShouldRefuseToRemoveAnyOtherFolder)
{
    TempFolder outside;
    outside.Write("keep.txt", "keep");
    const RMLApp application(nullptr,
                             {Installed(), L"remove", L"Resources", L"remove", Wide(outside.Path()), L"remove",
                              L".update/../Resources", L"remove", L"../" + Wide(game.Path().filename())},
                             services);
    EXPECT_TRUE(fs::exists(game.Path() / "Resources/x.txt"));
    EXPECT_TRUE(fs::exists(outside.Path() / "keep.txt"));
    EXPECT_TRUE(fs::exists(game.Path() / ".update"));
    // Four refusals share a single box, and the empty wait list shows that a refused folder is not
    // retried.
    ASSERT_EQ(1u, boxes.GetShown().size());
    EXPECT_THAT(boxes.GetShown()[0].request.text, testing::HasSubstr("Resources (refused"));
    EXPECT_TRUE(waits.empty());
}

TEST_F(RMLAppTest, ShouldRefuseToRemoveALinkNamedLikeAnUpdateFolder)
{
    TempFolder outside;
    outside.Write("keep.txt", "keep");
    // The real folder has to go first, because a link cannot be created under a name that is
    // taken.
    fs::remove_all(game.Path() / ".archive");
    fs::create_directory_symlink(outside.Path(), game.Path() / ".archive");
    const RMLApp application(nullptr, {Installed(), L"remove", L".archive"}, services);
    EXPECT_TRUE(fs::exists(outside.Path() / "keep.txt"));
    // The link itself stays as well, so the refusal covers the entry and not just what it points
    // to.
    EXPECT_TRUE(fs::is_symlink(game.Path() / ".archive"));
}

// A folder that is already gone counts as not removed. That gives ten waits of 1000 ms, a box
// answered with Retry, ten more waits, a box answered with Cancel, and a third box with the
// summary: 20 waits and 3 boxes. ".archive" is still removed after ".update" is given up.
TEST_F(RMLAppTest, ShouldAskToRetryAndListWhatCouldNotBeRemoved)
{
    fs::remove_all(game.Path() / ".update");
    boxes.ScriptAnswer(PlatformMessageBoxAnswer::Retry);
    boxes.ScriptAnswer(PlatformMessageBoxAnswer::Cancel);

    const RMLApp application(nullptr, {Installed(), L"remove", L".update", L"remove", L".archive"}, services);

    // The parentheses matter: they make 20 elements of 1000, while braces would make the two
    // elements 20 and 1000.
    EXPECT_EQ(std::vector<uint32_t>(20, 1000), waits);
    ASSERT_EQ(3u, boxes.GetShown().size());
    EXPECT_EQ(PlatformMessageBoxButtons::RetryCancel, boxes.GetShown()[0].request.buttons);
    EXPECT_EQ("The launcher has been attempting to delete the following file for ten seconds:\n.update",
              boxes.GetShown()[0].request.text);
    EXPECT_EQ("One or more errors occurred while attempting to clean up after the update process.\n"
              "To remedy this, delete the following files:\n\n.update\n",
              boxes.GetShown()[2].request.text);
    EXPECT_FALSE(fs::exists(game.Path() / ".archive"));
}

TEST_F(RMLAppTest, ShouldDoNothingMoreWithoutAMode)
{
    const RMLApp application(nullptr, {Installed(), L"user", L"someone"}, services);
    EXPECT_FALSE(application.IsQuitSet());
    EXPECT_TRUE(fs::exists(game.Path() / ".update"));
    EXPECT_TRUE(boxes.GetShown().empty());
}

TEST_F(RMLAppTest, ShouldStartItsEngineServicesOnTheSampleGame)
{
    const ScopedLanguageTables tables;
    // Replaces the fixture's current folder for this test; as a local it ends before the fixture's
    // own guard does.
    const ScopedCurrentFolder sample(SampleGameDir());
    RMLApp application(nullptr, {Installed()}, services);
    ASSERT_EQ(1u, application.Init());
    ASSERT_NE(nullptr, application.GetFileManager());
    EXPECT_NE(nullptr, application.GetFileManager()->GetFileSystem(VX5FourCC("DFLT")));
    EXPECT_NE(nullptr, application.GetExpressionManager());
    EXPECT_EQ(L"Quendral: Tarvic of Korthen", application.GetIdentity().windowTitle);
}

// The current folder is still the fixture's small game folder, which has no language file, so Init
// must let the error out to its caller.
TEST_F(RMLAppTest, ShouldPassOnTheErrorOfAMissingLanguageFile)
{
    const ScopedLanguageTables tables;
    RMLApp application(nullptr, {Installed()}, services);
    EXPECT_ANY_THROW(application.Init());
}
} // namespace
