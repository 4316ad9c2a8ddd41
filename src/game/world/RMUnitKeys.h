// RMUnitKeys: the key tables of the army layer: unit actions, unit modes, buff kinds and threat classes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/*
 * Constant tables whose position is the enumeration value, read by the unit, brigade, buff and
 * AI code when they load their definitions. They never change; any thread may read them.
 */

// A unit action: its name and two behaviour flags.
struct RMActionTypeRecord
{
    const char* name;
    // The action's animation is a cycle: a unit switching into it starts at a random frame, and
    // leaves it at any frame when another action is asked for.
    bool Cyclic;
    // Under the debug action override, the action starts over each time its animation ends.
    bool Replay;
};
constexpr int32_t ActionTypeNameCount = 31;
extern const std::array<RMActionTypeRecord, ActionTypeNameCount> ActionTypeNames;
// The action of that name, compared without case; -1 (no action) for the empty name. Raises
// VX5Exception "Unrecognized unit action: <name>." for any other name not in the table.
int32_t RMActionTypeFromName(std::string_view name);
// The name of the action; "Undefined" outside the table.
const char* RMActionTypeName(int32_t action);

// The unit modes, one per way a unit can appear (on foot, mounted, fleeing ...).
constexpr int32_t UnitModeNameCount = 8;
extern const std::array<const char*, UnitModeNameCount> UnitModeNames;
// The mode of that name, compared without case; -1 for a name not in the table.
int32_t RMFindUnitMode(std::string_view name);
// As RMFindUnitMode, raising VX5Exception "Unrecognized unit mode: <name>." for a name not in
// the table.
int32_t RMUnitModeFromName(std::string_view name);
// The name of the mode; "unknown" outside the table.
const char* RMUnitModeName(int32_t mode);

// The buff kinds: the temporary states and effects on a brigade or a holding.
constexpr int32_t BuffKindNameCount = 32;
extern const std::array<const char*, BuffKindNameCount> BuffKindNames;
// The buff kind of that name, compared without case. Raises VX5Exception
// "Unknown buff type: <name>" for a name not in the table.
int32_t RMBuffKindFromName(std::string_view name);

// The threat classes: the fighting class by which the AI weighs a brigade type.
constexpr int32_t ThreatClassNameCount = 10;
extern const std::array<const char*, ThreatClassNameCount> ThreatClassNames;
// The threat class of that name, compared exactly. Raises VX5Exception
// "Unknown threat class <name>" for a name not in the table.
int32_t RMThreatClassFromName(std::string_view name);
