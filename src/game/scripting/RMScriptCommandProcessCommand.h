// RMScriptCommandProcessCommand: the development command "processcommand", which has an object carry out an
// entity command at once.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "processcommand <object id> <command name>": a new command of that name (class "command", any
 * class id) with its target chosen is executed by the object of the id at once and then
 * destroyed. "Unknown Object ID: %d" and "Unknown command: %s" before anything runs; a command
 * type that the definitions lack fails in the entity manager. Engine read errors carry the syntax
 * line after a line break. No game: CannotAct.
 */
class RMScriptCommandProcessCommand : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    void ReadTokens(SerializerKeyList& list);

    uint32_t m_object = 0;
    std::string m_command;
};
