// RMCrashHandler: what the player sees when the game crashes, and the crash report it offers to write.
#pragma once

#include "platform/PlatformCrashReport.h"

#include <exception>
#include <string>

class PlatformMessageBox;

// What the crash handler is given: the first words of the report, the folder the report goes
// into (the user's data folder) and the program's file version ("Unknown" when it has none).
struct RMCrashSetup
{
    std::string productTitle;
    std::string reportFolder;
    std::string fileVersion;
};

// What the crash handler makes of an error that ended the game.
struct RMCrashDescription
{
    std::string caption; // the box's caption: the error's type
    std::wstring text;   // the box's text
    std::string note;    // the report's note: the error's own text, "Unknown" when it has none
    std::string type;    // the error's type, "Unknown" when it is not a standard exception
    std::string message; // the error's message (UTF-8)
    std::string origin;  // "file:line" where an engine error was raised; empty otherwise
};

// The crash handler of an error that no code caught. It shows the error (the engine's errors
// with their type as caption and the game string "Strings::GenericError" around their message,
// other standard exceptions the same with their run-time type, anything else with
// "Strings::UnknownException"), asks whether to write a crash report and whether it should hold
// the memory as well, and writes it into the report folder under the default report name
// ("Quendral_<version with '_' for '.'> <month abbreviation><day>.dmp"), or beside an earlier
// report of that name under the first free numbered one ("... Dec17 (2).dmp"): no report
// replaces another. A report that cannot be written leaves no file; the player may retry. Run
// without a player (a headless run), it shows the error as text and writes the report without
// asking.
//
// The report is a text: the header, the note, the error's type, message and origin, the kind
// ("normal" or "full") and the call stack at the crash; a full report adds the memory map and
// lets the system keep a core image of the process when it ends. The game's texts come from the
// table "RM"; texts the table lacks fall back to built-in English ones, so the handler works
// before the tables are loaded. Nothing here throws.
//
// Does not end the process, hide the window or touch the application: InstallCrashHandler's
// handler does that around it. It destroys nothing: the application's state may be damaged, and
// destroying it would write the settings file from it.
class RMCrashHandler
{
public:
    RMCrashHandler(PlatformMessageBox& boxes, bool askPlayer, RMCrashSetup setup);

    // Shows, asks and writes as above; answers the path the report took, empty when none was
    // written.
    std::string Run(std::exception_ptr error, PlatformLocalDate today);

    // The description of the error that error holds (a null one is of the unknown kind).
    static RMCrashDescription Describe(std::exception_ptr error);
    // The default report name's pattern, the date left as "%b%d" (PlatformFormatDatePattern).
    static std::string DumpNamePattern(const std::string& fileVersion);
    static std::string DefaultDumpName(const std::string& fileVersion, PlatformLocalDate date);
    // The report's text before its call stack.
    static std::string ReportText(const RMCrashSetup& setup, const RMCrashDescription& description,
                                  bool full);
    // A game string by name, from the table "RM" or the built-in English text.
    static std::wstring GameText(const char* name);
    // "Strings::GenericError" with "%ERROR%" set to the message.
    static std::wstring GenericErrorText(const std::wstring& message);

private:
    PlatformMessageBox& m_boxes;
    bool m_askPlayer;
    RMCrashSetup m_setup;
};

// Installs the crash handler for the process: for an exception that reaches the top (the standard
// library's terminate handler) and for processor faults (PlatformInstallCrashSignals, given the
// texts of the moment). The handler of an exception hides the game window and shows the cursor
// when the window exists, runs RMCrashHandler (asking the player unless the run is headless),
// clears the application pointer and ends the process by the abort signal. Installing again
// takes a new setup and the texts of the language tables loaded since. Main thread only.
void InstallCrashHandler(const RMCrashSetup& setup);
