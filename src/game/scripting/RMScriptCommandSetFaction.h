// RMScriptCommandSetFaction: the script command "setfaction", which hands an object to another faction.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "setfaction <id> <faction>": the object of that id, or for id 0 the first selected object of
 * any kind; the faction by name, letter case ignored. The object leaves its controlling faction
 * (which recounts its recruits and its income), becomes the new faction's own with no captor,
 * and joins it (which recounts too). Nothing changes before both look-ups succeed. Any read
 * error becomes "Missing Parameters. setfaction [ID] [FactionName]". No game: CannotAct.
 */
class RMScriptCommandSetFaction : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    uint32_t m_objectId = 0;
    std::wstring m_factionName;
};
