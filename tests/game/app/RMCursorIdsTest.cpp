// Tests of the game's cursor ids and their registry names.
#include "game/app/RMCursorIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
struct CursorCase
{
    RMCursorId id;
    const char* name;
};

// The first and last id of each column of the id table, and the ids the game names often.
const CursorCase Cases[] = {
    {RMCursorNormal, "Normal"},
    {RMCursorClosedHand, "ClosedHand"},
    {RMCursorMoveBrigade, "MoveBrigade"},
    {RMCursorDrop, "Drop"},
    {RMCursorBurn, "Burn"},
    {RMCursorPanUpLeft, "PanUpLeft"},
    {RMCursorNone, "None"},
    {RMCursorAttack, "Attack"},
    {RMCursorTradeRoute, "TradeRoute"},
};

class RMCursorIdsNames : public testing::TestWithParam<CursorCase>
{
};

TEST_P(RMCursorIdsNames, ShouldGiveEachIdItsRegistryName)
{
    EXPECT_STREQ(GetParam().name, RMCursorNames()[GetParam().id]);
}

INSTANTIATE_TEST_SUITE_P(Ids, RMCursorIdsNames, testing::ValuesIn(Cases));

TEST(RMCursorIds, ShouldNameThirtyFiveDistinctCursors)
{
    EXPECT_EQ(34u, RMCursorNone);
    ASSERT_EQ(35u, RMCursorNames().size());
    std::set<std::string> names;
    for (const char* name : RMCursorNames())
        EXPECT_TRUE(names.insert(name).second) << name;
}
} // namespace
