// RMScriptCommandChangeSeason: the script command "changeseason", which sets the terrain's season.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "changeseason <season>": sets the terrain engine's season value, 0 to below 4, from which the
 * terrain takes its seasonal light. Any error reading the value reads as "Usage: changeseason
 * <season number>"; a value outside [0, 4) is refused with "Season must be between 0 and 3". Both
 * are raised when the line is read. No game or no terrain engine: CannotAct.
 */
class RMScriptCommandChangeSeason : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    float GetSeason() const { return m_season; }

private:
    float m_season = 0.0f;
};
