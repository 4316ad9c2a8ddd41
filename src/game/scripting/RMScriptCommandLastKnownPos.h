// RMScriptCommandLastKnownPos: the script command "lastknownpos", which shows where a brigade is or was
// last seen.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <limits>
#include <string>

/*
 * "lastknownpos <brigade id> [-zoom z] [-instant]": the camera goes, keeping its angle, to the
 * brigade's last known position when the brigade says to use it (nothing when none was
 * recorded, (0, 0)), else to its position. "-zoom" is the actual zoom itself (not a linear
 * position as for "cameramove"); without it the zoom stays. Animated unless "-instant".
 *
 * No game: CannotAct; no scene: the no-scene failure; no brigade of that id:
 * "No brigade with id <id> could be found.".
 */
class RMScriptCommandLastKnownPos : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    uint32_t m_id = 0;
    float m_zoom = std::numeric_limits<float>::infinity();
    bool m_instant = false;
};
