// Tests of the game scene's handlers that act on the world: the stockpile buttons on the selected holding, the
// resource counter from the player faction's books and the quick-save key.
#include "game/hud/RMEntityGameScene.h"

#include "game/factions/RMFactionBooksFixture.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The two factions of the books fixture, "Raiders" the player's (index 1), and a game scene made by
// code: the handlers need no layout.
class RMEntityGameSceneHandlersTest : public RMFactionBooksFixture
{
protected:
    // The initialiser opens the scene before the body runs, so update flags raised while opening
    // it are wiped here. A later 0xff in g_GUIUpdateFlags can then only come from the handler
    // under test.
    RMEntityGameSceneHandlersTest() : m_scene(OpenGameScene()) { g_GUIUpdateFlags = 0; }
    ~RMEntityGameSceneHandlersTest() override
    {
        // The selection belongs to the game, not to this fixture, so its links are dropped first.
        // The scene goes next, and the base fixture is torn down only after this body.
        Game().GetSelection().clear();
        m_scene.reset();
    }
    // Writes the game's selection list directly, so the selection holds exactly this object
    // whatever was in it before.
    void SelectAlone(const RMCmdObject& object) const
    {
        Game().GetSelection().clear();
        Game().GetSelection().push_back(Link(object));
    }
    RMEntityFaction& Player() { return Faction(1); }

    std::unique_ptr<RMEntityGameScene> m_scene;
};

// What is selected, where it is, and the level of the holding before and after one press.
enum class Selected
{
    City,
    BrigadeInCity,
    Fort,
    BrigadeInFort,
    LooseBrigade,
};

// For the loose brigade no holding is meant to change: its before value goes to the city, which
// must still show it afterwards.
struct StockpileCase
{
    const char* name;
    Selected selected;
    bool increase;
    uint32_t before;
    // Equal to before when the press must have no effect: at 0 going down, at 3 going up, or with
    // a brigade outside both holdings.
    uint32_t after;
};

class RMEntityGameSceneStockpileTest : public RMEntityGameSceneHandlersTest,
                                       public testing::WithParamInterface<StockpileCase>
{
};

TEST_P(RMEntityGameSceneStockpileTest, ShouldMoveTheLevelOfTheSelectedHoldingByOneWithinItsRange)
{
    const StockpileCase& c = GetParam();
    RMCity& city = CityOf(Player(), 0x101, 500);
    auto& fort = BuildingOf<RMEntityFort>(Player(), 0x102);
    RMBrigade& brigade = BrigadeOf(Player(), 0x103, 0.0f);
    // Picks which holding the case is about; the other one serves as the control. LooseBrigade
    // counts as not in the fort.
    const bool inFort = c.selected == Selected::Fort || c.selected == Selected::BrigadeInFort;
    // The control holding starts at 1, which has room both ways within 0 to 3, so a press that
    // reached it by mistake would show in either direction.
    city.SetStockpileLevel(inFort ? 1u : c.before);
    fort.supplylevel = inFort ? c.before : 1u;
    // The container link alone places the brigade in a holding. Without it the handler finds no
    // stockpile to move, as the LooseBrigade case expects.
    if (c.selected == Selected::BrigadeInCity)
        brigade.containerLink = Link(city);
    if (c.selected == Selected::BrigadeInFort)
        brigade.containerLink = Link(fort);
    switch (c.selected)
    {
    case Selected::City:
        SelectAlone(city);
        break;
    case Selected::Fort:
        SelectAlone(fort);
        break;
    // The three brigade cases all select the brigade itself; they differ only in the container
    // link set above.
    default:
        SelectAlone(brigade);
        break;
    }

    if (c.increase)
        m_scene->OnIncreaseStockpile();
    else
        m_scene->OnDecreaseStockpile();

    EXPECT_EQ(c.after, inFort ? fort.supplylevel : city.GetStockpileLevel());
    EXPECT_EQ(1u, inFort ? city.GetStockpileLevel() : fort.supplylevel) << "the other holding stays";
    EXPECT_EQ(0xffu, g_GUIUpdateFlags) << "the display is refreshed in every case";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, RMEntityGameSceneStockpileTest,
    testing::Values(StockpileCase{"CityUp", Selected::City, true, 0, 1},
                    StockpileCase{"BrigadeInCityUpFromTwo", Selected::BrigadeInCity, true, 2, 3},
                    StockpileCase{"BrigadeInCityUpAtThree", Selected::BrigadeInCity, true, 3, 3},
                    StockpileCase{"BrigadeInCityDown", Selected::BrigadeInCity, false, 3, 2},
                    StockpileCase{"CityDownAtZero", Selected::City, false, 0, 0},
                    StockpileCase{"FortUp", Selected::Fort, true, 1, 2},
                    StockpileCase{"FortUpAtThree", Selected::Fort, true, 3, 3},
                    StockpileCase{"BrigadeInFortDown", Selected::BrigadeInFort, false, 2, 1},
                    StockpileCase{"LooseBrigade", Selected::LooseBrigade, true, 2, 2}),
    [](const testing::TestParamInfo<StockpileCase>& info) { return std::string(info.param.name); });

// Nothing is passed to SelectAlone here, so the handler must cope with an empty selection and
// still raise the flags.
TEST_F(RMEntityGameSceneHandlersTest, ShouldRefreshTheDisplayWhenNothingIsSelected)
{
    m_scene->OnDecreaseStockpile();
    EXPECT_EQ(0xffu, g_GUIUpdateFlags);
}

// With no menu, dialog, tutorial or wheel up, Escape lets go of the selection before it opens the menu.
TEST_F(RMEntityGameSceneHandlersTest, ShouldEscapeFromASelectionByClearingIt)
{
    RMCity& city = CityOf(Player(), 0x301, 100);
    SelectAlone(city);
    m_scene->CancelAndMenu();
    EXPECT_EQ(0u, Game().CountSelected(0));
    EXPECT_EQ(0xffu, g_GUIUpdateFlags);
}

TEST_F(RMEntityGameSceneHandlersTest, ShouldShowThePlayersBooksInTheCounterEachPairTheOtherWayRound)
{
    RMEntityFaction& player = Player();
    player.AddBaseIncome(-40);
    CityOf(player, 0x201, 120, 1.0f);
    CityOf(Wardens(), 0x202, 70);
    RMCity& held = CityOf(player, 0x203, 30);
    // Owned by faction 0 but captured by the player: its 30 must appear in row 2 and stay out of
    // the 120 home recruits of row 1. The Wardens' own 70 appears in neither.
    held.faction = 0;
    held.captorFaction = 1;
    BrigadeOf(player, 0x204, 0.0f, 5);
    SetRule("constwall1cost", 6.0f);
    // With no income per head the city populations add nothing, so the daily income is exactly the
    // base of -40.
    SetRule("constincomepercitypopperday", 0.0f);
    // The books are worked out once the rules and cities are set. The assertions below stop the
    // test if the books themselves are off, so that a later mismatch points at the counter.
    player.UpdateIncome();
    player.RecountRecruits();
    ASSERT_EQ(-40, player.GetDailyIncome());
    ASSERT_EQ(6, player.GetDailyExpenses());

    // The argument true snaps the rows, so current values equal their targets without any
    // animation step.
    m_scene->UpdateResourceCounter(true);

    const RMResourceSummary& summary = m_scene->GetResourceSummary();
    EXPECT_EQ(6.0f, summary.GetRow(0).targetFirst);
    EXPECT_EQ(-40.0f, summary.GetRow(0).targetSecond) << "the income is signed";
    EXPECT_EQ(7.0f, summary.GetRow(1).targetFirst) << "home recruits used: 2 for the walls, 5 for the brigade";
    EXPECT_EQ(120.0f, summary.GetRow(1).targetSecond);
    EXPECT_EQ(0.0f, summary.GetRow(2).targetFirst);
    EXPECT_EQ(30.0f, summary.GetRow(2).targetSecond);
    EXPECT_EQ(30.0f, summary.GetRow(2).currentSecond) << "a snapped row shows its numbers at once";
}

TEST_F(RMEntityGameSceneHandlersTest, ShouldLeaveTheCounterWhenThePlayerFactionIsNotInTheList)
{
    Player().AddBaseIncome(25);
    Player().UpdateIncome();
    // Fills the row with 25 first, so that a counter left alone can be told from one reset to
    // zero.
    m_scene->UpdateResourceCounter(true);
    // The player is the last of the two factions, so this takes it out of the list and the next
    // update finds no books to read.
    Game().GetFactions().pop_back();
    m_scene->UpdateResourceCounter(false);
    EXPECT_EQ(25.0f, m_scene->GetResourceSummary().GetRow(0).targetSecond);
    EXPECT_EQ(25.0f, m_scene->GetResourceSummary().GetRow(0).currentSecond);
}
} // namespace
