// RMScriptCommandMusicOverrideIntensity: the script command "musicoverrideintensity", which holds the music at an intensity.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "musicoverrideintensity [Calm|Low|Mid|High]" (any letter case): the composer changes to that
 * intensity and is locked there, so that the game's own intensity changes are ignored. The empty
 * text (no argument, or an empty quoted one) releases the lock, leaving the intensity as it is.
 * Any other text (including "Off") raises "Bad intensity string!". Without the composer:
 * CannotAct.
 */
class RMScriptCommandMusicOverrideIntensity : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_intensity;
};
