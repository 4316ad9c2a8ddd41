// RMScriptCommandDebugFactionTargetGoal: the script command "debugfactiontargetgoal", which watches the goal
// a faction's defense manager has given one of its targets.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "debugfactiontargetgoal <faction> <id|tag>": the object (a text starting with a digit is an
 * id, any other a tag) is looked up in the faction's defense manager; the goal its point's target
 * record names becomes the watched goal of the AI debug view. The failures, in their order:
 * "Object not found.", "Faction not found.", "Faction does not have defense manager goal.",
 * "Object not found in goal." (the manager has no live point for it) and "Object does not have
 * target data."; the watched goal is left as it was. A target whose record names no live goal
 * empties the watched goal. A line that does not read fails with its error, a line feed and
 * "Syntax: DebugFactionTargetGoal [faction] [objectid|tag]". No game: CannotAct.
 */
class RMScriptCommandDebugFactionTargetGoal : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_factionName;
    std::wstring m_object;
};
