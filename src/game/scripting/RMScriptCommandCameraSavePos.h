// RMScriptCommandCameraSavePos: the script command "camerasavepos", which keeps the camera's position under
// a name.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <string>

/*
 * "camerasavepos <name>": keeps the focus, linear zoom and angle under the name (compared
 * exactly); a name already kept keeps its first position.
 *
 * No game: CannotAct.
 */
class RMScriptCommandCameraSavePos : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_name;
};
