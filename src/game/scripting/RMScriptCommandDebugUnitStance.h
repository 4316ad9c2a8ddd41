// RMScriptCommandDebugUnitStance: the script command "debugunitstance", which forces a stance on every brigade that may fight.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "debugunitstance <stance>": "combat" forces every brigade that may fight into its combat
 * stance, "normal" into none; any other word (compared exactly) gives each brigade its own
 * choice back. The word is written back as it was read. Needs no game.
 */
class RMScriptCommandDebugUnitStance : public VX5ScriptCommand
{
public:
    // The forced stances; Auto leaves the choice to the brigades.
    static constexpr int32_t Auto = 0;
    static constexpr int32_t Combat = 1;
    static constexpr int32_t Normal = 2;

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    int32_t GetStance() const { return m_stance; }

private:
    int32_t m_stance = Auto;
    std::string m_word;
};
