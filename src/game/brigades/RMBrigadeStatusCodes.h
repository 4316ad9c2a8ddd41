// RMBrigadeStatusCodes: the status codes of a brigade's status lines, which its texts and its panel values share.
#pragma once

#include <cstdint>

// The code of a line tells what it shows (RMBrigade::statusIcons holds one per line).
namespace RMBrigadeStatusCodes
{
constexpr uint32_t CodeUnits = 1;
constexpr uint32_t CodeMorale = 2;
constexpr uint32_t CodeStamina = 3;
constexpr uint32_t CodeFood = 4;
constexpr uint32_t CodeSlaveUnits = 5;
constexpr uint32_t CodeSlaveUnrest = 6;
constexpr uint32_t CodeLogistics = 7;
constexpr uint32_t CodeInitiative = 8;
constexpr uint32_t CodeEngineering = 9;
constexpr uint32_t CodeHeroics = 10;
constexpr uint32_t CodeCargo = 11;
constexpr uint32_t CodeExperience = 13;
constexpr uint32_t CodeHerdFood = 26;
constexpr uint32_t NoCode = 0;
} // namespace RMBrigadeStatusCodes
