// Tests of the asset list's orders: text order, natural order, the occupancy order and the column tables.
#include "game/frontend/RMAssetListRows.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One pair of texts with the expected answer for both argument orders. Two false answers mean the
// texts are equal to the comparison; one true answer gives the text that sorts first.
struct TextCase
{
    const wchar_t* a;
    const wchar_t* b;
    bool aFirst;
    bool bFirst;
};

// Makes a narrow label for a failing case. Characters outside ASCII turn into '?', so the label
// stays printable but two such cases can look alike.
std::string Trace(const TextCase& c)
{
    std::string text;
    for (const wchar_t* p = c.a; *p != 0; ++p)
        text += static_cast<char>(*p < 128 ? *p : '?');
    text += " | ";
    for (const wchar_t* p = c.b; *p != 0; ++p)
        text += static_cast<char>(*p < 128 ? *p : '?');
    return text;
}

// Builds a row with just the fields that the occupancy order reads. The zero defaults let the
// kinds without a fraction be made from the kind alone.
RMAssetBuildingRow Occupancy(int32_t kind, uint32_t count = 0, uint32_t capacity = 0)
{
    RMAssetBuildingRow row;
    row.occupancy = kind;
    row.occupancyCount = count;
    row.occupancyCapacity = capacity;
    return row;
}
} // namespace

TEST(RMAssetListOrderTest, ShouldCompareTextsByCodeUnits)
{
    const TextCase cases[] = {
        {L"a", L"b", true, false},
        {L"ab", L"abc", true, false},
        {L"", L"a", true, false},
        {L"same", L"same", false, false},
        // No folding: every capital comes before every small letter.
        {L"Zeal", L"apple", true, false},
        // A character beyond the basic plane is a high surrogate first, below U+E000 to U+FFFF.
        {L"\U00010000", L"\uFFFF", true, false},
        {L"\U00010000", L"\uD7FF", false, true},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(Trace(c));
        // Asking both ways round also catches a comparison that answers true twice, which would
        // break the strict ordering that sorting needs.
        EXPECT_EQ(c.aFirst, RMAssetListOrder::TextLess(c.a, c.b));
        EXPECT_EQ(c.bFirst, RMAssetListOrder::TextLess(c.b, c.a));
    }
}

TEST(RMAssetListOrderTest, ShouldCompareNamesInNaturalOrder)
{
    // Runs of digits compare as numbers: in "x2" and "x10" the code units would put '1' before
    // '2', but 2 is less than 10. Leading zeros don't count, so "007" and "7" tie, and two names
    // that tie are left to the sort to keep in place.
    const TextCase cases[] = {
        {L"x2", L"x10", true, false},
        {L"2nd Guard", L"10th Guard", true, false},
        {L"a", L"A", false, false},
        {L"Guard", L"gUARD", false, false},
        {L"007", L"7", false, false},
        {L"x007y", L"x7y", false, false},
        {L"1a", L"a", true, false},
        {L"", L"a", true, false},
        {L"", L"", false, false},
        {L"abc", L"abd", true, false},
        // Only A to Z fold: "[" lies between the capitals and the small letters.
        {L"[", L"A", true, false},
        // A run beyond 32 bits wraps: 4294967296 reads as 0.
        {L"4294967296", L"0", false, false},
        {L"4294967297", L"2", true, false},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(Trace(c));
        EXPECT_EQ(c.aFirst, RMAssetListOrder::NaturalLess(c.a, c.b));
        EXPECT_EQ(c.bFirst, RMAssetListOrder::NaturalLess(c.b, c.a));
    }
}

TEST(RMAssetListOrderTest, ShouldOrderOccupancyByKindThenByShare)
{
    using Row = RMAssetBuildingRow;
    struct Case
    {
        const char* name;
        Row a;
        Row b;
        bool aFirst;
        bool bFirst;
    };
    // The kind decides first and the numbers matter just between two fractions. There 1 of 4
    // (0.25) comes before 1 of 2 (0.5), while 1 of 2 and 3 of 6 tie. A capacity of 0 has no share
    // to compute: it goes ahead of 0 of 5 even with a count of 9, and two such rows tie whatever
    // their counts.
    const Case cases[] = {
        {"not applicable before vacant", Occupancy(Row::OccupancyNone), Occupancy(Row::OccupancyVacant), true,
         false},
        {"vacant before abroad", Occupancy(Row::OccupancyVacant), Occupancy(Row::OccupancyGeneralAbroad),
         true, false},
        {"occupied before fraction", Occupancy(Row::OccupancyOccupied),
         Occupancy(Row::OccupancyFraction, 0, 5), true, false},
        {"capacity 0 first", Occupancy(Row::OccupancyFraction, 9, 0), Occupancy(Row::OccupancyFraction, 0, 5),
         true, false},
        {"two empty capacities equal", Occupancy(Row::OccupancyFraction, 1, 0),
         Occupancy(Row::OccupancyFraction, 9, 0), false, false},
        {"by share", Occupancy(Row::OccupancyFraction, 1, 4), Occupancy(Row::OccupancyFraction, 1, 2), true,
         false},
        {"equal shares", Occupancy(Row::OccupancyFraction, 1, 2), Occupancy(Row::OccupancyFraction, 3, 6),
         false, false},
        {"other kinds ignore the numbers", Occupancy(Row::OccupancyVacant, 1, 2),
         Occupancy(Row::OccupancyVacant, 0, 2), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.aFirst, RMAssetListOrder::OccupancyLess(c.a, c.b));
        EXPECT_EQ(c.bFirst, RMAssetListOrder::OccupancyLess(c.b, c.a));
    }
}

TEST(RMAssetListOrderTest, ShouldKeepTheColumnTablesInTheirOrder)
{
    const auto& troops = RMAssetListColumns::Troops();
    // The loop runs to the size of the column table, so this list needs one start for each column,
    // in column order. A column added to the table needs its number here too. The starts are
    // compared exactly, without a tolerance.
    const float troopStarts[] = {0.0f,   35.0f,  57.5f,  72.5f,  100.0f, 105.0f,
                                 110.0f, 115.0f, 120.0f, 125.0f, 132.5f};
    for (size_t column = 0; column < troops.size(); ++column)
        EXPECT_EQ(troopStarts[column], troops[column].fromLeft) << column;
    // The first and last labels pin both ends of the table. The column index is also what the
    // settings and the header links carry, so moving a column changes what a stored index means.
    EXPECT_STREQ("AssetList::ColumnTroopClassAndName", troops[0].label);
    EXPECT_STREQ("AssetList::ColumnTroopSize", troops[10].label);
    const auto& buildings = RMAssetListColumns::Buildings();
    const float buildingStarts[] = {0.0f, 7.5f, 30.0f, 49.0f, 57.0f};
    for (size_t column = 0; column < buildings.size(); ++column)
        EXPECT_EQ(buildingStarts[column], buildings[column].fromLeft) << column;
    EXPECT_STREQ("AssetList::ColumnBuildingUnrest", buildings[4].label);
}

TEST(RMAssetListOrderTest, ShouldSortTroopColumnsByTheirKeys)
{
    // This row keeps its default skill points and experience, which stand for "not applicable".
    // The other row gets 0 points, the lowest real score, to show that -1 still sorts below it.
    RMAssetTroopRow notApplicable;
    RMAssetTroopRow scored;
    scored.skillPoints = 0;
    scored.experience = 3;
    scored.size = 2;
    notApplicable.size = 10;
    const auto& troops = RMAssetListColumns::Troops();
    EXPECT_TRUE(troops[4].less(notApplicable, scored)) << "not applicable (-1) sorts first ascending";
    EXPECT_TRUE(troops[9].less(notApplicable, scored));
    EXPECT_TRUE(troops[10].less(scored, notApplicable)) << "size is the plain unsigned number";
    // The names are chosen against the expected result: by station alone "A" would come before
    // "Z", so the test passes just when the garrisoned flag is compared first.
    RMAssetTroopRow garrisoned;
    garrisoned.garrisoned = true;
    garrisoned.station = L"A";
    RMAssetTroopRow field;
    field.station = L"Z";
    EXPECT_TRUE(troops[3].less(field, garrisoned)) << "the field before the garrisons, whatever the names";
    // Only the captor flag matters here, and a row without it sorts before a row with it.
    RMAssetTroopRow hired;
    hired.captor = true;
    EXPECT_TRUE(troops[2].less(field, hired));
    EXPECT_FALSE(troops[2].less(hired, field));
}
