// RMScriptCommandBrigadeEnter: the script command "brigadeenter", which sends a brigade into a tagged object.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "brigadeenter [-run] <brigade tag> <target tag>": the tagged brigade's current command becomes
 * an "enter" command on the target (any tagged object, brigades first), aimed at the target's
 * way in for a mover coming from the brigade's position (none for a brigade), with no direction;
 * "-run" then sets the run flag. "Target '<tag>' not found." for a missing target; a command type
 * that the definitions lack raises "Command entity not found: enter". No game: CannotAct.
 */
class RMScriptCommandBrigadeEnter : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_brigade;
    std::wstring m_target;
    bool m_run = false;
};
