// RMScriptCommandBrigadeWalk: the script command "brigadewalk", which sends a brigade to a point.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <string>

/*
 * "brigadewalk [-run] <tag> <x> <y>": the tagged brigade's current command becomes a new "move"
 * command (class "command", class id "CMND") to the point, with no target object; "-run" then
 * sets its run flag, after the hand-over so that the new command cannot clear it. A command type
 * that the definitions lack fails in the entity manager. No game: CannotAct.
 */
class RMScriptCommandBrigadeWalk : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_brigade;
    VX5Vector m_target;
    bool m_run = false;
};
