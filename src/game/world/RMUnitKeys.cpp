// RMUnitKeys: the unit action records, the unit mode, buff kind and threat class names.
#include "game/world/RMUnitKeys.h"

#include "game/world/RMKeyLookup.h"
#include "vx5/VX5Exception.h"

#include <string>

// A row's position is the number RMActionTypeFromName answers and RMActionTypeName takes, so
// "Idle" is 0 and "Walk" is 3. Inserting or moving a row renumbers those behind it. The count must
// grow with the rows: more rows than the count do not compile, while fewer leave entries with a
// null name at the end. The two flags are independent: "Walk" cycles without replay, "Stop"
// replays without cycling.
const std::array<RMActionTypeRecord, ActionTypeNameCount> ActionTypeNames = {{
    {"Idle", true, true},
    {"IdleCombat", true, true},
    {"IdleCrouch", true, true},
    {"Walk", true, false},
    {"WalkCombat", true, false},
    {"WalkDefend", true, false},
    {"Run", true, false},
    {"RunCombat", true, false},
    {"Stop", false, true},
    {"Shuffle", true, true},
    {"ShuffleCombat", true, true},
    {"DefendMelee", false, true},
    {"DefendRange", false, true},
    {"AttackMelee", false, true},
    {"AttackRange", false, true},
    {"RunAttackMelee", false, true},
    {"Dying", false, false},
    {"Dead", false, false},
    {"Routed", false, false},
    {"SurrenderIdle", true, false},
    {"Rebel", false, false},
    {"Mounted", false, false},
    {"Dismounted", false, false},
    {"SwordDrawn", false, false},
    {"SwordSheathed", false, false},
    {"Work", true, true},
    {"Camp", true, false},
    {"CargoPickUp", false, false},
    {"CargoDropped", false, false},
    {"Taunt", true, true},
    {"Dance", true, true},
}};

const std::array<const char*, UnitModeNameCount> UnitModeNames = {
    "foot", "horseback", "routing", "footpack", "footsword", "slave", "slavepack", "rebel",
};

// Numbers here are separate from the other tables: "routing" is buff kind 1 but unit mode 2.
const std::array<const char*, BuffKindNameCount> BuffKindNames = {
    "shipbeached",
    "routing",
    "surrender",
    "sprinting",
    "nosupply",
    "recruiting",
    "camping",
    "logisticsbuff",
    "lowstamina",
    "gathersupply",
    "moralebuff",
    "healingbuff",
    "unpaid",
    "lowmorale",
    "cantleave",
    "traderoutebuilding",
    "traderouteblocked",
    "hasgeneral",
    "unitsonboard",
    "hascargo",
    "roughwater",
    "waitingtoexit",
    "lockedincombat",
    "levelup",
    "rebellion",
    "impactbonus",
    "impactbonuscharging",
    "ruined",
    "homeless",
    "forest",
    "crowded",
    "fire",
};

// "none" is a real entry with value 0, so it is found like the others and is not the same as a
// failed look-up.
const std::array<const char*, ThreatClassNameCount> ThreatClassNames = {
    "none",       "lightmelee",   "lightranged",  "lightmixed", "heavy",
    "phalangite", "lightcavalry", "heavycavalry", "catapult",   "trireme",
};

int32_t RMActionTypeFromName(std::string_view name)
{
    // Without this early answer an empty name, which matches no row, would end in the exception
    // below.
    if (name.empty())
        return -1;
    const int32_t found = RMFindKey(ActionTypeNames, name, RMKeyMatch::IgnoreCase,
                                    [](const RMActionTypeRecord& entry) { return entry.name; });
    if (found < 0)
        VX5_THROW(VX5Exception, "Unrecognized unit action: " + std::string(name) + ".");
    return found;
}

const char* RMActionTypeName(int32_t action)
{
    // Tested before the cast, since -1 as a size_t would index far past the table. The -1 of an
    // empty name therefore reads "Undefined", which is no key and raises if it is looked up again.
    if (action < 0 || action >= ActionTypeNameCount)
        return "Undefined";
    return ActionTypeNames[static_cast<size_t>(action)].name;
}

int32_t RMFindUnitMode(std::string_view name)
{
    return RMFindKey(UnitModeNames, name, RMKeyMatch::IgnoreCase);
}

int32_t RMUnitModeFromName(std::string_view name)
{
    const int32_t found = RMFindUnitMode(name);
    // Turns the quiet -1 of RMFindUnitMode into an error, so callers of this function never
    // receive a negative mode.
    if (found < 0)
        VX5_THROW(VX5Exception, "Unrecognized unit mode: " + std::string(name) + ".");
    return found;
}

const char* RMUnitModeName(int32_t mode)
{
    return RMKeyAt(UnitModeNames, mode, "unknown");
}

int32_t RMBuffKindFromName(std::string_view name)
{
    const int32_t found = RMFindKey(BuffKindNames, name, RMKeyMatch::IgnoreCase);
    if (found < 0)
        VX5_THROW(VX5Exception, "Unknown buff type: " + std::string(name));
    return found;
}

int32_t RMThreatClassFromName(std::string_view name)
{
    // Case counts here, unlike in the other look-ups: "Heavy" raises, while RMBuffKindFromName
    // takes "Fire" as 31.
    const int32_t found = RMFindKey(ThreatClassNames, name, RMKeyMatch::Exact);
    if (found < 0)
        VX5_THROW(VX5Exception, "Unknown threat class " + std::string(name));
    return found;
}
