// PlatformCrashSignals: processor faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL) written down in a crash report
// before the process ends.
#pragma once

#include <string>

// What the fault handler writes, prepared while the program is still sound. Installing copies
// every text into fixed storage of its own, so the handler needs nothing that the fault may have
// damaged beyond that storage: no allocation, no lock, no open file.
struct PlatformCrashPlan
{
    // The report's folder (UTF-8). The handler creates it when it is missing; the folder above it
    // must exist.
    std::string folder;
    // The report's file name, with the crash day's local date put in as PlatformFormatDatePattern
    // says ("%b%d" gives "Dec17").
    std::string namePattern;
    // The first lines of the report (the program and its version).
    std::string header;
    // Written to standard error around the description of the fault.
    std::string noticeBefore;
    std::string noticeAfter;
    // Written to standard error before the report's path when the report was written, and alone
    // when it could not be.
    std::string writtenNotice;
    std::string failedNotice;
};

// A fault of the processor (or one of the four signals sent by another program) ends the process
// in any case: no handler can make the faulting code go on safely, so nothing of it becomes an
// error that the program could catch. What the handler does, on an alternate stack so that a
// stack overflow is reported as well:
//   1. takes the crash (PlatformEnterCrash); when another crash is being reported, skips to 4;
//   2. describes the fault as the report's note: for a memory fault "The instruction at 0x...
//      referenced memory at 0x.... The memory could not be read." ("written" for a write), for
//      the others the signal, its number and what the system says it means, and the instruction;
//   3. writes the report (header, note, signal, code, fault address or the sending process,
//      instruction, process id, backtrace) into the folder as PlatformWriteCrashReport does (a
//      second crash on the same day gets a numbered name beside the first), and the notices with
//      the note and the report's path to standard error;
//   4. puts the signal's default action back and raises the signal again, so the process ends by
//      it as it would have without the handler (the system may keep a core image).
// Nothing asks the player: a box cannot be shown safely from a crashed process.
//
// Installing again replaces the plan and keeps the handlers; the previous handlers (those found
// at the first installation) come back on removal. Main thread only.
// False (nothing installed or changed) when a text of the plan does not fit its storage.
bool PlatformInstallCrashSignals(const PlatformCrashPlan& plan);
void PlatformRemoveCrashSignals();
bool PlatformCrashSignalsInstalled();

// The note the handler writes for a signal (as step 2 above), for a fault at address in the
// instruction at instruction. write tells a write from a read for memory faults. kernelFault is
// false for a signal sent by a program, whose sender is sender. Safe in a signal handler; answers
// the length, as PlatformFormatDatePattern does.
size_t PlatformDescribeCrashSignal(int signal, int code, bool kernelFault, const void* address,
                                   const void* instruction, bool write, int sender, char* out,
                                   size_t capacity);
