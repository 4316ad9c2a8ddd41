// RMScriptCommandAddMigrants: the script command "addmigrants", which raises the migrant quota of a spawn
// point.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "addmigrants <spawn point> [<count>]" (count 1 by default): the spawn point of exactly that
 * name in the manage-migrants goal of the migrant faction (the first faction) gets count more
 * migrants in its quota and is served at its next visit; its migrants then come one at a time.
 * A count that would take the quota past the largest 32-bit count fills it to that. Each missing
 * link (the faction, its goal, the goal's kind, the spawn point) is named. No game: CannotAct.
 */
class RMScriptCommandAddMigrants : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_spawnPoint;
    uint32_t m_count = 1;
};
