// Tests of the sample game's tutorial: its map chosen by the scenario's name, the objects its steps look up, its
// lessons loaded as the script "tutorial", and steps run on its own towns, farm, fort and brigades, trade routes
// included.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/camera/CameraLogic.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/MapLoadItem.h"
#include "game/world/RMGameSaveReferences.h"
#include "game/scripting/RMScriptCommandTestSupport.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

namespace
{
// ---- the map of a scenario

TEST(MapLoadItemForScenarioTest, ShouldTakeTheMapOfTheScenariosNameInItsDataFolderOnlyWhenThereIsOne)
{
    struct Case
    {
        const wchar_t* scenario;
        // The one path that the probe reports as existing. An empty value matches no real path, so
        // that scenario has no map of its own.
        const wchar_t* present;
        const wchar_t* map;
    };
    for (const Case& c : {
             // The expected map lies in "data" beside the scenario, takes its name with ".map" and
             // keeps the separator its path uses. The last rows must fall back to the default
             // name: "saves/first.sav" would need first.map, not other.map, and an empty scenario
             // must not pick up a map called just ".map".
             Case{L"Resources/tutorial.xml", L"Resources/data/tutorial.map", L"Resources/data/tutorial.map"},
             Case{L"resources\\tutorial.xml", L"resources\\data\\tutorial.map", L"resources\\data\\tutorial.map"},
             Case{L"tutorial.xml", L"data\\tutorial.map", L"data\\tutorial.map"},
             Case{L"resources\\campaign.xml", L"", MapLoadItem::FileName},
             Case{L"Resources/tutorial.xml", L"", MapLoadItem::FileName},
             Case{L"saves/first.sav", L"saves/data/other.map", MapLoadItem::FileName},
             Case{L"", L"data\\.map", MapLoadItem::FileName},
         })
    {
        const std::wstring present = c.present;
        std::set<std::wstring> asked;
        // The probe compares whole paths exactly, so a path built with the other separator would
        // count as missing and give the default name.
        const std::wstring map = MapLoadItem::ForScenario(
            c.scenario, [&](const std::wstring& path) { return asked.insert(path), path == present; });
        EXPECT_EQ(map, c.map) << VX5ToNarrow(c.scenario);
    }
    // Without a probe nothing can be checked, so even a scenario that could have its own map gets
    // the default name.
    EXPECT_EQ(MapLoadItem::ForScenario(L"Resources/tutorial.xml", nullptr), MapLoadItem::FileName);
}

// The tutorial scenario on its own map, with a game scene for the steps' captions and camera.
class RMTutorialScenarioWorld : public RMSampleCampaignFixture
{
public:
    // The fort is looked up by this id and not by a name; the resupply step reports a missing one
    // as "3248".
    static constexpr uint32_t FortId = 3248;

    // The base is built first, so m_application is there when the scene takes its pointer.
    RMTutorialScenarioWorld()
        : RMSampleCampaignFixture(L"resources\\data\\tutorial.map", L"resources\\tutorial.xml"),
          m_scene(std::make_unique<RMEntityGameScene>(m_application.get()))
    {
    }
    ~RMTutorialScenarioWorld() override
    {
        // This body runs before the base is torn down, so the game and its camera are still alive.
        // The camera must let go of the scene while the pointer is valid, so the reset comes last.
        Game().GetStrategyCamera().DeleteAllActions();
        Game().GetStrategyCamera().ForgetScene(m_scene.get());
        m_scene.reset();
    }

    RMApp* App() const { return m_application.get(); }

    // The object found, or the test's end with the name.
    template <class T> static T& Found(T* object, const wchar_t* name)
    {
        // The lookups return references, so a null result cannot be handed on. GoogleTest's fatal
        // assertions need a void function; an exception ends the test from here and is reported
        // with its text.
        if (object == nullptr)
            throw std::runtime_error("The tutorial has no " + VX5ToNarrow(name) + ".");
        return *object;
    }
    RMBrigade& Brigade(const wchar_t* name) const
    {
        auto found = FindBrigadeByName(Game(), name);
        return Found(found.Get(), name);
    }
    RMCity& City(const wchar_t* name) const
    {
        // Cities are matched in any case, so "dravena" and "Dravena" give the same one; the
        // brigade and building lookups want the exact spelling.
        auto found = FindCityNoCase(Game(), name);
        return Found(found.Get(), name);
    }
    RMEntityBuilding& Farm() const
    {
        return Found(FindBuildingByName(Game(), L"Dravena Farm").Get(), L"Dravena Farm");
    }
    // The caption number on show (0 for none).
    uint32_t Caption() const
    {
        // The caption manager knows a string index and not a number, so each "Num::" name is
        // looked up until its index is the one on show. A caption outside 1648 to 1692 reads as 0,
        // like none.
        const uint32_t shown = m_scene->GetCaptionManager().GetTutorialStringIndex();
        const VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        for (uint32_t number = 1648; number <= 1692; ++number)
            if (table.FindIndex("Num::" + std::to_string(number)) == shown)
                return number;
        return 0;
    }
    // A route of the player's between those two nodes of those holdings, read as a scenario's route is (built, it asks
// for its path).
    RMTradeRoute& Route(uint32_t id, uint32_t startNode, uint32_t startHolding, uint32_t endNode, uint32_t endHolding)
    {
        VX5XMLTree record;
        record.ReadWideText(L"<traderoute id=\"" + std::to_wstring(id) +
                            L"\"><faction>Korthenia</faction><state>building</state><startnodeid>" +
                            std::to_wstring(startNode) + L"</startnodeid><startobjid>" + std::to_wstring(startHolding) +
                            L"</startobjid><endnodeid>" + std::to_wstring(endNode) + L"</endnodeid><endobjid>" +
                            std::to_wstring(endHolding) + L"</endobjid></traderoute>");
        auto made = std::make_unique<RMTradeRoute>(App(), true);
        // The reference is taken before the move, which leaves the pointer empty.
        RMTradeRoute& route = *made;
        Game().AdoptTradeRoute(std::move(made));
        // The index is built from the game for this one call, so the holdings named in the record
        // are found as they stand now.
        route.Load(record, RMCmdObjectIndex(Game()));
        return route;
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
};

using RMTutorialScenarioTest = RMScriptCommandsOn<RMTutorialScenarioWorld>;

TEST_F(RMTutorialScenarioTest, ShouldHoldTheObjectsThatTheStepsLookUpByName)
{
    const uint32_t player = Game().GetPlayerFaction();
    RMCity& velmar = City(L"Velmar");
    RMCity& dravena = City(L"dravena");
    EXPECT_EQ(velmar.faction, static_cast<int32_t>(player));
    EXPECT_NE(dravena.faction, static_cast<int32_t>(player));
    EXPECT_EQ(Farm().faction, dravena.faction) << "the farm is Dravena's";

    RMBrigade& tarvic = Brigade(L"Tarvic");
    RMBrigade& wardens = Brigade(L"Wardens");
    EXPECT_EQ(tarvic.containerLink.Get(), &velmar) << "Tarvic starts inside Velmar";
    EXPECT_EQ(wardens.containerLink.Get(), nullptr);
    for (const RMBrigade* brigade : {&tarvic, &wardens})
        EXPECT_EQ(brigade->faction, static_cast<int32_t>(player));
    // The resupply step ends once the supplies are above nine tenths of this capacity, so a fuller
    // start would end the lesson before the player did anything.
    EXPECT_LT(wardens.cargo[RMCmdObject::CargoSupplies].amount, 0.9f * wardens.GetMaxRange()) << "the Wardens need supplies";

    const RMCmdObject* fort = Game().FindCmdObjectById(FortId).Get();
    ASSERT_NE(fort, nullptr);
    EXPECT_TRUE(fort->IsKindOf(RMWorldObject::KindFort));
    EXPECT_GT(fort->cargo[RMCmdObject::CargoSupplies].amount, 0.0f);

    // The watchtower is found by its tag, the same word that the construction step takes as its
    // argument. The cast gives null both for a missing object and for one of another type, so one
    // check covers both.
    const auto* watch = dynamic_cast<const RMEntityBuilding*>(Game().FindTaggedObject(L"velmarwatch").Get());
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->IsKindOf(RMWorldObject::KindOutpost));
    EXPECT_EQ(watch->GetStage(), 0.0f) << "only the watchtower's site stands";

    bool enemy = false;
    // Only a faction above 0 that is not the player's counts; bands of faction 0 or of a negative
    // one do not make an enemy.
    for (const RMBrigade* brigade : Game().GetBrigades())
        enemy = enemy || (brigade->faction >= 0 && brigade->faction != static_cast<int32_t>(player) &&
                          brigade->faction != 0);
    EXPECT_TRUE(enemy) << "an enemy band for the last lesson";

    // The opening view is centred on the same point that the exit step jumps to.
    const VX5Vector focus = Game().GetStrategyCamera().GetFocus();
    EXPECT_NEAR(focus.x, 704.6f, 1e-3f);
    EXPECT_NEAR(focus.y, 709.5f, 1e-3f);
}

// The scenario starts the lessons as the script "tutorial": the welcome and the opening flight, then the first
// step waits with its caption.
TEST_F(RMTutorialScenarioTest, ShouldStartTheLessonsAsTheScriptTutorialWaitingInTheFirstStep)
{
    VX5ScriptManager& scripts = Manager();
    // The saved manager's lines load the script at its first think.
    scripts.Think(0.0f, 0.0f);
    const VX5ScriptManager::ScriptPosition found = scripts.FindScript(L"tutorial");
    // The iterator must be checked against the end before it is followed.
    ASSERT_NE(found, scripts.ScriptsEnd());
    VX5Script& lessons = **found;
    // Every line was read as a command: the welcome and the flight have run, the eleven steps and the farewell wait.
    EXPECT_EQ(lessons.GetCommands().size(), 12u);
    EXPECT_EQ(lessons.Run(16.0f, 16.0f), VX5Script::Running);
    EXPECT_EQ(Caption(), 1650u) << "the panning lesson";
    // The path is still in its slot while the panning step already waits, so the script does not
    // hold the lesson back until the flight is over.
    EXPECT_NE(Game().GetStrategyCamera().GetAction(CameraLogic::SlotPath), nullptr) << "the opening flight";
}

TEST_F(RMTutorialScenarioTest, ShouldLeadTarvicOutOfVelmarAndTheWardensToTheFortsSupplies)
{
    RMBrigade& tarvic = Brigade(L"Tarvic");
    const auto exit = Parse(L"tutorialexit");
    EXPECT_EQ(Frame(*exit, 100.0f), VX5ScriptCommand::Blocked);
    EXPECT_NE(Caption(), 0u);
    RMCmdObject* velmar = tarvic.containerLink.Get();
    // Holding is recorded on both sides, in the city's contents and in the brigade's own link.
    // Both are cleared here, and the link goes last because the city was reached through it.
    ASSERT_NE(velmar, nullptr);
    velmar->contents.remove_if([&tarvic](const RMCmdObject::Link& link) { return link.Get() == &tarvic; });
    tarvic.containerLink = RMCmdObject::Link();
    EXPECT_EQ(Frame(*exit, 100.0f), VX5ScriptCommand::Done);

    RMBrigade& wardens = Brigade(L"Wardens");
    const auto resupply = Parse(L"tutorialresupply");
    EXPECT_EQ(Frame(*resupply, 100.0f), VX5ScriptCommand::Blocked);
    // A full load is past the nine tenths that the step asks for, so it ends in the very next
    // frame, wherever the supplies came from.
    wardens.cargo[RMCmdObject::CargoSupplies].amount = wardens.GetMaxRange();
    EXPECT_EQ(Frame(*resupply, 100.0f), VX5ScriptCommand::Done);
}

// Both route steps with a route of the player's read as the game reads one: the farm's to Dravena, then Velmar's market to Dravena's,
// each ending ten raw seconds after the route stands.
TEST_F(RMTutorialScenarioTest, ShouldEndBothRouteStepsTenSecondsAfterALiveRouteJoinsTheirEnds)
{
    const int32_t player = static_cast<int32_t>(Game().GetPlayerFaction());
    RMCity& dravena = City(L"Dravena");
    RMEntityBuilding& farm = Farm();
    // Both ends of the farm's route, and the far end of Velmar's, are made the player's before the
    // steps run.
    dravena.faction = player;
    farm.faction = player;
    struct Case
    {
        const wchar_t* line;
        uint32_t routeId, startNode, startHolding, endNode, endHolding;
        uint32_t caption;
    };
    // The farm's id serves as both node and holding, while a city's end names a node of its own:
    // 4115 and 4116 at Dravena, 4099 at Velmar. The last number is the caption that appears once
    // the route stands.
    for (const Case& c : {Case{L"tutorialtraderoutefarm", 69889, farm.GetID(), farm.GetID(), 4115, dravena.GetID(), 1660},
                          Case{L"tutorialtraderoutevelmar", 69890, 4099, City(L"Velmar").GetID(), 4116,
                               dravena.GetID(), 1654}})
    {
        const auto step = Parse(c.line);
        EXPECT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Blocked) << VX5ToNarrow(c.line);
        EXPECT_NE(Caption(), c.caption) << VX5ToNarrow(c.line) << ": no route yet";
        Route(c.routeId, c.startNode, c.startHolding, c.endNode, c.endHolding);
        EXPECT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Blocked) << VX5ToNarrow(c.line);
        EXPECT_EQ(Caption(), c.caption) << VX5ToNarrow(c.line);
        uint32_t result = VX5ScriptCommand::Blocked;
        // Ten seconds are 100 frames of 100 ms. The limit of 200 leaves room for them and stops
        // the loop if the step never ends.
        for (int frame = 0; frame < 200 && result == VX5ScriptCommand::Blocked; ++frame)
            result = Frame(*step, 100.0f);
        EXPECT_EQ(result, VX5ScriptCommand::Done) << VX5ToNarrow(c.line);
    }
}

TEST_F(RMTutorialScenarioTest, ShouldFindTheWatchtowerSiteThatTheConstructionLessonNames)
{
    // The argument is the tag checked in the map test above. A blocked step with a caption shows
    // that the site was found and the lesson waits for the player.
    const auto construct = Parse(L"tutorialconstruct velmarwatch");
    EXPECT_EQ(Frame(*construct, 100.0f), VX5ScriptCommand::Blocked);
    EXPECT_NE(Caption(), 0u);
}
} // namespace
