// RMAssetListRows: the text orders, the occupancy order and the column tables of both tabs.
#include "game/frontend/RMAssetListRows.h"

#include <algorithm>

namespace
{
// Supplies the comparisons that the asset list sorts by and the two tables that join them to the
// columns' label strings and positions. The small functions in the unnamed namespace compare one
// field of two rows, some through the shared text orders. The tables hold them as plain function
// pointers, so a column number is enough to find its order. Each comparison is a strict "less
// than" that answers false for equal rows, as the standard sorts require.
constexpr uint32_t FirstSupplementary = 0x10000;
constexpr uint32_t HighSurrogate = 0xD800;
constexpr uint32_t LowSurrogate = 0xDC00;
constexpr uint32_t SurrogateBits = 10;
constexpr uint32_t SurrogateMask = 0x3FF;

uint32_t CodePoint(wchar_t c)
{
    // Where wchar_t has 16 bits the value is already a code unit and stays below
    // FirstSupplementary.
    return static_cast<uint32_t>(c);
}

// The first and the second UTF-16 code unit of a character (the second 0 in the basic plane).
std::array<uint32_t, 2> CodeUnits(uint32_t c)
{
    if (c < FirstSupplementary)
        return {c, 0};
    // For 0x1F600 the offset is 0xF600; its upper bits give 0xD83D and its lower ten give 0xDE00.
    const uint32_t offset = c - FirstSupplementary;
    return {HighSurrogate + (offset >> SurrogateBits), LowSurrogate + (offset & SurrogateMask)};
}

bool IsDigit(uint32_t c)
{
    return c >= '0' && c <= '9';
}

uint32_t Folded(uint32_t c)
{
    // Only the 26 unaccented capitals change; accented letters keep their case and compare as
    // different.
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Reads the run of digits from position on as a wrapping unsigned number.
uint32_t ReadNumber(const std::wstring& text, size_t& position)
{
    // Leaves position behind the run. "007" reads as 7, and 4294967297 wraps to 1.
    uint32_t value = 0;
    while (position < text.size() && IsDigit(CodePoint(text[position])))
    {
        value = value * 10u + (CodePoint(text[position]) - '0');
        ++position;
    }
    return value;
}

bool TroopName(const RMAssetTroopRow& a, const RMAssetTroopRow& b)
{
    return RMAssetListOrder::NaturalLess(a.name, b.name);
}
bool TroopHome(const RMAssetTroopRow& a, const RMAssetTroopRow& b)
{
    return RMAssetListOrder::TextLess(a.home, b.home);
}
bool TroopCaptor(const RMAssetTroopRow& a, const RMAssetTroopRow& b)
{
    // False sorts before true, so brigades without a captor come first.
    return a.captor < b.captor;
}
bool TroopStation(const RMAssetTroopRow& a, const RMAssetTroopRow& b)
{
    // Brigades in the open come before garrisoned ones, then the station's text decides.
    if (a.garrisoned != b.garrisoned)
        return a.garrisoned < b.garrisoned;
    return RMAssetListOrder::TextLess(a.station, b.station);
}
// The field is a template argument, so each number column gets a function of its own that fits the
// table's pointer type. A -1 sorts before 0.
template <int32_t RMAssetTroopRow::*Field>
bool TroopNumber(const RMAssetTroopRow& a, const RMAssetTroopRow& b)
{
    return a.*Field < b.*Field;
}
bool TroopSize(const RMAssetTroopRow& a, const RMAssetTroopRow& b)
{
    return a.size < b.size;
}

bool BuildingKind(const RMAssetBuildingRow& a, const RMAssetBuildingRow& b)
{
    return RMAssetListOrder::TextLess(a.kind, b.kind);
}
bool BuildingName(const RMAssetBuildingRow& a, const RMAssetBuildingRow& b)
{
    // Digits compare as plain characters here, unlike in TroopName: "Fort 10" comes before "Fort
    // 2".
    return RMAssetListOrder::TextLess(a.name, b.name);
}
bool BuildingFood(const RMAssetBuildingRow& a, const RMAssetBuildingRow& b)
{
    return a.food < b.food;
}
bool BuildingUnrest(const RMAssetBuildingRow& a, const RMAssetBuildingRow& b)
{
    // Holdings without unrest hold negative infinity and come first.
    return a.unrest < b.unrest;
}
} // namespace

bool RMAssetListOrder::TextLess(const std::wstring& a, const std::wstring& b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
    {
        if (a[i] == b[i])
            continue;
        // Characters beyond the basic plane are two code units, the first a high surrogate,
        // which sorts below the last part of the basic plane.
        return CodeUnits(CodePoint(a[i])) < CodeUnits(CodePoint(b[i]));
    }
    return a.size() < b.size();
}

bool RMAssetListOrder::NaturalLess(const std::wstring& a, const std::wstring& b)
{
    // Each text has its own position because equal numbers can differ in length, as in "7" and
    // "007". "Legion 9" comes before "Legion 10", since 9 is less than 10.
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size())
    {
        const uint32_t ca = CodePoint(a[i]);
        const uint32_t cb = CodePoint(b[j]);
        // Most of two names is alike: equal letters need no folding.
        if (ca == cb && !IsDigit(ca))
        {
            ++i;
            ++j;
            continue;
        }
        const bool digitA = IsDigit(ca);
        const bool digitB = IsDigit(cb);
        if (digitA && digitB)
        {
            const uint32_t na = ReadNumber(a, i);
            const uint32_t nb = ReadNumber(b, j);
            if (na != nb)
                return na < nb;
            // ReadNumber has already moved both positions past their digits, so nothing is
            // advanced here.
            continue;
        }
        if (digitA != digitB)
            return digitA;
        if (Folded(ca) != Folded(cb))
            return Folded(ca) < Folded(cb);
        ++i;
        ++j;
    }
    // Names that differ only in case or leading zeros end together and count as equal in both
    // directions.
    return i == a.size() && j < b.size();
}

bool RMAssetListOrder::OccupancyLess(const RMAssetBuildingRow& a, const RMAssetBuildingRow& b)
{
    if (a.occupancy != b.occupancy)
        return a.occupancy < b.occupancy;
    // Two rows of the same kind other than a fraction are equal.
    if (a.occupancy != RMAssetBuildingRow::OccupancyFraction)
        return false;
    const bool emptyA = a.occupancyCapacity == 0;
    const bool emptyB = b.occupancyCapacity == 0;
    if (emptyA || emptyB)
        return emptyA && !emptyB;
    // The division is done in double, as whole numbers would give 0 for both 3 of 4 and 9 of 10;
    // here 0.75 comes before 0.9.
    return static_cast<double>(a.occupancyCount) / a.occupancyCapacity <
           static_cast<double>(b.occupancyCount) / b.occupancyCapacity;
}

const std::array<RMAssetColumn<RMAssetTroopRow>, RMAssetListColumns::TroopColumnCount>&
RMAssetListColumns::Troops()
{
    // An entry's position is the column number that the mark-up's cells and the saved sort column
    // use, so reordering entries changes both.
    static const std::array<RMAssetColumn<RMAssetTroopRow>, TroopColumnCount> columns{{
        {"AssetList::ColumnTroopClassAndName", 0.0f, TroopName},
        {"AssetList::ColumnTroopHome", 35.0f, TroopHome},
        {"AssetList::ColumnTroopFaction", 57.5f, TroopCaptor},
        {"AssetList::ColumnTroopStation", 72.5f, TroopStation},
        {"AssetList::ColumnTroopSkillPoints", 100.0f, TroopNumber<&RMAssetTroopRow::skillPoints>},
        {"AssetList::ColumnTroopInitiative", 105.0f, TroopNumber<&RMAssetTroopRow::initiative>},
        {"AssetList::ColumnTroopLogistics", 110.0f, TroopNumber<&RMAssetTroopRow::logistics>},
        {"AssetList::ColumnTroopHeroics", 115.0f, TroopNumber<&RMAssetTroopRow::heroics>},
        {"AssetList::ColumnTroopEngineering", 120.0f, TroopNumber<&RMAssetTroopRow::engineering>},
        {"AssetList::ColumnTroopXp", 125.0f, TroopNumber<&RMAssetTroopRow::experience>},
        {"AssetList::ColumnTroopSize", 132.5f, TroopSize},
    }};
    return columns;
}

const std::array<RMAssetColumn<RMAssetBuildingRow>, RMAssetListColumns::BuildingColumnCount>&
RMAssetListColumns::Buildings()
{
    // The starts must rise from left to right; occupancy, for example, has the room from 30.0 to
    // 49.0.
    static const std::array<RMAssetColumn<RMAssetBuildingRow>, BuildingColumnCount> columns{{
        {"AssetList::ColumnBuildingType", 0.0f, BuildingKind},
        {"AssetList::ColumnBuildingName", 7.5f, BuildingName},
        {"AssetList::ColumnBuildingOccupancy", 30.0f, RMAssetListOrder::OccupancyLess},
        {"AssetList::ColumnBuildingFood", 49.0f, BuildingFood},
        {"AssetList::ColumnBuildingUnrest", 57.0f, BuildingUnrest},
    }};
    return columns;
}
