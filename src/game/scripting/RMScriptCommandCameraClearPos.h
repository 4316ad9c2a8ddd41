// RMScriptCommandCameraClearPos: the script command "cameraclearpos", which forgets a kept camera position.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <string>

/*
 * "cameraclearpos <name>": forgets the position kept under the name; an unknown name changes
 * nothing.
 *
 * No game: CannotAct.
 */
class RMScriptCommandCameraClearPos : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::wstring m_name;
};
