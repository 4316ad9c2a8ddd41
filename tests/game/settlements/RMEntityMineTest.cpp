// Tests of the mine: its stages, miners and ore, its income and status lines, the codes of sending brigades in, its trade node, its texts and its map record's ore pile.
#include "game/settlements/RMEntityMine.h"

#include "game/RMMapRecordBytes.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/settlements/RMEntityMineType.h"
#include "game/settlements/RMHoldingKindsFixture.h"
#include "game/units/RMPathRegion.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Checks a mine through the queries the game asks of it, with mines that the fixture builds at a
// chosen stage. The stage decides most answers: 1.0 is an untouched site, 1.5 is half built and
// 2.0 is working. Hired brigades pass from AddGeneral into GetMiners, and from there into the fill
// amount, the daily income and the texts. Rule constants, the day and the trade routes are shared
// state, so a test sets them before it asks. Tooltips land in the global g_cmdObjectTooltip and
// must be read before the next one is built.
class RMEntityMineTest : public RMHoldingKindsFixture
{
protected:
    // Leaves the owner to the fixture's default; a test that depends on the owner calls Holding
    // with a faction instead.
    RMEntityMine& Mine(float stage) { return Holding<RMEntityMine>(stage); }
    // Workers of that many units, held by the mine.
    void Hire(RMEntityMine& mine, uint32_t units) { mine.AddGeneral(&Crew(units, RMBrigadeType::SubclassWorker)); }
};
} // namespace

TEST_F(RMEntityMineTest, ShouldTellSiteConstructionAndWorkFromTheStage)
{
    struct Case
    {
        float stage;
        uint32_t kindIndex;
        bool underConstruction;
        // An icon of -1 means that the slot is empty.
        int32_t icon0;
        int32_t icon1;
        // While the mine is being built this is the part of the stage above 1, so 1.5 gives 0.5.
        // Once it works it is the share of miners, here 0 as nobody is hired.
        float amount0;
        // A bare site falls in 0.01 days whatever its type says; the other two stages take the
        // type's 6.0.
        float captureDays;
        float radius;
    };
    SetRule("constmineincomeperday", 1.0f);
    // View range 4: a site sees 2.0 at least, a mine at 1.5 sees 2.0, a working one 4.0.
    for (const Case& c : {Case{1.0f, 0, false, -1, -1, 0.0f, 0.01f, 2.0f}, Case{1.5f, 1, true, 77, -1, 0.5f, 6.0f, 2.0f},
                          Case{2.0f, 2, false, 65, 27, 0.0f, 6.0f, 4.0f}})
    {
        SCOPED_TRACE(c.stage);
        RMEntityMine& mine = Mine(c.stage);
        // Set on the type after the mine exists, as the getters below look the values up when
        // asked.
        mine.GetBuildingType()->constviewrange = 4.0f;
        mine.GetBuildingType()->constcapturedays = 6.0f;
        EXPECT_EQ(c.kindIndex, mine.GetKindIndex());
        EXPECT_EQ(c.underConstruction, mine.IsUnderConstruction());
        EXPECT_EQ(c.icon0, mine.GetIconSlot(0));
        EXPECT_EQ(c.icon1, mine.GetIconSlot(1));
        EXPECT_EQ(-1, mine.GetIconSlot(2));
        uint32_t cell = 0;
        EXPECT_FLOAT_EQ(c.amount0, mine.GetAmountFor(0, cell));
        EXPECT_FLOAT_EQ(c.captureDays, mine.GetCaptureWork());
        EXPECT_FLOAT_EQ(c.radius, mine.GetAreaRadius());
        float bar[3] = {};
        EXPECT_TRUE(mine.GetRolloverBars(bar));
        EXPECT_FLOAT_EQ(187.0f, bar[0]);
        EXPECT_FLOAT_EQ(158.0f, bar[1]);
        // The third bar carries the same fill as slot 0.
        EXPECT_FLOAT_EQ(c.amount0, bar[2]);
    }
}

TEST_F(RMEntityMineTest, ShouldCountMinersUpToFortyAndFillTheOrePile)
{
    // The rate is rounded for one miner before it is multiplied: 3 x 40 gives 120, where 2.5 x 40
    // would give 100.
    SetRule("constmineincomeperday", 2.5f);
    // A mine of two stages, so that a working mine updates.
    const std::unique_ptr<VX5ConfigNode> keys = VX5ConfigNode::FromXMLText(
        App(), "<article>Holding_Test</article><buildingstage><meshlayer>1</meshlayer></buildingstage>"
               "<buildingstage><meshlayer>2</meshlayer></buildingstage>");
    // Declared before the mine that uses it, so that it is destroyed after it.
    RMEntityMineType type(App(), keys.get());
    type.IncrementUseCount();
    std::unique_ptr<RMEntityMine> made(static_cast<RMEntityMine*>(type.CreateEntity()));
    RMEntityMine& mine = *made;
    // The route and the removal below name the mine by its ID, so it needs one first.
    mine.CheckIDConflict(++m_nextId);
    mine.SetStage(2.0f);
    mine.SetName(L"Ost");
    // The handle is kept because the list must drop the mine before the local pointer deletes it.
    const auto entry = Game().GetBuildings().Add(&mine, false);
    Wardens().AddObject(Link(mine));
    RMEntityFarm& end = BuildingOf<RMEntityFarm>(Wardens(), ++m_nextId);
    // Without a route the income below would be 0.
    Route(end.GetID(), mine.GetID());
    // The mine keeps its pile and lets it go with itself.
    auto* pile = new RMEntityCargoPile(App());
    mine.cargo[RMCmdObject::CargoOre].pile = Game().AddCargoPile(pile);
    Hire(mine, 50);
    // A general is no miner.
    mine.AddGeneral(&Crew(1, RMBrigadeType::SubclassGeneral));
    // The count itself is not capped. The limit of 40, the type's default, applies only where the
    // count is used.
    EXPECT_EQ(50u, mine.GetMiners());
    mine.Update();
    EXPECT_FLOAT_EQ(500.0f, pile->GetAmount());
    uint32_t cell = 0;
    // 50 of 40 would be 1.25; the fill stops at 1.
    EXPECT_FLOAT_EQ(1.0f, mine.GetAmountFor(0, cell));
    EXPECT_EQ(12u, cell);
    // 2.5 rounds to 3 a miner, for 40 of them.
    EXPECT_EQ(120, mine.GetDailyIncome());
    EXPECT_EQ(L"+120 #4f4", Expanded(mine.BuildStatusText(1)));
    EXPECT_EQ(L"50/40", Expanded(mine.BuildStatusText(0)));
    // A faction the game does not have shows no name.
    mine.faction = NamelessFaction;
    mine.BuildTooltip(nullptr, 0);
    EXPECT_EQ(L"Works of Ost of : Ore is dug 50/40", Expanded(g_cmdObjectTooltip.text));
    // Back to a faction the game has before the mine is taken out and destroyed.
    mine.faction = 0;
    // The faction and the game's list both refer to a mine that this test owns, so both let go of
    // it before it is deleted at the end of the scope.
    Wardens().RemoveBuilding(mine.GetID());
    Game().GetBuildings().Remove(entry);
}

TEST_F(RMEntityMineTest, ShouldEarnOnlyWhenWorkingOnAWorkingRoute)
{
    SetRule("constmineincomeperday", 2.49f);
    SetRule("consttraderouteblockdays", 2.0f);
    SetDay(50.0f);
    struct Case
    {
        const char* name;
        float stage;
        bool route;
        bool interrupted;
        // In the "building" case the income and the line differ: nothing is earned before stage
        // 2.0, but the line already shows what 10 miners bring over an open route, 10 x 2 = 20.
        int32_t income;
        const wchar_t* line;
        const wchar_t* rollover;
    };
    for (const Case& c : {Case{"working", 2.0f, true, false, 20, L"+20 #4f4", L"Ore: Ore sent"},
                          Case{"interrupted", 2.0f, true, true, 0, L"0 #f00", L"Ore: No route"},
                          Case{"no route", 2.0f, false, false, 0, L"0 #f00", L"Ore: No route"},
                          Case{"building", 1.5f, true, false, 0, L"+20 #4f4", L"Ore: Ore sent"}})
    {
        SCOPED_TRACE(c.name);
        RMEntityMine& mine = Mine(c.stage);
        if (c.route)
        {
            RMEntityFarm& end = BuildingOf<RMEntityFarm>(Wardens(), ++m_nextId);
            // On day 50 with a block of 2 days, an interruption on day 49 is one day old and still
            // stops the route; one on day -1000 is long over.
            Route(end.GetID(), mine.GetID()).lastinterupt = c.interrupted ? 49.0f : -1000.0f;
        }
        Hire(mine, 10);
        // 2.49 rounds to 2 a miner.
        EXPECT_EQ(c.income, mine.GetDailyIncome());
        EXPECT_EQ(c.line, Expanded(mine.BuildStatusText(1)));
        EXPECT_EQ(c.rollover, Expanded(mine.BuildRolloverTooltip(1).text));
    }
}

TEST_F(RMEntityMineTest, ShouldShowConstructionAndTheSiteTexts)
{
    RMEntityMine& site = Mine(1.0f);
    EXPECT_EQ(L"Site of Ost", Expanded(site.GetDisplayName()));
    site.BuildTooltip(nullptr, 0);
    EXPECT_EQ(L"Site of Ost: Old shafts", Expanded(g_cmdObjectTooltip.text));
    EXPECT_EQ(L"", Expanded(site.BuildStatusText(0)));
    EXPECT_EQ(L"", Expanded(site.BuildRolloverTooltip(0).text));

    RMEntityMine& building = Mine(1.5f);
    // Stage 1.5 is half of the way from 1 to 2, hence 50.
    EXPECT_EQ(L"Built 50", Expanded(building.BuildStatusText(0)));
    EXPECT_EQ(L"Construction: Being built", Expanded(building.BuildRolloverTooltip(0).text));
    building.faction = NamelessFaction;
    building.BuildTooltip(nullptr, 0);
    // Unlike a bare site, a mine being built names its owner, here blank, and its miners against
    // the capacity.
    EXPECT_EQ(L"Site of Ost of : Old shafts 0/40", Expanded(g_cmdObjectTooltip.text));
    RMEntityMine& working = Mine(2.0f);
    EXPECT_EQ(L"Works of Ost", Expanded(working.GetDisplayName()));
    EXPECT_EQ(L"Capacity: Miners", Expanded(working.BuildRolloverTooltip(0).text));
    EXPECT_EQ(L"", Expanded(working.BuildStatusText(2)));

    RMEntityMine& bare = Mine(2.0f);
    // An article of 0 counts as undefined, and asking for the name then throws instead of giving
    // an empty text.
    bare.GetBuildingType()->article = 0;
    EXPECT_EQ(L"String index not defined for building. ()", ThrownMessage([&] { bare.GetDisplayName(); }));
}

// The kind of brigade is checked before the stage, so infantry at a half-built mine gets 51 and
// not 34. A code of 0 lets the brigade in.
TEST_F(RMEntityMineTest, ShouldTakeOnlyWorkersAndSlavesAndOnlyWhenWorking)
{
    struct Case
    {
        const char* name;
        float stage;
        uint32_t subclass;
        // Slaves pass by this state alone; their subclass is 0, the same as the refused
        // infantry's.
        RMBrigade::BrigadeCaptiveState state;
        uint32_t code;
    };
    for (const Case& c : {Case{"infantry", 2.0f, 0, RMBrigade::CaptiveNormal, 51},
                          Case{"workers", 2.0f, RMBrigadeType::SubclassWorker, RMBrigade::CaptiveNormal, 0},
                          Case{"slaves", 2.0f, 0, RMBrigade::CaptiveSlave, 0},
                          Case{"workers at a building mine", 1.5f, RMBrigadeType::SubclassWorker, RMBrigade::CaptiveNormal, 34},
                          Case{"infantry at a building mine", 1.5f, 0, RMBrigade::CaptiveNormal, 51}})
    {
        SCOPED_TRACE(c.name);
        RMEntityMine& mine = Mine(c.stage);
        RMBrigade& crew = Crew(5, c.subclass, c.state);
        EXPECT_EQ(c.code, mine.GetTargetCommandCode({&crew}));
    }
    // A group dummy is no brigade to send in.
    RMEntityMine& mine = Mine(2.0f);
    RMBrigade& dummy = Crew(0);
    dummy.dummy = true;
    // The dummy is passed over, which leaves nobody to refuse.
    EXPECT_EQ(0u, mine.GetTargetCommandCode({&dummy}));
}

// A mine that already has a route still offers itself; only a water search or an unfinished stage
// rules it out.
TEST_F(RMEntityMineTest, ShouldBeALandTradeNodeOnceWorking)
{
    struct Case
    {
        float stage;
        bool water;
        bool route;
        bool itself;
    };
    for (const Case& c : {Case{2.0f, false, false, true}, Case{2.0f, true, false, false}, Case{1.5f, false, false, false},
                          Case{2.0f, false, true, true}})
    {
        RMEntityMine& mine = Mine(c.stage);
        if (c.route)
            Route(BuildingOf<RMEntityFarm>(Wardens(), ++m_nextId).GetID(), mine.GetID());
        // Starts empty and must stay so when the mine does not qualify.
        RMCmdObject::Link found;
        mine.FindFreeTradeNode(found, VX5Vector(), c.water);
        EXPECT_EQ(c.itself ? static_cast<RMCmdObject*>(&mine) : nullptr, found.Get()) << c.stage << c.water << c.route;
    }
}

TEST_F(RMEntityMineTest, ShouldOfferATradeRouteOnlyToThePlayersWorkingMineWithoutOne)
{
    // Returns the type of the command offered, or an empty string for none. The flag starts at 7
    // to show that it is reset to 0 even when nothing is offered.
    const auto offered = [](RMEntityMine& mine)
    {
        ContextCommandRecord out;
        uint32_t flag = 7;
        mine.AddContextCommands(out, flag);
        EXPECT_EQ(0u, flag);
        return out.commandType;
    };
    EXPECT_EQ("", offered(Holding<RMEntityMine>(2.0f, 0)));
    // The player's own mine, but still being built.
    EXPECT_EQ("", offered(Holding<RMEntityMine>(1.5f, 1)));
    RMEntityMine& own = Holding<RMEntityMine>(2.0f, 1);
    EXPECT_EQ("createtraderoute", offered(own));
    // A selected mine of another faction does not pair with it.
    RMEntityMine& theirs = Holding<RMEntityMine>(2.0f, 0);
    Game().GetSelection().push_back(theirs.GetGameListLink());
    EXPECT_EQ("", offered(own));
    // Cleared so that the route added next is the only reason left to withhold the command.
    Game().ClearSelection();
    Route(BuildingOf<RMEntityFarm>(Faction(1), ++m_nextId).GetID(), own.GetID());
    EXPECT_EQ("", offered(own));
}

// The capacity is read from the keys and falls back to 40 without them, while the portrait count
// ignores its key: 3 is given and 16 stays.
TEST_F(RMEntityMineTest, ShouldKeepTheUnitCapacityAndShowSixteenPortraits)
{
    const std::unique_ptr<VX5ConfigNode> keyed =
        VX5ConfigNode::FromXMLText(App(), "<unitcapacity>25</unitcapacity><numportraits>3</numportraits>");
    const RMEntityMineType type(App(), keyed.get());
    EXPECT_EQ(25, type.unitcapacity);
    EXPECT_EQ(16, type.numportraits);
    const RMEntityMineType plain(App(), nullptr);
    EXPECT_EQ(40, plain.unitcapacity);
    // The type answers to its own code and to that of buildings in general.
    EXPECT_TRUE(plain.IsKindOf(VX5FourCC("MINE")));
    EXPECT_TRUE(plain.IsKindOf(VX5FourCC("BLDG")));
}
