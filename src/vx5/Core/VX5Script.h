// VX5Script: a running list of script commands with its log, its condition and its name.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/GUI/MsgBox.h"
#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5Serializer.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class VX5ScriptManager;

/*
 * A script: its commands in execution order, the first being the one that runs; a finished
 * command is removed and deleted, so there is no other cursor. Each run executes commands until
 * one blocks, one throws or none is left. The script reports through its log stream (made by
 * the readers; without one, what it writes is dropped), and keeps a condition, the answer of the
 * last message box or file test, that "if" compares with.
 *
 * Destroying a script removes its commands in order and executes each must-run command once
 * more (frame time and elapsed time 0) before removing it, whatever it answers, so a must-run
 * command runs once whether the script reached it or was cut short. What such a command throws
 * is written to the log and goes no further.
 *
 * Owns its commands and its log; not its manager.
 */
class VX5Script
{
public:
    static constexpr uint32_t Running = 2;
    static constexpr uint32_t Finished = 0;
    static constexpr uint32_t Failed = 1;

    using CommandList = VX5PtrList<VX5ScriptCommand>;

    explicit VX5Script(VX5ScriptManager* manager = nullptr, std::wstring name = {});
    VX5Script(const VX5Script&) = delete;
    VX5Script& operator=(const VX5Script&) = delete;
    virtual ~VX5Script();

    // Runs commands from the first: Running (2) when one blocked, Finished (0) when none is
    // left, Failed (1) when one threw; the error is then in the log. A command that does not
    // catch exceptions runs without the handlers.
    virtual uint32_t Run(float frameTime, float elapsedMs);

    // Appends the command, taking it; null is ignored.
    void AddCommand(std::unique_ptr<VX5ScriptCommand> command);
    // Removes and deletes every command without executing any.
    void ClearCommands();
    // Removes and deletes, after the first command, the commands up to and including the first
    // one for which isEnd holds, or all of them when none does; used by the commands that skip
    // parts of their script. Nothing is executed.
    void SkipCommandsThrough(bool (*isEnd)(const VX5ScriptCommand& command));
    // Executes the must-run commands and removes every command, as destruction does; the script
    // is empty afterwards. Calls made while it is already doing so return at once.
    void Close();

    const CommandList& GetCommands() const { return m_commands; }

    // The log stream, or a stream that drops everything while the script has none.
    std::wostream& GetLog();
    bool HasLog() const { return m_log != nullptr; }
    // Replaces the log stream, taking it (the previous one is deleted).
    void SetLog(std::wostream* log);
    // Where the log stream pointer is kept, for streams that write into this script's log.
    std::wostream* const* GetLogAddress() const { return &m_log; }

    VX5ScriptManager* GetManager() const { return m_manager; }
    void SetManager(VX5ScriptManager* manager) { m_manager = manager; }
    MsgBox GetCondition() const { return m_condition; }
    void SetCondition(MsgBox condition) { m_condition = condition; }
    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }

    // Kept by the script manager: whether the script is inside Run or Close right now, and
    // whether it was asked to go away meanwhile.
    bool IsBusy() const { return m_running || m_closing; }
    bool IsKilled() const { return m_killed; }
    void MarkKilled() { m_killed = true; }
    void SetRunning(bool running) { m_running = running; }

private:
    std::wostream* m_log = nullptr;
    VX5ScriptManager* m_manager;
    MsgBox m_condition = MsgBox::None;
    std::wstring m_name;
    CommandList m_commands;
    bool m_running = false;
    bool m_closing = false;
    bool m_killed = false;
};

// The serializer of a script carries the script manager whose commands its text names.
template <> class VX5Serializer<VX5Script> : public VX5SerializerBase<VX5Script>
{
public:
    explicit VX5Serializer(VX5ScriptManager* manager = nullptr) : m_manager(manager) {}

    VX5ScriptManager* GetManager() const { return m_manager; }

private:
    VX5ScriptManager* m_manager;
};

// A script's text form is its command lines, one per line (VX5ScriptManager::WriteScriptText
// and ReadScriptLines): saved into an element it is the element's character data. Both raise
// VX5ScriptException when the serializer has no script manager.
template <> class VX5BoundSerializer<VX5Script> : public VX5BoundSerializerBase<VX5Script>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override;
    void DoFromText(const std::wstring& text) override;

private:
    VX5ScriptManager& Manager() const;
};
