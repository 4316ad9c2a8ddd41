// Tests of the sample game's try-out script of the economy, city and general commands: it reads and runs to its end on the sample campaign and leaves what each of its lines asks for.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/frontend/RMDialogManager.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMGeneralPool.h"
#include "game/frontend/RMLevelUpWindow.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/settlements/RMCity.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMGame.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ScriptManager.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Runs the try-out script once on the sample campaign and compares the game before and after it.
// The test first sets up a scene and a dialog host, then notes the amounts that the script will
// change and checks the starting populations. After the run it checks income and cargo as the
// noted amount plus a fixed difference, and populations as plain numbers. It ends with the general
// pool and the two windows, which it reads through the same host, so scene and host have to
// outlive the run.
class RMScriptEconomyCommandsSampleTest : public RMSampleCampaignFixture
{
protected:
    // Dereferences the lookup directly, so an id passed here has to exist in the sample campaign.
    RMCmdObject& Object(uint32_t id) const { return *Game().FindCmdObjectById(id).Get(); }
};

TEST_F(RMScriptEconomyCommandsSampleTest, ShouldRunTheTryOutScriptToItsEndWithEveryLineDone)
{
    // The windows open through the game scene, as they do in play.
    const auto scene = std::make_unique<RMEntityGameScene>(m_application.get());
    const RMDialogHost host(*m_application, *scene);
    // The interface's sounds, as the game's start-up loads them: opening a window plays one.
    ASSERT_NE(m_application->GetSoundDesigner()->LoadGUISounds(false), 0);
    RMEntityFaction& korthenia = *Game().GetFaction(Game().GetPlayerFaction());
    const int32_t base = korthenia.GetBaseIncome();
    RMCmdObject& market = *Game().FindBuildingByTag(L"korthenmarket").Get();
    RMCity& korthen = static_cast<RMCity&>(Object(4097));
    RMCity& fellhold = static_cast<RMCity&>(Object(4113));
    RMCmdObject& line = Object(69633);
    // Copied by value before the run: market, line and korthen are references and will show the
    // new amounts afterwards.
    const float ore = market.cargo[RMCmdObject::CargoOre].amount;
    const float supplies = line.cargo[RMCmdObject::CargoSupplies].amount;
    const float cityOre = korthen.cargo[RMCmdObject::CargoOre].amount;
    // Guards the plain numbers checked after the run: Korthen goes from 120 to 100, Fellhold from
    // 80 to 50.
    ASSERT_EQ(korthen.totnatpop, 120u);
    ASSERT_EQ(fellhold.totnatpop, 80u);

    std::string log;
    EXPECT_EQ(RunSampleScript("Resources/Scripts/tests/economy.gsc", log), VX5Script::Finished) << log;

    EXPECT_EQ(korthenia.GetBaseIncome(), base + 20);
    EXPECT_FLOAT_EQ(market.cargo[RMCmdObject::CargoOre].amount, ore + 12.5f);
    EXPECT_FLOAT_EQ(line.cargo[RMCmdObject::CargoSupplies].amount, supplies + 10.0f);
    EXPECT_FLOAT_EQ(korthen.cargo[RMCmdObject::CargoOre].amount, cityOre + 4.0f);
    EXPECT_EQ(korthen.totnatpop, 100u);
    EXPECT_EQ(fellhold.totnatpop, 50u);

    ASSERT_EQ(Game().GetGeneralPool().size(), 1u);
    const RMGeneralDef& general = Game().GetGeneralPool().begin()->second;
    EXPECT_EQ(general.brigadeType, "general");
    EXPECT_EQ(general.name, VX5Language::FindTable(VX5LanguageGameTable).FindIndex("TipGeneral"));
    EXPECT_EQ(general.tooltip, 0u);
    EXPECT_EQ(general.pedia, VX5Language::FindTable(VX5LanguageGameTable).FindIndex("TipGeneral::ARTICLETITLE"));
    EXPECT_EQ(general.heroics, 3);

    // The cast gives null for a window of another class, so the assertion below also checks which
    // window sits in the slot.
    const auto* pool = dynamic_cast<RMGeneralPool*>(host.Window(RMDialogManager::GeneralPoolSlot));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetVilla(), nullptr);
    const auto* sheet = dynamic_cast<RMLevelUpWindow*>(host.Window(RMDialogManager::LevelUpSlot));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetBrigade(), &line);
}
} // namespace
