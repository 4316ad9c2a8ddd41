// RMScriptCommandExpandUnit: the script command "expandunit", which raises a brigade's level by one.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "expandunit <tag>": the tagged brigade's level goes up by one on every run, with no upper
 * limit (its unit capacity grows with it). No game: CannotAct.
 */
class RMScriptCommandExpandUnit : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list) { VX5ReadCommandParam(list, m_brigade); }
    void AppendParams(std::wstring& line) { VX5AppendCommandParam(line, m_brigade); }

private:
    std::wstring m_brigade;
};
