// RMBrigadeType: the block of the type's numbers that its encyclopedia article shows.
#include "game/brigades/RMBrigadeType.h"

#include "game/quests/RMQuestTexts.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr const wchar_t* StatsLink = L"BrigadeStats";
// The number put after this starts at 1 for level 0, see SkillRow.
constexpr const char* SkillWord = "General_Pool::stat";
constexpr float MissileDefenceScale = 100.0f;

// The columns: how many rows each takes, in table order, and where its values stand.
struct Column
{
    size_t rows;
    float valuePosition;
};
// The row counts add up to 15, the number of rows BuildPediaStats pushes. A row added there needs
// its count raised here: too small a sum drops the last rows, too large a one reads past the end
// of the vector.
constexpr std::array<Column, 3> Columns{{{6, 50.0f}, {5, 50.0f}, {4, 40.0f}}};

// x brought to the nearest whole number, halves away from zero; a value past an int is refused.
int32_t Nearest(float x)
{
    // Works in double because a float cannot hold the largest int exactly, which would blur the
    // upper bound.
    const double rounded = std::round(static_cast<double>(x));
    // Written as a negated "within range" so that NaN, for which every comparison is false, is
    // refused too.
    if (!(rounded >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error rounding %f to an integer: the value is out of range.", static_cast<double>(x)));
    return static_cast<int32_t>(rounded);
}

// Owns its value element until RowElement moves it into the tree, so rows not yet placed are freed
// if a later one raises.
struct Row
{
    const wchar_t* label;
    std::unique_ptr<VX5XMLElement> value;
};

Row NumberRow(const wchar_t* label, int32_t value)
{
    return Row{label, std::make_unique<VX5XMLInt>(value)};
}

// The skill constant's word: the mark-up of the string that many places after the first word.
Row SkillRow(const wchar_t* label, float constant)
{
    // A constant of 2.6 becomes level 3 and asks for "General_Pool::stat4". The addition is done
    // in 64 bits, so the largest int cannot overflow.
    const int32_t level = Nearest(constant);
    const std::string name = SkillWord + std::to_string(static_cast<int64_t>(level) + 1);
    return Row{label, RMQuestTexts::Markup(name.c_str())};
}

std::unique_ptr<VX5XMLElement> SpeedValue(float walk, float run)
{
    // A tree with an empty name groups the three pieces into one value, for example "12, 20".
    return std::make_unique<VX5XMLTree>(L"", new VX5XMLInt(Nearest(walk)), new VX5XMLCData(L", "),
                                        new VX5XMLInt(Nearest(run)));
}

// One "dd": the linked label in bold, the move to the value position, the value.
VX5XMLTree* RowElement(Row& row, float valuePosition)
{
    auto* link = new VX5XMLTree(L"a", new VX5XMLAttribute(L"href", new VX5XMLCData(StatsLink)),
                                new VX5XMLCData(row.label));
    auto* move = new VX5XMLTree(L"move", new VX5XMLAttribute(L"fromleft", new VX5XMLFloat(valuePosition)));
    // release leaves the row without a value, so each row can be turned into an element only once.
    return new VX5XMLTree(L"dd", new VX5XMLTree(L"b", link), move, row.value.release());
}
} // namespace

void RMBrigadeType::BuildPediaStats(std::unique_ptr<VX5XMLTree>& out) const
{
    out = std::make_unique<VX5XMLTree>();
    // The order of the pushes is the order on the page, and the columns cut it by count alone.
    std::vector<Row> rows;
    rows.push_back(NumberRow(L"Size:", basenumunits));
    rows.push_back(NumberRow(L"Cost:", Nearest(consts[ConstCostPerDay])));
    rows.push_back(NumberRow(L"Population: ", unitpointcost));
    rows.push_back(Row{L"Speed: ", SpeedValue(consts[ConstWalkSpeed], consts[ConstRunSpeed])});
    rows.push_back(NumberRow(L"View Distance:", Nearest(consts[ConstViewRange])));
    rows.push_back(NumberRow(L"Food Capacity:", Nearest(consts[ConstCargoCapacityPerUnit])));
    rows.push_back(NumberRow(L"Melee Attack:", Nearest(consts[ConstMeleeDamagePerDay])));
    rows.push_back(NumberRow(L"Defense:", Nearest(consts[ConstHitPoints])));
    rows.push_back(NumberRow(L"Missile Attack:", Nearest(consts[ConstMissileDamagePerThrow])));
    rows.push_back(NumberRow(L"Missile Range:", Nearest(consts[ConstMissileRange])));
    // The constant is scaled before it is rounded, so 0.25 is shown as 25 and not as 0.
    rows.push_back(NumberRow(L"Missile Defense:", Nearest(consts[ConstMissileDefence] * MissileDefenceScale)));
    rows.push_back(SkillRow(L"Initiative:", consts[ConstInitiative]));
    rows.push_back(SkillRow(L"Logistics:", consts[ConstLogistics]));
    rows.push_back(SkillRow(L"Heroics:", consts[ConstHeroics]));
    rows.push_back(SkillRow(L"Engineering:", consts[ConstEngineering]));
    // Runs on across the columns and is not reset: they take rows 0 to 5, 6 to 10 and 11 to 14.
    size_t next = 0;
    for (const Column& column : Columns)
    {
        auto* list = new VX5XMLTree(L"dl");
        for (size_t row = 0; row < column.rows; ++row, ++next)
            list->AddChild(RowElement(rows[next], column.valuePosition));
        out->AddChild(new VX5XMLTree(L"p", list));
    }
}
