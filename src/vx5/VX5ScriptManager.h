// VX5ScriptManager: the command registry, the running scripts, the console script and key bindings.
#pragma once

#include "vx5/Core/VX5ConsoleScript.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ShortcutKey.h"
#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5CommonSerializer.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5Serializer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>

class VX5Profiler;
class VX5ScriptHost;

/*
 * One per application. It keeps the command classes by name (the engine's own, registered when
 * it is made, and the game's, registered after), turns command lines into commands, holds the
 * running scripts in the order they were started and runs each once per frame, then the console
 * script. It also keeps the key bindings and saves and restores the running scripts and the
 * bindings with a saved game (its bound serializer).
 *
 * Script output travels as lines: a script's log adds the script file's name (nothing for texts)
 * and passes the line to the manager's log, which adds "scriptman: " and passes it to the console
 * stream, the console script's log, which keeps it for the console window.
 *
 * Scripts may start, find and remove scripts while the manager runs them: a script removed while
 * it is running (or while it runs its must-run commands) is only marked, and goes once its run
 * is over. Main thread only.
 */
class VX5ScriptManager
{
public:
    using ScriptList = VX5PtrList<VX5Script>;
    using ScriptPosition = ScriptList::iterator;
    using CommandFactory = VX5CommonSerializerBase<VX5ScriptCommand>;
    // Ordered by wide-character code; names compare exactly.
    using CommandMap = std::map<std::wstring, std::unique_ptr<CommandFactory>>;
    using BindingMap = std::map<VX5ShortcutKey, std::wstring>;

    // The name of the console script and of scripts run for a bound key.
    static constexpr const wchar_t* ConsoleScriptName = L"Console script";
    static constexpr const wchar_t* BoundCommandName = L"Bound command";
    // The input layer's event code for a key stroke that runs its binding.
    static constexpr uint32_t BoundKeyEvent = 10;

    // Registers the engine's commands. The host and the profiler must outlive the manager.
    explicit VX5ScriptManager(VX5ScriptHost& host);
    VX5ScriptManager(VX5ScriptHost& host, VX5Profiler& profiler);
    VX5ScriptManager(const VX5ScriptManager&) = delete;
    VX5ScriptManager& operator=(const VX5ScriptManager&) = delete;
    // Destroys the running scripts (running their must-run commands) and then the console
    // script's commands while everything they may use is still there.
    ~VX5ScriptManager();

    // Part of the application's initialisation; there is nothing to do.
    void Init() {}

    // Registers the command class T under name, with the prototype serializer that every
    // command line of T is read through. Raises VX5Exception when the name is taken. A class
    // registered under two names is written back under the later one. allowedInSavedGame is the
    // commands' answer to IsAllowedInSavedGame: scripts restored from a saved game come from
    // outside, so only commands that cannot reach beyond the game may run from them.
    template <class T>
    void RegisterCommand(const std::wstring& name, const VX5Serializer<T>& prototype,
                         bool allowedInSavedGame = false);

    // The command of one line, or null for a blank line or a comment ("#" first). A line that
    // begins with "!" gives a must-run command. Raises VX5ScriptException for an unknown name
    // and the parameter reader's errors for bad parameters.
    std::unique_ptr<VX5ScriptCommand> ParseCommand(const std::wstring& line);
    // Reads a script file (one command per line, "\" at the end of a line joins the next) into a
    // new running script named by the path, and answers it. Raises VX5ScriptException when the
    // file cannot be opened or a line does not read; then no script is added.
    VX5Script* LoadScriptFile(const std::wstring& path);
    // Reads a text (commands on lines or separated by ";") into a new running script of that
    // name and answers it. A line that does not read is reported in the script's log and ends
    // the reading; a text that ends in a joining "\" raises VX5ScriptException and adds nothing.
    VX5Script* RunScriptText(const std::wstring& text, const std::wstring& name);

    // Runs every running script once, in order (scripts started meanwhile included), removing
    // those that ended, then the console script once.
    void Think(float frameTime, float elapsedMs);

    // The first running script at or after from whose name is name exactly; end when none.
    ScriptPosition FindScript(const std::wstring& name) { return FindScript(name, m_scripts.begin()); }
    ScriptPosition FindScript(const std::wstring& name, ScriptPosition from);
    // Removes the script (running its must-run commands) and answers the next position. A
    // script that is running or closing right now is marked and goes when that is over.
    ScriptPosition EraseScript(ScriptPosition position);
    // Appends a script to the running scripts, taking it. While the manager is being destroyed
    // no script can start: the script is deleted without running anything and
    // VX5ScriptException is raised.
    void AddScript(VX5Script* script);
    const ScriptList& GetScripts() const { return m_scripts; }
    ScriptPosition ScriptsBegin() const { return m_scripts.begin(); }
    ScriptPosition ScriptsEnd() const { return m_scripts.end(); }

    VX5ConsoleScript& GetConsoleScript() { return m_consoleScript; }
    std::wostream& GetConsoleLog() { return m_consoleScript.GetLog(); }

    // Runs the script bound to the key as "Bound command" when eventCode is BoundKeyEvent.
    void OnBoundKey(uint32_t eventCode, uint32_t key);
    // Binds a script text to a key stroke, replacing an earlier binding of the stroke.
    void SetBinding(const VX5ShortcutKey& key, const std::wstring& script) { m_bindings[key] = script; }
    const BindingMap& GetBindings() const { return m_bindings; }

    // The text reader of scripts made from texts: gives the script a new log without prefix and
    // appends the commands of the text, each ending at a line's end or at a ";" outside double
    // quotes.
    void ReadScriptText(VX5Script& script, const std::wstring& text);
    // The reader of written-back scripts (saved games): every line is one command exactly as
    // WriteScriptText wrote it, so that a ";" inside a parameter and a blank at the end of the
    // last one stay where they are. Errors are reported as ReadScriptText reports them.
    void ReadScriptLines(VX5Script& script, const std::wstring& text);
    // The script's commands as lines: "!" for must-run, the registered name, the parameters.
    // Raises VX5ScriptException for a command whose class is not registered.
    void WriteScriptText(const VX5Script& script, std::wstring& text) const;

    const CommandMap& GetCommands() const { return m_commands; }
    VX5ScriptHost& GetHost() const { return *m_host; }
    VX5Profiler& GetProfiler() const { return *m_profiler; }

    // Saving and restoring with a saved game (the manager's bound serializer).
    void Save(VX5XMLTree& element);
    // Removes every running script, then makes one per "script" child (unnamed) and restores
    // the bindings. The texts are read in saved-game mode: a script with a command that may not
    // run from a saved game is dropped whole, without running its must-run commands, and so is a
    // binding whose script has one; each drop is one line in the manager's log naming the
    // command.
    void Restore(const VX5XMLTree& element);
    // The first command of the text, read as RunScriptText reads it, that may not run from a
    // saved game; empty when every command that reads may. Nothing is run.
    std::wstring FindRefusedCommand(const std::wstring& text);
    // The text of a command refused from a saved game.
    static std::wstring RefusedCommandText(const std::wstring& name);

private:
    // Saved-game mode for the life of the scope, as it was before afterwards.
    class SavedGameMode
    {
    public:
        explicit SavedGameMode(VX5ScriptManager& manager) : m_manager(manager), m_was(manager.m_savedGameMode)
        {
            manager.m_savedGameMode = true;
        }
        SavedGameMode(const SavedGameMode&) = delete;
        SavedGameMode& operator=(const SavedGameMode&) = delete;
        ~SavedGameMode() { m_manager.m_savedGameMode = m_was; }

    private:
        VX5ScriptManager& m_manager;
        bool m_was;
    };

    void RegisterEngineCommands();
    // ParseCommand of a line that is already trimmed.
    std::unique_ptr<VX5ScriptCommand> ParseTrimmedCommand(const std::wstring& text);
    // Parses a line of a script file into the script; raises the line error.
    void ParseFileLine(VX5Script& script, const std::wstring& line, uint32_t lineNumber);

    VX5ScriptHost* m_host;
    VX5Profiler* m_profiler;
    // A VX5LogDeferred into the console stream; the scripts' logs write into it.
    std::wostream* m_log = nullptr;
    ScriptList m_scripts;
    VX5ConsoleScript m_consoleScript;
    CommandMap m_commands;
    std::map<std::type_index, CommandMap::iterator> m_namesByClass;
    // The names registered as allowed in saved games.
    std::set<std::wstring> m_savedGameCommands;
    // While texts of a saved game are read: commands that may not run from one are refused, and
    // the first refused name is kept.
    bool m_savedGameMode = false;
    std::wstring m_refusedCommand;
    BindingMap m_bindings;
    bool m_shuttingDown = false;
};

template <class T>
void VX5ScriptManager::RegisterCommand(const std::wstring& name, const VX5Serializer<T>& prototype,
                                       bool allowedInSavedGame)
{
    static_assert(std::derived_from<T, VX5ScriptCommand>, "script commands derive from VX5ScriptCommand");
    if (m_commands.find(name) != m_commands.end())
        VX5_THROW(VX5Exception,
                  L"Command named '" + name + L"' has already been registered with the script manager!");
    const auto entry =
        m_commands.emplace(name, std::make_unique<VX5CommonSerializer<T, VX5ScriptCommand>>(prototype)).first;
    m_namesByClass[std::type_index(typeid(T))] = entry;
    if (allowedInSavedGame)
        m_savedGameCommands.insert(name);
}

// The running scripts as "script" children holding their text, then the bindings as "shortcut"
// children with the key stroke in the attribute "key".
template <> class VX5BoundSerializer<VX5ScriptManager> : public VX5BoundSerializerBase<VX5ScriptManager>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { Object().Save(element); }
    void DoLoad(const VX5XMLTree& element) override { Object().Restore(element); }
};
