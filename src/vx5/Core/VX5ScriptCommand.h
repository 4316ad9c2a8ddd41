// VX5ScriptCommand: the base of every script command, and the bound serializer of command lines.
#pragma once

#include "vx5/types/SerializerKeyList.h"
#include "vx5/types/VX5BoundSerializer.h"
#include "vx5/types/VX5Serializer.h"

#include <concepts>
#include <cstdint>
#include <string>

class VX5Script;
class VX5ScriptManager;
class VX5ScriptWindows;

/*
 * One command of a script: a named action with parameters, executed by its script once per run
 * until it answers something other than Blocked. Engine and game commands derive from it; each
 * class is registered with the script manager under its name, made by the manager's factory
 * with its default constructor, and given its parameters from its command line by its bound
 * serializer, which calls the class's ReadParams (and AppendParams to write the line back).
 *
 * A command whose line began with "!" must run: if its script is destroyed before the command
 * has finished, it is executed once more (see VX5Script).
 */
class VX5ScriptCommand
{
public:
    // Results of Execute. Every result other than Blocked counts as done; game commands answer
    // CannotAct when there is nothing to act on, which does not stop the script.
    static constexpr uint32_t Done = 0;
    static constexpr uint32_t CannotAct = 1;
    static constexpr uint32_t Blocked = 2;

    VX5ScriptCommand() = default;
    VX5ScriptCommand(const VX5ScriptCommand&) = delete;
    VX5ScriptCommand& operator=(const VX5ScriptCommand&) = delete;
    virtual ~VX5ScriptCommand() = default;

    // frameTime and elapsedMs in milliseconds (elapsedMs: the game's time of the frame).
    virtual uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) = 0;
    // False makes the script run the command without its exception handlers, so that what it
    // throws leaves the frame.
    virtual bool CatchesExceptions() const { return true; }

    bool IsMustRun() const { return m_mustRun; }
    void SetMustRun(bool mustRun) { m_mustRun = mustRun; }
    // Whether the command may run from a script that a saved game brought: the answer its name
    // was registered with. Commands whose parameters can reach outside the game narrow it by
    // looking at them.
    virtual bool IsAllowedInSavedGame() const { return m_allowedInSavedGame; }
    void SetAllowedInSavedGame(bool allowed) { m_allowedInSavedGame = allowed; }

    // The parameter routines of a command without parameters; classes with parameters hide them
    // with their own, which read and write the same parameters in the same order.
    void ReadParams(SerializerKeyList&) {}
    void AppendParams(std::wstring&) {}

protected:
    // The manager of the script; raises VX5ScriptException when the script has none.
    static VX5ScriptManager& ManagerOf(VX5Script& script);
    // The application's window tree through the manager's host; null while there is none.
    static VX5ScriptWindows* WindowsOf(VX5Script& script);

private:
    bool m_mustRun = false;
    bool m_allowedInSavedGame = false;
};

// The bound serializer of every command class: its parameter line is what the class's own
// routines read and write. Commands have no other form of their own.
template <class T>
requires std::derived_from<T, VX5ScriptCommand>
class VX5BoundSerializer<T> : public VX5BoundSerializerBase<T>
{
public:
    using VX5BoundSerializerBase<T>::VX5BoundSerializerBase;

protected:
    void DoReadNextParam(SerializerKeyList& list) override { this->Object().ReadParams(list); }
    void DoAppendParam(std::wstring& line) override { this->Object().AppendParams(line); }
};

// Helpers for the parameter routines. A positional parameter reads the next available word; a
// default, where a parameter has one, is what a missing last parameter reads as. A named option
// is found anywhere in the line and takes its default when absent (a bool option is a flag).
template <class V> void VX5ReadCommandParam(SerializerKeyList& list, V& value)
{
    VX5Serializer<V>().Bind(value)->ReadNextParam(list);
}
template <class V> void VX5ReadCommandParam(SerializerKeyList& list, V& value, const V& defaultValue)
{
    VX5Serializer<V> serializer;
    serializer.SetDefault(defaultValue);
    serializer.Bind(value)->ReadNextParam(list);
}
template <class V>
void VX5ReadCommandOption(SerializerKeyList& list, const std::wstring& name, V& value, const V& defaultValue)
{
    VX5Serializer<V> serializer;
    serializer.SetDefault(defaultValue);
    serializer.Bind(value)->ReadNamedParam(name, list);
}
template <class V> void VX5AppendCommandParam(std::wstring& line, V& value)
{
    VX5Serializer<V>().Bind(value)->AppendParam(line);
}
template <class V> void VX5AppendCommandParam(std::wstring& line, V& value, const V& defaultValue)
{
    VX5Serializer<V> serializer;
    serializer.SetDefault(defaultValue);
    serializer.Bind(value)->AppendParam(line);
}
template <class V>
void VX5AppendCommandOption(std::wstring& line, const std::wstring& name, V& value, const V& defaultValue)
{
    VX5Serializer<V> serializer;
    serializer.SetDefault(defaultValue);
    serializer.Bind(value)->AppendNamedParam(name, line);
}
