// RMScriptCommandBuildCatapults: the script command "buildcatapults", which allows or forbids the building of catapults.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "buildcatapults <allowed>": the game-wide permission to build catapults, for every faction. While it
 * is off the cities' production refuses those brigade types; it is saved with the game. No game:
 * CannotAct.
 */
class RMScriptCommandBuildCatapults : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    bool m_allowed = false;
};
