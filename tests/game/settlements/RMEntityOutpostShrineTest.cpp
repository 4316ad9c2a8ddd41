// Tests of the outpost and the shrine: their daily costs, menus, icons, status lines, rollovers and news messages.
#include "game/settlements/RMEntityOutpost.h"
#include "game/settlements/RMEntityShrine.h"

#include "game/hud/ContextCommandRecord.h"
#include "game/settlements/RMHoldingKindsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Puts the same questions to an outpost and a shrine at the same stages, so that the places where
// the two differ stand out. Stage 0 is a ruin, a fraction is construction and 1.0 is complete.
// Each daily cost comes from a rule constant that is rounded to a whole amount, and that amount
// reaches the faction's expenses, the status line and the news. The rules are shared state and are
// set before the holdings are asked.
class RMEntityOutpostShrineTest : public RMHoldingKindsFixture
{
};
} // namespace

TEST_F(RMEntityOutpostShrineTest, ShouldRoundTheDailyCostAndChargeAShrineEvenInRuins)
{
    struct Case
    {
        float rule;
        float stage;
        int32_t outpost;
        int32_t shrine;
    };
    // 2.5 rounds up to 3, 2.49 down to 2; at stage 0 only the shrine costs.
    for (const Case& c : {Case{2.5f, 1.0f, 3, 3}, Case{2.49f, 1.0f, 2, 2}, Case{2.5f, 0.0f, 0, 3}, Case{2.5f, 0.3f, 3, 3}})
    {
        SetRule("constoutpostcostperday", c.rule);
        // Despite the word income in its name, this rule is charged as the shrine's cost.
        SetRule("constshrineincomeperday", c.rule);
        EXPECT_EQ(c.outpost, Holding<RMEntityOutpost>(c.stage).GetDailyCost()) << c.rule << " " << c.stage;
        EXPECT_EQ(c.shrine, Holding<RMEntityShrine>(c.stage).GetDailyCost()) << c.rule << " " << c.stage;
    }
    // The faction's budget books the same amounts.
    SetRule("constoutpostcostperday", 2.5f);
    // A faction of its own, so that the holdings made in the loop do not count in its budget.
    RMEntityFaction& raiders = Faction(1);
    // The shrine's rule is still 2.5 from the last case, so it books 3; the ruined outpost adds 0.
    Holding<RMEntityShrine>(0.0f, 1);
    Holding<RMEntityOutpost>(0.0f, 1);
    // Adds up the budget anew, so it has to run after both holdings are placed.
    raiders.UpdateIncome();
    EXPECT_EQ(3, raiders.GetDailyExpenses());
}

TEST_F(RMEntityOutpostShrineTest, ShouldRoundTheConstructionPercentDownForAnOutpostAndUpForAShrine)
{
    SetRule("constoutpostcostperday", 4.0f);
    SetRule("constshrineincomeperday", 6.0f);
    // 0.255 is 25.5 percent, which lies between the two roundings: 25 for the outpost, 26 for the
    // shrine.
    RMEntityOutpost& outpost = Holding<RMEntityOutpost>(0.255f);
    RMEntityShrine& shrine = Holding<RMEntityShrine>(0.255f);
    EXPECT_EQ(L"Built 25", Expanded(outpost.BuildStatusText(0)));
    // The construction text also answers to a line other than 0, unlike the cost below.
    EXPECT_EQ(L"Built 26", Expanded(shrine.BuildStatusText(3)));
    EXPECT_EQ(L"Construction: Being built", Expanded(outpost.BuildRolloverTooltip(2).text));
    // Built, or in ruins: the cost in line 0 only.
    for (const float stage : {1.0f, 0.0f})
    {
        outpost.SetStage(stage);
        shrine.SetStage(stage);
        // The line shows the rule's amount for a ruined outpost too, although its GetDailyCost is
        // 0 at that stage.
        EXPECT_EQ(L"-4 #ff4", Expanded(outpost.BuildStatusText(0))) << stage;
        EXPECT_EQ(L"-6 #ff4", Expanded(shrine.BuildStatusText(0))) << stage;
        EXPECT_EQ(L"", Expanded(shrine.BuildStatusText(1))) << stage;
        EXPECT_EQ(L"Upkeep: The post costs", Expanded(outpost.BuildRolloverTooltip(0).text)) << stage;
        EXPECT_EQ(L"Offerings: The shrine costs", Expanded(shrine.BuildRolloverTooltip(0).text)) << stage;
        EXPECT_EQ(L"", Expanded(shrine.BuildRolloverTooltip(1).text)) << stage;
    }
}

TEST_F(RMEntityOutpostShrineTest, ShouldShowIconsAndAmountsByStage)
{
    struct Case
    {
        float stage;
        uint32_t kindIndex;
        int32_t icon;
        float amount;
    };
    for (const Case& c : {Case{0.0f, 0, -1, 0.0f}, Case{0.5f, 1, 77, 0.5f}, Case{1.0f, 1, 27, 0.0f}})
    {
        RMEntityOutpost& outpost = Holding<RMEntityOutpost>(c.stage);
        RMEntityShrine& shrine = Holding<RMEntityShrine>(c.stage);
        EXPECT_EQ(c.kindIndex, outpost.GetKindIndex()) << c.stage;
        // The capped index stays at 1 even in ruins, where the outpost's plain index is 0.
        EXPECT_EQ(1u, shrine.GetCappedKindIndex());
        EXPECT_EQ(c.icon, outpost.GetIconSlot(0)) << c.stage;
        EXPECT_EQ(c.icon, shrine.GetIconSlot(0)) << c.stage;
        EXPECT_EQ(-1, shrine.GetIconSlot(1)) << c.stage;
        uint32_t cell = 0;
        EXPECT_FLOAT_EQ(c.amount, outpost.GetAmountFor(0, cell)) << c.stage;
        // The cell is written only along with an amount above 0; otherwise it keeps the 0 it
        // started with.
        EXPECT_EQ(c.amount > 0.0f ? 12u : 0u, cell) << c.stage;
        EXPECT_FLOAT_EQ(0.0f, shrine.GetAmountFor(1, cell)) << c.stage;
    }
    EXPECT_TRUE(Holding<RMEntityOutpost>(1.0f).IsKindOf(RMWorldObject::KindOutpost));
    // The two kinds exclude each other but share the building kind.
    EXPECT_FALSE(Holding<RMEntityOutpost>(1.0f).IsKindOf(RMWorldObject::KindShrine));
    EXPECT_TRUE(Holding<RMEntityShrine>(1.0f).IsKindOf(RMWorldObject::KindBuilding));
}

TEST_F(RMEntityOutpostShrineTest, ShouldWriteTheDailyAmountIntoTheExpensesOfItsNews)
{
    SetRule("constshrineincomeperday", 2.5f);
    RMEntityShrine& shrine = Holding<RMEntityShrine>(1.0f, Guards);
    // 2.5 is written as 3, without a sign, into the element whose id is "expenses"; the "income"
    // element stays empty.
    EXPECT_EQ("<p><span id=\"title\">Works of Ost</span> taken; <span id=\"expenses\">3</span><span id=\"income\"/></p>",
              Written(*shrine.PostMessage(MessageCaptured, nullptr)));
    // A message without an "expenses" element is posted as built.
    EXPECT_EQ("<p><span id=\"title\">Works of Ost</span> done</p>",
              Written(*shrine.PostMessage(MessageConstructionCompleted, nullptr)));
}

TEST_F(RMEntityOutpostShrineTest, ShouldOfferAbandonExceptForAShrineInRuins)
{
    using Grid = std::vector<std::pair<std::string, uint32_t>>;
    // Builds the whole menu, so that a command in an unexpected cell fails the comparison as well.
    // Only cells 0 and 6 are filled.
    const auto expected = [](uint32_t abandon)
    {
        Grid cells(RMCommandMenu::SlotCount, {"", 0});
        cells[0] = {"centercameraselect", 0};
        cells[6] = {"abandon", abandon};
        return cells;
    };
    EXPECT_EQ(expected(0), Cells(Holding<RMEntityOutpost>(0.0f)));
    // The command keeps its cell in a ruined shrine but carries code 51 instead of 0; an outpost
    // in ruins may still be abandoned.
    EXPECT_EQ(expected(51), Cells(Holding<RMEntityShrine>(0.0f)));
    // Half built is enough to lift the refusal.
    EXPECT_EQ(expected(0), Cells(Holding<RMEntityShrine>(0.5f)));
}
