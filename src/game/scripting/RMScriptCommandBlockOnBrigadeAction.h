// RMScriptCommandBlockOnBrigadeAction: the script command "blockonbrigadeaction", which waits for a brigade's
// group to carry out a kind of command.
#pragma once

#include "game/objects/RMEntityCommandType.h"
#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "blockonbrigadeaction <tag> <command name>": Done while the current command of the tagged
 * brigade's group leader (the brigade itself outside a group) is of that kind, or, for
 * "unknown", while it has none; Blocked otherwise, so that the script waits. The brigade is
 * looked up on every run: a brigade that is gone answers CannotAct, as does a missing game.
 */
class RMScriptCommandBlockOnBrigadeAction : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_brigade;
    RMEntityCommandType::RMCommand m_command = RMEntityCommandType::CommandUnknown;
};
