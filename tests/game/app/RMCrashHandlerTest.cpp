// Tests of the crash handler: what it says of an error, the report's name and text, the player's choices and
// the process-wide handler.
#include "game/app/RMCrashHandler.h"

#include "platform/PlatformHeadlessMessageBox.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// Throws real errors, captures them and checks how RMCrashHandler describes them, names and writes
// the report, and asks the player. Raised turns a throwing function into the exception_ptr that
// Describe and Run take, and LoadOwnTexts fills the game's string table with texts whose wording
// the tests control. The Run tests share RMCrashHandlerRunBase, whose scripted boxes record what
// is shown and supply the answers, while the report goes to a temporary folder. Where the process
// itself must end, the handler runs in a death test's child, and the parent reads the report the
// child left on disk.
VX5_DECLARE_EXCEPTION(RMCrashTestFailure, VX5Exception);

using Answer = PlatformMessageBoxAnswer;

// The game strings of a small table of our own, to tell them from the built-in texts.
const char* const OwnTexts = "%%LANGUAGE=en\n"
                             "%%NAME=Strings::GenericError\n%%STRING=Broken: %ERROR%!\n"
                             "%%NAME=Strings::UnknownException\n%%STRING=Something unknown broke.\n"
                             "%%NAME=Strings::UnknownExceptionTitle\n%%STRING=Unknown trouble\n"
                             "%%NAME=Strings::GenerateDumpQuestion\n%%STRING=Write a report?\n"
                             "%%NAME=Strings::GenerateDumpTitle\n%%STRING=Report\n"
                             "%%NAME=Strings::FullMemoryDumpQuestion\n%%STRING=All memory?\n"
                             "%%NAME=Strings::FullMemoryDumpTitle\n%%STRING=Full report\n"
                             "%%NAME=Strings::ErrorSavingDump\n%%STRING=No report.\n";

void LoadOwnTexts()
{
    // The table is found by a static lookup, so the texts outlive this call. Each caller holds a
    // ScopedLanguageTables before it loads them.
    VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("crash.str", OwnTexts, "en");
}

// Runs the function and hands back whatever it threw, of any type. A function that returns
// normally gives a null pointer, which the NothingAtAll row uses to describe an error that is not
// there.
std::exception_ptr Raised(const std::function<void()>& raise)
{
    try
    {
        raise();
    }
    catch (...)
    {
        // The pointer has to be taken inside the handler, where the exception is still the current
        // one. It shares ownership, so the exception stays alive after the catch block ends.
        return std::current_exception();
    }
    return nullptr;
}

struct DescribeCase
{
    const char* name;
    std::function<void()> raise;
    const char* caption;
    const wchar_t* text;
    // Held as bytes, unlike the wide text: U+00E9 in the message is expected here as the two UTF-8
    // bytes C3 A9.
    const char* note;
    const char* type;
    // True for the rows that raise with VX5_THROW. A plain throw, even of an engine type such as
    // VX5LanguageException, is expected to leave the origin empty.
    bool hasOrigin;
};

// Each row gives one error and the four texts expected of it. The message replaces %ERROR% in the
// loaded text, so "no device" becomes "Broken: no device!". The byte FF, which is not valid UTF-8,
// must survive: it stays as it is in the note and becomes U+00FF in the wide text. A thrown int
// and a null pointer must give the same description, with the unknown texts of the table in place
// of a message.
const DescribeCase DescribeCases[] = {
    {"EngineError", [] { VX5_THROW(VX5Exception, L"no device"); }, "VX5Exception", L"Broken: no device!",
     "no device", "VX5Exception", true},
    {"EngineErrorSubclass", [] { VX5_THROW(RMCrashTestFailure, L"subclass \u00E9"); }, "RMCrashTestFailure",
     L"Broken: subclass \u00E9!", "subclass \xC3\xA9", "RMCrashTestFailure", true},
    {"StandardError", [] { throw std::out_of_range("index 7"); }, "std::out_of_range", L"Broken: index 7!",
     "index 7", "std::out_of_range", false},
    {"StandardErrorWithBadText", [] { throw std::runtime_error("bad \xFF"); }, "std::runtime_error",
     L"Broken: bad \u00FF!", "bad \xFF", "std::runtime_error", false},
    {"LanguageError", [] { throw VX5LanguageException(L"no string"); }, "VX5LanguageException",
     L"Broken: no string!", "no string", "VX5LanguageException", false},
    {"AnythingElse", [] { throw 42; }, "Unknown trouble", L"Something unknown broke.", "Unknown", "Unknown",
     false},
    {"NothingAtAll", [] {}, "Unknown trouble", L"Something unknown broke.", "Unknown", "Unknown", false},
};
} // namespace

class RMCrashHandlerDescribe : public testing::TestWithParam<DescribeCase>
{
protected:
    // As a fixture member it is in place before the test body loads its texts, and it lasts until
    // the test is over.
    ScopedLanguageTables tables;
};

TEST_P(RMCrashHandlerDescribe, ShouldSayWhatWentWrong)
{
    LoadOwnTexts();
    const DescribeCase& c = GetParam();
    const RMCrashDescription description = RMCrashHandler::Describe(Raised(c.raise));
    EXPECT_EQ(description.caption, c.caption);
    EXPECT_EQ(description.text, c.text);
    EXPECT_EQ(description.note, c.note);
    EXPECT_EQ(description.type, c.type);
    if (c.hasOrigin)
    {
        // Only the file name and the colon are looked for, because the folder depends on the build
        // and the number after the colon moves with each edit of this file.
        EXPECT_NE(description.origin.find("RMCrashHandlerTest.cpp:"), std::string::npos)
            << description.origin;
    }
    else
    {
        EXPECT_TRUE(description.origin.empty());
    }
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Errors, RMCrashHandlerDescribe, testing::ValuesIn(DescribeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RMCrashHandlerTexts, ShouldFallBackToBuiltInTextsWithoutTheGameTable)
{
    // Nothing is loaded into the game table in this test, so the handler has to supply the texts
    // itself. Its own error text puts the cause after an empty line.
    const ScopedLanguageTables tables;
    const RMCrashDescription description =
        RMCrashHandler::Describe(Raised([] { VX5_THROW(VX5Exception, L"early"); }));
    EXPECT_EQ(description.text, L"Quendral has met an error it cannot recover from:\n\nearly");
    EXPECT_EQ(RMCrashHandler::GameText("Strings::UnknownExceptionTitle"), L"Unknown error");
}

TEST(RMCrashHandlerTexts, ShouldFindEveryCrashTextInTheGamesStringTable)
{
    const ScopedLanguageTables tables;
    VX5Language::FindTable(VX5LanguageGameTable)
        .LoadLanguageFile((SampleGameDir() / "Resources/Entities/language.str").string(), "en");
    // These are the same eight names that OwnTexts defines. A text added to one list belongs in
    // the other, and in the game's string file.
    for (const char* name :
         {"Strings::ErrorSavingDump", "Strings::FullMemoryDumpQuestion", "Strings::FullMemoryDumpTitle",
          "Strings::GenerateDumpQuestion", "Strings::GenerateDumpTitle", "Strings::GenericError",
          "Strings::UnknownException", "Strings::UnknownExceptionTitle"})
    {
        VX5UTF8String entry;
        // Finding the entry is not enough: one with no text would leave a box blank, so HasText is
        // asked too, and only once the entry is found.
        EXPECT_TRUE(VX5Language::FindTable(VX5LanguageGameTable).TryFindString(name, entry) &&
                    entry.HasText())
            << name;
    }
    // The wording of the game's file is free to change. What must hold is that the cause is put
    // into it.
    EXPECT_NE(RMCrashHandler::GenericErrorText(L"the cause").find(L"the cause"), std::wstring::npos);
}

namespace
{
struct NameCase
{
    const char* name;
    const char* version;
    PlatformLocalDate date;
    const char* expected;
};

// The dots of the version become underscores, the month its three-letter English name and the day
// two digits: 2.0.1 on {12, 17} gives "Quendral_2_0_1 Dec17.dmp". The row with %d shows that a
// percent sign in the version is kept as text and not taken as a format. An empty version still
// gives a usable name.
const NameCase NameCases[] = {
    {"Version", "2.0.1", {12, 17}, "Quendral_2_0_1 Dec17.dmp"},
    {"UnknownVersion", "Unknown", {1, 5}, "Quendral_Unknown Jan05.dmp"},
    {"PercentInTheVersion", "1.0%d", {3, 3}, "Quendral_1_0%d Mar03.dmp"},
    {"EmptyVersion", "", {10, 31}, "Quendral_ Oct31.dmp"},
};
} // namespace

class RMCrashHandlerNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(RMCrashHandlerNames, ShouldProposeTheDefaultReportName)
{
    EXPECT_EQ(RMCrashHandler::DefaultDumpName(GetParam().version, GetParam().date), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, RMCrashHandlerNames, testing::ValuesIn(NameCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
// Headless boxes whose answers come from a script, with something done when a box of a given
// text is shown (before it is answered).
class ScriptedBoxes final : public PlatformMessageBox
{
public:
    // The inner box writes its output through this callback, which holds the address of this
    // object, so the object must stay where it was built.
    ScriptedBoxes() : boxes([this](const std::string& text) { written += text; }) {}

    PlatformMessageBoxAnswer Show(const PlatformMessageBoxRequest& request) override
    {
        // Recorded before the callback and the answer, so the list keeps the order in which boxes
        // were asked for, each as "title|text".
        shown.push_back(request.title + "|" + request.text);
        // Run before the answer is given, so a test can change the disk between a failed try and
        // the retry that follows.
        if (onShow)
            onShow(request);
        return boxes.Show(request);
    }

    PlatformHeadlessMessageBox boxes;
    std::function<void(const PlatformMessageBoxRequest&)> onShow;
    std::vector<std::string> shown;
    std::string written;
};

struct FlowCase
{
    const char* name;
    // False stands for a run with nobody to ask: the error is still shown, but the offer and the
    // question about memory are skipped and a normal report is written.
    bool askPlayer;
    bool folderBlocked;
    // Given to the boxes in this order, one for each box shown. A row may hold fewer answers than
    // boxes, and the headless box then answers by its own default.
    std::vector<Answer> answers;
    std::vector<std::string> boxes;
    bool written;
};

// These strings must stay above FlowCases: the table copies them at start-up, and objects of one
// file are initialised in the order of their definitions.
const std::string ErrorBox = "VX5Exception|Broken: the cause!";
const std::string OfferBox = "Report|Write a report?";
const std::string FullBox = "Full report|All memory?";
const std::string FailedBox = "|No report.";

// A retry goes back to the question about full memory, not to the offer. With Ok, Yes, No, Retry,
// No, Cancel the boxes are the error, the offer, the full question and the failure, then the full
// question and the failure again. With nobody to ask, a failure is shown once and not tried again.
const FlowCase FlowCases[] = {
    {"NoToTheOfferWritesNothing", true, false, {Answer::Ok, Answer::No}, {ErrorBox, OfferBox}, false},
    {"YesWritesANormalReport",
     true,
     false,
     {Answer::Ok, Answer::Yes, Answer::No},
     {ErrorBox, OfferBox, FullBox},
     true},
    {"FullQuestionDefaultsToNormal",
     true,
     false,
     {Answer::Ok, Answer::Yes},
     {ErrorBox, OfferBox, FullBox},
     true},
    {"UnwritableFolderThenCancel",
     true,
     true,
     {Answer::Ok, Answer::Yes, Answer::No, Answer::Cancel},
     {ErrorBox, OfferBox, FullBox, FailedBox},
     false},
    {"UnwritableFolderRetriedTwice",
     true,
     true,
     {Answer::Ok, Answer::Yes, Answer::No, Answer::Retry, Answer::No, Answer::Cancel},
     {ErrorBox, OfferBox, FullBox, FailedBox, FullBox, FailedBox},
     false},
    {"HeadlessWritesWithoutAsking", false, false, {}, {ErrorBox}, true},
    {"HeadlessFailureIsShownOnce", false, true, {}, {ErrorBox, FailedBox}, false},
};

// Not derived from a gtest class itself, so that it can be joined with TestWithParam in one
// fixture and with Test in the others.
class RMCrashHandlerRunBase
{
protected:
    // The members are built before this body runs, so the tables scope already exists when the
    // texts are loaded.
    RMCrashHandlerRunBase() { LoadOwnTexts(); }

    RMCrashSetup CrashSetup() const
    {
        return RMCrashSetup{"Quendral: Tarvic of Korthen", ReportFolder(), "2.0.1"};
    }
    // Only the path is made here, not the folder: creating it is left to the handler.
    std::string ReportFolder() const { return (folder.Path() / "user").string(); }
    // A file where the report folder should be: no report can be made there.
    void BlockFolder() const { folder.Write("user", "not a folder"); }
    // Removes the plain file that BlockFolder wrote and puts no folder in its place, so the next
    // try still has to make one.
    void UnblockFolder() const { std::filesystem::remove(folder.Path() / "user"); }
    // The name holds version 2.0.1 and Dec17, so it fits only runs that use CrashSetup and the
    // date {12, 17}.
    std::filesystem::path ReportPath() const { return folder.Path() / "user" / "Quendral_2_0_1 Dec17.dmp"; }

    std::exception_ptr Error() const
    {
        return Raised([] { VX5_THROW(VX5Exception, L"the cause"); });
    }

    ScopedLanguageTables tables;
    TempFolder folder;
    ScriptedBoxes boxes;
};
} // namespace

class RMCrashHandlerRun : public RMCrashHandlerRunBase, public testing::TestWithParam<FlowCase>
{
};

TEST_P(RMCrashHandlerRun, ShouldAskAndWriteAsThePlayerChooses)
{
    const FlowCase& c = GetParam();
    if (c.folderBlocked)
        BlockFolder();
    for (Answer answer : c.answers)
        boxes.boxes.ScriptAnswer(answer);
    RMCrashHandler handler(boxes, c.askPlayer, CrashSetup());
    const std::string path = handler.Run(Error(), PlatformLocalDate{12, 17});
    EXPECT_EQ(boxes.shown, c.boxes);
    // An answer left over would mean the handler asked fewer questions than the row foresees.
    EXPECT_EQ(boxes.boxes.GetScriptedCount(), 0u) << "every scripted answer is used";
    EXPECT_EQ(!path.empty(), c.written);
    // In a blocked row "user" is a plain file, so nothing can exist below it and the check gives
    // false without throwing.
    EXPECT_EQ(std::filesystem::is_regular_file(ReportPath()), c.written);
    if (c.written)
    {
        EXPECT_EQ(path, ReportPath().string());
    }
}

INSTANTIATE_TEST_SUITE_P(Flows, RMCrashHandlerRun, testing::ValuesIn(FlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RMCrashHandlerReport : public RMCrashHandlerRunBase, public testing::Test
{
};

TEST_F(RMCrashHandlerReport, ShouldHoldTheNoteTheErrorAndTheCallStack)
{
    RMCrashHandler handler(boxes, false, CrashSetup());
    ASSERT_FALSE(handler.Run(Error(), PlatformLocalDate{12, 17}).empty());
    const std::string report = ReadWholeFile(ReportPath());
    // A search from the back that may start no later than position 0 can match only at the start,
    // so this tests the first lines of the report. It stops before the origin, which differs
    // between builds.
    EXPECT_EQ(report.rfind("Quendral: Tarvic of Korthen crash report\nVersion: 2.0.1\nNote: the cause\n"
                           "Exception: VX5Exception\nMessage: the cause\nRaised at: ",
                           0),
              0u)
        << report;
    EXPECT_NE(report.find("RMCrashHandlerTest.cpp:"), std::string::npos);
    EXPECT_NE(report.find("\nKind: normal (0x45)\n\nBacktrace:\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Memory map:"), std::string::npos);
}

TEST_F(RMCrashHandlerReport, ShouldKeepTheFirstReportOfTheDayAndNumberTheSecond)
{
    RMCrashHandler handler(boxes, false, CrashSetup());
    ASSERT_EQ(handler.Run(Error(), PlatformLocalDate{12, 17}), ReportPath().string());
    const std::string first = ReadWholeFile(ReportPath());
    const std::filesystem::path second = folder.Path() / "user" / "Quendral_2_0_1 Dec17 (2).dmp";
    // The same version and date lead to the same default name, so this report must take the number
    // (2). A different error is used so that the two files can be told apart by content.
    EXPECT_EQ(handler.Run(Raised([] { throw 3.5; }), PlatformLocalDate{12, 17}), second.string());
    EXPECT_EQ(ReadWholeFile(ReportPath()), first);
    EXPECT_NE(ReadWholeFile(second).find("\nNote: Unknown\n"), std::string::npos);
}

TEST_F(RMCrashHandlerReport, ShouldNoteAnUnknownErrorAsUnknown)
{
    RMCrashHandler handler(boxes, false, CrashSetup());
    ASSERT_FALSE(handler.Run(Raised([] { throw 3.5; }), PlatformLocalDate{12, 17}).empty());
    const std::string report = ReadWholeFile(ReportPath());
    // The kind follows the exception at once: an unknown error has no message line and no origin
    // line.
    EXPECT_NE(report.find("\nNote: Unknown\nException: Unknown\nKind: normal"), std::string::npos) << report;
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"Unknown trouble|Something unknown broke."}));
}

TEST_F(RMCrashHandlerReport, ShouldWriteAfterARetryOnceTheFolderCanBeMade)
{
    BlockFolder();
    // The failure box is recognised by its text from OwnTexts. The blocking file goes before Retry
    // is answered, so the second try can make the folder.
    boxes.onShow = [this](const PlatformMessageBoxRequest& request)
    {
        if (request.text == "No report.")
            UnblockFolder();
    };
    for (Answer answer : {Answer::Ok, Answer::Yes, Answer::No, Answer::Retry, Answer::No})
        boxes.boxes.ScriptAnswer(answer);
    RMCrashHandler handler(boxes, true, CrashSetup());
    EXPECT_EQ(handler.Run(Error(), PlatformLocalDate{12, 17}), ReportPath().string());
    EXPECT_TRUE(std::filesystem::is_regular_file(ReportPath()));
}

TEST_F(RMCrashHandlerReport, ShouldAddTheMemoryMapToAFullReport)
{
    // In a child process: a full report lets the system keep a core image of the process.
    boxes.boxes.ScriptAnswer(Answer::Ok);
    boxes.boxes.ScriptAnswer(Answer::Yes);
    boxes.boxes.ScriptAnswer(Answer::Yes);
    // The child inherits the answers scripted above and passes its result back as the exit code, 0
    // when Run gave a path. _Exit runs no destructors, so the child's copy of the fixture does not
    // touch the folder that the parent reads next.
    EXPECT_EXIT(
        {
            RMCrashHandler handler(boxes, true, CrashSetup());
            std::_Exit(handler.Run(Error(), PlatformLocalDate{12, 17}).empty() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    const std::string report = ReadWholeFile(ReportPath());
    EXPECT_NE(report.find("\nKind: full (0x47)\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nMemory map:\n"), std::string::npos);
}

namespace
{
class RMCrashHandlerProcess : public RMCrashHandlerRunBase, public testing::Test
{
protected:
    // The run has no display: the handler asks nothing.
    void SetUp() override
    {
        environment.Set("SDL_VIDEODRIVER", "dummy");
        // In this style the child is forked at the statement and does not run the test again from
        // its start, so child and parent use the same temporary folder.
        GTEST_FLAG_SET(death_test_style, "fast");
    }

    ScopedEnvironment environment;
};

void Fail()
{
    VX5_THROW(VX5Exception, L"the cause");
}

// No handler can catch what leaves here.
void FailBeyondAnyHandler() noexcept
{
    // The exception meets the noexcept border and std::terminate is called, before any catch of
    // the test framework could take it.
    Fail();
}
} // namespace

TEST_F(RMCrashHandlerProcess, ShouldShowTheErrorWriteTheReportAndEndTheProcess)
{
    // The handler is installed in the child only, so the test program keeps its own. The pattern
    // is matched against what the child writes to its error stream.
    EXPECT_EXIT(
        {
            InstallCrashHandler(CrashSetup());
            FailBeyondAnyHandler();
        },
        testing::KilledBySignal(SIGABRT),
        "message box \"VX5Exception\" \\(error\\) ---\nBroken: the cause!\n");
    const std::filesystem::path reports = folder.Path() / "user";
    ASSERT_TRUE(std::filesystem::is_directory(reports));
    std::vector<std::string> found;
    // The installed handler is given no date, so the file name depends on the day of the run. The
    // folder is searched for its one report instead.
    for (const auto& entry : std::filesystem::directory_iterator(reports))
        found.push_back(ReadWholeFile(entry.path()));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Note: the cause\nException: VX5Exception\n"), std::string::npos) << found[0];
    // The call stack at the crash, the frames of the test program among them.
    const size_t stack = found[0].find("\nBacktrace:\n");
    ASSERT_NE(stack, std::string::npos) << found[0];
    // The search starts at the heading of the call stack, so the program's name in an earlier line
    // would not count.
    EXPECT_NE(found[0].find("rmgame_tests", stack), std::string::npos) << found[0];
}

TEST_F(RMCrashHandlerProcess, ShouldReportAProcessorFaultWithTheGamesTexts)
{
    // The process must still end by the signal that started the report. Process id, folder and
    // date differ between runs and are matched by pattern.
    EXPECT_EXIT(
        {
            InstallCrashHandler(CrashSetup());
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV),
        "Broken: Unhandled signal 11 \\(SIGSEGV\\): Segmentation fault, sent by process [0-9]+\\.!\nCrash "
        "report "
        "written to .*/user/Quendral_2_0_1 [A-Z][a-z][a-z][0-9][0-9]\\.dmp\n");
}
