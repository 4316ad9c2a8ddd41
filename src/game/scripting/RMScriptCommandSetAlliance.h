// RMScriptCommandSetAlliance: the script command "setalliance", which makes or breaks an alliance between the
// player's faction and another.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

/*
 * "setalliance <faction> [-cost <gold a day>] [-expdate <day>] [-numdays <days>] [-msg <id>]
 * [-remove]": the faction by name (letter case ignored), then the player's. "-remove" breaks the
 * alliance on both sides. Otherwise the player's faction pays the cost, cut toward zero to whole
 * gold, every day until the expiry day: today plus "-numdays" when that is above 0, else
 * "-expdate" (0 with neither: no expiry). No game: CannotAct.
 */
class RMScriptCommandSetAlliance : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The expiry day on that day: day + numberOfDays when numberOfDays is above 0, else expiryDay.
    static float ExpiryDay(float day, float expiryDay, float numberOfDays);
    // The cost cut toward zero, held within the range of whole gold (a non-number is 0).
    static int32_t WholeCost(float cost);

private:
    template <class Option> void EachOption(Option option);

    std::string m_factionName;
    float m_cost = 0.0f;
    float m_expiryDay = 0.0f;
    float m_numberOfDays = 0.0f;
    uint32_t m_message = 0;
    bool m_remove = false;
};
