// VX5ScriptManager: command lines, script readers, the frame run, write-back, saving and key bindings.
#include "vx5/VX5ScriptManager.h"

#include "platform/PlatformFiles.h"
#include "vx5/Core/VX5LogConsole.h"
#include "vx5/Core/VX5LogDeferred.h"
#include "vx5/Core/VX5ScriptCommandAddWindow.h"
#include "vx5/Core/VX5ScriptCommandBind.h"
#include "vx5/Core/VX5ScriptCommandBlockOnScript.h"
#include "vx5/Core/VX5ScriptCommandBlockOnWindow.h"
#include "vx5/Core/VX5ScriptCommandCommands.h"
#include "vx5/Core/VX5ScriptCommandCrash.h"
#include "vx5/Core/VX5ScriptCommandDebug.h"
#include "vx5/Core/VX5ScriptCommandDelay.h"
#include "vx5/Core/VX5ScriptCommandDialog.h"
#include "vx5/Core/VX5ScriptCommandEcho.h"
#include "vx5/Core/VX5ScriptCommandElse.h"
#include "vx5/Core/VX5ScriptCommandEndIf.h"
#include "vx5/Core/VX5ScriptCommandFileExists.h"
#include "vx5/Core/VX5ScriptCommandIf.h"
#include "vx5/Core/VX5ScriptCommandKillScript.h"
#include "vx5/Core/VX5ScriptCommandLaunchBrowser.h"
#include "vx5/Core/VX5ScriptCommandLoad.h"
#include "vx5/Core/VX5ScriptCommandProfiler.h"
#include "vx5/Core/VX5ScriptCommandQuit.h"
#include "vx5/Core/VX5ScriptCommandReloadShaders.h"
#include "vx5/Core/VX5ScriptCommandRemoveWindow.h"
#include "vx5/Core/VX5ScriptCommandResetDevice.h"
#include "vx5/Core/VX5ScriptCommandSetHistory.h"
#include "vx5/Core/VX5ScriptCommandSetScrollback.h"
#include "vx5/Core/VX5ScriptCommandSetText.h"
#include "vx5/Core/VX5ScriptCommandShowWindow.h"
#include "vx5/Core/VX5ScriptCommandTagProfilerFrame.h"
#include "vx5/Core/VX5ScriptCommandWindowAnimationPlay.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/Core/VX5ScriptTexts.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5ScriptHost.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/SerializerKeyList.h"
#include "vx5/types/VX5SznMap.h"
#include "vx5/types/VX5XMLChildIterator.h"

#include <cstdio>
#include <vector>

namespace
{
const wchar_t* const LineBlanks = L" \t\r\n";

// Cuts blanks at both ends and keeps those inside: "  a b " has first 2 and last 4, so three
// characters from index 2 remain. A text of blanks only gives an empty one.
std::wstring Trim(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(LineBlanks);
    if (first == std::wstring::npos)
        return std::wstring();
    const size_t last = text.find_last_not_of(LineBlanks);
    return text.substr(first, last - first + 1);
}

// The lines of a text, each up to a line feed; a last line without one counts, nothing after a
// final line feed does.
std::vector<std::wstring> SplitLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < text.size())
    {
        const size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
        {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A script file's text. Files written as UTF-8 (ASCII ones included) read as such, a leading
// byte-order mark dropped; any other file reads one byte per character, as it always did.
std::wstring DecodeScriptFile(const std::string& bytes)
{
    std::wstring text;
    try
    {
        // Plain bytes are the fallback only after the UTF-8 reading has raised; trying them first
        // would accept every file and break up multi-byte characters.
        text = VX5ToWide(bytes);
    }
    catch (const VX5UnicodeException&)
    {
        return VX5WidenBytes(bytes);
    }
    if (!text.empty() && text.front() == L'\xFEFF')
        text.erase(0, 1);
    return text;
}

// The whole file, or false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::FILE* file = PlatformOpenFile(path, "rb");
    if (file == nullptr)
        return false;
    char buffer[4096];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.append(buffer, count);
    // fread returns zero both at the end of the file and on an error, so only ferror tells them
    // apart. It must be asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

std::wstring LineErrorText(uint32_t lineNumber, const std::wstring& scriptName,
                           const std::exception& exception)
{
    return VX5ScriptText(VX5EngineStrings::ScriptExceptionErrorOnLine,
                         {{L"%LINE%", std::to_wstring(lineNumber)},
                          {L"%NAME%", scriptName},
                          {L"%EXCEPTION%", VX5CaughtExceptionText(exception)}});
}

[[noreturn]] void RaiseUnfinishedLine(const std::wstring& pending)
{
    VX5_THROW(VX5ScriptException,
              L"This command ends with a backslash, indicating that it should continue to the "
              L"next line, but no more lines were written!\nWith command: " +
                  pending);
}

// Marks a script as running for as long as it runs, even when its run throws.
class RunningScope
{
public:
    explicit RunningScope(VX5Script& script) : m_script(script) { m_script.SetRunning(true); }
    // A copy would clear the running mark when it is destroyed, while the first scope still needs
    // it set.
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
    ~RunningScope() { m_script.SetRunning(false); }

private:
    VX5Script& m_script;
};
} // namespace

VX5ScriptManager::VX5ScriptManager(VX5ScriptHost& host) : VX5ScriptManager(host, VX5Profiler::Instance()) {}

VX5ScriptManager::VX5ScriptManager(VX5ScriptHost& host, VX5Profiler& profiler)
    : m_host(&host), m_profiler(&profiler), m_consoleScript(this, ConsoleScriptName)
{
    // The console script gets its log first because m_log, made next, is built on the address of
    // that log.
    m_consoleScript.SetLog(new VX5LogConsole(host.GetApplication()));
    m_log = new VX5LogDeferred(m_consoleScript.GetLogAddress(), L"scriptman: ");
    RegisterEngineCommands();
}

VX5ScriptManager::~VX5ScriptManager()
{
    // Set before the first script closes: closing runs must-run commands, and AddScript then
    // refuses any script they try to start.
    m_shuttingDown = true;
    for (ScriptPosition position = m_scripts.begin(); position != m_scripts.end();)
        position = EraseScript(position);
    m_scripts.clear();
    m_consoleScript.Close();
    // Deleted after the scripts are closed, since their logs were given the address of m_log and
    // closing them can still run commands.
    delete m_log;
    m_log = nullptr;
}

// These names are what ParseTrimmedCommand looks up and what WriteScriptText writes out. Renaming
// one makes scripts and key bindings saved under the old name unreadable. Giving a command the
// last argument also opens it to text that comes from a saved game.
void VX5ScriptManager::RegisterEngineCommands()
{
    // Allowed in saved games: flow, waiting, messages and windows. Refused: what ends or breaks
    // the program, opens pages, binds keys, or reaches the device, the profiler and the console's
    // settings. "load" and "fileexists" look at their paths as well.
    constexpr bool Allowed = true;
    RegisterCommand(L"echo", VX5Serializer<VX5ScriptCommandEcho>(), Allowed);
    RegisterCommand(L"crash", VX5Serializer<VX5ScriptCommandCrash>());
    RegisterCommand(L"commands", VX5Serializer<VX5ScriptCommandCommands>());
    RegisterCommand(L"debug", VX5Serializer<VX5ScriptCommandDebug>());
    RegisterCommand(L"load", VX5Serializer<VX5ScriptCommandLoad>(), Allowed);
    RegisterCommand(L"blockonscript", VX5Serializer<VX5ScriptCommandBlockOnScript>(), Allowed);
    RegisterCommand(L"setscrollback", VX5Serializer<VX5ScriptCommandSetScrollback>());
    RegisterCommand(L"sethistory", VX5Serializer<VX5ScriptCommandSetHistory>());
    RegisterCommand(L"dialog", VX5Serializer<VX5ScriptCommandDialog>(), Allowed);
    RegisterCommand(L"if", VX5Serializer<VX5ScriptCommandIf>(), Allowed);
    RegisterCommand(L"else", VX5Serializer<VX5ScriptCommandElse>(), Allowed);
    RegisterCommand(L"endif", VX5Serializer<VX5ScriptCommandEndIf>(), Allowed);
    RegisterCommand(L"resetdevice", VX5Serializer<VX5ScriptCommandResetDevice>());
    RegisterCommand(L"delay", VX5Serializer<VX5ScriptCommandDelay>(), Allowed);
    RegisterCommand(L"bind", VX5Serializer<VX5ScriptCommandBind>());
    RegisterCommand(L"profiler", VX5Serializer<VX5ScriptCommandProfiler>());
    RegisterCommand(L"tagprofilerframe", VX5Serializer<VX5ScriptCommandTagProfilerFrame>());
    RegisterCommand(L"reloadshaders", VX5Serializer<VX5ScriptCommandReloadShaders>());
    RegisterCommand(L"addwindow", VX5Serializer<VX5ScriptCommandAddWindow>(), Allowed);
    RegisterCommand(L"removewindow", VX5Serializer<VX5ScriptCommandRemoveWindow>(), Allowed);
    RegisterCommand(L"showwindow", VX5Serializer<VX5ScriptCommandShowWindow>(), Allowed);
    RegisterCommand(L"windowanimationplay", VX5Serializer<VX5ScriptCommandWindowAnimationPlay>(), Allowed);
    RegisterCommand(L"blockonwindow", VX5Serializer<VX5ScriptCommandBlockOnWindow>(), Allowed);
    RegisterCommand(L"killscript", VX5Serializer<VX5ScriptCommandKillScript>(), Allowed);
    RegisterCommand(L"launchbrowser", VX5Serializer<VX5ScriptCommandLaunchBrowser>());
    RegisterCommand(L"quit", VX5Serializer<VX5ScriptCommandQuit>());
    RegisterCommand(L"fileexists", VX5Serializer<VX5ScriptCommandFileExists>(), Allowed);
    RegisterCommand(L"settext", VX5Serializer<VX5ScriptCommandSetText>(), Allowed);
}

std::unique_ptr<VX5ScriptCommand> VX5ScriptManager::ParseCommand(const std::wstring& line)
{
    return ParseTrimmedCommand(Trim(line));
}

// Expects text without blanks at its ends. Empty text and "#" lines give null rather than an
// error, so callers hand a null to AddCommand for them. An unknown name, or a command refused in
// saved-game mode, raises VX5ScriptException.
std::unique_ptr<VX5ScriptCommand> VX5ScriptManager::ParseTrimmedCommand(const std::wstring& text)
{
    if (text.empty() || text.front() == L'#')
        return nullptr;
    const bool mustRun = text.front() == L'!';
    // For "!echo hi" the name starts at 1 and ends at 5, which gives "echo", and the parameter
    // text is " hi" with its leading blank. Without a blank after the name, the parameter text is
    // empty.
    const size_t nameStart = mustRun ? 1 : 0;
    const size_t nameEnd = text.find_first_of(L" \t", nameStart);
    const std::wstring name =
        text.substr(nameStart, nameEnd == std::wstring::npos ? std::wstring::npos : nameEnd - nameStart);
    const auto found = m_commands.find(name);
    if (found == m_commands.end())
        VX5_THROW(VX5ScriptException,
                  VX5ScriptText(VX5EngineStrings::ScriptExceptionUnknownCommand, {{L"%COMMAND%", name}}));

    SerializerKeyList parameters(nameEnd == std::wstring::npos ? std::wstring() : text.substr(nameEnd));
    std::unique_ptr<VX5ScriptCommand> command(found->second->Create());
    // The parameters are read before the saved-game check below, because for some commands
    // permission depends on their own values, such as a path.
    found->second->Bind(command.get())->ReadNextParam(parameters);
    command->SetMustRun(mustRun);
    command->SetAllowedInSavedGame(m_savedGameCommands.count(name) != 0);
    if (m_savedGameMode && !command->IsAllowedInSavedGame())
    {
        // Only the first refused name is kept. Besides the exception, it tells ReadScriptText and
        // ReadScriptLines to stay silent and Restore and FindRefusedCommand that the text must be
        // dropped.
        if (m_refusedCommand.empty())
            m_refusedCommand = name;
        VX5_THROW(VX5ScriptException, RefusedCommandText(name));
    }
    return command;
}

std::wstring VX5ScriptManager::RefusedCommandText(const std::wstring& name)
{
    return L"Command '" + name + L"' may not run from a saved game.";
}

void VX5ScriptManager::ParseFileLine(VX5Script& script, const std::wstring& line, uint32_t lineNumber)
{
    try
    {
        script.AddCommand(ParseCommand(line));
    }
    catch (const std::exception& exception)
    {
        // Any error is raised again as VX5ScriptException with the line and script name added, so
        // a caller of LoadScriptFile has one type to expect for a bad line.
        VX5_THROW(VX5ScriptException, LineErrorText(lineNumber, script.GetName(), exception));
    }
}

// Unlike RunScriptText, a bad line raises and the script is not listed. The returned pointer stays
// owned by the manager and is valid only until the script is erased.
VX5Script* VX5ScriptManager::LoadScriptFile(const std::wstring& path)
{
    std::string bytes;
    if (!ReadWholeFile(VX5ToNarrow(path), bytes))
        VX5_THROW(VX5ScriptException,
                  VX5ScriptText(VX5EngineStrings::ScriptExceptionCouldNotOpen, {{L"%FILE%", path}}));

    // Destroyed (running its must-run commands) when a line fails.
    auto script = std::make_unique<VX5Script>(this, path);
    script->SetLog(new VX5LogDeferred(&m_log, path + L": "));
    std::wstring pending;
    bool continued = false;
    uint32_t lineNumber = 0;
    for (const std::wstring& line : SplitLines(DecodeScriptFile(bytes)))
    {
        ++lineNumber;
        const std::wstring trimmed = Trim(line);
        // Keeps the state of the latest line, so that after the loop it tells whether the file
        // ended in the middle of a joined command.
        continued = EndsWithOddBackslashes(trimmed);
        if (continued)
        {
            // Only the backslash goes; a blank before it stays. "echo a \" followed by "  b"
            // becomes "echo a b". An error in a joined command carries the number of its last
            // line.
            pending += trimmed.substr(0, trimmed.size() - 1);
            continue;
        }
        pending += trimmed;
        ParseFileLine(*script, pending, lineNumber);
        pending.clear();
    }
    if (continued)
        RaiseUnfinishedLine(pending);
    VX5Script* added = script.get();
    // Ownership passes to AddScript, which either lists the script or deletes it and raises. The
    // unique_ptr must therefore let go at the call.
    AddScript(script.release());
    return added;
}

// A command that does not read is logged, not raised, and the script still starts with the
// commands before it. Only text ending in a joining backslash, or a manager shutting down, raises
// VX5ScriptException here.
VX5Script* VX5ScriptManager::RunScriptText(const std::wstring& text, const std::wstring& name)
{
    auto script = std::make_unique<VX5Script>(this, name);
    ReadScriptText(*script, text);
    VX5Script* added = script.get();
    AddScript(script.release());
    return added;
}

void VX5ScriptManager::ReadScriptText(VX5Script& script, const std::wstring& text)
{
    script.SetLog(new VX5LogDeferred(&m_log, L""));
    // Adds the command of one stretch of text; false (with the error in the log) when it does not read.
    auto parse = [&](const std::wstring& stretch, uint32_t lineNumber)
    {
        try
        {
            // Commands are added as they are read, so those before a failing one stay in the
            // script.
            script.AddCommand(ParseCommand(stretch));
            return true;
        }
        catch (const std::exception& exception)
        {
            // A refused command drops the whole text; whoever reads in saved-game mode says so once.
            if (m_refusedCommand.empty())
                script.GetLog() << LineErrorText(lineNumber, script.GetName(), exception) << std::endl;
            return false;
        }
    };

    std::wstring pending;
    bool continued = false;
    uint32_t lineNumber = 0;
    for (const std::wstring& line : SplitLines(text))
    {
        ++lineNumber;
        pending += Trim(line);
        // Each ";" outside double quotes ends a command. The quotes are counted from the start of
        // the pending text, so a command joined from several lines is judged as a whole.
        bool insideQuotes = false;
        // In echo "a;b"; quit the first semicolon lies inside quotes and is passed over. The
        // second ends the command echo "a;b", and " quit" stays pending. The scan restarts at 0
        // because the erase moved the rest forward; insideQuotes is false at that point, so it
        // needs no reset.
        for (size_t position = 0; position < pending.size();)
        {
            const wchar_t c = pending[position];
            if (c == L'"')
                insideQuotes = !insideQuotes;
            else if (c == L';' && !insideQuotes)
            {
                if (!parse(pending.substr(0, position), lineNumber))
                    return;
                pending.erase(0, position + 1);
                position = 0;
                continue;
            }
            ++position;
        }
        // Tested after the finished commands have been cut off, so in "a; b \" only "b " waits for
        // the next line while "a" has already been added.
        continued = EndsWithOddBackslashes(pending);
        if (continued)
        {
            pending.pop_back();
            continue;
        }
        // After a closing semicolon the rest is empty, which parses to null and not to an error.
        if (!parse(pending, lineNumber))
            return;
        pending.clear();
    }
    if (continued)
        RaiseUnfinishedLine(pending);
}

// Reads the layout WriteScriptText produces: one command per line, with no trimming, no splitting
// at semicolons and no joining of lines. A semicolon or a final backslash in a parameter is
// therefore left to the command. Reading stops at the first line that fails, and earlier commands
// are kept.
void VX5ScriptManager::ReadScriptLines(VX5Script& script, const std::wstring& text)
{
    script.SetLog(new VX5LogDeferred(&m_log, L""));
    uint32_t lineNumber = 0;
    for (const std::wstring& line : SplitLines(text))
    {
        ++lineNumber;
        try
        {
            script.AddCommand(ParseTrimmedCommand(line));
        }
        catch (const std::exception& exception)
        {
            if (m_refusedCommand.empty())
                script.GetLog() << LineErrorText(lineNumber, script.GetName(), exception) << std::endl;
            return;
        }
    }
}

void VX5ScriptManager::WriteScriptText(const VX5Script& script, std::wstring& text) const
{
    text.clear();
    for (VX5ScriptCommand* command : script.GetCommands())
    {
        // Looked up by the object's actual class, since the pointer only has the base type. A
        // class that was never registered has no name to write, so it raises.
        const auto found = m_namesByClass.find(std::type_index(typeid(*command)));
        if (found == m_namesByClass.end())
            VX5_THROW(VX5ScriptException, L"Attempted to serialize and unknown script command.");
        // The mark goes directly before the name, where ParseTrimmedCommand looks for it.
        if (command->IsMustRun())
            text += L'!';
        text += found->second->first;
        found->second->second->Bind(command)->AppendParam(text);
        text += L'\n';
    }
}

// Gives each listed script one run per frame and removes those that finished or were killed. A
// position is held across Run, which may lead to AddScript, so m_scripts must be a container whose
// positions survive an append.
void VX5ScriptManager::Think(float frameTime, float elapsedMs)
{
    for (ScriptPosition position = m_scripts.begin(); position != m_scripts.end();)
    {
        VX5Script& script = **position;
        m_profiler->BeginSection("script", __LINE__);
        m_profiler->AddSectionNote(VX5ToNarrow(script.GetName()));
        uint32_t result = VX5Script::Running;
        {
            // The inner block ends the running mark before EraseScript is reached, so the erase
            // does not see a script still marked as running from here.
            RunningScope running(script);
            result = script.Run(frameTime, elapsedMs);
        }
        if (result != VX5Script::Running || script.IsKilled())
            position = EraseScript(position);
        else
            ++position;
        m_profiler->EndSection();
    }
    // The console script is not in m_scripts, so neither its result nor a kill removes it here.
    m_consoleScript.Run(frameTime, elapsedMs);
}

// Starts at the given position, so a caller can go on after a match to find further scripts of the
// same name. Gives end() when none is left.
VX5ScriptManager::ScriptPosition VX5ScriptManager::FindScript(const std::wstring& name, ScriptPosition from)
{
    for (; from != m_scripts.end(); ++from)
        if ((*from)->GetName() == name)
            return from;
    return from;
}

// Returns the position to go on from, whether or not the script was removed; loops must use it and
// not advance again.
VX5ScriptManager::ScriptPosition VX5ScriptManager::EraseScript(ScriptPosition position)
{
    VX5Script* script = *position;
    if (script->IsBusy())
    {
        // A busy script may still be in use further up the call chain, so it is only marked. Think
        // removes it on a later check of IsKilled, once it is no longer busy.
        script->MarkKilled();
        return ++position;
    }
    // Its must-run commands run while it is still listed, so that they cannot remove it again.
    script->Close();
    return m_scripts.erase(position);
}

// Takes over the script in both cases: it is listed, or deleted before the exception leaves, so
// the caller must not touch it after a raise.
void VX5ScriptManager::AddScript(VX5Script* script)
{
    if (m_shuttingDown)
    {
        // Destroying a script runs its must-run commands, so they are cleared first to keep them
        // from running during shutdown.
        script->ClearCommands();
        delete script;
        VX5_THROW(VX5ScriptException, L"No script can start while the script manager shuts down.");
    }
    m_scripts.push_back(script);
}

void VX5ScriptManager::OnBoundKey(uint32_t eventCode, uint32_t key)
{
    if (eventCode != BoundKeyEvent)
        return;
    // A key without a binding does nothing. The bound text is parsed anew at each press, and each
    // press starts a script of its own under the same name.
    const auto found = m_bindings.find(VX5ShortcutKey(key));
    if (found != m_bindings.end())
        RunScriptText(found->second, BoundCommandName);
}

void VX5ScriptManager::Save(VX5XMLTree& element)
{
    // Only listed scripts are saved; the console script is left out.
    for (VX5Script* script : m_scripts)
        VX5Serializer<VX5Script>(this).Bind(*script)->SaveChild(L"script", element);
    VX5SznMap<BindingMap> bindings(m_bindings, L"key");
    VX5Serializer<VX5SznMap<BindingMap>>().Bind(bindings)->SaveChild(L"shortcut", element);
}

void VX5ScriptManager::Restore(const VX5XMLTree& element)
{
    // Scripts that are busy are not removed here but only marked as killed, so the list may not be
    // empty when the saved ones are added.
    for (ScriptPosition position = m_scripts.begin(); position != m_scripts.end();)
        position = EraseScript(position);
    // Must be in force before the first script is loaded, because ParseTrimmedCommand refuses
    // commands only in this mode.
    const SavedGameMode mode(*this);
    for (VX5XMLChildIterator child(element, L"script"); !child.AtEnd(); child.Next())
    {
        // Cleared for each script; otherwise one refusal would also drop every script after it.
        m_refusedCommand.clear();
        auto script = std::make_unique<VX5Script>(this);
        VX5Serializer<VX5Script>(this).Bind(*script)->LoadFrom(child.Current());
        if (!m_refusedCommand.empty())
        {
            // Dropped whole: its must-run commands came from the same file.
            script->ClearCommands();
            *m_log << L"Saved script dropped: " << RefusedCommandText(m_refusedCommand) << std::endl;
            continue;
        }
        AddScript(script.release());
    }
    VX5SznMap<BindingMap> bindings(m_bindings, L"key");
    VX5Serializer<VX5SznMap<BindingMap>>().Bind(bindings)->LoadChildren(L"shortcut", element);
    // Bindings are checked here, when restored, because a later key press runs the text through
    // RunScriptText outside this mode. Every entry in the map is checked.
    for (auto binding = m_bindings.begin(); binding != m_bindings.end();)
    {
        const std::wstring refused = FindRefusedCommand(binding->second);
        if (refused.empty())
        {
            ++binding;
            continue;
        }
        *m_log << L"Saved key binding dropped: " << RefusedCommandText(refused) << std::endl;
        // erase returns the next entry, so the loop does not advance on this path.
        binding = m_bindings.erase(binding);
    }
}

// Parses the text as a trial and returns the first refused command's name, or an empty text when
// there is none. Other errors in the text do not count as a refusal.
std::wstring VX5ScriptManager::FindRefusedCommand(const std::wstring& text)
{
    const SavedGameMode mode(*this);
    m_refusedCommand.clear();
    VX5Script probe(this);
    try
    {
        ReadScriptText(probe, text);
    }
    catch (const VX5ScriptException&)
    {
        // A text that ends in a joining "\" never runs; what it refused so far still counts.
    }
    // The probe must not run anything, and its destruction would run the must-run commands it had
    // read.
    probe.ClearCommands();
    std::wstring refused;
    // Swapping empties the member as well, so this refusal does not silence the error log of the
    // next text that is read.
    refused.swap(m_refusedCommand);
    return refused;
}
