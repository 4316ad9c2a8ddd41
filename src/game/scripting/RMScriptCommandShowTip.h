// RMScriptCommandShowTip: the script command "showtip", which shows one of the tutorial tips.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "showtip <tip>": the tip of exactly that name (the empty name, written as an empty quoted
 * argument, is tip 17) is shown once by the game's tip manager. The name is looked up first, so
 * a name outside the tip table raises "Unknown tip: <name>" even when no game runs. No game:
 * CannotAct.
 */
class RMScriptCommandShowTip : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

private:
    std::string m_tip;
};
