// RMScriptCommandShowObjective: the script command "showobjective", which opens the quest window on an objective.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "showobjective <objective>[.<task>]": the quest window of the game scene's dialog manager is
 * made when needed and shows the objective, with the task selected when the name has a task part
 * (none otherwise). Nothing is discovered. A name the quest manager does not know raises its
 * look-up error; a game without its scene raises the no-scene text. No game: CannotAct.
 */
class RMScriptCommandShowObjective : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_quest;
};
