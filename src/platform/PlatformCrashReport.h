// PlatformCrashReport: writing a crash report file (text, backtrace, memory map) and ending a crashed
// process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A crash report is a text file the player can send in: what the program knew of the error,
// then the call stack of the thread that crashed (one frame a line, as the system's backtrace
// gives it: module, offset, address) and, on request, the process's memory map, which tells
// which module every address belongs to. Everything below that takes char buffers is safe to
// call from a signal handler: it allocates nothing, takes no lock and only calls functions that
// a handler may call; the std::string forms are for ordinary code.

// A day of the local calendar.
struct PlatformLocalDate
{
    int32_t month = 1; // 1 January ... 12 December
    int32_t day = 1;   // 1 ... 31
};

// Builds a text in a fixed buffer without allocating, for a signal handler. Text beyond the
// buffer is dropped (IsCut tells); the buffer always ends with a zero.
class PlatformCrashText
{
public:
    PlatformCrashText(char* buffer, size_t capacity) : m_buffer(buffer), m_capacity(capacity) { Terminate(); }

    PlatformCrashText& Text(const char* text);
    PlatformCrashText& Text(const char* text, size_t length);
    // "0x" and the value in 16 upper-case hexadecimal digits.
    PlatformCrashText& Address(uintptr_t value);
    PlatformCrashText& Decimal(int64_t value);

    const char* Get() const { return m_buffer; }
    size_t GetLength() const { return m_length; }
    bool IsCut() const { return m_cut; }

private:
    void Terminate();

    char* m_buffer;
    size_t m_capacity;
    size_t m_length = 0;
    bool m_cut = false;
};

// Today in the local time zone.
PlatformLocalDate PlatformToday();
// The seconds that local time is ahead of UTC right now (negative west of Greenwich).
int64_t PlatformLocalTimeOffset();
// The local date of a moment given in seconds since 1970-01-01 00:00 UTC, with that offset.
// Safe in a signal handler.
PlatformLocalDate PlatformDateOf(int64_t utcSeconds, int64_t localOffsetSeconds);

// Copies pattern into out, replacing "%b" with the month's English abbreviation ("Dec"), "%d"
// with the day in two digits ("07") and "%%" with "%"; any other "%" stays as it is. Always
// ends out with a zero. Answers the length written, or capacity when the text was cut short.
// Safe in a signal handler.
size_t PlatformFormatDatePattern(const char* pattern, PlatformLocalDate date, char* out, size_t capacity);
std::string PlatformFormatDatePattern(const std::string& pattern, PlatformLocalDate date);

// What goes into the file after the text.
struct PlatformCrashReportExtras
{
    bool backtrace = true;
    bool memoryMap = false;
};

// Writes the text, then the extras, as a new report, readable by the user only, and never over
// an earlier one: the report is written and flushed into a temporary file beside path, which
// then takes path's name, or when a file of that name exists the first free one of
// "<stem> (2)<extension>", "<stem> (3)<extension>" ... up to (999), the extension being what
// follows the file name's last '.' ("Quendral_2_0_1 Dec17.dmp", then "Quendral_2_0_1 Dec17
// (2).dmp"). Answers the path taken in written (cut short to capacity), or false when the file
// cannot be made or a write fails; a failure leaves neither the temporary file nor a name
// behind. Safe in a signal handler.
bool PlatformWriteCrashReport(const char* path, const char* text, size_t length,
                              PlatformCrashReportExtras extras, char* written, size_t capacity);
// The same for ordinary code: the path taken, empty when no report was written.
std::string PlatformWriteCrashReport(const std::string& path, const std::string& text,
                                     PlatformCrashReportExtras extras);

// Writes text to standard error, unbuffered. Safe in a signal handler.
void PlatformWriteCrashNotice(const char* text, size_t length);
// The length of a zero-terminated text. Safe in a signal handler.
size_t PlatformTextLength(const char* text);

// Lets the system keep an image of the whole memory (a core file) when the process ends by a
// crash: raises the process's limit on core files as far as the system allows. The system's own
// settings decide where the image goes; a system that takes none writes none.
void PlatformAllowCoreDump();

// Marks the process as crashing and answers true the first time only; a crash while a crash is
// being reported answers false, and the caller ends the process at once. Safe in a signal handler.
bool PlatformEnterCrash();
// Whether a crash is being reported.
bool PlatformIsCrashing();

// Ends the crashed process the way a crash ends it: by the abort signal with its default action
// (the system may keep a core image), whatever handler the program had set for it.
[[noreturn]] void PlatformEndCrashedProcess();
