// VX5Script: running commands, must-run commands at destruction, the script's text form.
#include "vx5/Core/VX5Script.h"

#include "vx5/Core/VX5ScriptException.h"
#include "vx5/Core/VX5ScriptTexts.h"
#include "vx5/VX5ScriptManager.h"

namespace
{
// Writes what a command threw to the log; answers nothing else.
void LogCaught(std::wostream& log)
{
    try
    {
        // Rethrows the exception being handled so that its type can be sorted out here. This works
        // only when called from inside a catch block; with no exception in flight, the bare throw
        // ends the program.
        throw;
    }
    catch (const VX5Exception& exception)
    {
        log << exception.GetMessage() << std::endl;
    }
    catch (const std::exception& exception)
    {
        log << VX5CaughtExceptionText(exception) << std::endl;
    }
    catch (...)
    {
        log << VX5ScriptText(VX5EngineStrings::UnknownException) << std::endl;
    }
}

// A stream without a buffer: everything written to it is dropped.
std::wostream& DroppingStream()
{
    // A null buffer puts the stream in a bad state, so each insertion fails quietly. All scripts
    // without a log share this one object.
    static std::wostream stream(nullptr);
    return stream;
}
} // namespace

VX5Script::VX5Script(VX5ScriptManager* manager, std::wstring name)
    : m_manager(manager), m_name(std::move(name))
{
}

VX5Script::~VX5Script()
{
    // Must run before the log is deleted: the must-run commands, and LogCaught for what they
    // throw, still write to it.
    Close();
    delete m_log;
}

uint32_t VX5Script::Run(float frameTime, float elapsedMs)
{
    while (!m_commands.empty())
    {
        VX5ScriptCommand* command = m_commands.front();
        uint32_t result = VX5ScriptCommand::Done;
        if (command->CatchesExceptions())
        {
            try
            {
                result = command->Execute(frameTime, elapsedMs, *this);
            }
            catch (...)
            {
                LogCaught(GetLog());
                // The command that threw stays first in the list, so another Run would begin with
                // it again.
                return Failed;
            }
        }
        else
            result = command->Execute(frameTime, elapsedMs, *this);
        // A blocked command keeps its place and is executed again at the next Run. Any other
        // answer, CannotAct included, goes on to the removal below.
        if (result == VX5ScriptCommand::Blocked)
            return Running;
        // Execute may have changed the list, for example through ClearCommands, and the command
        // may then be deleted already. Its address is therefore only compared, not followed.
        if (!m_commands.empty() && m_commands.front() == command)
            m_commands.erase(m_commands.begin());
    }
    return Finished;
}

void VX5Script::AddCommand(std::unique_ptr<VX5ScriptCommand> command)
{
    if (command)
        m_commands.push_back(command.release());
}

void VX5Script::ClearCommands()
{
    m_commands.clear();
}

void VX5Script::SkipCommandsThrough(bool (*isEnd)(const VX5ScriptCommand& command))
{
    if (m_commands.empty())
        return;
    // The first command is the one executing this call, so it must survive. With commands A, B, C,
    // D and isEnd true for C, the list becomes A, D; Run then removes A and goes on with D.
    auto position = std::next(m_commands.begin());
    while (position != m_commands.end())
    {
        // Asked before the erase, which deletes the command.
        const bool end = isEnd(**position);
        position = m_commands.erase(position);
        if (end)
            return;
    }
}

void VX5Script::Close()
{
    // A must-run command executed below may lead back here; the inner call returns and leaves the
    // removal to the outer loop.
    if (m_closing)
        return;
    m_closing = true;
    while (!m_commands.empty())
    {
        VX5ScriptCommand* command = m_commands.front();
        if (command->IsMustRun())
        {
            // Destruction must not be ended by what the command throws: it is reported instead.
            try
            {
                // The answer is ignored, so a command that says Blocked cannot hold up the loop.
                command->Execute(0.0f, 0.0f, *this);
            }
            catch (...)
            {
                LogCaught(GetLog());
            }
        }
        // The command that just ran may have skipped others, never itself: it is still first.
        if (!m_commands.empty() && m_commands.front() == command)
            m_commands.erase(m_commands.begin());
    }
    m_closing = false;
}

std::wostream& VX5Script::GetLog()
{
    return m_log != nullptr ? *m_log : DroppingStream();
}

void VX5Script::SetLog(std::wostream* log)
{
    // Without this return, setting the current stream again would delete it and keep a dangling
    // pointer.
    if (log == m_log)
        return;
    delete m_log;
    m_log = log;
}

VX5ScriptManager& VX5BoundSerializer<VX5Script>::Manager() const
{
    // The manager comes from the serializer; the one stored in the script itself is not consulted.
    VX5ScriptManager* manager = GetSerializer().GetManager();
    if (manager == nullptr)
        VX5_THROW(VX5ScriptException, L"A script can only be written or read with a script manager.");
    return *manager;
}

void VX5BoundSerializer<VX5Script>::DoToText(std::wstring& text)
{
    Manager().WriteScriptText(Object(), text);
}

void VX5BoundSerializer<VX5Script>::DoFromText(const std::wstring& text)
{
    Manager().ReadScriptLines(Object(), text);
}
