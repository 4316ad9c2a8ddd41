// Tests of RMLUpdateMachine end to end against the update server: updates, restarts, retries and repairs.
#include "RMLUpdateMachine.h"
#include "UpdateTestBench.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace
{
using testing::HasSubstr;

// Cuts each wide character down to one char, so it is right for plain ASCII text only. That is
// enough to compare a status line with a std::string.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Runs one update holding every kind of change: a replaced file, a new file in folders that don't
// exist yet, a new version file and two deletions. A file the list doesn't name has to survive
// untouched.
TEST(RMLUpdateMachine, ShouldAddReplaceAndDeleteFiles)
{
    UpdateTestBench bench;
    bench.game.Write("Resources/a.txt", "old a");
    bench.game.Write("old.txt", "to drop");
    bench.game.Write("kept.txt", "kept");
    bench.server.SetFile("Resources/a.txt", "new a");
    bench.server.SetFile("New Folder/deep/b c.txt", "new b");
    // The version file travels as an ordinary file of the update, so the installed version moves
    // on only when this file is put in place with the others.
    bench.server.SetFile("Quendral.ver", "1.0.1\n");
    // The size is the sum of the three files: 5 + 5 + 6 = 16 bytes, counting the line feed of the
    // version file. missing.txt does not exist in the game folder, and deleting it must not fail
    // the update.
    bench.Serve("ver 1.0.1\nsize 16\n" + TestUpdateKey::AddLine("Resources/a.txt", "new a") +
                TestUpdateKey::AddLine("New Folder/deep/b c.txt", "new b") +
                TestUpdateKey::AddLine("Quendral.ver", "1.0.1\n") + "del old.txt\ndel missing.txt\n");

    ASSERT_TRUE(bench.RunUpdate());

    EXPECT_EQ(RMLUpdateMachine::StateUpdated, bench.Machine().GetState());
    EXPECT_EQ(L"Successfully updated.", bench.FinalStatus());
    EXPECT_EQ("new a", bench.GameFile("Resources/a.txt"));
    EXPECT_EQ("new b", bench.GameFile("New Folder/deep/b c.txt"));
    EXPECT_EQ("1.0.1\n", bench.GameFile("Quendral.ver"));
    EXPECT_EQ("kept", bench.GameFile("kept.txt"));
    EXPECT_FALSE(bench.GameHas("old.txt"));
    EXPECT_FALSE(bench.GameHas(".update"));
    EXPECT_FALSE(bench.GameHas(".archive"));
    EXPECT_EQ(100u, bench.view.progress);
    EXPECT_FALSE(bench.view.playEnabled);
    // ElementsAre demands exactly these lines in this order, so a stage that is added, dropped,
    // reworded or moved has to be changed here as well.
    EXPECT_THAT(bench.view.statusLines,
                testing::ElementsAre(L"Checking for updates...", L"Downloading updates...", L"Archiving obsolete files...",
                                     L"Committing updates...", L"Cleaning up...", L"Successfully updated."));
    // The check sends the installed version, the downloads their paths, form-encoded.
    EXPECT_THAT(bench.server.Requests(), HasSubstr("/update?clientVer=1%2E0%2E0\n"));
    EXPECT_THAT(bench.server.Requests(), HasSubstr("/update?download=New+Folder%2Fdeep%2Fb+c%2Etxt\n"));
}

TEST(RMLUpdateMachine, ShouldSaySoWhenTheListChangesNothing)
{
    UpdateTestBench bench;
    bench.game.Write("a.txt", "a");
    // The listed version equals the installed one and the note line changes nothing. Equal
    // versions are accepted only in this situation; the tampering case SameVersionWithChanges
    // shows the same version refused once the list deletes a file.
    bench.Serve("ver 1.0.0\nnote nothing to do\n");
    const auto before = FolderSnapshot(bench.game.Path());

    ASSERT_TRUE(bench.RunUpdate());

    EXPECT_EQ(RMLUpdateMachine::StateUpToDate, bench.Machine().GetState());
    EXPECT_EQ(L"No updates available at this time.", bench.FinalStatus());
    EXPECT_EQ(before, FolderSnapshot(bench.game.Path()));
}

TEST(RMLUpdateMachine, ShouldOnlyArchiveAndDropWhenTheListOnlyDeletes)
{
    UpdateTestBench bench;
    bench.game.Write("Resources/old.txt", "old");
    bench.Serve("ver 1.1\ndel Resources/old.txt\n");

    ASSERT_TRUE(bench.RunUpdate());

    EXPECT_EQ(RMLUpdateMachine::StateUpdated, bench.Machine().GetState());
    EXPECT_FALSE(bench.GameHas("Resources/old.txt"));
    // Only the file goes: its folder stays, even though the update removed what this test had put
    // into it.
    EXPECT_TRUE(bench.GameHas("Resources"));
    // Compares the complete request log, so it also proves that nothing was downloaded for a list
    // made of deletions.
    EXPECT_EQ("/update?clientVer=1%2E0%2E0\n", bench.server.Requests());
}

// A running launcher cannot simply be replaced like other files. The machine commits the rest,
// starts the staged launcher with the path it has to copy itself to, and quits with code 0 so that
// the new process can take over.
TEST(RMLUpdateMachine, ShouldRestartThroughTheStagedLauncherWhenTheUpdateHoldsIt)
{
    UpdateTestBench bench;
    bench.game.Write("launcher", "old launcher");
    bench.game.Write("a.txt", "old a");
    // Listed in capitals on purpose: the name must be recognised as the launcher whatever its
    // case, and be staged under the installed name, as the path of the started program shows.
    bench.server.SetFile("LAUNCHER", "new launcher");
    bench.server.SetFile("a.txt", "new a");
    bench.Serve("ver 1.0.1\n" + TestUpdateKey::AddLine("LAUNCHER", "new launcher") +
                TestUpdateKey::AddLine("a.txt", "new a"));

    ASSERT_TRUE(bench.RunUpdate());

    ASSERT_TRUE(bench.Machine().IsQuitPosted());
    EXPECT_EQ(0, bench.Machine().GetExitCode());
    ASSERT_EQ(1u, bench.started.size());
    EXPECT_EQ(".update/launcher", bench.started[0].path);
    // The staged program gets the command "copy" and the full path of the installed launcher, the
    // same command line that the launcher program's restart test runs by hand.
    EXPECT_EQ((std::vector<std::string>{"copy", (bench.game.Path() / "launcher").string()}), bench.started[0].arguments);
    EXPECT_EQ("new launcher", bench.started[0].content);
    // The launcher stays for the restarted one to replace; the other files are in place.
    EXPECT_EQ("old launcher", bench.GameFile("launcher"));
    EXPECT_EQ("new a", bench.GameFile("a.txt"));
    // The launcher is not replaced in this process, so it must not be moved to the archive either;
    // otherwise the game folder would have no launcher until the staged one had done its work.
    EXPECT_FALSE(bench.GameHas(".archive/launcher"));
    const auto permissions = std::filesystem::status(bench.game.Path() / ".update/launcher").permissions();
    // A downloaded file is plain data until it gets the execute permission, and without that the
    // staged launcher could not be started.
    EXPECT_NE(std::filesystem::perms::none, permissions & std::filesystem::perms::owner_exec);
    ASSERT_EQ(1u, bench.boxes.GetShown().size());
    EXPECT_EQ("Restarting launcher", bench.boxes.GetShown()[0].request.title);
}

TEST(RMLUpdateMachine, ShouldNotStartAStagedLauncherChangedAfterItsDownload)
{
    UpdateTestBench bench;
    bench.game.Write("launcher", "old launcher");
    bench.game.Write("a.txt", "old a");
    bench.server.SetFile("launcher", "new launcher");
    bench.server.SetFile("a.txt", "new a");
    bench.Serve("ver 2\n" + TestUpdateKey::AddLine("launcher", "new launcher") + TestUpdateKey::AddLine("a.txt", "new a"));
    const auto before = FolderSnapshot(bench.game.Path());
    // Runs in the middle of the update: the download has already been checked by the time this
    // status appears, so the hook swaps the staged file between that check and the start.
    bench.view.onStatus = [&bench](const std::wstring& text)
    {
        if (text == L"Committing updates...")
            bench.game.Write(".update/launcher", "changed launcher");
    };

    ASSERT_TRUE(bench.RunUpdate());

    EXPECT_TRUE(bench.started.empty());
    // The staged launcher is verified again right before the start, and a mismatch counts as a
    // failed update: nothing is started and a.txt gets its old content back.
    EXPECT_EQ(L"The downloaded launcher failed verification.", bench.FinalStatus());
    EXPECT_EQ(before, FolderSnapshot(bench.game.Path()));
}

TEST(RMLUpdateMachine, ShouldRepairWhenTheDownloadedLauncherCannotBeStarted)
{
    UpdateTestBench bench;
    bench.game.Write("launcher", "old launcher");
    bench.game.Write("a.txt", "old a");
    bench.server.SetFile("launcher", "new launcher");
    bench.server.SetFile("a.txt", "new a");
    bench.Serve("ver 2\n" + TestUpdateKey::AddLine("launcher", "new launcher") + TestUpdateKey::AddLine("a.txt", "new a"));
    const auto before = FolderSnapshot(bench.game.Path());
    // The bench still records the attempt, which is why one start is expected below although it
    // fails.
    bench.startSucceeds = false;

    ASSERT_TRUE(bench.RunUpdate());

    EXPECT_EQ(1u, bench.started.size());
    // Quitting is allowed only after a successful start. Here the machine stays, reports the
    // failure and restores the folder, including a.txt, which the update would otherwise have
    // replaced.
    EXPECT_FALSE(bench.Machine().IsQuitPosted());
    EXPECT_EQ(L"Could not start the downloaded launcher.", bench.FinalStatus());
    EXPECT_EQ(before, FolderSnapshot(bench.game.Path()));
}

TEST(RMLUpdateMachine, ShouldDownloadTheLauncherAgainOnARetry)
{
    UpdateTestBench bench;
    bench.game.Write("launcher", "old launcher");
    bench.server.SetFile("launcher", "new launcher");
    bench.server.SetFile("b.txt", "b");
    // Fails the first request for b.txt only. The launcher is listed ahead of it, so the retry
    // begins with work on the launcher already done, and must still end with a complete staged
    // launcher.
    bench.server.SetFaults(R"({"b.txt": {"status": 503, "times": 1}})");
    bench.Serve("ver 1.0.1\n" + TestUpdateKey::AddLine("launcher", "new launcher") + TestUpdateKey::AddLine("b.txt", "b"));

    ASSERT_TRUE(bench.RunUpdate());

    ASSERT_EQ(1u, bench.started.size());
    // Checks the content and not just the start, since a launcher lost or damaged by the retry
    // would otherwise go unnoticed.
    EXPECT_EQ("new launcher", bench.started[0].content);
    EXPECT_EQ("b", bench.GameFile("b.txt"));
    EXPECT_THAT(bench.view.statusLines, testing::Contains(L"Error while downloading file; retrying (1)..."));
}

TEST(RMLUpdateMachine, ShouldRetryAFailedDownloadAndThenSucceed)
{
    UpdateTestBench bench;
    bench.server.SetFile("a.txt", "a");
    // Two failures, then a good reply: the lines for retry 1 and retry 2 appear and the third
    // attempt succeeds. The limit is five retries, so this stays within it.
    bench.server.SetFaults(R"({"a.txt": {"status": 500, "times": 2}})");
    bench.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "a"));

    ASSERT_TRUE(bench.RunUpdate());

    EXPECT_EQ(RMLUpdateMachine::StateUpdated, bench.Machine().GetState());
    EXPECT_EQ("a", bench.GameFile("a.txt"));
    EXPECT_THAT(bench.view.statusLines, testing::Contains(L"Error while downloading file; retrying (2)..."));
}

TEST(RMLUpdateMachine, ShouldRepairAndGiveUpAfterFiveRetries)
{
    UpdateTestBench bench;
    bench.game.Write("a.txt", "old a");
    bench.server.SetFile("a.txt", "new a");
    // b.txt is listed but never given to the server, so each request for it ends in 404. a.txt can
    // be downloaded, but it must not reach the game folder while another file of the same update
    // is missing.
    bench.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "new a") + TestUpdateKey::AddLine("b.txt", "never"));
    const auto before = FolderSnapshot(bench.game.Path());

    ASSERT_TRUE(bench.RunUpdate());

    EXPECT_EQ(RMLUpdateMachine::StateFailed, bench.Machine().GetState());
    EXPECT_EQ(before, FolderSnapshot(bench.game.Path()));
    // Five retries follow the first attempt, which makes six attempts before the machine gives up.
    for (int32_t retry = 1; retry <= 5; ++retry)
        EXPECT_THAT(bench.view.statusLines,
                    testing::Contains(L"Error while downloading file; retrying (" + std::to_wstring(retry) + L")..."));
    EXPECT_THAT(bench.view.statusLines,
                testing::Contains(L"Giving up after five retries.  Attempting to repair.  Please wait."));
    // The final status names the file and the reason, replacing the line about giving up, so the
    // player is left with the cause and not with the progress of the repair.
    EXPECT_EQ(L"Could not download file: b.txt (status 404)", bench.FinalStatus());
    EXPECT_TRUE(bench.boxes.GetShown().empty());
}

TEST(RMLUpdateMachine, ShouldPutTheFolderBackWhenACommitFailsAndNotUndoTwice)
{
    UpdateTestBench bench;
    bench.game.Write("a.txt", "old a");
    // A file where the update wants a folder: the second commit cannot make it.
    bench.game.Write("sub", "a file");
    bench.server.SetFile("a.txt", "new a");
    bench.server.SetFile("sub/x.txt", "x");
    // The order matters: a.txt has to be committed before sub/x.txt fails, or there would be no
    // replaced file for the repair to put back.
    bench.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "new a") + TestUpdateKey::AddLine("sub/x.txt", "x"));
    const auto before = FolderSnapshot(bench.game.Path());

    ASSERT_TRUE(bench.RunUpdate());

    EXPECT_EQ(RMLUpdateMachine::StateFailed, bench.Machine().GetState());
    EXPECT_EQ(L"Failed to commit file to game directory.", bench.FinalStatus());
    EXPECT_EQ(before, FolderSnapshot(bench.game.Path()));

    // A cancel after the failure repairs again: the old file the first repair put back stays.
    bench.Machine().OnCancel();
    // Cancelling a failed update still ends the launcher; the failure itself had only stopped the
    // update.
    EXPECT_TRUE(bench.Machine().IsQuitPosted());
    EXPECT_EQ(before, FolderSnapshot(bench.game.Path()));
    EXPECT_TRUE(bench.boxes.GetShown().empty());
}

// A failed update has already been repaired. A late tick must do no more than stop the timer: a
// second repair could disturb the restored files, and a new status would hide the reason for the
// failure.
TEST(RMLUpdateMachine, ShouldNotRepairAgainOnATickThatFindsTheMachineFailed)
{
    UpdateTestBench bench;
    bench.game.Write("a.txt", "old a");
    bench.game.Write("sub", "a file");
    bench.server.SetFile("a.txt", "new a");
    bench.server.SetFile("sub/x.txt", "x");
    bench.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "new a") + TestUpdateKey::AddLine("sub/x.txt", "x"));
    ASSERT_TRUE(bench.RunUpdate());
    const auto after = FolderSnapshot(bench.game.Path());

    // The window's timer can still deliver a tick that was already queued.
    bench.Machine().SetUpdateState(RMLUpdateMachine::StateFailed);
    bench.Machine().OnTimer();
    EXPECT_FALSE(bench.Machine().IsTimerRunning());
    EXPECT_EQ(after, FolderSnapshot(bench.game.Path()));
    // The message of the failed commit has to be still there, which shows that the extra tick did
    // not report anything of its own.
    EXPECT_EQ(L"Failed to commit file to game directory.", bench.FinalStatus());
}

TEST(RMLUpdateMachine, ShouldRepairEverythingWhenCancelledDuringADownload)
{
    UpdateTestBench bench;
    bench.game.Write("a.txt", "old a");
    bench.server.SetFile("a.txt", std::string(1 << 20, 'n'));
    // The hanging reply keeps the download unfinished, so the cancel is certain to come in the
    // middle of it and not after the update is over.
    bench.server.SetFaults(R"({"a.txt": {"hang": true}})");
    bench.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", std::string(1 << 20, 'n')));
    const auto before = FolderSnapshot(bench.game.Path());

    RMLUpdateMachine& machine = bench.Machine();
    machine.OnUpdate();
    // Drives the timer by hand instead of calling RunUpdate, because the update has to be stopped
    // halfway. 5000 ticks with at least 2 ms each give the check about ten seconds to finish
    // before the assertion below fails.
    for (int32_t tick = 0; tick < 5000 && machine.GetState() != RMLUpdateMachine::StateDownloading; ++tick)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        machine.OnTimer();
    }
    ASSERT_EQ(RMLUpdateMachine::StateDownloading, machine.GetState());
    // One more tick lets the download begin; the staged a.txt asserted next proves that there is
    // something to clean up.
    machine.OnTimer();
    ASSERT_TRUE(bench.GameHas(".update/a.txt"));

    const auto start = std::chrono::steady_clock::now();
    machine.OnCancel();
    // The server never finishes its reply, so a cancel that waited for it would run far past this
    // limit. OnCancel has to drop the transfer and repair the folder before it returns.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(machine.IsQuitPosted());
    EXPECT_EQ(before, FolderSnapshot(bench.game.Path()));
}

TEST(RMLUpdateMachine, ShouldFailWhenTheVersionFileIsMissing)
{
    UpdateTestBench bench;
    std::filesystem::remove(bench.game.Path() / "Quendral.ver");

    ASSERT_TRUE(bench.RunUpdate());

    EXPECT_EQ(RMLUpdateMachine::StateFailed, bench.Machine().GetState());
    EXPECT_EQ(L"Quendral.ver is missing!", bench.FinalStatus());
    // The version is needed to ask for updates, so without it the machine has to fail before it
    // sends any request.
    EXPECT_EQ("", bench.server.Requests());
}

// A server that cannot harm the game folder: each case leaves it as it was and says why.
struct TamperCase
{
    // Becomes the last part of the test's name, so it must be unique and contain only characters
    // that GoogleTest accepts there.
    const char* name;
    // Called once the usual files are written and before the snapshots are taken, so whatever it
    // puts into the game folder counts as the state to be kept. The path is a folder outside the
    // game.
    std::function<void(UpdateTestBench&, const std::filesystem::path&)> prepare;
    int32_t state;
    // Only a part of the final status, searched for after Narrow has converted it, so it can leave
    // out details that don't matter to the case.
    std::string status;
};

// Holds no state: the test body builds a new bench and outside folder for every case, so one case
// cannot influence the next.
class RMLUpdateMachineTampering : public testing::TestWithParam<TamperCase>
{
};

TEST_P(RMLUpdateMachineTampering, ShouldLeaveTheGameFolderAsItWasAndSayWhatWentWrong)
{
    const TamperCase& c = GetParam();
    UpdateTestBench bench;
    bench.game.Write("a.txt", "old a");
    bench.game.Write("launcher", "old launcher");
    bench.game.Write("Resources/b.txt", "old b");
    TempFolder outside;
    outside.Write("secret.txt", "secret");
    // Must stay ahead of both snapshots. A link that the case creates would otherwise look like a
    // change made by the update.
    c.prepare(bench, outside.Path());
    const auto before = FolderSnapshot(bench.game.Path());
    const auto outsideBefore = FolderSnapshot(outside.Path());

    ASSERT_TRUE(bench.RunUpdate());
    // The engine's log is where the client's failures go.
    auto after = FolderSnapshot(bench.game.Path());
    // Failures of the client add this file to the game folder, which is expected. It is taken out
    // of the later snapshot only, so that every other difference still fails the test.
    after.erase("log.txt");

    EXPECT_EQ(c.state, bench.Machine().GetState());
    EXPECT_THAT(Narrow(bench.FinalStatus()), HasSubstr(c.status));
    EXPECT_EQ(before, after);
    // Comparing the game folder alone would miss a file written through a link, so the folder
    // outside is compared as well.
    EXPECT_EQ(outsideBefore, FolderSnapshot(outside.Path()));
    EXPECT_TRUE(bench.started.empty());
    EXPECT_FALSE(bench.Machine().IsQuitPosted());
}

std::string SignedBy(const TestUpdateKey& key, const std::string& list)
{
    return key.Sign(list);
}

const std::string Hash(64, '0');

// Each case spoils one thing and names the state and message it must lead to. Expecting the
// message as well as the state shows that the update stopped for the intended reason and not by
// chance at another check, since most cases end in StateFailed.
INSTANTIATE_TEST_SUITE_P(
    Servers, RMLUpdateMachineTampering,
    testing::Values(
        TamperCase{"ParentFolderPath",
                   [](UpdateTestBench& b, const std::filesystem::path&) { b.Serve("ver 2\n" + TestUpdateKey::AddLine("../evil.txt", "evil")); },
                   RMLUpdateMachine::StateFailed, "bad line"},
        TamperCase{"AbsolutePath",
                   [](UpdateTestBench& b, const std::filesystem::path&) { b.Serve("ver 2\n" + TestUpdateKey::AddLine("/tmp/evil.txt", "evil")); },
                   RMLUpdateMachine::StateFailed, "bad line"},
        TamperCase{"DeleteOutside", [](UpdateTestBench& b, const std::filesystem::path&) { b.Serve("ver 2\ndel ../../etc/passwd\n"); },
                   RMLUpdateMachine::StateFailed, "bad line"},
        TamperCase{"OneBadLineAmongGoodOnes",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       b.server.SetFile("a.txt", "new a");
                       // A backslash in a path makes the line bad, and one bad line rejects the
                       // whole list: the valid line for a.txt must have no effect, although the
                       // server has the file ready.
                       b.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "new a") + "del Resources\\b.txt\n");
                   },
                   RMLUpdateMachine::StateFailed, "bad line"},
        TamperCase{"LinkOutOfTheGameFolder",
                   [](UpdateTestBench& b, const std::filesystem::path& outside)
                   {
                       // The listed path data/evil.txt looks like any other relative path, so
                       // reading the text is not enough. The refusal depends on finding out where
                       // the folder really leads on disk.
                       std::filesystem::create_directory_symlink(outside, b.game.Path() / "data");
                       // The server does offer the file, so a 404 cannot be what stops the update.
                       b.server.SetFile("data/evil.txt", "evil");
                       b.Serve("ver 2\n" + TestUpdateKey::AddLine("data/evil.txt", "evil"));
                   },
                   RMLUpdateMachine::StateFailed, "outside the game folder"},
        TamperCase{"UnsignedList",
                   [](UpdateTestBench& b, const std::filesystem::path&) { b.server.SetCheckReply("1.0.0", "ver 2\ndel a.txt\n"); },
                   RMLUpdateMachine::StateFailed, "not signed"},
        TamperCase{"ListSignedWithAnotherKey",
                   [](UpdateTestBench& b, const std::filesystem::path&) { b.server.SetCheckReply("1.0.0", SignedBy(TestUpdateKey(), "ver 2\ndel a.txt\n")); },
                   RMLUpdateMachine::StateFailed, "not signed"},
        TamperCase{"CheckAnswered404",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       // The list itself is valid and correctly signed. If the status of the reply
                       // were ignored, a.txt would be deleted and the snapshots would differ.
                       b.Serve("ver 2\ndel a.txt\n");
                       b.server.SetFaults(R"({"check": {"status": 404}})");
                   },
                   RMLUpdateMachine::StateFailed, "status 404"},
        TamperCase{"CheckAnswered500",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       b.Serve("ver 2\ndel a.txt\n");
                       b.server.SetFaults(R"({"check": {"status": 500}})");
                   },
                   RMLUpdateMachine::StateFailed, "status 500"},
        TamperCase{"DownloadAnswered500",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       b.server.SetFile("a.txt", "new a");
                       // Without "times" the fault stays for all retries. The list also deletes
                       // Resources/b.txt, which has to be kept or restored because the update as a
                       // whole fails.
                       b.server.SetFaults(R"({"a.txt": {"status": 500}})");
                       b.Serve("ver 2\ndel Resources/b.txt\n" + TestUpdateKey::AddLine("a.txt", "new a"));
                   },
                   RMLUpdateMachine::StateFailed, "Could not download file: a.txt (status 500)"},
        TamperCase{"ShortBody",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       b.server.SetFile("a.txt", "new a, long enough");
                       b.server.SetFaults(R"({"a.txt": {"truncate": 4}})");
                       // The list describes the full 18 bytes while the body arrives shorter than
                       // the server announced. The client reports this itself, before size or hash
                       // are compared.
                       b.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "new a, long enough"));
                   },
                   RMLUpdateMachine::StateFailed, "Encountered an error in the HTTP client"},
        TamperCase{"WrongHash",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       // "evil!" is 5 bytes long, just like the listed "new a", so the size agrees
                       // and only the hash can tell them apart.
                       b.server.SetFile("a.txt", "evil!");
                       b.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "new a"));
                   },
                   RMLUpdateMachine::StateFailed, "failed verification: a.txt"},
        TamperCase{"LargerThanListed",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       // 25 bytes arrive where the list says 5. The size has a message of its own,
                       // different from the one for a wrong hash.
                       b.server.SetFile("a.txt", "much more than five bytes");
                       b.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "new a"));
                   },
                   RMLUpdateMachine::StateFailed, "larger than the update list says"},
        TamperCase{"RolledBackVersion",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       // Signature, size and hash are all correct here. Only the comparison of
                       // 0.9.0 with the installed 1.0.0 can refuse this list.
                       b.server.SetFile("a.txt", "older a");
                       b.Serve("ver 0.9.0\n" + TestUpdateKey::AddLine("a.txt", "older a"));
                   },
                   RMLUpdateMachine::StateFailed, "not newer than the installed version"},
        TamperCase{"SameVersionWithChanges", [](UpdateTestBench& b, const std::filesystem::path&) { b.Serve("ver 1.0.0\ndel a.txt\n"); },
                   RMLUpdateMachine::StateFailed, "not newer than the installed version"},
        TamperCase{"ReplacedLauncherFailingVerification",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       // Both texts are 13 bytes long, so again the hash decides. A launcher that
                       // fails verification must also never be started, which the shared test body
                       // checks.
                       b.server.SetFile("launcher", "evil launcher");
                       b.Serve("ver 2\n" + TestUpdateKey::AddLine("launcher", "good launcher"));
                   },
                   RMLUpdateMachine::StateFailed, "failed verification: launcher"},
        TamperCase{"MalformedStatusLine",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       b.Serve("ver 2\ndel a.txt\n");
                       // The status holds two letters O where zeros belong. A reply without a
                       // valid status line counts as no contact with the server, not as a failed
                       // update, hence the different state.
                       b.server.SetFaults(R"({"check": {"raw": "HTTP/1.0 2OO OK\r\n\r\nver 2\n"}})");
                   },
                   RMLUpdateMachine::StateServerUnreachable, "Couldn't contact the update server."},
        TamperCase{"MalformedLength",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       b.server.SetFile("a.txt", "new a");
                       // The body does have 5 bytes, so reading just the leading digit of "5x"
                       // would let the download pass. The length has to be a number from end to
                       // end.
                       b.server.SetFaults(
                           R"({"a.txt": {"raw": "HTTP/1.0 200 OK\r\nContent-Length: 5x\r\n\r\nnew a"}})");
                       b.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "new a"));
                   },
                   RMLUpdateMachine::StateFailed, "Encountered an error in the HTTP client"},
        TamperCase{"HangingCheck",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       b.server.SetFaults(R"({"check": {"hang": true}})");
                       // Shortens the wait for the check, which would otherwise hold up the test,
                       // as the server never completes its answer.
                       b.Machine().SetCheckTimeout(1.0);
                   },
                   RMLUpdateMachine::StateCheckTimedOut, "Timed out while checking for updates."},
        TamperCase{"CheckReplyBeyondTheBuffer",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       // The reply is also unsigned, but the expected result is a timeout: 300000
                       // bytes don't fit the buffer, so the reply is never complete and its
                       // signature is never looked at.
                       b.server.SetCheckReply("1.0.0", std::string(300000, 'x'));
                       b.Machine().SetCheckTimeout(1.0);
                   },
                   RMLUpdateMachine::StateCheckTimedOut, "Timed out while checking for updates."},
        TamperCase{"HangingDownload",
                   [](UpdateTestBench& b, const std::filesystem::path&)
                   {
                       b.server.SetFile("a.txt", "new a");
                       b.server.SetFaults(R"({"a.txt": {"hang": true}})");
                       b.Serve("ver 2\n" + TestUpdateKey::AddLine("a.txt", "new a"));
                       // The second value is the limit for silence that appears in the expected
                       // message as "1 seconds". The fault also lasts through the retries, so each
                       // attempt waits this long and a larger value would slow the case down
                       // several times over.
                       b.Machine().GetClient().SetTimeouts(5, 1);
                   },
                   RMLUpdateMachine::StateFailed, "sent nothing for 1 seconds"},
        TamperCase{"UnreachableServer", [](UpdateTestBench& b, const std::filesystem::path&) { b.updateURL = "http://127.0.0.1:1/update"; },
                   RMLUpdateMachine::StateServerUnreachable, "Couldn't contact the update server."}),
    [](const testing::TestParamInfo<TamperCase>& info) { return std::string(info.param.name); });
} // namespace
