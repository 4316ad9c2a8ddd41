// RMScriptCommandCreateTaskForce: the script command "createtaskforce", which makes a tagged task force of a
// faction from tagged brigades.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <string>
#include <vector>

/*
 * "createtaskforce <faction> [-tag <tag>] [-brigade <id|tag>]... [-pos <x> <y>]": every
 * "-brigade" adds one brigade, named under the digit rule, in the order of the line; "-pos" is
 * both positions of the new task force (default 0, 0), whatever its brigades' positions.
 *
 * All or nothing: the faction, a tag already used by a live task force and every brigade (found,
 * a brigade, controlled by the faction) are checked before the task force is made, so a refused
 * line leaves no task force. No game: CannotAct.
 */
class RMScriptCommandCreateTaskForce : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_factionName;
    std::wstring m_tag;
    std::vector<std::wstring> m_brigades;
    VX5Vector m_position;
};
