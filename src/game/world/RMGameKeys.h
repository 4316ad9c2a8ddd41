// RMGameKeys: the key tables of AI goal types, tutorial tips and the special brigade types.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/*
 * Constant tables whose position is the value: the AI goal types, the tutorial tips of the tip
 * manager and the brigade types the game creates itself. The reserved attribute names of
 * configuration nodes and the named character references of the XML text reader belong to the
 * engine, beside the readers that use them. The tables never change; any thread may read them.
 */

// The AI goal types: the number each goal class reports as its type.
constexpr int32_t GoalTypeNameCount = 10;
extern const std::array<const char*, GoalTypeNameCount> GoalTypeNames;
// The goal type of that name, compared exactly; -1 for a name not in the table.
int32_t RMGoalTypeFromName(std::string_view name);
// The name of the goal type; the empty text outside the table.
const char* RMGoalTypeName(int32_t type);

// The tutorial tips, by the tip's number. Tip 17 has the empty key; it keeps its place because
// the numbers of the tips after it depend on it.
constexpr int32_t TipKeyCount = 22;
extern const std::array<const char*, TipKeyCount> TipKeys;
// The tip with that key, compared exactly (the empty key is tip 17). Raises VX5Exception
// "Unknown tip: <key>" for a key not in the table.
int32_t RMTipFromKey(std::string_view key);
// The key of the tip; the empty text outside the table.
const char* RMTipKey(int32_t tip);

// The brigade types the game creates itself, by the slot in which it keeps the resolved type
// (slot 0: worker brigades).
struct RMSpecialBrigadeType
{
    const char* typeName;
    const char* className;
};
constexpr int32_t SpecialBrigadeTypeCount = 6;
extern const std::array<RMSpecialBrigadeType, SpecialBrigadeTypeCount> SpecialBrigadeTypes;
