// RMScriptCommandCancelGoal: the script command "cancelgoal", which cancels a faction's goals of one script
// tag.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "cancelgoal <faction> <goal tag>": every goal of the faction whose tag is exactly the text is
 * cancelled (the empty text: every untagged goal); none when no tag matches. The faction's own
 * think removes the cancelled goals. No game: CannotAct.
 */
class RMScriptCommandCancelGoal : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_factionName;
    std::wstring m_goalTag;
};
