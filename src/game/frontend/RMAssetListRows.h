// RMAssetListRows: the rows of the asset list, the orders its columns sort by and the tables of its two tabs.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

// One listed brigade of the troops tab. The six signed numbers hold -1 where they do not apply
// to the brigade (shown as "not applicable"); the skill levels count from 1.
struct RMAssetTroopRow
{
    uint32_t id = 0;
    // Class and own name as shown.
    std::wstring name;
    std::wstring home;
    bool captor = false;
    std::wstring station;
    // Stands inside a city or a building.
    bool garrisoned = false;
    int32_t skillPoints = -1;
    int32_t initiative = -1;
    int32_t logistics = -1;
    int32_t heroics = -1;
    int32_t engineering = -1;
    // Whole experience points.
    int32_t experience = -1;
    uint32_t size = 0;
};

// One listed city or building of the buildings tab.
struct RMAssetBuildingRow
{
    // What the occupancy column tells of the holding.
    enum Occupancy : int32_t
    {
        OccupancyNone = -1,
        OccupancyVacant = 0,
        OccupancyGeneralAbroad = 1,
        OccupancyOccupied = 2,
        OccupancyFraction = 3,
    };

    uint32_t id = 0;
    // The localised name of the holding's kind.
    std::wstring kind;
    std::wstring name;
    int32_t occupancy = OccupancyNone;
    // Used by OccupancyFraction only.
    uint32_t occupancyCount = 0;
    uint32_t occupancyCapacity = 0;
    // Whole food units; -1 where the holding keeps no food.
    int32_t food = -1;
    // Negative where the holding has no unrest.
    float unrest = -std::numeric_limits<float>::infinity();
    std::wstring unrestText;
};

// The two orders of texts that the columns sort by.
namespace RMAssetListOrder
{
// Code unit by code unit (UTF-16, unsigned); a prefix comes first.
bool TextLess(const std::wstring& a, const std::wstring& b);
// Digit runs compare as numbers (unsigned 32-bit, wrapping), a digit comes before any other
// character, and "A" to "Z" equal "a" to "z"; nothing else is folded.
bool NaturalLess(const std::wstring& a, const std::wstring& b);
// By occupancy kind; among fractions a capacity of 0 first, then count / capacity.
bool OccupancyLess(const RMAssetBuildingRow& a, const RMAssetBuildingRow& b);
} // namespace RMAssetListOrder

// One column of a tab: its label string, where it starts and the "less than" test it sorts by.
template <class Row> struct RMAssetColumn
{
    const char* label;
    float fromLeft;
    bool (*less)(const Row& a, const Row& b);
};

namespace RMAssetListColumns
{
constexpr uint32_t TroopColumnCount = 11;
constexpr uint32_t BuildingColumnCount = 5;
// Where the "move" after a row's last cell goes.
constexpr float TroopRowEnd = 140.0f;
constexpr float BuildingRowEnd = 72.0f;

const std::array<RMAssetColumn<RMAssetTroopRow>, TroopColumnCount>& Troops();
const std::array<RMAssetColumn<RMAssetBuildingRow>, BuildingColumnCount>& Buildings();
} // namespace RMAssetListColumns
