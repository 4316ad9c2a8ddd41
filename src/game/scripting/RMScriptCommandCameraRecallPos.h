// RMScriptCommandCameraRecallPos: the script command "camerarecallpos", which returns the camera to a kept
// position.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <string>

/*
 * "camerarecallpos <name> [-jump]": places the camera at the position kept under the name, or
 * flies there with "-jump". The name is read first, so a "-jump" written before it is the name.
 * A name never kept, a camera without a scene and a locked camera change nothing.
 *
 * No game: CannotAct.
 */
class RMScriptCommandCameraRecallPos : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_name;
    bool m_jump = false;
};
