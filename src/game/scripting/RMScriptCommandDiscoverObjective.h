// RMScriptCommandDiscoverObjective: the script command "discoverobjective", which makes an objective (and a task) known to the player.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "discoverobjective <objective>[.<task>]": the objective found by the quest manager is
 * discovered (its subtasks look at the game), then the task when the name has a task part. An
 * objective discovered before is left as it is, and its task is still discovered. A name the
 * quest manager does not know raises its look-up error before anything is marked. No game:
 * CannotAct.
 */
class RMScriptCommandDiscoverObjective : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_quest;
};
