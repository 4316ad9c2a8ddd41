// RMScriptCommandCityEdit: the script command "editcity", which sets a city's wall level, population or defence directly.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"

#include <cstdint>
#include <string>

class RMCity;
class RMGame;

/*
 * "editcity <city> walls|pop|defense <value> [update now]": the city is found by id when its text
 * starts with a digit ("Bad lexical cast." when the rest is not one number), else by name; none
 * answers: VX5ScriptException "City not found: <text>.".
 *
 * - "walls": the wall level becomes the value held to 0.0 .. 3.0; the walls, towers and turrets
 *   are built for it (turrets jump to their height with update now, else climb), and the city's
 *   render parts are made again for the new walls.
 * - "pop": the population becomes the value truncated toward zero (at least 0), and the houses'
 *   stages follow it.
 * - "defense": the defence (the walls' hit points) becomes the value, at most the city's maximum.
 *
 * The update-now flag is true when left out. The command word is matched exactly; another word
 * fails with "Unrecognized city command: <word>.". A line that cannot be read fails with the
 * reader's message, a line feed and Usage. No game: CannotAct.
 */
class RMScriptCommandCityEdit : public VX5ScriptCommand
{
public:
    static constexpr const char* Usage = "Syntax: editcity [Name|ID] [Walls|Pop|Defense] [Value] [UpdateNow]";
    // The command words, by their index.
    static constexpr int32_t Walls = 0;
    static constexpr int32_t Pop = 1;
    static constexpr int32_t Defense = 2;
    // The highest wall level the command sets.
    static constexpr float MaxWallLevel = 3.0f;

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    // The population a value gives: truncated toward zero, held to 0 .. the largest 32-bit signed
    // integer (0 for NaN).
    static int32_t TruncatedPopulation(float value);

private:
    RMCity& FindCity(const RMGame& game) const;

    std::wstring m_city;
    float m_value = 0.0f;
    bool m_updateNow = true;
    int32_t m_command = Walls;
};
