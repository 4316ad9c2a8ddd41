// RMScriptCommandTrackTask: the script command "tracktask", which puts a task into the quest tracker.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "tracktask <objective>.<task>": the task is tracked (the tracker is rebuilt) and, with its
 * objective, discovered when it was not. A name without a task part raises VX5ScriptException
 * "Cannot track '<name>': name a task as objective.task." and leaves the objective as it was; a
 * name the quest manager does not know raises its look-up error. No game: CannotAct.
 */
class RMScriptCommandTrackTask : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_task;
};
