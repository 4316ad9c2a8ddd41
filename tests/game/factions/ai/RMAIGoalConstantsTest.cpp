// Tests of the AI constants: the kinds' "aiconst" sections, the shared keys and the threat-per-unit tables.
#include "game/factions/ai/RMAIGoal.h"
#include "support/AIForcesSupport.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Feeds small XML texts to the static loaders of RMAIGoal and reads the results back, either
// through the per-kind getters or from an array the test itself owns. The node handed to a loader
// belongs to the fixture, so a test needs no cleanup of its own.
class RMAIGoalConstantsTest : public AIForcesWorld
{
protected:
    // The first child of the text's root of that name.
    VX5ConfigNode& Node(const std::string& text, const std::string& name = "aiconst")
    {
        // Replacing the root frees the previous tree, so a node reference from an earlier call
        // must not be used after this one.
        m_root = VX5ConfigNode::FromXMLText(App(), text);
        // FirstChild also makes the found child the current one, which the return below relies on;
        // the two calls cannot be swapped.
        EXPECT_TRUE(m_root->FirstChild(name));
        return *m_root->CurrentChild();
    }
    // A node whose children are the text's elements.
    VX5ConfigNode& Rows(const std::string& text) { return Node("<rows>" + text + "</rows>", "rows"); }

private:
    // Owns the tree behind the reference that Node returns; the reference lives until the next
    // call or the end of the test.
    std::unique_ptr<VX5ConfigNode> m_root;
};

// The type is written "HoldGround" here, while its constants are expected under the same kind that
// "holdground" selects.
TEST_F(RMAIGoalConstantsTest, ShouldDispatchTheGoalTypeLowerCased)
{
    RMAIGoal::LoadTypeConstants(Node("<aiconst goaltype=\"HoldGround\"><constfriendlyweight>1.5</constfriendlyweight>"
                                     "<consthavenbonus>4</consthavenbonus>"
                                     "<brigadethreatperunit class=\"heavy\">3</brigadethreatperunit></aiconst>"));
    const float* record = RMAIGoal::GetKindConstants(RMAIGoal::GoalHoldGround);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(28, RMAIGoal::GetKindConstantCount(RMAIGoal::GoalHoldGround));
    EXPECT_EQ(1.5f, record[RMAIGoal::ConstFriendlyWeight]);
    // Index 27 is the last of the 28 entries and belongs to consthavenbonus.
    EXPECT_EQ(4.0f, record[27]);
    // Index 23 is the first entry behind the shared ones, which take 0 to 22. The text doesn't
    // give its key, so it reads 0.
    EXPECT_EQ(0.0f, record[23]);
    // The threat row sits in the same node but goes to the kind's separate table, indexed by
    // threat class instead of by constant.
    EXPECT_EQ(3.0f, RMAIGoal::GetKindThreatTable(RMAIGoal::GoalHoldGround)[RMBrigadeType::ThreatHeavy]);
    // Another kind is not touched.
    EXPECT_EQ(0.0f, RMAIGoal::GetKindConstants(RMAIGoal::GoalRaid)[RMAIGoal::ConstFriendlyWeight]);
}

TEST_F(RMAIGoalConstantsTest, ShouldRefuseAGoalTypeWithoutConstants)
{
    for (const char* type : {"managetraderoute", "ManageTradeRoute", "", "sheep"})
    {
        std::string lowered = type;
        // The message quotes the lowered name, so "ManageTradeRoute" is expected back as
        // "managetraderoute".
        std::transform(lowered.begin(), lowered.end(), lowered.begin(), ::tolower);
        VX5ConfigNode& node = Node(std::string("<aiconst goaltype=\"") + type + "\"/>");
        EXPECT_EQ(L"Unknown ai goal type: " + std::wstring(lowered.begin(), lowered.end()),
                  ThrownMessage([&node] { RMAIGoal::LoadTypeConstants(node); }))
            << type;
    }
}

// The records' lengths, their own keys' places and which kinds have a threat table.
struct KindCase
{
    // One row per goal kind. The count covers the whole record, shared entries included, and is 0
    // for a kind that keeps no record. The last key fills the record's final entry where there is
    // one.
    int32_t goalType;
    const char* name;
    int32_t count;
    const char* lastKey;
    bool threatTable;
};

class RMAIGoalKindConstants : public RMAIGoalConstantsTest, public testing::WithParamInterface<KindCase>
{
};

// The last key gets 7 and a shared key 2, so a wrong offset shows as the wrong number. For
// "defend" the count is 35, and the 7 must turn up at index 34.
TEST_P(RMAIGoalKindConstants, ShouldReadTheKindsOwnKeysBehindTheSharedOnes)
{
    const KindCase& kind = GetParam();
    RMAIGoal::LoadTypeConstants(Node(std::string("<aiconst goaltype=\"") + kind.name + "\"><" + kind.lastKey +
                                     ">7</" + kind.lastKey + "><constundefendedcityvalue>2</constundefendedcityvalue>"
                                     "<brigadethreatperunit class=\"trireme\">9</brigadethreatperunit></aiconst>"));
    EXPECT_EQ(kind.count, RMAIGoal::GetKindConstantCount(kind.goalType));
    const float* record = RMAIGoal::GetKindConstants(kind.goalType);
    if (kind.count > 0)
    {
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(7.0f, record[kind.count - 1]);
        EXPECT_EQ(2.0f, record[RMAIGoal::ConstUndefendedCityValue]);
    }
    else
    {
        EXPECT_EQ(nullptr, record);
    }
    // Looking the value up by key must work for kinds without a record too: "managesheep" has a
    // null record, yet maxsheepbrigades still gives 7.
    EXPECT_EQ(7.0f, RMAIGoal::GetKindValue(kind.goalType, kind.lastKey));
    const float* table = RMAIGoal::GetKindThreatTable(kind.goalType);
    // The node carries a threat row for every kind, so a kind without a table has to pass over it
    // without failing. "defensemanager" shows that a record doesn't imply a table.
    EXPECT_EQ(kind.threatTable, table != nullptr);
    if (table != nullptr)
    {
        EXPECT_EQ(9.0f, table[RMBrigadeType::ThreatTrireme]);
    }
}

// With 23 shared entries, the 24 of "defensemanager" leave one entry of its own and the 28 of
// "raid" leave five. The key constmaxbrigades ends both "offense" and "raid", but at index 26 in
// one and 27 in the other, so a key's place depends on the kind.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RMAIGoalKindConstants,
    testing::Values(KindCase{RMAIGoal::GoalCombat, "combat", 26, "constevalplandaysdelta", true},
                    KindCase{RMAIGoal::GoalDefend, "defend", 35, "constmaxships", true},
                    KindCase{RMAIGoal::GoalHoldGround, "holdground", 28, "consthavenbonus", true},
                    KindCase{RMAIGoal::GoalOffense, "offense", 27, "constmaxbrigades", true},
                    KindCase{RMAIGoal::GoalRaid, "raid", 28, "constmaxbrigades", true},
                    KindCase{RMAIGoal::GoalRout, "rout", 35, "constminreturndist", true},
                    KindCase{RMAIGoal::GoalDefenseManager, "defensemanager", 24, "constsearchrange", false},
                    KindCase{RMAIGoal::GoalManageMigrants, "managemigrants", 0, "minpropspacing", false},
                    KindCase{RMAIGoal::GoalManageSheep, "managesheep", 0, "maxsheepbrigades", false}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(RMAIGoalConstantsTest, ShouldRefuseARecordShorterThanTheSharedConstants)
{
    // One entry short of the 23 shared constants, the largest size that must still be refused.
    float record[22] = {};
    VX5ConfigNode& node = Node("<aiconst goaltype=\"raid\"/>");
    EXPECT_EQ(L"Number of goal constants cannot be less the number of shared constants.",
              ThrownMessage([&] { RMAIGoal::LoadConstants(node, record, 22); }));
}

TEST_F(RMAIGoalConstantsTest, ShouldSetTheSharedConstantsAndLeaveTheOwnEntries)
{
    float record[25];
    // A filler of 5 tells entries that were reset to 0 from entries that were left alone.
    std::fill(std::begin(record), std::end(record), 5.0f);
    RMAIGoal::LoadConstants(Node("<aiconst><constenemybrigadedist>12</constenemybrigadedist></aiconst>"), record, 25);
    EXPECT_EQ(12.0f, record[RMAIGoal::ConstEnemyBrigadeDist]);
    // A shared key missing from the node is set to 0 and doesn't keep its old value.
    EXPECT_EQ(0.0f, record[0]);
    EXPECT_EQ(0.0f, record[22]);
    // Entries 23 and 24 lie behind the shared block, and LoadConstants must not write them even
    // though the given length covers them.
    EXPECT_EQ(5.0f, record[23]);
    EXPECT_EQ(5.0f, record[24]);
}

TEST_F(RMAIGoalConstantsTest, ShouldResetTheThreatTableAndLetALaterRowWin)
{
    float table[RMAIGoal::ThreatClassCount];
    // The filler of 8 must be gone from classes without a row, which proves that the table is
    // cleared before the rows are read.
    std::fill(std::begin(table), std::end(table), 8.0f);
    // The class "lightmelee" comes twice, so 2.5 replaces 1 and is not added to it. The foreign
    // element between the rows must neither fail nor end the reading, or 2.5 and the catapult's 4
    // would be lost.
    RMAIGoal::LoadThreatTable(Rows("<brigadethreatperunit class=\"lightmelee\">1</brigadethreatperunit>"
                                   "<other/><brigadethreatperunit class=\"lightmelee\">2.5</brigadethreatperunit>"
                                   "<brigadethreatperunit class=\"catapult\">4</brigadethreatperunit>"),
                              table);
    EXPECT_EQ(2.5f, table[RMBrigadeType::ThreatLightMelee]);
    EXPECT_EQ(4.0f, table[RMBrigadeType::ThreatCatapult]);
    EXPECT_EQ(0.0f, table[RMBrigadeType::ThreatNone]);
    EXPECT_EQ(0.0f, table[RMBrigadeType::ThreatTrireme]);
    VX5ConfigNode& bad = Rows("<brigadethreatperunit class=\"dragon\">1</brigadethreatperunit>");
    EXPECT_EQ(L"Unknown threat class dragon", ThrownMessage([&] { RMAIGoal::LoadThreatTable(bad, table); }));
}
} // namespace
