// RMAIGoal: the AI constants of the game rules: the kinds' "aiconst" sections, their shared and own keys and the threat-per-unit tables.
#include "game/factions/ai/RMAIGoal.h"

#include "game/world/RMUnitKeys.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <vector>

// The position of a key here is its index in each record, as LoadConstants writes key i to entry
// i, so reordering changes which value a reader of the record gets. The list must fill
// SharedConstantCount entries: a missing one would be a null key.
const std::array<const char*, RMAIGoal::SharedConstantCount> RMAIGoal::SharedConstantKeys = {
    "constfriendlyweight",      "constfriendlybrigadedist",        "constenemybrigadedist",
    "constfriendlycitydist",    "constfriendlycityweight",         "constfriendlycatapultcityweight",
    "constenemycitydist",       "constenemycityweight",            "constenemycatapultcityweight",
    "constfriendlyfortdist",    "constfriendlyfortweight",         "constenemyfortdist",
    "constenemyfortweight",     "constworkervalue",                "constmigrantvalue",
    "constoxcartvalue",         "constmerchantshipvalue",          "constsurrenderedvalue",
    "constroutingvalue",        "constshrinevalue",                "constfarmvalue",
    "constoutpostvalue",        "constundefendedcityvalue"};

namespace
{
// What one kind reads from its section: with a record, the shared constants and then the own
// keys behind them; without one, only the own keys, kept by name.
struct KindLayout
{
    const char* name;
    int32_t goalType;
    bool hasRecord;
    bool hasThreatTable;
    // The order fixes where each value is stored: own key i is at SharedConstantCount + i with a
    // record, and at i without one.
    std::vector<const char*> ownKeys;
};

const std::vector<KindLayout>& Layouts()
{
    // Built on first use, so it does not depend on the order in which static objects of other
    // sources are set up.
    static const std::vector<KindLayout> layouts = {
        {"holdground",
         RMAIGoal::GoalHoldGround,
         true,
         true,
         {"constsearchrange", "constevalplandays", "constevalplandaysdelta", "constretreatbonus", "consthavenbonus"}},
        {"rout",
         RMAIGoal::GoalRout,
         true,
         true,
         {"constsearchrange", "constmoverank", "constcityrank", "constfortrank", "consthomerank", "constbaserank",
          "constminblockdist", "constmaxblockdist", "constblockpenalty", "constinitialdirdot",
          "constmaxsurrenderdist", "constminreturndist"}},
        {"managesheep", RMAIGoal::GoalManageSheep, false, false, {"propradius", "minpropspacing", "maxsheepbrigades"}},
        {"managemigrants", RMAIGoal::GoalManageMigrants, false, false, {"propradius", "minpropspacing"}},
        {"raid",
         RMAIGoal::GoalRaid,
         true,
         true,
         {"constsearchrange", "constevalplandays", "constevalplandaysdelta", "consttargetvaluerange",
          "constmaxbrigades"}},
        {"defensemanager", RMAIGoal::GoalDefenseManager, true, false, {"constsearchrange"}},
        {"defend",
         RMAIGoal::GoalDefend,
         true,
         true,
         {"constsearchrange", "constevalplandays", "constevalplandaysdelta", "constdistancebonus", "constblockbonus",
          "constthreatbonus", "constmeleebonus", "constmissilebonus", "consttargetattackbonus",
          "consttargetdistpenalty", "constmaxbrigades", "constmaxships"}},
        {"offense",
         RMAIGoal::GoalOffense,
         true,
         true,
         {"constsearchrange", "constevalplandays", "constevalplandaysdelta", "constmaxbrigades"}},
        {"combat",
         RMAIGoal::GoalCombat,
         true,
         true,
         {"constsearchrange", "constevalplandays", "constevalplandaysdelta"}},
    };
    return layouts;
}

const KindLayout* FindLayout(int32_t goalType)
{
    for (const KindLayout& layout : Layouts())
        if (layout.goalType == goalType)
            return &layout;
    return nullptr;
}

// The loaded values of one kind: its record (or, without one, its own keys in order) and its table.
struct KindValues
{
    // Sized once from the layout and not resized afterwards, which keeps the pointers given out by
    // GetKindConstants valid.
    std::vector<float> record;
    std::array<float, RMAIGoal::ThreatClassCount> threat{};
};

std::array<KindValues, RMAIGoal::GoalTypeCount>& AllValues()
{
    // The zeros stand until a section is loaded, so a kind without one reads as 0.0. Goal types
    // without a layout keep an empty record.
    static std::array<KindValues, RMAIGoal::GoalTypeCount> values = []
    {
        std::array<KindValues, RMAIGoal::GoalTypeCount> made;
        for (const KindLayout& layout : Layouts())
            made[static_cast<size_t>(layout.goalType)].record.assign(
                (layout.hasRecord ? RMAIGoal::SharedConstantCount : 0) + layout.ownKeys.size(), 0.0f);
        return made;
    }();
    return values;
}

KindValues* ValuesOf(int32_t goalType)
{
    return goalType >= 0 && goalType < RMAIGoal::GoalTypeCount ? &AllValues()[static_cast<size_t>(goalType)]
                                                               : nullptr;
}

// The float value of the node's first child of that name; false when there is none.
bool ReadKey(VX5ConfigNode& node, const char* key, float& out)
{
    // When the key is missing, the output is left untouched; callers therefore set it to 0.0
    // first.
    if (!node.FirstChild(key))
        return false;
    node.CurrentChild()->ReadValue(&out, VX5ValueKindFloat, sizeof(float), 1);
    return true;
}

// Each own entry from 0.0, then its key's value when the section has it.
void ReadOwnKeys(VX5ConfigNode& node, const KindLayout& layout, float* entries)
{
    for (size_t i = 0; i < layout.ownKeys.size(); ++i)
    {
        // Clearing first means that loading a section again does not keep a value whose key has
        // gone.
        entries[i] = 0.0f;
        ReadKey(node, layout.ownKeys[i], entries[i]);
    }
}

// The layout decides what is read: the threat table if the kind has one, then either the own keys
// alone, or the shared constants with the own keys behind them. The goal type must be in range, as
// the values are used without a null check; the types in Layouts index the same array when it is
// built.
void LoadKind(VX5ConfigNode& node, const KindLayout& layout)
{
    KindValues& values = *ValuesOf(layout.goalType);
    if (layout.hasThreatTable)
        RMAIGoal::LoadThreatTable(node, values.threat.data());
    if (!layout.hasRecord)
    {
        ReadOwnKeys(node, layout, values.record.data());
        return;
    }
    RMAIGoal::LoadConstants(node, values.record.data(), static_cast<int32_t>(values.record.size()));
    ReadOwnKeys(node, layout, values.record.data() + RMAIGoal::SharedConstantCount);
}
} // namespace

void RMAIGoal::LoadTypeConstants(VX5ConfigNode& node)
{
    std::string goalType = node.GetAttribute("goaltype");
    // Layout names are in lower case, so lowering the attribute makes the match ignore case:
    // "HoldGround" finds "holdground".
    VX5StringToLower(goalType);
    for (const KindLayout& layout : Layouts())
        if (goalType == layout.name)
            return LoadKind(node, layout);
    VX5_THROW(VX5Exception, VX5FormatString("Unknown ai goal type: %s", goalType.c_str()));
}

// Fills the shared entries only. A longer record is accepted, and its further entries are left for
// the caller, as LoadKind does with ReadOwnKeys. The count is checked before anything is written,
// so a short record is not overrun.
void RMAIGoal::LoadConstants(VX5ConfigNode& node, float* record, int32_t count)
{
    if (count < SharedConstantCount)
        VX5_THROW(VX5Exception, L"Number of goal constants cannot be less the number of shared constants.");
    for (int32_t i = 0; i < SharedConstantCount; ++i)
    {
        record[i] = 0.0f;
        ReadKey(node, SharedConstantKeys[static_cast<size_t>(i)], record[i]);
    }
}

void RMAIGoal::LoadThreatTable(VX5ConfigNode& node, float* table)
{
    // Classes without a row end up at 0.0, whatever the table held before. If a class appears
    // twice, the later row wins.
    std::fill(table, table + ThreatClassCount, 0.0f);
    node.Rewind();
    while (node.NextChild("brigadethreatperunit"))
    {
        VX5ConfigNode& row = *node.CurrentChild();
        const int32_t threatClass = RMThreatClassFromName(row.GetAttribute("class"));
        float value = 0.0f;
        row.ReadValue(&value, VX5ValueKindFloat, sizeof(float), 1);
        table[threatClass] = value;
    }
}

// Null for a kind without a record, such as "managesheep", although its own keys are loaded; those
// are reached through GetKindValue.
float* RMAIGoal::GetKindConstants(int32_t goalType)
{
    const KindLayout* layout = FindLayout(goalType);
    return layout != nullptr && layout->hasRecord ? ValuesOf(goalType)->record.data() : nullptr;
}

// Gives 0 exactly when GetKindConstants gives null, so the two can be used as a pair.
int32_t RMAIGoal::GetKindConstantCount(int32_t goalType)
{
    return GetKindConstants(goalType) != nullptr ? static_cast<int32_t>(ValuesOf(goalType)->record.size()) : 0;
}

float* RMAIGoal::GetKindThreatTable(int32_t goalType)
{
    const KindLayout* layout = FindLayout(goalType);
    return layout != nullptr && layout->hasThreatTable ? ValuesOf(goalType)->threat.data() : nullptr;
}

// Looks among the own keys only, with case taken into account. For "raid", "constsearchrange" is
// the first own key and is read at SharedConstantCount + 0. An unknown kind, an unknown key and a
// shared key all give 0.0, which cannot be told from a stored zero.
float RMAIGoal::GetKindValue(int32_t goalType, const std::string& key)
{
    const KindLayout* layout = FindLayout(goalType);
    if (layout == nullptr)
        return 0.0f;
    const size_t offset = layout->hasRecord ? SharedConstantCount : 0;
    for (size_t i = 0; i < layout->ownKeys.size(); ++i)
        if (key == layout->ownKeys[i])
            return ValuesOf(goalType)->record[offset + i];
    return 0.0f;
}

// One table for the whole program, zero at first and writable through the pointer. RMAIGameThreat
// weighs brigades with it, so a change affects the range plan's choice of opponents.
float* RMAIGoal::GetGameThreatTable()
{
    static std::array<float, ThreatClassCount> table{};
    return table.data();
}

// Zeroes the values in place and keeps the sizes, so pointers handed out earlier stay valid and
// read 0.0 until the next load.
void RMAIGoal::ResetAllConstants()
{
    for (KindValues& values : AllValues())
    {
        std::fill(values.record.begin(), values.record.end(), 0.0f);
        values.threat.fill(0.0f);
    }
    std::fill(GetGameThreatTable(), GetGameThreatTable() + ThreatClassCount, 0.0f);
}
