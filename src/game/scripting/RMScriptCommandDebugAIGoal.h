// RMScriptCommandDebugAIGoal: the script command "debugaigoal", which watches the AI goal of an id.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "debugaigoal <goal id>": the first goal of that id, searching the game's factions in order,
 * becomes the watched goal of the AI debug view; none fails with "Goal not found." and leaves
 * the watched goal as it was. No game: CannotAct.
 */
class RMScriptCommandDebugAIGoal : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    uint32_t m_goalId = 0;
};
