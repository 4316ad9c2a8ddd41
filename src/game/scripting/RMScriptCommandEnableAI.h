// RMScriptCommandEnableAI: the script command "enableai", which switches the AI target manager's enabled
// flag.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "enableai <true|false>": stores the flag in the application's AI target manager; any read
 * error becomes "Syntax: enableai [true|false]". Needs no game, only the application; without
 * one (or without its manager): CannotAct.
 */
class RMScriptCommandEnableAI : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    bool IsEnabling() const { return m_enabled; }

private:
    bool m_enabled = false;
};
