// RMScriptCommandDebugFactionGoal: the script command "debugfactiongoal", which watches a faction's defense
// manager.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "debugfactiongoal <faction>": the defense manager of the faction (its name with letter case
 * ignored) becomes the watched goal of the AI debug view. Fails with "Faction not found." or
 * "Faction does not have defense manager goal.", leaving the watched goal as it was. No game:
 * CannotAct.
 */
class RMScriptCommandDebugFactionGoal : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_factionName;
};
