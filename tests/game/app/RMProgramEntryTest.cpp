// Tests of the program entry: the command-line modes, the start-up failure boxes and exit codes, the program
// folder.
#include "game/app/RMProgramEntry.h"

#include "game/world/OggConvertLoadItem.h"

#include "game/RMStartupFixture.h"
#include "game/app/RMApp.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Runs the whole program entry inside the test process. Everything the entry would do to the
// outside goes through m_services, which the constructor points at recorders, so a test runs the
// entry, then reads the recorders, g_application and the files in the temporary folder.
class RMProgramEntryTest : public RMStartupFixture
{
protected:
    RMProgramEntryTest()
    {
        // The application gets a pointer to m_factory and ownership passes to the caller through a
        // bare new. It has to be destroyed before the fixture's members are.
        m_services.createApplication = [this](VX5App::InstanceHandle instance)
        { return new RMApp(instance, &m_factory); };
        m_services.createMessageBoxes = [this] { return m_boxes.MakeService(); };
        m_services.report = [this](const std::string& text) { m_report += text; };
        // Records the setup instead of installing a handler, so the test process keeps its own.
        m_services.installCrashHandler = [this](const RMCrashSetup& setup)
        { m_crashSetups.push_back(setup); };
    }
    // Several runs leave the application alive on purpose. It is deleted here in the body, which
    // runs before the members are destroyed, while the factory it points to still exists.
    ~RMProgramEntryTest() override { DestroyApplication(); }

    // The program started from the game folder with these arguments after its own path.
    int32_t Run(const std::vector<std::wstring>& more = {}, const fs::path& program = fs::path())
    {
        // The program path takes the first place, as on a real command line, so the first word in
        // a test's list is the second element that the entry sees.
        std::vector<std::wstring> arguments = {
            (program.empty() ? GameFolder() / "quendral" : program).wstring()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return WinMain(nullptr, arguments, m_services);
    }
    // The application that the entry left alive, destroyed as the end of the process would.
    void DestroyApplication()
    {
        // Deleting null does nothing, and the pointer is cleared afterwards, so this can run after
        // an entry that has already destroyed the application.
        delete g_application;
        g_application = nullptr;
    }
    bool Initialised() const
    {
        // Looks for the last step in the table of failures below. The factory also records a step
        // that it makes fail, so this tells that start-up got that far, not that the step
        // succeeded.
        return std::find(m_factory.steps.begin(), m_factory.steps.end(), "InitAITargetManager") !=
               m_factory.steps.end();
    }
    // Where the sound cache and its converted-files index go.
    fs::path SoundCacheFolder() const
    {
        // The folder is named after the product title without its colon.
        return m_temp.Path() / "cache" / "Ambervale Digital Arts" / "Quendral Tarvic of Korthen";
    }
    // A common folder with a file, a sub-folder and links to things outside it.
    void FillCommonFolder() const
    {
        fs::create_directories(CommonFolder() / "Cache");
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // before the program runs.
        std::ofstream(CommonFolder() / "cacheindex.txt") << "0\tone.ogg\n";
        std::ofstream(CommonFolder() / "Cache" / "one.wav") << "RIFF";
        fs::create_directories(m_temp.Path() / "outside");
        std::ofstream(m_temp.Path() / "outside" / "keep.txt") << "not the game's";
        // One link to a folder and one to a file, at different depths. A deletion that followed
        // either would reach keep.txt, which lies beside the common folder and not in it.
        fs::create_directory_symlink(m_temp.Path() / "outside", CommonFolder() / "Cache" / "outside");
        fs::create_symlink(m_temp.Path() / "outside" / "keep.txt", CommonFolder() / "keep-link");
    }

    // Setting its failing member to a step's name makes that step fail, and steps lists what
    // start-up asked for, in order.
    RMRecordingFactory m_factory;
    RMRecordingMessageBoxes m_boxes;
    RMProgramServices m_services;
    // Reports are appended, so a second one would show up as extra text in the comparison.
    std::string m_report;
    std::vector<RMCrashSetup> m_crashSetups;
};

TEST_F(RMProgramEntryTest, ShouldStartTheGameEndAndWriteTheSettings)
{
    EXPECT_EQ(0, Run());
    EXPECT_TRUE(Initialised());
    // After a normal run the entry has destroyed the application itself. The settings file goes
    // with that: the runs below that leave the application alive leave no settings file.
    EXPECT_EQ(nullptr, g_application);
    EXPECT_TRUE(fs::exists(SettingsFile()));
    EXPECT_TRUE(m_boxes.shown.empty());
}

// Installed first, and again once the game is initialised, for the handlers the device may have
// replaced.
TEST_F(RMProgramEntryTest, ShouldInstallTheCrashHandlerFirstAndAgainAfterInitialisation)
{
    EXPECT_EQ(0, Run());
    // Fatal so that a wrong count is reported alone. Both installations must carry the same title
    // and report folder.
    ASSERT_EQ(2u, m_crashSetups.size());
    for (const RMCrashSetup& setup : m_crashSetups)
    {
        EXPECT_EQ("Quendral: Tarvic of Korthen", setup.productTitle);
        EXPECT_EQ(SettingsFolder(), fs::path(setup.reportFolder));
        EXPECT_FALSE(setup.fileVersion.empty());
    }
}

TEST_F(RMProgramEntryTest, ShouldInstallTheCrashHandlerOnceWhenStartUpFails)
{
    // The display is created after the pre-initialisation, so the first installation has happened,
    // and start-up ends before the second.
    m_factory.failing = "CreateDisplay";
    EXPECT_EQ(-1, Run());
    EXPECT_EQ(1u, m_crashSetups.size());
}

// The arguments exclude the program path, which Run puts in front.
struct DeleteCase
{
    std::vector<std::wstring> arguments;
    bool deletes;
};

// Only the exact word as the first argument deletes, whatever follows it.
const DeleteCase DeleteCases[] = {
    {{L"-deletecommon"}, true},
    {{L"-deletecommon", L"more", L"words"}, true},
    {{L"-DeleteCommon"}, false},
    {{L"x", L"-deletecommon"}, false},
};

class RMProgramEntryDelete : public RMProgramEntryTest, public testing::WithParamInterface<DeleteCase>
{
};

TEST_P(RMProgramEntryDelete, ShouldDeleteTheCommonFolderOnlyForItsWord)
{
    FillCommonFolder();
    EXPECT_EQ(0, Run(GetParam().arguments));
    if (GetParam().deletes)
    {
        // symlink_status looks at the path itself. A plain exists would follow a link, and report
        // a dangling one left in the folder's place as gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(CommonFolder())));
        EXPECT_TRUE(fs::exists(m_temp.Path() / "outside" / "keep.txt"))
            << "a link was followed out of the folder";
        EXPECT_FALSE(Initialised());
        EXPECT_NE(nullptr, g_application) << "the application stays, so that no settings are written";
        EXPECT_FALSE(fs::exists(SettingsFile()));
    }
    else
    {
        // Any other spelling or position is ignored: the folder stays as it was, and the game
        // starts and ends as usual.
        EXPECT_TRUE(fs::exists(CommonFolder() / "Cache" / "one.wav"));
        EXPECT_TRUE(Initialised());
        EXPECT_EQ(nullptr, g_application);
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, RMProgramEntryDelete, testing::ValuesIn(DeleteCases));

struct DecompressCase
{
    std::vector<std::wstring> arguments;
    // Needs the exact word and a second argument. The word alone, or with a capital D, starts the
    // game instead.
    bool converts; // the mode runs instead of the game
    // The number of sounds still waiting. With one sound in the index, a count of 0 converts none
    // and ends with 1, while 3 converts the one there is and ends with 0. A count of -3 sets no
    // limit and acts like "all".
    int32_t exitCode;
    const char* report;
};

// The sample game lists one Ogg sound in its sound index.
const DecompressCase DecompressCases[] = {
    {{L"-decompress", L"all"}, true, 0, "Sounds converted: 1, still waiting: 0.\n"},
    {{L"-decompress", L"0"}, true, 1, "Sounds converted: 0, still waiting: 1.\n"},
    {{L"-decompress", L"3"}, true, 0, "Sounds converted: 1, still waiting: 0.\n"},
    {{L"-decompress", L"-3"}, true, 0, "Sounds converted: 1, still waiting: 0.\n"},
    {{L"-decompress"}, false, 0, ""},
    {{L"-Decompress", L"all"}, false, 0, ""},
};

class RMProgramEntryDecompress : public RMProgramEntryTest, public testing::WithParamInterface<DecompressCase>
{
};

TEST_P(RMProgramEntryDecompress, ShouldConvertTheWaitingSoundsAndEndWithTheNumberLeftWhenTheModeIsAsked)
{
    EXPECT_EQ(GetParam().exitCode, Run(GetParam().arguments));
    EXPECT_EQ(GetParam().report, m_report);
    if (GetParam().converts)
    {
        // The mode ends before the game is initialised, and leaves the application alive as the
        // deletion does.
        EXPECT_FALSE(Initialised());
        EXPECT_NE(nullptr, g_application);
        // With a single sound, exit code 0 and the converted file must go together. The result
        // keeps the sound's own path below Cache and changes the extension to wav.
        EXPECT_EQ(GetParam().exitCode == 0, fs::exists(SoundCacheFolder() / "Cache/Resources/Sounds/drone.wav"));
    }
    else
    {
        EXPECT_TRUE(Initialised());
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, RMProgramEntryDecompress, testing::ValuesIn(DecompressCases));

// The converted-files index keeps what was converted: a second conversion step finds nothing
// waiting until the sound's time changes.
TEST_F(RMProgramEntryTest, ShouldConvertASoundOnlyOnceUntilItsTimeChanges)
{
    // The application that this run leaves alive is the one the load items below work with.
    EXPECT_EQ(0, Run({L"-decompress", L"all"}));
    std::ifstream index(SoundCacheFolder() / "cacheindex.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string lines((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
    // An entry is the time from the game's index, a tab, the path with backslashes and a newline.
    // The binary mode keeps the line end as it was written.
    EXPECT_EQ("1734566400\tResources\\Sounds\\drone.ogg\n", lines);

    // The times in both indexes match, so nothing waits. Init still succeeds, and the item is done
    // at once with empty texts rather than "100%".
    OggConvertLoadItem again(g_application, "*.ogg");
    ASSERT_TRUE(again.Init());
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(L"", again.GetProgressText());
    EXPECT_EQ(L"", again.GetStatus());

    // One second later than the stored time is enough to make the sound wait again. The stream
    // truncates the index and closes it before the next item reads it.
    std::ofstream(GameFolder() / "cacheindex.txt", std::ios::binary) << "1734566401\tResources\\Sounds\\drone.ogg\n";
    OggConvertLoadItem changed(g_application, "*.ogg");
    ASSERT_TRUE(changed.Init());
    EXPECT_EQ(1u, changed.GetWaitingCount());
    EXPECT_EQ(L"0%", changed.GetProgressText());
    float progress = 0.0f;
    // With one sound waiting, a single step is the whole work: the progress goes from 0% straight
    // to 100%.
    EXPECT_EQ(1, changed.Step(&progress));
    EXPECT_EQ(1.0f, progress);
    EXPECT_EQ(L"100%", changed.GetProgressText());
    EXPECT_TRUE(changed.IsDone());
}

struct BadIndexCase
{
    const char* index;
    // The full message. For a path outside the game folder it ends with the path as the index
    // wrote it.
    const wchar_t* error;
};

class RMProgramEntryBadIndex : public RMProgramEntryTest, public testing::WithParamInterface<BadIndexCase>
{
};

TEST_P(RMProgramEntryBadIndex, ShouldRefuseABadSoundIndexAndConvertNothing)
{
    // Replaces the sample game's index before the entry reads it.
    std::ofstream(GameFolder() / "cacheindex.txt", std::ios::binary) << GetParam().index;
    try
    {
        Run({L"-decompress", L"all"});
        // Reached only if nothing was thrown. It records the failure without leaving the test, so
        // the checks after the handler still run.
        ADD_FAILURE() << "the index was taken";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(GetParam().error, error.GetMessage());
    }
    // The second row begins with a valid line for this sound and goes wrong in the next. The sound
    // must still not be converted, so the whole index has to be checked before the first
    // conversion.
    EXPECT_FALSE(fs::exists(SoundCacheFolder() / "Cache/Resources/Sounds/drone.wav"));
    EXPECT_FALSE(Initialised());
}

// The rows cover a space in place of the tab, a bad line after a good one, a relative path that
// climbs out of the folder and an absolute path.
INSTANTIATE_TEST_SUITE_P(
    Indexes, RMProgramEntryBadIndex,
    testing::Values(BadIndexCase{"1734566400 Resources\\Sounds\\drone.ogg\n", L"Sound cache index corrupt."},
                    BadIndexCase{"1734566400\tResources\\Sounds\\drone.ogg\nno tab here\n", L"Sound cache index corrupt."},
                    BadIndexCase{"1734566400\t../../outside.ogg\n",
                                 L"Sound cache index names a file outside the game folder: ../../outside.ogg"},
                    BadIndexCase{"1734566400\t/tmp/outside.ogg\n",
                                 L"Sound cache index names a file outside the game folder: /tmp/outside.ogg"}));

TEST_F(RMProgramEntryTest, ShouldLetATimeThatIsNoWholeNumberRaise)
{
    // The line has its tab and a good path, so it is not reported as a corrupt index. The failed
    // number conversion comes through as its own exception type.
    std::ofstream(GameFolder() / "cacheindex.txt", std::ios::binary) << "soon\tResources\\Sounds\\drone.ogg\n";
    EXPECT_THROW(Run({L"-decompress", L"all"}), VX5BadLexicalCast);
}

// The entry does not catch the mode's errors.
class RMProgramEntryBadCount : public RMProgramEntryTest, public testing::WithParamInterface<const wchar_t*>
{
};

// "all" is the one word taken in place of a number, in lower case. Text after the digits, as in
// "3x", or a fraction, as in "1.5", is refused rather than cut down to 3 or 1.
TEST_P(RMProgramEntryBadCount, ShouldLetACountThatIsNoWholeNumberRaise)
{
    EXPECT_THROW(Run({L"-decompress", GetParam()}), VX5BadLexicalCast);
    EXPECT_FALSE(Initialised());
}

INSTANTIATE_TEST_SUITE_P(Counts, RMProgramEntryBadCount,
                         testing::Values(L"many", L"3x", L"1.5", L"", L"ALL"));

TEST_F(RMProgramEntryTest, ShouldShowThePreInitialisationFailureAndEndWithMinusOne)
{
    // A folder without game files makes the pre-initialisation fail by itself, with no step set to
    // fail in the factory.
    const fs::path empty = m_temp.Path() / "empty";
    fs::create_directories(empty);
    EXPECT_EQ(-1, Run({}, empty / "quendral"));
    ASSERT_EQ(1u, m_boxes.shown.size());
    const PlatformMessageBoxRequest& box = m_boxes.shown.front();
    EXPECT_EQ("Quendral: Tarvic of Korthen", box.title);
    EXPECT_EQ(PlatformMessageBoxIcon::Error, box.icon);
    EXPECT_EQ(PlatformMessageBoxButtons::Ok, box.buttons);
    const std::string head =
        "Quendral: Tarvic of Korthen failed systems initialization and was unable to open.\n\n"
        "If problems persist, contact Ambervale Tech Support at " +
        std::string(RMSupportAddress) + "\n\nReason: Could not open language file";
    // Only the beginning is compared, so the message may go on after the words about the language
    // file. The whole text is printed on a mismatch.
    EXPECT_EQ(head, box.text.substr(0, head.size())) << box.text;
    EXPECT_NE(nullptr, g_application) << "a failed pre-initialisation leaves the application";
    EXPECT_FALSE(fs::exists(SettingsFile()));
    // The entry changes the folder before it starts the application, so the change stays even when
    // start-up fails.
    EXPECT_EQ(empty, fs::current_path()) << "the program's folder became the current folder";
}

struct FailureCase
{
    // The name under which the factory records the step. It is also the name of the test.
    const char* step;
    // Decides the wording of the box and what remains: a failure in the pre-initialisation keeps
    // the application and writes no settings, a later one does the reverse.
    bool preInitialisation;
    const char* reason;
};

// The first four rows belong to the pre-initialisation. Reasons are compared to the last
// character, so the full stop missing after "shader manager" counts. The two steps of the AI
// target manager share one reason and are told apart by the recorded step.
const FailureCase Failures[] = {
    {"CreateFileManager", true, "Could not create file manager."},
    {"InitFileManager", true, "Could not initialize file manager."},
    {"CreateExpressionManager", true, "Could not create expression manager."},
    {"InitExpressionManager", true, "Could not initialize expression manager."},
    {"VerifySettings", false, "Could not verify settings."},
    {"CreateDisplay", false, "Could not create display object."},
    {"InitDisplay", false, "Could not initialize display object."},
    {"CreateResourceManager", false, "Could not create resource manager."},
    {"InitResourceManager", false, "Could not initialize resource manager."},
    {"CreateShaderManager", false, "Could not create shader manager"},
    {"InitShaderManager", false, "Could not initialize shader manager."},
    {"CreateSoundManager", false, "Could not create sound manager."},
    {"CreateEntityManager", false, "Could not create entity manager."},
    {"InitEntityManager", false, "Could not initialize entity manager."},
    {"CreateGame", false, "Could not create game object."},
    {"LoadGame", false, "Could not initialize game object."},
    {"CreateAITargetManager", false, "Could not initialize ai target manager."},
    {"InitAITargetManager", false, "Could not initialize ai target manager."},
};

class RMProgramEntryFailure : public RMProgramEntryTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(RMProgramEntryFailure, ShouldShowTheFailureOfTheStepAndEndWithMinusOne)
{
    const FailureCase& c = GetParam();
    m_factory.failing = c.step;
    EXPECT_EQ(-1, Run());
    // Fatal because front is read next, which needs an element.
    ASSERT_EQ(1u, m_boxes.shown.size());
    EXPECT_EQ(RMStartupFailureText(c.preInitialisation, c.reason), m_boxes.shown.front().text);
    // The factory records the failing step too, so it must be the last entry, with no step tried
    // after it.
    EXPECT_EQ(c.step, m_factory.steps.back()) << "start-up ends at the failing step";
    if (c.preInitialisation)
    {
        EXPECT_NE(nullptr, g_application);
        EXPECT_FALSE(fs::exists(SettingsFile()));
    }
    else
    {
        EXPECT_EQ(nullptr, g_application) << "a failed initialisation destroys the application";
        EXPECT_TRUE(fs::exists(SettingsFile()));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RMProgramEntryFailure, testing::ValuesIn(Failures),
                         [](const testing::TestParamInfo<FailureCase>& info)
                         { return std::string(info.param.step); });

// The texts differ in two places: the earlier failure says "systems initialization" and has a
// space after "Reason:", the later one has neither.
TEST(RMProgramEntry, ShouldWordTheTwoFailureMessages)
{
    EXPECT_EQ("Quendral: Tarvic of Korthen failed systems initialization and was unable to open.\n\n"
              "If problems persist, contact Ambervale Tech Support at " +
                  std::string(RMSupportAddress) + "\n\nReason: why",
              RMStartupFailureText(true, "why"));
    EXPECT_EQ("Quendral: Tarvic of Korthen failed initialization and was unable to open.\n\n"
              "If problems persist, contact Ambervale Tech Support at " +
                  std::string(RMSupportAddress) + "\n\nReason:why",
              RMStartupFailureText(false, "why"));
}

TEST_F(RMProgramEntryTest, ShouldLeaveTheCurrentFolderForAProgramPathWithoutAFolder)
{
    // A bare name has no folder part to enter, so the run stays in the game folder, where the
    // fixture starts it.
    EXPECT_EQ(0, Run({}, fs::path("quendral")));
    EXPECT_EQ(GameFolder(), fs::current_path());
}

TEST_F(RMProgramEntryTest, ShouldEnterTheProgramsFolderWhateverTheSeparator)
{
    // Moves away first, since the test starts in the game folder and the check would otherwise
    // hold without any change.
    fs::current_path(m_temp.Path());
    // A backslash is not a separator for std::filesystem on every platform, so the folder must be
    // split off the text itself. The run below covers the path as the platform writes it.
    RMEnterProgramFolder(GameFolder().wstring() + L"\\quendral");
    EXPECT_EQ(GameFolder(), fs::current_path());
    fs::current_path(m_temp.Path());
    EXPECT_EQ(0, Run());
    EXPECT_EQ(GameFolder(), fs::current_path());
}

TEST_F(RMProgramEntryTest, ShouldStayInTheCurrentFolderWhenTheProgramsFolderIsMissing)
{
    // A folder that cannot be entered is passed over without an exception, and the current folder
    // stays.
    RMEnterProgramFolder((m_temp.Path() / "gone" / "quendral").wstring());
    EXPECT_EQ(GameFolder(), fs::current_path());
}
} // namespace
