// Tests of the army layout: collecting and merging by rank, the battle-line, flanking and support rows with their offsets and links, the commit of the group's own layer, the refused orders and the rank and rear-guard choices.
#include "game/units/RMEntityArmyLayout.h"

#include "game/units/RMFormationTestSupport.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The ranks stand for the three kinds of troops: 10 is placed in the battle line, 5 at the flanks,
// -5 in support. Rank 0, used further down, does not count as support.
constexpr float BattleLine = 10.0f;
constexpr float Flanking = 5.0f;
constexpr float Support = -5.0f;
// The slot a layout writes when the third argument of AddBrigades is false and it works on the
// group's own layer 0; with true it writes the Preview slot and layer 1 instead.
constexpr uint32_t Layer0Slot = RMFormationManager::GroupTarget;
constexpr uint32_t Layer1Slot = RMFormationManager::Preview;

class RMEntityArmyLayoutTest : public RMFormationFixture
{
protected:
    RMEntityArmyLayoutTest()
        : m_line(Box("<minrows>1</minrows><maxcolspacing>1</maxcolspacing><mincolspacing>1</mincolspacing>"))
    {
    }

    // A brigade whose default formation is a one-row line as wide as its units (one column each,
    // 1.2 deep).
    TestFormationBrigade& Brigade(float rank, uint32_t width)
    {
        TestFormationBrigade& brigade = AddBrigade(rank, width);
        brigade.formationTypes[1] = &m_line;
        return brigade;
    }
    // The head of a group, without units of its own. Its behind link leads to the first row, and
    // it is not itself part of the list that CollectGroup fills.
    TestFormationBrigade& Leader()
    {
        TestFormationBrigade& leader = AddBrigade(0.0f, 0);
        leader.dummy = true;
        return leader;
    }
    static VX5Vector Offset(TestFormationBrigade& brigade, uint32_t slot)
    {
        return brigade.GetFormationManager().GetGroupOffset(slot);
    }
    static RMFormationOwner* Linked(TestFormationBrigade& brigade, RMFormationManager::LinkDir dir, uint32_t layer)
    {
        return brigade.GetFormationManager().GetLinked(dir, layer);
    }
    static void ExpectOffset(TestFormationBrigade& brigade, uint32_t slot, float x, float y)
    {
        EXPECT_NEAR(x, Offset(brigade, slot).x, 1e-5f);
        EXPECT_NEAR(y, Offset(brigade, slot).y, 1e-5f);
    }

    RMEntityFormationBoxType& m_line;
};

TEST_F(RMEntityArmyLayoutTest, ShouldOnlySetTheGroupWidthForNothingToPlace)
{
    TestFormationBrigade& leader = Leader();
    // With no new brigades and no links there is no row to measure, so the width asked for is
    // stored as it is. Once rows are placed, groupWidth becomes the real width of the first row.
    RMEntityArmyLayout::AddBrigades(&leader, {}, false, 12.0f);
    EXPECT_FLOAT_EQ(12.0f, leader.groupWidth);
    EXPECT_EQ(nullptr, Linked(leader, RMFormationManager::behind, 0));
}

TEST_F(RMEntityArmyLayoutTest, ShouldPackBattleLineBrigadesIntoRowsNoWiderThanTheFirst)
{
    TestFormationBrigade& leader = Leader();
    TestFormationBrigade& a = Brigade(BattleLine, 5);
    TestFormationBrigade& b = Brigade(BattleLine, 5);
    TestFormationBrigade& c = Brigade(BattleLine, 5);
    // Two brigades of 5 fit the limit of 12; a third would make 15 and opens a new row. The first
    // row is then 10 wide, so a is centred at -5 + 2.5 = -2.5 and b at 2.5. The second row lies
    // 1.45 back, which is the depth of 1.2 plus 0.25.
    RMEntityArmyLayout::AddBrigades(&leader, {&a, &b, &c}, true, 12.0f);
    ExpectOffset(a, Layer1Slot, -2.5f, 0.0f);
    ExpectOffset(b, Layer1Slot, 2.5f, 0.0f);
    ExpectOffset(c, Layer1Slot, 0.0f, -1.45f);
    EXPECT_FLOAT_EQ(10.0f, leader.groupWidth);
    // The head of a row carries the behind link to the head of the next one, which has a front
    // link back; the others in a row are reached through right links.
    EXPECT_EQ(&a, Linked(leader, RMFormationManager::behind, 1));
    EXPECT_EQ(&b, Linked(a, RMFormationManager::right, 1));
    EXPECT_EQ(&c, Linked(a, RMFormationManager::behind, 1));
    EXPECT_EQ(&a, Linked(c, RMFormationManager::front, 1));
    // A preview: layer 0 and the committed slot are left alone, the previews stay.
    EXPECT_EQ(nullptr, Linked(leader, RMFormationManager::behind, 0));
    for (TestFormationBrigade* brigade : {&a, &b, &c})
    {
        EXPECT_NE(nullptr, brigade->GetFormationManager().GetFormation(RMFormationManager::Preview));
        EXPECT_EQ(nullptr, brigade->GetFormationManager().GetFormation(Layer0Slot));
        EXPECT_EQ(VX5Vector(0.0f, 0.0f), Offset(*brigade, Layer0Slot));
        EXPECT_EQ(0, brigade->arranged);
        EXPECT_FALSE(brigade->GetFormationManager().IsGroupChanged());
    }
}

TEST_F(RMEntityArmyLayoutTest, ShouldCommitTheGroupsOwnLayerAtOnce)
{
    TestFormationBrigade& leader = Leader();
    TestFormationBrigade& a = Brigade(BattleLine, 5);
    TestFormationBrigade& b = Brigade(BattleLine, 5);
    TestFormationBrigade& c = Brigade(BattleLine, 5);
    RMEntityArmyLayout::AddBrigades(&leader, {&a, &b, &c}, false, 12.0f);
    ExpectOffset(a, Layer0Slot, -2.5f, 0.0f);
    ExpectOffset(b, Layer0Slot, 2.5f, 0.0f);
    ExpectOffset(c, Layer0Slot, 0.0f, -1.45f);
    EXPECT_EQ(&b, Linked(a, RMFormationManager::right, 0));
    EXPECT_EQ(&c, Linked(a, RMFormationManager::behind, 0));
    for (TestFormationBrigade* brigade : {&a, &b, &c})
    {
        ASSERT_NE(nullptr, brigade->GetFormationManager().GetFormation(Layer0Slot));
        EXPECT_FLOAT_EQ(5.0f, brigade->GetFormationManager().GetFormation(Layer0Slot)->GetWidth());
        // The commit empties the preview slot. It also brings arranged and deselected to 1 and
        // marks the group as changed, where a preview leaves arranged at 0 and the mark unset.
        EXPECT_EQ(nullptr, brigade->GetFormationManager().GetFormation(RMFormationManager::Preview));
        EXPECT_EQ(1, brigade->arranged);
        EXPECT_EQ(1, brigade->deselected);
        EXPECT_TRUE(brigade->GetFormationManager().IsGroupChanged());
    }
}

TEST_F(RMEntityArmyLayoutTest, ShouldNarrowABrigadeWiderThanTheRowBeforePlacingIt)
{
    TestFormationBrigade& leader = Leader();
    TestFormationBrigade& wide = Brigade(BattleLine, 5);
    // Five units in one line are 5 wide and the row allows 3. The brigade is re-formed to the
    // limit first, so its offset and the group width come from 3, not 5.
    RMEntityArmyLayout::AddBrigades(&leader, {&wide}, true, 3.0f);
    const RMEntityFormation* preview = wide.GetFormationManager().GetFormation(RMFormationManager::Preview);
    ASSERT_NE(nullptr, preview);
    EXPECT_FLOAT_EQ(3.0f, preview->GetWidth());
    EXPECT_FLOAT_EQ(3.0f, preview->GetTargetWidth());
    ExpectOffset(wide, Layer1Slot, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(3.0f, leader.groupWidth);
}

TEST_F(RMEntityArmyLayoutTest, ShouldSetFlankingTroopsAtTheOuterEndsOfLaterRowsAlternatingSides)
{
    TestFormationBrigade& leader = Leader();
    TestFormationBrigade& line = Brigade(BattleLine, 6);
    TestFormationBrigade& first = Brigade(Flanking, 2);
    TestFormationBrigade& second = Brigade(Flanking, 2);
    TestFormationBrigade& third = Brigade(Flanking, 2);
    TestFormationBrigade& support = Brigade(Support, 1);
    // The brigades are sorted by rank first, so line comes before the flanks and support last,
    // whatever their places in this list. Among the equal flanks the order given decides the
    // sides.
    RMEntityArmyLayout::AddBrigades(&leader, {&support, &first, &line, &second, &third}, true, 12.0f);
    // The first row holds the battle line alone and sets the width to 6.
    ExpectOffset(line, Layer1Slot, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(6.0f, leader.groupWidth);
    // Then positive and negative from the outside in; the third flank does not fit the 2 left
    // between them and starts the next row, where the support brigade takes the middle.
    ExpectOffset(first, Layer1Slot, 2.0f, -1.45f);
    ExpectOffset(second, Layer1Slot, -2.0f, -1.45f);
    ExpectOffset(third, Layer1Slot, 2.0f, -2.9f);
    ExpectOffset(support, Layer1Slot, 0.0f, -2.9f);
    // Each row visited negative side first, then the centre, then the positive side.
    EXPECT_EQ(&second, Linked(line, RMFormationManager::behind, 1));
    EXPECT_EQ(&first, Linked(second, RMFormationManager::right, 1));
    EXPECT_EQ(&support, Linked(second, RMFormationManager::behind, 1));
    EXPECT_EQ(&third, Linked(support, RMFormationManager::right, 1));
}

TEST_F(RMEntityArmyLayoutTest, ShouldCentreSupportTroopsBetweenTheFlanks)
{
    TestFormationBrigade& leader = Leader();
    TestFormationBrigade& line = Brigade(BattleLine, 8);
    TestFormationBrigade& flank = Brigade(Flanking, 4);
    TestFormationBrigade& support = Brigade(Support, 3);
    RMEntityArmyLayout::AddBrigades(&leader, {&line, &flank, &support}, true, 12.0f);
    // Row width 8: the flank at +4 - 2, its inner edge at 0; the centre would start at -1.5 and
    // is lowered to 0 - 3 so that it ends at the flank.
    ExpectOffset(flank, Layer1Slot, 2.0f, -1.45f);
    // The offset is the middle of the brigade: it spans -3 to 0, so the middle is -1.5. That this
    // equals the start it would have had when centred is chance.
    ExpectOffset(support, Layer1Slot, -1.5f, -1.45f);
}

TEST_F(RMEntityArmyLayoutTest, ShouldRefuseBattleLineBehindOtherTroopsAndFlanksBehindSupport)
{
    TestFormationBrigade& leader = Leader();
    TestFormationBrigade& flank = Brigade(Flanking, 2);
    TestFormationBrigade& line = Brigade(BattleLine, 2);
    // The group already holds a flanking row with a battle-line brigade behind it.
    leader.GetFormationManager().Link(RMFormationManager::behind, 0, flank.GetAnchorLink());
    flank.GetFormationManager().Link(RMFormationManager::behind, 0, line.GetAnchorLink());
    // No new brigade is needed: the linked rows are collected and laid out again, so the check
    // meets the battle line after the flank.
    EXPECT_EQ(L"Cannot insert battleline unit behind other brigade type.",
              ThrownMessage([&] { RMEntityArmyLayout::AddBrigades(&leader, {}, true, 12.0f); }));
    // What was done before the refusal stays: both were previewed.
    EXPECT_NE(nullptr, flank.GetFormationManager().GetFormation(RMFormationManager::Preview));
    EXPECT_NE(nullptr, line.GetFormationManager().GetFormation(RMFormationManager::Preview));

    TestFormationBrigade& other = Leader();
    TestFormationBrigade& support = Brigade(Support, 2);
    TestFormationBrigade& lateFlank = Brigade(Flanking, 2);
    other.GetFormationManager().Link(RMFormationManager::behind, 0, support.GetAnchorLink());
    support.GetFormationManager().Link(RMFormationManager::behind, 0, lateFlank.GetAnchorLink());
    // The new support brigade is merged by rank, but wherever it lands lateFlank still comes after
    // support.
    EXPECT_EQ(L"Cannot insert flanking troops behind support troops.",
              ThrownMessage([&] { RMEntityArmyLayout::AddBrigades(&other, {&Brigade(Support, 1)}, true, 12.0f); }));
}

TEST_F(RMEntityArmyLayoutTest, ShouldRefuseALeaderThatIsMissingOrDeleted)
{
    EXPECT_EQ(L"Error adding brigades to group. Leader is invalid.",
              ThrownMessage([&] { RMEntityArmyLayout::AddBrigades(nullptr, {}, false, 12.0f); }));
    TestFormationBrigade& leader = Leader();
    leader.defunct = true;
    EXPECT_EQ(L"Error adding brigades to group. Leader is invalid.",
              ThrownMessage([&] { RMEntityArmyLayout::AddBrigades(&leader, {}, false, 12.0f); }));
    // The leader is checked before anything is stored; otherwise the empty list would have set the
    // width to 12, as it does for a valid leader.
    EXPECT_FLOAT_EQ(-1.0f, leader.groupWidth);
}

TEST_F(RMEntityArmyLayoutTest, ShouldCollectRowsInDescendingRankAndMergeNewBrigadesAfterTheirEquals)
{
    TestFormationBrigade& leader = Leader();
    TestFormationBrigade& low = Brigade(0.0f, 1);
    TestFormationBrigade& high = Brigade(BattleLine, 1);
    TestFormationBrigade& middle = Brigade(Flanking, 1);
    TestFormationBrigade& tie = Brigade(Flanking, 1);
    TestFormationBrigade& back = Brigade(Support, 1);
    RMFormationManager& block = leader.GetFormationManager();
    block.Link(RMFormationManager::behind, 0, low.GetAnchorLink());
    low.GetFormationManager().Link(RMFormationManager::right, 0, high.GetAnchorLink());
    high.GetFormationManager().Link(RMFormationManager::right, 0, middle.GetAnchorLink());
    middle.GetFormationManager().Link(RMFormationManager::right, 0, tie.GetAnchorLink());
    low.GetFormationManager().Link(RMFormationManager::behind, 0, back.GetAnchorLink());
    RMEntityArmyLayout::Brigades list;
    RMEntityArmyLayout::CollectGroup(leader, list);
    // Sorting the front row by rank gives 10, 5, 5, 0, and middle stays ahead of tie because
    // equals keep their link order.
    EXPECT_EQ((RMEntityArmyLayout::Brigades{&high, &middle, &tie, &low, &back}), list);

    TestFormationBrigade& newFlank = Brigade(Flanking, 1);
    TestFormationBrigade& newTop = Brigade(20.0f, 1);
    TestFormationBrigade& newLast = Brigade(-20.0f, 1);
    // Rank 5 goes in behind the two brigades of rank 5 already there, 20 at the front and -20 at
    // the end.
    RMEntityArmyLayout::MergeByRank(list, {&newFlank, &newTop, &newLast});
    EXPECT_EQ((RMEntityArmyLayout::Brigades{&newTop, &high, &middle, &tie, &newFlank, &low, &back, &newLast}), list);
}

TEST_F(RMEntityArmyLayoutTest, ShouldTellSupportTroopsAndChooseTheRearGuard)
{
    TestFormationBrigade& a = Brigade(BattleLine, 1);
    TestFormationBrigade& b = Brigade(0.0f, 1);
    TestFormationBrigade& c = Brigade(Support, 1);
    EXPECT_FALSE(RMEntityArmyLayout::HasSupportTroops({&a, &b}));
    EXPECT_TRUE(RMEntityArmyLayout::HasSupportTroops({&a, &c}));

    // Of the brigades with a rear-guard rank of 0 or more the highest wins, and on a tie the one
    // listed first, as b and c at 2 show. A negative rank rules a brigade out even when it is
    // alone, as a is below.
    a.rearGuardRank = -1.0f;
    b.rearGuardRank = 2.0f;
    c.rearGuardRank = 2.0f;
    EXPECT_EQ(&b, RMEntityArmyLayout::ChooseRearGuard({&a, &b, &c}));
    EXPECT_EQ(&c, RMEntityArmyLayout::ChooseRearGuard({&a, &c, &b}));
    EXPECT_EQ(nullptr, RMEntityArmyLayout::ChooseRearGuard({&a}));
    b.rearGuardRank = 0.0f;
    EXPECT_EQ(&b, RMEntityArmyLayout::ChooseRearGuard({&a, &b}));
}
} // namespace
