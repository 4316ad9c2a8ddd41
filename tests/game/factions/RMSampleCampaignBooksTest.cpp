// Tests of the faction's books on the sample campaign: the player is told once, through the tutorial tip, when the
// day's expenses outrun the income; a computer faction in the red is not.
#include "game/RMSampleCampaignFixture.h"
#include "game/factions/RMEntityFaction.h"
#include "game/frontend/RMTipManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMEventNotice.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
class RMSampleCampaignBooks : public RMSampleCampaignFixture
{
protected:
    RMSampleCampaignBooks() { Game().GetTips().Load(); }

    RMEntityFaction& Faction(uint32_t index) const { return *Game().GetFactions().at(index); }
    // A faction whose base income is far below anything it could owe.
    static void Bankrupt(RMEntityFaction& faction) { faction.AddBaseIncome(-100000); }
};
} // namespace

TEST_F(RMSampleCampaignBooks, ShouldTellThePlayerOnceWhenTheExpensesOutrunTheIncome)
{
    const uint32_t outOfGold = RMTipManager::FindTip("outofgold");
    RMEntityGameScene scene(m_application.get());
    RMEntityFaction& player = Faction(Game().GetPlayerFaction());
    player.UpdateIncome();
    ASSERT_LE(player.GetDailyExpenses(), player.GetDailyIncome()) << "the campaign starts within its means";
    EXPECT_FALSE(Game().GetTips().GetTutorialTip(outOfGold).shown);

    Bankrupt(player);
    player.UpdateIncome();
    player.UpdateIncome();
    EXPECT_TRUE(Game().GetTips().GetTutorialTip(outOfGold).shown);
    ASSERT_EQ(1u, Game().GetNotices().size());
    EXPECT_EQ(RMTipManager::NoticeSlot, Game().GetNotices().back()->GetPortraitSlot());
    EXPECT_FLOAT_EQ(1.0f, player.GetUnpaidFraction());
    Game().GetNotices().clear();
}

TEST_F(RMSampleCampaignBooks, ShouldNotTellThePlayerOfAComputerFactionInTheRed)
{
    RMEntityGameScene scene(m_application.get());
    for (uint32_t index = 0; index < Game().GetFactions().size(); ++index)
        if (index != Game().GetPlayerFaction())
        {
            Bankrupt(Faction(index));
            Faction(index).UpdateIncome();
        }
    EXPECT_FALSE(Game().GetTips().GetTutorialTip(RMTipManager::FindTip("outofgold")).shown);
    EXPECT_TRUE(Game().GetNotices().empty());
}
