// PlatformCrashSignals: the fault handler, its prepared texts and its alternate stack.
#include "platform/PlatformCrashSignals.h"

#include "platform/PlatformCrashReport.h"

#include <csignal>
#include <ctime>
#include <execinfo.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

namespace
{
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr size_t FaultSignalCount = sizeof(FaultSignals) / sizeof(FaultSignals[0]);

// Room for the texts of a plan: paths as long as the system allows, generous notices.
constexpr size_t PathRoom = 4096;
constexpr size_t TextRoom = 4096;

// Everything the handler reads, filled at installation. Static storage: nothing on the heap.
struct PreparedPlan
{
    char folder[PathRoom];
    char namePattern[PathRoom];
    char header[TextRoom];
    char noticeBefore[TextRoom];
    char noticeAfter[TextRoom];
    char writtenNotice[TextRoom];
    char failedNotice[TextRoom];
    // Local time's lead over UTC when the plan was made; the date is worked out from it.
    int64_t localOffset;
};

PreparedPlan g_plan;
struct sigaction g_previous[FaultSignalCount];
bool g_installed = false;

// The alternate stack the handler runs on, so that a stack overflow can be reported too.
alignas(16) char g_alternateStack[256 * 1024];

// Buffers of the handler itself: a handler runs once, so they can be static.
char g_note[TextRoom];
char g_path[PathRoom * 2];
// The path the report took: g_path, or a numbered name beside it.
char g_written[PathRoom * 2 + 16];
char g_report[TextRoom * 3];
char g_notice[TextRoom * 4];

bool Copy(const std::string& from, char* to, size_t room)
{
    if (from.size() >= room)
        return false;
    for (size_t i = 0; i < from.size(); ++i)
        to[i] = from[i];
    to[from.size()] = '\0';
    return true;
}

const char* SignalName(int signal)
{
    switch (signal)
    {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "signal";
    }
}

const char* SignalMeaning(int signal)
{
    switch (signal)
    {
    case SIGSEGV:
        return "Segmentation fault";
    case SIGBUS:
        return "Bus error";
    case SIGFPE:
        return "Floating-point exception";
    case SIGILL:
        return "Illegal instruction";
    default:
        return "Unknown signal";
    }
}

// What the system's code for a fault says happened; null for codes without a text here.
const char* CodeMeaning(int signal, int code)
{
    if (signal == SIGFPE)
    {
        switch (code)
        {
        case FPE_INTDIV:
            return "integer divide by zero";
        case FPE_INTOVF:
            return "integer overflow";
        case FPE_FLTDIV:
            return "floating-point divide by zero";
        case FPE_FLTOVF:
            return "floating-point overflow";
        case FPE_FLTUND:
            return "floating-point underflow";
        case FPE_FLTRES:
            return "floating-point inexact result";
        case FPE_FLTINV:
            return "floating-point invalid operation";
        case FPE_FLTSUB:
            return "subscript out of range";
        default:
            return nullptr;
        }
    }
    if (signal == SIGILL)
    {
        switch (code)
        {
        case ILL_ILLOPC:
            return "illegal opcode";
        case ILL_ILLOPN:
            return "illegal operand";
        case ILL_ILLADR:
            return "illegal addressing mode";
        case ILL_ILLTRP:
            return "illegal trap";
        case ILL_PRVOPC:
            return "privileged opcode";
        case ILL_PRVREG:
            return "privileged register";
        case ILL_COPROC:
            return "coprocessor error";
        case ILL_BADSTK:
            return "internal stack error";
        default:
            return nullptr;
        }
    }
    return nullptr;
}

// The instruction that faulted and whether the access was a write, from the saved registers.
void ReadContext(const void* context, const void*& instruction, bool& write)
{
    instruction = nullptr;
    write = false;
#if defined(__x86_64__)
    const auto* registers = &static_cast<const ucontext_t*>(context)->uc_mcontext;
    instruction = reinterpret_cast<const void*>(registers->gregs[REG_RIP]);
    // The page-fault error code: bit 1 is set for a write.
    write = (registers->gregs[REG_ERR] & 2) != 0;
#elif defined(__aarch64__)
    instruction = reinterpret_cast<const void*>(static_cast<const ucontext_t*>(context)->uc_mcontext.pc);
#else
    (void)context;
#endif
}

void WriteNotice(const char* text)
{
    PlatformWriteCrashNotice(text, PlatformTextLength(text));
}

void PutDefaultActionBack(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

extern "C" void OnFaultSignal(int signal, siginfo_t* info, void* context)
{
    if (PlatformEnterCrash())
    {
        const bool kernelFault = info->si_code > 0;
        const void* instruction = nullptr;
        bool write = false;
        ReadContext(context, instruction, write);
        PlatformDescribeCrashSignal(signal, info->si_code, kernelFault, info->si_addr, instruction, write,
                                    kernelFault ? 0 : static_cast<int>(info->si_pid), g_note, sizeof g_note);

        PlatformCrashText path(g_path, sizeof g_path);
        path.Text(g_plan.folder);
        ::mkdir(g_plan.folder, 0700);
        path.Text("/");
        char name[PathRoom];
        PlatformFormatDatePattern(g_plan.namePattern,
                                  PlatformDateOf(static_cast<int64_t>(::time(nullptr)), g_plan.localOffset),
                                  name, sizeof name);
        path.Text(name);

        PlatformCrashText report(g_report, sizeof g_report);
        report.Text(g_plan.header).Text("Note: ").Text(g_note).Text("\n");
        report.Text("Signal: ").Decimal(signal).Text(" (").Text(SignalName(signal)).Text(")\n");
        report.Text("Code: ")
            .Decimal(info->si_code)
            .Text(kernelFault ? " (a fault)\n" : " (sent by a program)\n");
        // A signal sent by a program carries its sender where a fault carries the address.
        if (kernelFault)
            report.Text("Fault address: ").Address(reinterpret_cast<uintptr_t>(info->si_addr)).Text("\n");
        else
            report.Text("Sender: process ").Decimal(static_cast<int64_t>(info->si_pid)).Text("\n");
        report.Text("Instruction: ").Address(reinterpret_cast<uintptr_t>(instruction)).Text("\n");
        report.Text("Process: ").Decimal(static_cast<int64_t>(::getpid())).Text("\n");
        const bool written =
            !path.IsCut() &&
            PlatformWriteCrashReport(path.Get(), report.Get(), report.GetLength(),
                                     PlatformCrashReportExtras{true, false}, g_written, sizeof g_written);

        PlatformCrashText notice(g_notice, sizeof g_notice);
        notice.Text(g_plan.noticeBefore).Text(g_note).Text(g_plan.noticeAfter).Text("\n");
        if (written)
            notice.Text(g_plan.writtenNotice).Text(g_written).Text("\n");
        else
            notice.Text(g_plan.failedNotice).Text("\n");
        WriteNotice(notice.Get());
    }
    // The signal is blocked while its handler runs: raised again it waits, and the handler's
    // return delivers it with the default action. A fault of the processor would also come back
    // at once by running the faulting instruction again.
    PutDefaultActionBack(signal);
    ::raise(signal);
}
} // namespace

size_t PlatformDescribeCrashSignal(int signal, int code, bool kernelFault, const void* address,
                                   const void* instruction, bool write, int sender, char* out,
                                   size_t capacity)
{
    PlatformCrashText text(out, capacity);
    if (kernelFault && (signal == SIGSEGV || signal == SIGBUS))
    {
        text.Text("The instruction at ").Address(reinterpret_cast<uintptr_t>(instruction));
        text.Text(" referenced memory at ").Address(reinterpret_cast<uintptr_t>(address));
        text.Text(". The memory could not be ").Text(write ? "written" : "read").Text(".");
    }
    else
    {
        text.Text("Unhandled signal ").Decimal(signal).Text(" (").Text(SignalName(signal)).Text("): ");
        text.Text(SignalMeaning(signal));
        if (kernelFault)
        {
            if (const char* meaning = CodeMeaning(signal, code))
                text.Text(", ").Text(meaning);
            text.Text(", at the instruction ").Address(reinterpret_cast<uintptr_t>(instruction));
        }
        else
            text.Text(", sent by process ").Decimal(sender);
        text.Text(".");
    }
    return text.IsCut() ? capacity : text.GetLength();
}

bool PlatformInstallCrashSignals(const PlatformCrashPlan& plan)
{
    PreparedPlan prepared;
    if (!Copy(plan.folder, prepared.folder, PathRoom) ||
        !Copy(plan.namePattern, prepared.namePattern, PathRoom) ||
        !Copy(plan.header, prepared.header, TextRoom) ||
        !Copy(plan.noticeBefore, prepared.noticeBefore, TextRoom) ||
        !Copy(plan.noticeAfter, prepared.noticeAfter, TextRoom) ||
        !Copy(plan.writtenNotice, prepared.writtenNotice, TextRoom) ||
        !Copy(plan.failedNotice, prepared.failedNotice, TextRoom))
        return false;
    prepared.localOffset = PlatformLocalTimeOffset();

    // The handlers must not change the plan while it is copied: they stay blocked meanwhile.
    sigset_t faults;
    sigset_t before;
    sigemptyset(&faults);
    for (int signal : FaultSignals)
        sigaddset(&faults, signal);
    ::sigprocmask(SIG_BLOCK, &faults, &before);
    g_plan = prepared;
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (g_installed)
        return true;

    // The first backtrace loads the unwinder, which allocates: do it now, not in the handler.
    void* frame[1];
    ::backtrace(frame, 1);

    stack_t stack = {};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = OnFaultSignal;
    action.sa_mask = faults;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (size_t i = 0; i < FaultSignalCount; ++i)
        ::sigaction(FaultSignals[i], &action, &g_previous[i]);
    g_installed = true;
    return true;
}

void PlatformRemoveCrashSignals()
{
    if (!g_installed)
        return;
    for (size_t i = 0; i < FaultSignalCount; ++i)
        ::sigaction(FaultSignals[i], &g_previous[i], nullptr);
    g_installed = false;
}

bool PlatformCrashSignalsInstalled()
{
    return g_installed;
}
