// RMScriptCommandDebugBrigadeGoal: the script command "debugbrigadegoal", which watches the AI goal that
// commands a brigade.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "debugbrigadegoal <id|tag>": a text starting with a digit is an id, any other a tag; nothing
 * live with it fails with "Object not found.". When the object is a brigade whose task force is
 * commanded by a live goal, that goal becomes the watched goal of the AI debug view; any other
 * object, or a brigade without such a goal, changes nothing. No game: CannotAct.
 */
class RMScriptCommandDebugBrigadeGoal : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_object;
};
