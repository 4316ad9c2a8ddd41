// RMScriptCommandChangeCityPop: the script command "changecitypop", which changes or sets a city's native population.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class RMCity;
class RMGame;

/*
 * "changecitypop <faction> <city> <amount> [-abs]": the positional arguments are read before the
 * option, so "-abs" belongs after them. The faction by name (letter case ignored); the city: the
 * first selected object when it is a city for the empty text, the city of that name for a text
 * beginning with a letter, else the object of that id when it is a city. A city that the faction
 * does not control is left as it is. With "-abs" the population becomes the amount, at least 2
 * and not limited by the city's maximum; without, the amount is added and the result held
 * between 0 and the maximum population.
 * Raises "Unknown faction: <name>", "Could not find city (<text>)" and "Error changing city
 * (<name>) pop. Absolute pop can't be less than 2". No game: CannotAct.
 */
class RMScriptCommandChangeCityPop : public VX5ScriptCommand
{
public:
    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The population after a relative change: population + amount, not above maximum when the
    // amount is positive and not below 0 when it is negative; 0 changes nothing.
    static uint32_t ChangedPopulation(uint32_t population, uint32_t maximum, int32_t amount);
    // The lowest population "-abs" accepts.
    static constexpr int32_t MinimumAbsolutePopulation = 2;

private:
    RMCity* FindCity(const RMGame& game) const;

    int32_t m_amount = 0;
    bool m_absolute = false;
    std::string m_factionName;
    std::wstring m_city;
};
