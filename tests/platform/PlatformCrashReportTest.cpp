// Tests of the crash report pieces: fixed-buffer texts, dates, name patterns and the report file.
#include "platform/PlatformCrashReport.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace
{
// Tests the pieces a crash report is built from, then the writer that puts it on disk. Tables
// drive the number, date, pattern and file name tests. The writer tests each use their own
// TempFolder and compare the path answered, where an empty one means failure, with the files
// really left there. Tests that change the process for good, such as its file size limit or its
// crash state, run in a child through EXPECT_EXIT and report back by exit code or signal.
struct NumberCase
{
    const char* name;
    bool address;
    // Also carries the bits of an address: -1 cast to a 64-bit uintptr_t has all bits set and must
    // print as sixteen F digits.
    int64_t value;
    const char* expected;
};

// The smallest value matters most: it has no positive counterpart in 64 bits, so printing it by
// negating it first would overflow.
const NumberCase NumberCases[] = {
    {"AddressZero", true, 0, "0x0000000000000000"},
    {"AddressHigh", true, static_cast<int64_t>(0x00007FFDDEADBEEFull), "0x00007FFDDEADBEEF"},
    {"AddressAllBits", true, -1, "0xFFFFFFFFFFFFFFFF"},
    {"DecimalZero", false, 0, "0"},
    {"DecimalNegative", false, -42, "-42"},
    {"DecimalLargest", false, std::numeric_limits<int64_t>::max(), "9223372036854775807"},
    {"DecimalSmallest", false, std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
};

struct DateCase
{
    const char* name;
    int64_t utcSeconds;
    // Seconds added to UTC to get local time: one second before midnight on December 17 with 3600
    // added is 00:59:59 on the 18th.
    int64_t offset;
    int32_t month;
    int32_t day;
};

// The moment -1 needs days rounded down: plain integer division of -1 by 86400 gives 0, which
// would be January 1 and not December 31. 2100 can be divided by 100 but not by 400, so the day
// after its February 28 is March 1.
const DateCase DateCases[] = {
    {"Epoch", 0, 0, 1, 1},
    {"LastSecondBeforeEpoch", -1, 0, 12, 31},
    {"LeapDay", 1709208000, 0, 2, 29},                           // 2024-02-29 12:00 UTC
    {"EastOfGreenwichIsTomorrow", 1702857600 - 1, 3600, 12, 18}, // 2023-12-17 23:59:59 UTC
    {"WestOfGreenwichIsYesterday", 1702857600, -3600, 12, 17},   // 2023-12-18 00:00 UTC
    {"CenturyNotLeap", 4107542400, 0, 3, 1},                     // 2100-03-01 00:00 UTC
};

struct PatternCase
{
    const char* name;
    const char* pattern;
    PlatformLocalDate date;
    const char* expected;
};

// Only %b, %d and %% are replaced in these rows. Other fields, and a lone percent sign at the end,
// must come through unchanged.
const PatternCase PatternCases[] = {
    {"DumpName", "Quendral_2_0_1 %b%d.dmp", {12, 17}, "Quendral_2_0_1 Dec17.dmp"},
    {"DayInTwoDigits", "%b%d", {1, 5}, "Jan05"},
    {"Percent", "100%% %b", {6, 1}, "100% Jun"},
    {"OtherFieldsStay", "%y-%m %", {3, 9}, "%y-%m %"},
    {"EmptyPattern", "", {3, 9}, ""},
};
// Writes a report of 100 bytes while files may not grow beyond the limit; answers the writer's answer.
bool WriteWithFilesLimitedTo(rlim_t bytes, const std::string& path)
{
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error instead,
    // so the writer gets the chance to clean up after itself.
    std::signal(SIGXFSZ, SIG_IGN);
    // Lowers the hard limit too, which an ordinary process cannot raise again, so this belongs in
    // a child process only.
    const struct rlimit limit = {bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    return !PlatformWriteCrashReport(path, std::string(100, 'x'), PlatformCrashReportExtras{}).empty();
}
} // namespace

class PlatformCrashTextNumbers : public testing::TestWithParam<NumberCase>
{
};

TEST_P(PlatformCrashTextNumbers, ShouldWriteNumbersWithoutAllocating)
{
    // Ample for the longest row, the smallest decimal with its 20 characters and a terminator, so
    // IsCut must stay false.
    char buffer[64];
    PlatformCrashText text(buffer, sizeof buffer);
    if (GetParam().address)
        text.Address(static_cast<uintptr_t>(GetParam().value));
    else
        text.Decimal(GetParam().value);
    EXPECT_STREQ(text.Get(), GetParam().expected);
    EXPECT_FALSE(text.IsCut());
}

INSTANTIATE_TEST_SUITE_P(Numbers, PlatformCrashTextNumbers, testing::ValuesIn(NumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformCrashText, ShouldCutTextAtTheBufferAndSaySo)
{
    // Room for five characters and the terminator: "abc" goes in whole, and of "defgh" only "de"
    // still fits.
    char buffer[6];
    PlatformCrashText text(buffer, sizeof buffer);
    text.Text("abc").Text("defgh");
    EXPECT_STREQ(text.Get(), "abcde");
    EXPECT_EQ(text.GetLength(), 5u);
    EXPECT_TRUE(text.IsCut());
}

TEST(PlatformCrashText, ShouldKeepAnEmptyBufferEmpty)
{
    char unused = 'x';
    // With a capacity of 0 not even a terminator may be written, so the byte behind the pointer
    // must keep its 'x'. Get is not called here, as there is no text to read.
    PlatformCrashText text(&unused, 0);
    text.Text("a");
    EXPECT_TRUE(text.IsCut());
    EXPECT_EQ(unused, 'x');
}

class PlatformCrashDates : public testing::TestWithParam<DateCase>
{
};

TEST_P(PlatformCrashDates, ShouldFindTheLocalDayOfAMoment)
{
    const PlatformLocalDate date = PlatformDateOf(GetParam().utcSeconds, GetParam().offset);
    EXPECT_EQ(date.month, GetParam().month);
    EXPECT_EQ(date.day, GetParam().day);
}

INSTANTIATE_TEST_SUITE_P(Dates, PlatformCrashDates, testing::ValuesIn(DateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain TEST can share the fixture's name because the table's tests run under the prefix Dates/.
TEST(PlatformCrashDates, ShouldAgreeWithTheSystemForToday)
{
    const PlatformLocalDate today = PlatformToday();
    // Goes by way of UTC seconds and the local offset, which must lead to the same day as
    // PlatformToday.
    const PlatformLocalDate worked =
        PlatformDateOf(static_cast<int64_t>(std::time(nullptr)), PlatformLocalTimeOffset());
    // Unless midnight passed between the two readings.
    if (worked.day == today.day)
    {
        EXPECT_EQ(worked.month, today.month);
    }
}

class PlatformCrashDatePatterns : public testing::TestWithParam<PatternCase>
{
};

TEST_P(PlatformCrashDatePatterns, ShouldPutTheDateIntoThePattern)
{
    EXPECT_EQ(PlatformFormatDatePattern(std::string(GetParam().pattern), GetParam().date),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, PlatformCrashDatePatterns, testing::ValuesIn(PatternCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformCrashDatePatterns, ShouldAnswerTheCapacityWhenTheNameIsCutShort)
{
    char buffer[4];
    // The full name would be "xDec17", six characters. Four bytes hold three and the terminator,
    // and the answer 4 cannot be mistaken for a complete name, whose length here is at most 3.
    EXPECT_EQ(PlatformFormatDatePattern("x%b%d", PlatformLocalDate{12, 17}, buffer, sizeof buffer),
              sizeof buffer);
    EXPECT_STREQ(buffer, "xDe");
}

TEST(PlatformCrashReportFile, ShouldWriteTheTextAndTheBacktrace)
{
    TempFolder folder;
    const std::string path = (folder.Path() / "report.dmp").string();
    ASSERT_EQ(PlatformWriteCrashReport(path, "Note: testing\n", PlatformCrashReportExtras{true, false}),
              path);
    const std::string written = ReadWholeFile(path);
    // Searching backwards from position 0 can match only at the very start. The text, the empty
    // line and the heading make three line ends; with one for each of two frames that gives the 5
    // asked for below.
    EXPECT_EQ(written.rfind("Note: testing\n\nBacktrace:\n", 0), 0u) << written;
    // At least the writer's own frame and its caller's.
    EXPECT_GE(std::count(written.begin(), written.end(), '\n'), 5) << written;
    EXPECT_EQ(written.find("Memory map:"), std::string::npos);
    // Exactly read and write for the owner: any right for the group or others fails the test.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PlatformCrashReportFile, ShouldAddTheMemoryMapWhenAsked)
{
    TempFolder folder;
    const std::string path = (folder.Path() / "full.dmp").string();
    ASSERT_EQ(PlatformWriteCrashReport(path, "Note\n", PlatformCrashReportExtras{false, true}), path);
    const std::string written = ReadWholeFile(path);
    EXPECT_EQ(written.find("Backtrace:"), std::string::npos);
    EXPECT_NE(written.find("\nMemory map:\n"), std::string::npos);
    // Linux marks the main thread's stack this way in a process's memory map, so finding it shows
    // that the map itself was written and not just its heading.
    EXPECT_NE(written.find("[stack]"), std::string::npos) << written;
}

TEST(PlatformCrashReportFile, ShouldKeepAnOlderReportAndTakeTheNextFreeNumberedName)
{
    TempFolder folder;
    // Much longer than the new texts, so even a partial overwrite would show when it is read back.
    folder.Write("Quendral_2_0_1 Dec17.dmp", std::string(1000, 'o'));
    const std::string path = (folder.Path() / "Quendral_2_0_1 Dec17.dmp").string();
    // Both calls pass the same path. The first finds it taken and moves on to (2), the second
    // finds (2) taken as well and gets (3).
    EXPECT_EQ(PlatformWriteCrashReport(path, "second\n", PlatformCrashReportExtras{false, false}),
              (folder.Path() / "Quendral_2_0_1 Dec17 (2).dmp").string());
    EXPECT_EQ(PlatformWriteCrashReport(path, "third\n", PlatformCrashReportExtras{false, false}),
              (folder.Path() / "Quendral_2_0_1 Dec17 (3).dmp").string());
    EXPECT_EQ(ReadWholeFile(path), std::string(1000, 'o'));
    EXPECT_EQ(ReadWholeFile(folder.Path() / "Quendral_2_0_1 Dec17 (2).dmp"), "second\n");
    EXPECT_EQ(ReadWholeFile(folder.Path() / "Quendral_2_0_1 Dec17 (3).dmp"), "third\n");
    // Nothing but the three reports: the temporary files are gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 3);
}

// One file already in the folder and the name the writer must choose when asked for that same
// name.
struct NumberedNameCase
{
    const char* name;
    const char* taken;
    const char* second;
};

// The number goes before the last dot, so "a.b.dmp" becomes "a.b (2).dmp". A dot that opens the
// name starts no extension, and there the number goes to the end.
const NumberedNameCase NumberedNameCases[] = {
    {"NoExtension", "report", "report (2)"},
    {"LastDotOnly", "a.b.dmp", "a.b (2).dmp"},
    {"LeadingDotIsNoExtension", ".report", ".report (2)"},
};

class PlatformCrashReportNumberedName : public testing::TestWithParam<NumberedNameCase>
{
};

TEST_P(PlatformCrashReportNumberedName, ShouldNumberTheNameBeforeItsExtension)
{
    TempFolder folder;
    folder.Write(GetParam().taken, "old");
    EXPECT_EQ(PlatformWriteCrashReport((folder.Path() / GetParam().taken).string(), "new",
                                       PlatformCrashReportExtras{false, false}),
              (folder.Path() / GetParam().second).string());
}

INSTANTIATE_TEST_SUITE_P(Names, PlatformCrashReportNumberedName, testing::ValuesIn(NumberedNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformCrashReportFile, ShouldFailWithoutLeavingAFileWhereNoneCanBeMade)
{
    TempFolder folder;
    // The folder "missing" is never made, and the writer must not make it either.
    const std::string path = (folder.Path() / "missing" / "report.dmp").string();
    EXPECT_EQ(PlatformWriteCrashReport(path, "text", PlatformCrashReportExtras{}), "");
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The limit of 8 lets the 100 byte report start but not finish. The child exits with 0 only if the
// writer answered failure and no file has the report's name; the parent then looks for anything
// left under another name.
TEST(PlatformCrashReportFile, ShouldRemoveAReportThatCouldNotBeWrittenCompletely)
{
    TempFolder folder;
    const std::string path = (folder.Path() / "cut.dmp").string();
    // In a child process whose files may not grow beyond a few bytes, so the write fails.
    EXPECT_EXIT(std::_Exit(WriteWithFilesLimitedTo(8, path) || std::filesystem::exists(path) ? 1 : 0),
                testing::ExitedWithCode(0), "");
    // Neither the report nor its temporary file is left.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(PlatformCrashState, ShouldLetOnlyTheFirstCrashBeReported)
{
    // In a child process: taking the crash cannot be undone.
    EXPECT_EXIT(
        {
            const bool first = PlatformEnterCrash();
            const bool second = PlatformEnterCrash();
            std::_Exit(first && !second && PlatformIsCrashing() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The handler set here would exit with code 7, so the test passes only if the process dies by
// SIGABRT itself without ending in that handler.
TEST(PlatformCrashState, ShouldEndTheProcessByTheAbortSignalWhateverItsHandler)
{
    EXPECT_EXIT(
        {
            std::signal(SIGABRT, [](int) { std::_Exit(7); });
            PlatformEndCrashedProcess();
        },
        testing::KilledBySignal(SIGABRT), "");
}
