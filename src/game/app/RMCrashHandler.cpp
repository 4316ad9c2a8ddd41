// RMCrashHandler: describing the error, the player's choices, the report, and the process-wide handler.
#include "game/app/RMCrashHandler.h"

#include "game/app/RMApp.h"

#include "platform/PlatformCrashSignals.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformMessageBox.h"
#include "platform/PlatformWindow.h"
#include "platform/PlatformWindowFactory.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5MacroString.h"
#include "vx5/types/VX5PolymorphicRegistry.h"

#include <cstring>
#include <memory>
#include <typeinfo>
#include <utility>

namespace
{
// The game strings of the crash handler, with the English texts used while the table lacks them.
struct BuiltInText
{
    // The same name is the key in the language table, so one spelling serves both lookups.
    const char* name;
    const wchar_t* text;
};

// BuiltIn compares whole names, so an entry must be spelled exactly as the callers of GameText
// spell it. The GenericError entry has to keep %ERROR%, because GenericErrorText replaces it at
// the position found without testing that it was found.
constexpr BuiltInText BuiltInTexts[] = {
    {"Strings::GenericError", L"Quendral has met an error it cannot recover from:\n\n%ERROR%"},
    {"Strings::UnknownException", L"Quendral has met an unknown error and must close."},
    {"Strings::UnknownExceptionTitle", L"Unknown error"},
    {"Strings::GenerateDumpQuestion", L"Write a crash report file that can help to find the cause?"},
    {"Strings::GenerateDumpTitle", L"Crash report"},
    {"Strings::FullMemoryDumpQuestion",
     L"Include the whole memory of the program? The file will be much larger."},
    {"Strings::FullMemoryDumpTitle", L"Full crash report"},
    {"Strings::ErrorSavingDump", L"The crash report file could not be written."},
};

constexpr const char* Unknown = "Unknown";
// The argument of "Strings::GenericError".
constexpr const wchar_t* ErrorArgument = L"%ERROR%";
// Stands in for the error while the texts around it are prepared for the fault handler.
constexpr wchar_t ErrorMarker = L'\x1';

// When VX5ToNarrow throws, the text is rebuilt one character at a time: those below 0x80 stay and
// others become '?', so an 'a' followed by an accented 'e' comes out as "a?".
std::string Narrow(const std::wstring& text)
{
    try
    {
        return VX5ToNarrow(text);
    }
    catch (...)
    {
        std::string bytes;
        for (wchar_t c : text)
            bytes += c < 0x80 ? static_cast<char>(c) : '?';
        return bytes;
    }
}

// Serves the what() texts of standard exceptions, whose encoding is not known here; if VX5ToWide
// throws, VX5WidenBytes supplies the text instead.
std::wstring Wide(const std::string& text)
{
    try
    {
        return VX5ToWide(text);
    }
    catch (...)
    {
        return VX5WidenBytes(text);
    }
}

// An unknown name gives an empty text, not null, so callers can build a std::wstring from the
// answer directly.
const wchar_t* BuiltIn(const char* name)
{
    for (const BuiltInText& text : BuiltInTexts)
    {
        if (std::strcmp(text.name, name) == 0)
            return text.text;
    }
    return L"";
}

// The index of a game string that has a text, or 0.
uint32_t GameStringIndex(const char* name)
{
    // Exceptions from the table pass through to GameText and GenericErrorText, which call this
    // inside their own try blocks.
    const VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
    uint32_t index = 0;
    VX5UTF8String entry;
    // The order matters: TryFindIndex sets the index that TryGetString reads. An entry that exists
    // but has no text counts as missing, so the built-in text takes its place.
    if (!table.TryFindIndex(name, index) || !table.TryGetString(index, entry) || !entry.HasText())
        return 0;
    return index;
}

// Shows a box; a service that fails answers as if the box had been closed.
PlatformMessageBoxAnswer Show(PlatformMessageBox& boxes, const PlatformMessageBoxRequest& request)
{
    try
    {
        return boxes.Show(request);
    }
    catch (...)
    {
        // The title and text still reach the debug output, so the error is not lost when no box
        // can be shown.
        PlatformDebugOutput(request.title + ": " + request.text + "\n");
        return PlatformMessageBoxCloseAnswer(request.buttons);
    }
}

// The default button stays 0 except for the full-memory question, where Run passes 1.
PlatformMessageBoxRequest Box(const std::string& title, const std::wstring& text, PlatformMessageBoxIcon icon,
                              PlatformMessageBoxButtons buttons, int32_t defaultButton = 0)
{
    PlatformMessageBoxRequest request;
    request.title = title;
    request.text = Narrow(text);
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return request;
}

std::string SourcePosition(const VX5Exception& error)
{
    // A std::string must not be built from a null pointer; the empty answer makes ReportText leave
    // out its "Raised at" line.
    if (error.GetFile() == nullptr)
        return std::string();
    return std::string(error.GetFile()) + ":" + std::to_string(error.GetLine());
}
} // namespace

// The box service is held by reference and must outlive the handler; the setup is the handler's
// own copy.
RMCrashHandler::RMCrashHandler(PlatformMessageBox& boxes, bool askPlayer, RMCrashSetup setup)
    : m_boxes(boxes), m_askPlayer(askPlayer), m_setup(std::move(setup))
{
}

// Looks the name up twice over: first for a usable index, then for the string at it. A missing
// entry and a thrown error both end at BuiltIn.
std::wstring RMCrashHandler::GameText(const char* name)
{
    try
    {
        const uint32_t index = GameStringIndex(name);
        if (index != 0)
            return VX5WideFromUTF8(VX5Language::FindTable(VX5LanguageGameTable).GetString(index));
    }
    catch (...)
    {
        // A text that cannot be read is replaced like a missing one.
    }
    return BuiltIn(name);
}

// A game string is expanded as a macro string with the message as its argument; the built-in text
// gets a plain replacement of the first %ERROR%. The message is inserted after that search, so a
// "%ERROR%" inside it stays as it is in the built-in case.
std::wstring RMCrashHandler::GenericErrorText(const std::wstring& message)
{
    try
    {
        const uint32_t index = GameStringIndex("Strings::GenericError");
        if (index != 0)
            return VX5MacroString(std::wstring(), index, VX5LanguageGameTable)
                .SetArgument(ErrorArgument, message)
                .Expand();
    }
    catch (...)
    {
        // As for GameText: the built-in text stands in.
    }
    std::wstring text = BuiltIn("Strings::GenericError");
    const size_t at = text.find(ErrorArgument);
    return text.replace(at, std::wcslen(ErrorArgument), message);
}

// Rethrows the error so that the catch clauses can sort it by type. The first matching clause
// wins, so the engine's clause stands before the one for std::exception, which would lose the
// source position. Only errors of neither kind, and a null pointer, reach the code after the
// clauses.
RMCrashDescription RMCrashHandler::Describe(std::exception_ptr error)
{
    RMCrashDescription description;
    try
    {
        // Rethrowing a null exception_ptr is undefined, so a null one skips to the unknown error.
        if (error)
            std::rethrow_exception(error);
    }
    catch (const VX5Exception& engineError)
    {
        description.caption = engineError.GetTypeName();
        description.type = description.caption;
        description.message = Narrow(engineError.GetMessage());
        description.note = engineError.what();
        description.origin = SourcePosition(engineError);
        description.text = GenericErrorText(engineError.GetMessage());
        return description;
    }
    catch (const std::exception& standardError)
    {
        // Through a reference to a polymorphic type, typeid gives the run-time type: a
        // std::out_of_range caught here is named as such, not as std::exception.
        description.caption = Narrow(VX5RunTimeTypeName(typeid(standardError)));
        description.type = description.caption;
        description.message = standardError.what();
        description.note = standardError.what();
        description.text = GenericErrorText(Wide(standardError.what()));
        return description;
    }
    catch (...)
    {
        // Of no kind the game knows: the unknown error below.
    }
    description.caption = Narrow(GameText("Strings::UnknownExceptionTitle"));
    description.type = Unknown;
    description.note = Unknown;
    description.text = GameText("Strings::UnknownException");
    return description;
}

// Version "1.2.3" gives "Quendral_1_2_3 %b%d.dmp", and "1.2%" gives "Quendral_1_2%% %b%d.dmp".
// DefaultDumpName fills in the date at once, while MakePlan passes the pattern on unfilled.
std::string RMCrashHandler::DumpNamePattern(const std::string& fileVersion)
{
    std::string version;
    for (char c : fileVersion)
    {
        // A percent sign of the version is kept as it is, not read as a date field.
        if (c == '%')
            version += "%%";
        else
            version += c == '.' ? '_' : c;
    }
    return "Quendral_" + version + " %b%d.dmp";
}

std::string RMCrashHandler::DefaultDumpName(const std::string& fileVersion, PlatformLocalDate date)
{
    return PlatformFormatDatePattern(DumpNamePattern(fileVersion), date);
}

// The note and type lines are always written; the message and origin lines only when they have
// content. The first two lines repeat the header built in MakePlan, so a change to one belongs in
// the other too.
std::string RMCrashHandler::ReportText(const RMCrashSetup& setup, const RMCrashDescription& description,
                                       bool full)
{
    std::string text = setup.productTitle + " crash report\nVersion: " + setup.fileVersion + "\n";
    text += "Note: " + description.note + "\n";
    text += "Exception: " + description.type + "\n";
    if (!description.message.empty())
        text += "Message: " + description.message + "\n";
    if (!description.origin.empty())
        text += "Raised at: " + description.origin + "\n";
    text += full ? "Kind: full (0x47)\n" : "Kind: normal (0x45)\n";
    return text;
}

// The error is described once, before any box, so each retry writes the same note, type and
// message. With m_askPlayer false, both questions are skipped by short-circuit and the report is a
// normal one.
std::string RMCrashHandler::Run(std::exception_ptr error, PlatformLocalDate today)
{
    const RMCrashDescription description = Describe(error);
    Show(m_boxes, Box(description.caption, description.text, PlatformMessageBoxIcon::Error,
                      PlatformMessageBoxButtons::Ok));
    if (m_askPlayer &&
        Show(m_boxes, Box(Narrow(GameText("Strings::GenerateDumpTitle")),
                          GameText("Strings::GenerateDumpQuestion"), PlatformMessageBoxIcon::Question,
                          PlatformMessageBoxButtons::YesNo)) != PlatformMessageBoxAnswer::Yes)
        return std::string();

    const std::string path = m_setup.reportFolder + "/" + DefaultDumpName(m_setup.fileVersion, today);
    // A retry starts again at the full-memory question, so the player can choose a smaller report
    // after a failed large one.
    for (;;)
    {
        const bool full =
            m_askPlayer &&
            Show(m_boxes, Box(Narrow(GameText("Strings::FullMemoryDumpTitle")),
                              GameText("Strings::FullMemoryDumpQuestion"), PlatformMessageBoxIcon::None,
                              PlatformMessageBoxButtons::YesNo, 1)) == PlatformMessageBoxAnswer::Yes;
        std::string folderError;
        // The folder's error text is not examined: if the folder cannot be used, the write below
        // answers with an empty path, and that decides.
        PlatformCreateFolders(m_setup.reportFolder, folderError);
        const std::string written = PlatformWriteCrashReport(path, ReportText(m_setup, description, full),
                                                             PlatformCrashReportExtras{true, full});
        if (!written.empty())
        {
            // The core image is allowed only once a full report has been written, so a declined or
            // failed report does not turn it on.
            if (full)
                PlatformAllowCoreDump();
            PlatformDebugOutput("Crash report written to " + written + "\n");
            return written;
        }
        // Without a player nobody can choose to stop, so a failed write gets one notice and no
        // second attempt.
        if (!m_askPlayer)
        {
            Show(m_boxes, Box(std::string(), GameText("Strings::ErrorSavingDump"),
                              PlatformMessageBoxIcon::Error, PlatformMessageBoxButtons::Ok));
            return std::string();
        }
        // Every answer but Retry ends the loop.
        if (Show(m_boxes, Box(std::string(), GameText("Strings::ErrorSavingDump"),
                              PlatformMessageBoxIcon::None, PlatformMessageBoxButtons::RetryCancel)) !=
            PlatformMessageBoxAnswer::Retry)
            return std::string();
    }
}

namespace
{
// The setup of the installed handler; the terminate handler reads it.
RMCrashSetup& InstalledSetup()
{
    // Created on first use and kept until the process exits, so the terminate handler can read it
    // long after InstallCrashHandler has returned.
    static RMCrashSetup setup;
    return setup;
}

// The fault handler's texts, from the game strings loaded now.
PlatformCrashPlan MakePlan(const RMCrashSetup& setup)
{
    // Everything is turned into finished narrow text here, ahead of any fault. The marker stands
    // where the message would go, and the text is split there: the built-in string gives a notice
    // that ends in the blank line after the colon, with nothing after it.
    PlatformCrashPlan plan;
    plan.folder = setup.reportFolder;
    plan.namePattern = RMCrashHandler::DumpNamePattern(setup.fileVersion);
    plan.header = setup.productTitle + " crash report\nVersion: " + setup.fileVersion + "\n";
    const std::wstring around = RMCrashHandler::GenericErrorText(std::wstring(1, ErrorMarker));
    const size_t marker = around.find(ErrorMarker);
    // A game string without %ERROR% loses the marker; then the whole text and a newline go before
    // the error and nothing follows it.
    plan.noticeBefore = Narrow(marker == std::wstring::npos ? around + L"\n" : around.substr(0, marker));
    plan.noticeAfter = marker == std::wstring::npos ? std::string() : Narrow(around.substr(marker + 1));
    plan.writtenNotice = "Crash report written to ";
    plan.failedNotice = Narrow(RMCrashHandler::GameText("Strings::ErrorSavingDump"));
    return plan;
}

// The game window, when the application and its display have one.
PlatformWindow* GameWindow()
{
    if (g_application == nullptr || g_application->GetDisplay() == nullptr)
        return nullptr;
    return g_application->GetDisplay()->GetWindow();
}

// A terminate handler must not return, so each path ends in PlatformEndCrashedProcess. When
// PlatformEnterCrash answers false, nothing is shown or written.
[[noreturn]] void OnUncaughtException()
{
    if (PlatformEnterCrash())
    {
        PlatformWindow* window = GameWindow();
        if (window != nullptr)
        {
            window->Show(PlatformShowCommand::Hide);
            window->ShowCursor(true);
        }
        // Before the window exists, a run has a player when it has a display.
        const bool headless = window != nullptr ? window->IsHeadless() : !PlatformDisplayAvailable();
        const std::unique_ptr<PlatformMessageBox> boxes = PlatformCreateMessageBoxService(
            headless ? PlatformBackendChoice::Headless : PlatformBackendChoice::Automatic);
        RMCrashHandler handler(*boxes, !headless, InstalledSetup());
        // Inside a terminate handler current_exception gives the uncaught exception; it is null
        // when terminate was called without one, and Describe then reports an unknown error.
        handler.Run(std::current_exception(), PlatformToday());
        // The application is left as it is: destroying it would write the settings file from a
        // state the error may have damaged.
        g_application = nullptr;
    }
    PlatformEndCrashedProcess();
}
} // namespace

void InstallCrashHandler(const RMCrashSetup& setup)
{
    // The setup is stored before the terminate handler is set, because that handler reads it.
    InstalledSetup() = setup;
    // A refusal costs only the reporting of processor faults; the terminate handler is installed
    // either way.
    if (!PlatformInstallCrashSignals(MakePlan(setup)))
        PlatformDebugOutput(
            "The crash handler's texts are too long for processor faults; they are not reported.\n");
    std::set_terminate(OnUncaughtException);
}
