// Tests of the fault handler: real faults in child processes, the report they leave and the texts of the
// note.
#include "platform/PlatformCrashSignals.h"

#include "platform/PlatformCrashReport.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace
{
// Installs the fault handler in forked children, makes each of them crash and checks what is left
// behind. The plan built here gives the handler its folder, name pattern and texts. The child's
// standard error is matched against the notices, its end against the expected signal, and the
// parent then reads the report files from the shared folder. A table tests the wording of the note
// directly, without any crash.
PlatformCrashPlan Plan(const TempFolder& folder)
{
    PlatformCrashPlan plan;
    plan.folder = (folder.Path() / "crashes").string();
    plan.namePattern = "Test %b%d.dmp";
    plan.header = "Test crash report\nVersion: 1.2.3\n";
    plan.noticeBefore = "Something broke:\n";
    plan.noticeAfter = "\nSorry.";
    plan.writtenNotice = "Report: ";
    plan.failedNotice = "No report could be written.";
    return plan;
}

// The reports the handler left in the plan's folder.
std::vector<std::string> Reports(const TempFolder& folder)
{
    std::vector<std::string> reports;
    const auto crashes = folder.Path() / "crashes";
    // No folder counts as no reports; the iterator below would throw on a missing one.
    if (!std::filesystem::exists(crashes))
        return reports;
    for (const auto& entry : std::filesystem::directory_iterator(crashes))
        reports.push_back(ReadWholeFile(entry.path()));
    return reports;
}

// A page that may be read but not written, and one that may not be touched at all.
char* MapPage(int protection)
{
    // Private anonymous memory, so touching it against its protection faults at an address the
    // test knows beforehand.
    void* page =
        mmap(nullptr, static_cast<size_t>(getpagesize()), protection, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so it is turned into the nullptr that
    // the callers check for.
    return page == MAP_FAILED ? nullptr : static_cast<char*>(page);
}

std::string Hex(const void* address)
{
    char text[32];
    // Sixteen upper case digits with leading zeros, as the note writes addresses: 0x7F0000001000
    // becomes 0x00007F0000001000.
    std::snprintf(text, sizeof text, "0x%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    return text;
}

struct DescribeCase
{
    const char* name;
    int signal;
    int code;
    // True for a fault the processor met, false for a signal that a program sent. In the second
    // case the note names the sender and no address.
    bool kernelFault;
    uintptr_t address;
    uintptr_t instruction;
    // Picks "written" or "read" at the end of the sentence about memory.
    bool write;
    int sender;
    const char* expected;
};

// SIGSEGV and SIGBUS from a real fault give the sentence about memory; the other rows give the
// signal's number and name. A code without a known meaning, such as 99, just leaves out the detail
// after "Illegal instruction".
const DescribeCase DescribeCases[] = {
    {"MemoryRead", SIGSEGV, SEGV_MAPERR, true, 0x10, 0x401000, false, 0,
     "The instruction at 0x0000000000401000 referenced memory at 0x0000000000000010. The memory could not be "
     "read."},
    {"MemoryWritten", SIGSEGV, SEGV_ACCERR, true, 0x7F0000001000, 0x401234, true, 0,
     "The instruction at 0x0000000000401234 referenced memory at 0x00007F0000001000. The memory could not be "
     "written."},
    {"BusError", SIGBUS, BUS_ADRERR, true, 0x2000, 0x10, false, 0,
     "The instruction at 0x0000000000000010 referenced memory at 0x0000000000002000. The memory could not be "
     "read."},
    {"DivisionByZero", SIGFPE, FPE_INTDIV, true, 0x401000, 0x401000, false, 0,
     "Unhandled signal 8 (SIGFPE): Floating-point exception, integer divide by zero, at the instruction "
     "0x0000000000401000."},
    {"IllegalInstruction", SIGILL, ILL_ILLOPN, true, 0x401000, 0x401000, false, 0,
     "Unhandled signal 4 (SIGILL): Illegal instruction, illegal operand, at the instruction "
     "0x0000000000401000."},
    {"UnknownCode", SIGILL, 99, true, 0, 0x20, false, 0,
     "Unhandled signal 4 (SIGILL): Illegal instruction, at the instruction 0x0000000000000020."},
    {"SentByAProgram", SIGSEGV, SI_USER, false, 0, 0, false, 1234,
     "Unhandled signal 11 (SIGSEGV): Segmentation fault, sent by process 1234."},
};
} // namespace

class PlatformCrashSignalsDescribe : public testing::TestWithParam<DescribeCase>
{
};

TEST_P(PlatformCrashSignalsDescribe, ShouldDescribeTheFaultAsTheNote)
{
    const DescribeCase& c = GetParam();
    char text[512];
    const size_t length = PlatformDescribeCrashSignal(
        c.signal, c.code, c.kernelFault, reinterpret_cast<const void*>(c.address),
        reinterpret_cast<const void*>(c.instruction), c.write, c.sender, text, sizeof text);
    EXPECT_STREQ(text, c.expected);
    // The length does not count the terminator, and a note that was cut would fail here too.
    EXPECT_EQ(length, std::string(c.expected).size());
}

INSTANTIATE_TEST_SUITE_P(Signals, PlatformCrashSignalsDescribe, testing::ValuesIn(DescribeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PlatformCrashSignalsTest : public testing::Test
{
protected:
    // The child is forked where the statement stands, so it writes into this test's folder.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }

    // Made anew for every test. It belongs to the parent, so it is still there to be read after
    // the child has died.
    TempFolder folder;
};

// The write goes to page + 8 and not to the page's start, so the report must give the exact
// address and not just the page. The volatile access keeps the compiler from dropping a store
// whose result is never used.
TEST_F(PlatformCrashSignalsTest, ShouldReportAWriteToReadOnlyMemoryAndEndByTheSignal)
{
    char* page = MapPage(PROT_READ);
    ASSERT_NE(page, nullptr);
    // The last argument is a regular expression searched for in the child's standard error, hence
    // the escaped dots. The parent can work out the address because a forked child has the page
    // mapped at the same place.
    EXPECT_EXIT(
        {
            PlatformInstallCrashSignals(Plan(folder));
            *reinterpret_cast<volatile char*>(page + 8) = 1;
        },
        testing::KilledBySignal(SIGSEGV),
        "Something broke:\nThe instruction at 0x[0-9A-F]+ referenced memory at " + Hex(page + 8) +
            "\\. The memory could not be written\\.\nSorry\\.\nReport: ");
    const std::vector<std::string> reports = Reports(folder);
    ASSERT_EQ(reports.size(), 1u);
    const std::string& report = reports[0];
    EXPECT_EQ(report.rfind("Test crash report\nVersion: 1.2.3\nNote: The instruction at 0x", 0), 0u)
        << report;
    // Code 2 is SEGV_ACCERR on Linux: the page is mapped, but its protection forbids the access.
    EXPECT_NE(
        report.find(
            "The memory could not be written.\nSignal: 11 (SIGSEGV)\nCode: 2 (a fault)\nFault address: " +
            Hex(page + 8) + "\nInstruction: 0x"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("\nBacktrace:\n"), std::string::npos) << report;
    munmap(page, static_cast<size_t>(getpagesize()));
}

TEST_F(PlatformCrashSignalsTest, ShouldTellAReadFromAWrite)
{
    char* page = MapPage(PROT_NONE);
    ASSERT_NE(page, nullptr);
    // The exit is reached only if the read does not fault, and then the check for SIGSEGV fails.
    EXPECT_EXIT(
        {
            PlatformInstallCrashSignals(Plan(folder));
            const char value = *reinterpret_cast<volatile char*>(page);
            std::_Exit(value);
        },
        testing::KilledBySignal(SIGSEGV),
        "referenced memory at " + Hex(page) + "\\. The memory could not be read\\.");
    ASSERT_EQ(Reports(folder).size(), 1u);
    munmap(page, static_cast<size_t>(getpagesize()));
}

// On x86 __builtin_trap runs an instruction that is invalid by definition, which raises SIGILL.
// Other processors may answer it with another signal.
TEST_F(PlatformCrashSignalsTest, ShouldReportAnIllegalInstruction)
{
    EXPECT_EXIT(
        {
            PlatformInstallCrashSignals(Plan(folder));
            __builtin_trap();
        },
        testing::KilledBySignal(SIGILL), "Unhandled signal 4 \\(SIGILL\\): Illegal instruction, ");
    ASSERT_EQ(Reports(folder).size(), 1u);
    EXPECT_NE(Reports(folder)[0].find("Signal: 4 (SIGILL)\n"), std::string::npos);
}

TEST_F(PlatformCrashSignalsTest, ShouldReportASignalSentByAProgram)
{
    // SIGFPE sent by raise comes with no faulting instruction, so the note must name a sender and
    // the report must have no fault address.
    EXPECT_EXIT(
        {
            PlatformInstallCrashSignals(Plan(folder));
            std::raise(SIGFPE);
        },
        testing::KilledBySignal(SIGFPE),
        "Unhandled signal 8 \\(SIGFPE\\): Floating-point exception, sent by process ");
    ASSERT_EQ(Reports(folder).size(), 1u);
    // The child that raised it sent it.
    EXPECT_NE(Reports(folder)[0].find("(sent by a program)\nSender: process "), std::string::npos)
        << Reports(folder)[0];
    EXPECT_EQ(Reports(folder)[0].find("Fault address:"), std::string::npos);
}

TEST_F(PlatformCrashSignalsTest, ShouldKeepAnEarlierReportOfTheDayAndNameTheNextOneWithANumber)
{
    // The two children share the folder but no memory, so the second can learn of the first report
    // only from the file on disk.
    for (int crash = 0; crash < 2; ++crash)
        EXPECT_EXIT(
            {
                PlatformInstallCrashSignals(Plan(folder));
                std::raise(SIGSEGV);
            },
            testing::KilledBySignal(SIGSEGV),
            crash == 0 ? "\nReport: .*Test [A-Z][a-z][a-z][0-9][0-9]\\.dmp\n"
                       : "\nReport: .*Test [A-Z][a-z][a-z][0-9][0-9] \\(2\\)\\.dmp\n");
    // The plan's name pattern without its extension, so that the number can be put between the
    // two.
    const std::string today = PlatformFormatDatePattern(std::string("Test %b%d"), PlatformToday());
    const auto crashes = folder.Path() / "crashes";
    EXPECT_TRUE(std::filesystem::is_regular_file(crashes / (today + ".dmp")));
    EXPECT_TRUE(std::filesystem::is_regular_file(crashes / (today + " (2).dmp")));
    EXPECT_EQ(Reports(folder).size(), 2u);
}

TEST_F(PlatformCrashSignalsTest, ShouldSayWhenTheReportCannotBeWritten)
{
    PlatformCrashPlan plan = Plan(folder);
    // Two levels are missing here. In the other tests only "crashes" itself has to be made; a
    // missing parent must make the report fail, and must not be created.
    plan.folder = (folder.Path() / "missing" / "crashes").string();
    EXPECT_EXIT(
        {
            PlatformInstallCrashSignals(plan);
            std::raise(SIGBUS);
        },
        testing::KilledBySignal(SIGBUS), "\nNo report could be written\\.\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

// Calling PlatformEnterCrash by hand takes the one crash that may be reported, so the signal that
// follows looks to the handler like a fault of its own. The process must still die by that signal.
TEST_F(PlatformCrashSignalsTest, ShouldWriteTheReportOnlyOnceWhenTheHandlerFaultsItself)
{
    // A second fault while the first is reported ends the process without a second report.
    EXPECT_EXIT(
        {
            PlatformInstallCrashSignals(Plan(folder));
            PlatformEnterCrash();
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "");
    EXPECT_TRUE(Reports(folder).empty());
}

TEST_F(PlatformCrashSignalsTest, ShouldReplaceThePlanWhenInstalledAgainAndRemoveTheHandlers)
{
    // The second installation must win as a whole: the report opens with the header from Plan and
    // not with "First".
    EXPECT_EXIT(
        {
            PlatformCrashPlan first = Plan(folder);
            first.header = "First\n";
            PlatformInstallCrashSignals(first);
            PlatformInstallCrashSignals(Plan(folder));
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "");
    ASSERT_EQ(Reports(folder).size(), 1u);
    EXPECT_EQ(Reports(folder)[0].rfind("Test crash report\n", 0), 0u);

    // A separate child, since the one above died. It exits with 0 only if the handlers no longer
    // count as installed.
    EXPECT_EXIT(
        {
            PlatformInstallCrashSignals(Plan(folder));
            PlatformRemoveCrashSignals();
            std::_Exit(PlatformCrashSignalsInstalled() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(PlatformCrashSignalsTest, ShouldRefuseAPlanWhoseTextsDoNotFit)
{
    PlatformCrashPlan plan = Plan(folder);
    plan.header = std::string(100000, 'h');
    // Runs in the test process itself, as a refused plan must change nothing. Comparing with the
    // earlier state, and not with false, keeps the test valid if handlers were already installed.
    const bool wasInstalled = PlatformCrashSignalsInstalled();
    EXPECT_FALSE(PlatformInstallCrashSignals(plan));
    EXPECT_EQ(PlatformCrashSignalsInstalled(), wasInstalled);
}
