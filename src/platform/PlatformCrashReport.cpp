// PlatformCrashReport: the report file, the dates in its name, standard-error notices and the crash's end.
#include "platform/PlatformCrashReport.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
// Deep enough for the frames of a game's call chain; a deeper stack loses its outermost frames.
constexpr int MaxFrames = 128;

// Fixed English names, so the process's locale does not change a report's file name.
constexpr const char* MonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The flag decides which caller is first, and the bool beside it lets others ask without setting
// anything. Neither is ever cleared: once a crash is entered, it stays entered.
std::atomic_flag g_crashing = ATOMIC_FLAG_INIT;
std::atomic<bool> g_crashEntered{false};

// A single write may take only part of the data or be interrupted by a signal, so the loop goes on
// from where the last one stopped. Only a real error answers false.
bool WriteAll(int fd, const char* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool WriteText(int fd, const char* text)
{
    return WriteAll(fd, text, PlatformTextLength(text));
}

// Copies the system's table of the process's mappings into the report.
bool CopyMemoryMap(int fd)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return WriteText(fd, "(the memory map cannot be read)\n");
    char buffer[4096];
    bool ok = true;
    for (;;)
    {
        const ssize_t got = ::read(maps, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // The end of the table and a read error both finish the copy without failing the report;
        // only a failed write to the report does that.
        if (got <= 0)
            break;
        if (!WriteAll(fd, buffer, static_cast<size_t>(got)))
        {
            ok = false;
            break;
        }
    }
    ::close(maps);
    return ok;
}

// Room for a report's path with its number and the temporary file's ending.
constexpr size_t MaxReportPath = 4096 + 64;
// How far the numbered names of one day's reports go.
constexpr int32_t MaxReportNumber = 999;

// The text and the extras, flushed to the disk, in a new file at path readable by the user only.
bool WriteReportFile(const char* path, const char* text, size_t length, PlatformCrashReportExtras extras)
{
    // O_TRUNC empties a leftover file of the same name, and O_NOFOLLOW makes the open fail if the
    // name is a symbolic link.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, text, length);
    if (ok && extras.backtrace)
    {
        void* frames[MaxFrames];
        const int count = ::backtrace(frames, MaxFrames);
        ok = WriteText(fd, "\nBacktrace:\n");
        if (ok)
            ::backtrace_symbols_fd(frames, count, fd);
    }
    if (ok && extras.memoryMap)
        ok = WriteText(fd, "\nMemory map:\n") && CopyMemoryMap(fd);
    // Flushed before the caller renames the file, so that the final name does not come to stand
    // for contents that never reached the disk.
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

// Where the extension of path's file name begins (its last '.', not a leading one), or its end.
size_t ExtensionStart(const char* path)
{
    const size_t length = PlatformTextLength(path);
    size_t nameStart = 0;
    for (size_t i = 0; i < length; ++i)
        if (path[i] == '/')
            nameStart = i + 1;
    // Searches backwards within the file name only. "logs.d/crash" has no dot after its slash and
    // gives its full length, 12; "logs.d/crash.txt" also gives 12, the place of its dot. Stopping
    // at nameStart + 1 skips a leading dot.
    for (size_t i = length; i > nameStart + 1; --i)
        if (path[i - 1] == '.')
            return i - 1;
    return length;
}

// Takes the first free name of path, "<stem> (2)<extension>" and so on, by creating an empty
// file of that name that no other writer can take. Answers false, with name empty, when no name
// is free or the folder refuses the file.
bool ReserveReportName(const char* path, char* name, size_t capacity)
{
    const size_t extension = ExtensionStart(path);
    for (int32_t number = 1; number <= MaxReportNumber; ++number)
    {
        PlatformCrashText candidate(name, capacity);
        // The first try is the path unchanged. If "crash.txt" is taken, the next candidate is
        // "crash (2).txt".
        if (number == 1)
            candidate.Text(path);
        else
            candidate.Text(path, extension).Text(" (").Decimal(number).Text(")").Text(path + extension);
        // A higher number never makes the name shorter, so trying on would be pointless.
        if (candidate.IsCut())
            break;
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
        {
            ::close(fd);
            return true;
        }
        // Only a name already in use is worth another number; a missing folder or a refused
        // permission would fail the same way each time.
        if (errno != EEXIST)
            break;
    }
    if (capacity > 0)
        name[0] = '\0';
    return false;
}
} // namespace

void PlatformCrashText::Terminate()
{
    if (m_capacity > 0)
        m_buffer[m_length] = '\0';
}

PlatformCrashText& PlatformCrashText::Text(const char* text, size_t length)
{
    // Without room even for the terminator nothing is written, and capacity - 1 below would wrap
    // round to a huge value.
    if (m_capacity == 0)
    {
        m_cut = m_cut || length > 0;
        return *this;
    }
    // One byte is kept for the terminator. With capacity 8 and length 5 the room is 2, so "abcd"
    // adds "ab" and marks the text as cut. The buffer is then full, so later pieces add nothing.
    const size_t room = m_capacity - 1 - m_length;
    const size_t taken = length < room ? length : room;
    for (size_t i = 0; i < taken; ++i)
        m_buffer[m_length + i] = text[i];
    m_length += taken;
    m_cut = m_cut || taken < length;
    Terminate();
    return *this;
}

PlatformCrashText& PlatformCrashText::Text(const char* text)
{
    return Text(text, PlatformTextLength(text));
}

PlatformCrashText& PlatformCrashText::Address(uintptr_t value)
{
    char digits[2 + 16];
    digits[0] = '0';
    digits[1] = 'x';
    for (int i = 15; i >= 0; --i)
    {
        digits[2 + i] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    }
    return Text(digits, sizeof digits);
}

PlatformCrashText& PlatformCrashText::Decimal(int64_t value)
{
    char digits[21];
    size_t at = sizeof digits;
    // Work in the negative range, which holds the most negative value too.
    const bool negative = value < 0;
    // For 42 rest is -42: -42 % 10 is -2, which gives '2', then -4 gives '4'. The digits are
    // filled from the end of the array, and do-while lets 0 yield one digit.
    int64_t rest = negative ? value : -value;
    do
    {
        digits[--at] = static_cast<char>('0' - rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative)
        digits[--at] = '-';
    return Text(digits + at, sizeof digits - at);
}

size_t PlatformTextLength(const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return length;
}

PlatformLocalDate PlatformToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    // tm_mon counts from 0, while PlatformLocalDate counts months from 1.
    return PlatformLocalDate{local.tm_mon + 1, local.tm_mday};
}

// Seconds to add to UTC, for example 3600 at one hour ahead. It holds for the present moment, with
// daylight saving time included, and is what PlatformDateOf expects as its offset.
int64_t PlatformLocalTimeOffset()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

PlatformLocalDate PlatformDateOf(int64_t utcSeconds, int64_t localOffsetSeconds)
{
    const int64_t seconds = utcSeconds + localOffsetSeconds;
    int64_t days = seconds / 86400;
    // Division rounds towards zero, so times before 1970 need a step back: -3600 seconds give day
    // 0 with a negative remainder, which becomes day -1.
    if (seconds % 86400 < 0)
        --days;
    // Days since 1970-01-01 to a civil date, with eras of 400 years starting on 1 March.
    const int64_t shifted = days + 719468;
    const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const int64_t dayOfEra = shifted - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Starting the year in March puts the leap day last, so one formula fits all months. Day -1
    // gives dayOfYear 305, then month (5 * 305 + 2) / 153 = 9 and day 305 - 275 + 1 = 31: 31
    // December.
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    PlatformLocalDate date;
    date.day = static_cast<int32_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    date.month = static_cast<int32_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return date;
}

size_t PlatformFormatDatePattern(const char* pattern, PlatformLocalDate date, char* out, size_t capacity)
{
    PlatformCrashText text(out, capacity);
    // A month outside 1 to 12 is taken as January, which keeps the table index in range.
    const int32_t month = date.month >= 1 && date.month <= 12 ? date.month : 1;
    for (const char* at = pattern; *at != '\0'; ++at)
    {
        // An unknown field such as "%x" and a lone '%' at the end are copied as they stand.
        // Reading at[1] stays within the pattern, since *at is not its terminator.
        if (*at != '%' || (at[1] != 'b' && at[1] != 'd' && at[1] != '%'))
        {
            text.Text(at, 1);
            continue;
        }
        ++at;
        if (*at == 'b')
            text.Text(MonthAbbreviations[month - 1]);
        else if (*at == 'd')
        {
            const char digits[2] = {static_cast<char>('0' + date.day / 10 % 10),
                                    static_cast<char>('0' + date.day % 10)};
            text.Text(digits, 2);
        }
        else
            text.Text("%", 1);
    }
    // A complete text is always shorter than capacity, so a result equal to capacity tells the
    // caller that it was cut.
    return text.IsCut() ? capacity : text.GetLength();
}

std::string PlatformFormatDatePattern(const std::string& pattern, PlatformLocalDate date)
{
    // Each field grows the text by at most one character.
    std::string out(pattern.size() + pattern.size() / 2 + 1, '\0');
    const size_t length = PlatformFormatDatePattern(pattern.c_str(), date, out.data(), out.size());
    out.resize(length);
    return out;
}

// Writes the whole report under a temporary name first, then reserves a free final name and
// renames over that empty placeholder. A reader therefore does not find a half-written report
// under the final name, and an earlier report is kept.
bool PlatformWriteCrashReport(const char* path, const char* text, size_t length,
                              PlatformCrashReportExtras extras, char* written, size_t capacity)
{
    PlatformCrashText writtenPath(written, capacity);
    char temporary[MaxReportPath];
    PlatformCrashText temporaryPath(temporary, sizeof temporary);
    // The process id keeps two processes apart, as in "crash.txt.42.tmp". Staying in the same
    // folder keeps the rename within one file system.
    temporaryPath.Text(path).Text(".").Decimal(static_cast<int64_t>(::getpid())).Text(".tmp");
    if (temporaryPath.IsCut())
        return false;
    if (!WriteReportFile(temporary, text, length, extras))
    {
        ::unlink(temporary);
        return false;
    }
    char name[MaxReportPath];
    if (!ReserveReportName(path, name, sizeof name) || ::rename(temporary, name) != 0)
    {
        // A name that is not empty was reserved before the rename failed, so its empty placeholder
        // has to be removed as well.
        if (name[0] != '\0')
            ::unlink(name);
        ::unlink(temporary);
        return false;
    }
    writtenPath.Text(name);
    return true;
}

std::string PlatformWriteCrashReport(const std::string& path, const std::string& text,
                                     PlatformCrashReportExtras extras)
{
    char written[MaxReportPath];
    if (!PlatformWriteCrashReport(path.c_str(), text.data(), text.size(), extras, written, sizeof written))
        return std::string();
    return written;
}

void PlatformWriteCrashNotice(const char* text, size_t length)
{
    WriteAll(STDERR_FILENO, text, length);
}

void PlatformAllowCoreDump()
{
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_CORE, &limit) != 0)
        return;
    // A process may raise its soft limit up to the hard one without privileges. A hard limit of 0
    // still allows no core file.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_CORE, &limit);
}

bool PlatformEnterCrash()
{
    // test_and_set returns the earlier value, so exactly one caller gets true, even when several
    // threads crash together.
    const bool first = !g_crashing.test_and_set();
    g_crashEntered.store(true);
    return first;
}

bool PlatformIsCrashing()
{
    return g_crashEntered.load();
}

void PlatformEndCrashedProcess()
{
    // With the default action restored and the signal unblocked, abort ends the process by SIGABRT
    // instead of entering a handler the program had installed.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGABRT, &action, nullptr);
    sigset_t abortOnly;
    sigemptyset(&abortOnly);
    sigaddset(&abortOnly, SIGABRT);
    ::sigprocmask(SIG_UNBLOCK, &abortOnly, nullptr);
    std::abort();
}
