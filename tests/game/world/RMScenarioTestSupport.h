// RMScenarioTestSupport: a game on the plate world with factions, the map's city and building, and a populated
// campaign, for the tests of the saved-game document and of saved-game files.
#pragma once

#include "game/RMPlateWorldSupport.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMObjectScheduler.h"
#include "game/world/RMPressurePlateDynamic.h"
#include "game/world/RMPressurePlateStatic.h"
#include "support/AITestWorld.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <sstream>
#include <string>

inline std::unique_ptr<VX5XMLTree> ReadText(const std::string& text)
{
    auto tree = std::make_unique<VX5XMLTree>();
    std::istringstream in(text);
    tree->ReadStream(in);
    return tree;
}

// A game on the plate world with two faction types, "wardens" and "raiders", and the map's city
// (id 5) and building (id 9), which a load finds again. Brigades made here or by a load belong to
// the game and go with its clearing.
class RMScenarioFixture : public RMPlateWorldFixture
{
protected:
    static constexpr uint32_t CityId = 5;
    static constexpr uint32_t BuildingId = 9;

    RMScenarioFixture() : m_city(App()), m_building(App())
    {
        static RMEntityFactionPrototype factions;
        App()->GetEntityManager()->RegisterPrototype(&factions, RMEntityFactionPrototype::ClassKeyword);
        for (const char* name : {"wardens", "raiders"})
            App()->GetEntityManager()->DefineType({.className = "faction", .typeName = name});
        m_city.CheckIDConflict(CityId);
        m_cityEntry = Game().GetCities().Add(&m_city, false);
        m_building.CheckIDConflict(BuildingId);
        m_buildingEntry = Game().GetBuildings().Add(&m_building, false);
        // A loaded brigade enters a bin of the brigade scheduler, which the game's start installs:
        // here one a frame on each level a brigade may take.
        for (int32_t level = 0; level < RMObjectScheduler<RMBrigade>::LevelCount - 1; ++level)
            Game().GetBrigadeScheduler().SetBin(level, 1u);
    }
    ~RMScenarioFixture() override
    {
        Game().ClearGame(true);
        Game().GetCities().Remove(m_cityEntry);
        Game().GetBuildings().Remove(m_buildingEntry);
        VX5ScriptManager& scripts = App()->GetScriptManager();
        for (auto position = scripts.ScriptsBegin(); position != scripts.ScriptsEnd();)
        {
            (*position)->ClearCommands();
            position = scripts.EraseScript(position);
        }
    }

    void AddFactions()
    {
        for (const char* name : {"wardens", "raiders"})
            AIAddFaction(*App(), Game(), name);
        Game().SetPlayerFaction("wardens");
    }
    // A brigade of the game's own, listed.
    RMBrigade& AddBrigade(uint32_t id, const std::string& type, const std::wstring& tag,
                          const VX5Vector& position)
    {
        // The game's brigade list takes it as it is made.
        RMBrigade* brigade = RMMakeBrigade(*static_cast<RMBrigadeType*>(App()->GetEntityManager()->FindType(
                                               VX5EntitySpec{.className = "brigade", .typeName = type},
                                               RMBrigadeType::ClassId)))
                                 .release();
        brigade->CheckIDConflict(id);
        brigade->SetScriptTag(tag);
        brigade->SetPosition(position);
        brigade->SetRegion(Game().FindPathRegionAt(position));
        return *brigade;
    }
    RMMapRegion& AddRegion(uint32_t id)
    {
        auto region = std::make_unique<RMMapRegion>();
        region->id = id;
        Game().GetMapRegions().push_back(std::move(region));
        return *Game().GetMapRegions().back();
    }
    // Two factions, the city and building owned, two brigades, a static and a dynamic plate, a
    // general, a discovered and a tagged region, the camera, a boundary, messages and a script
    // that waits.
    void Populate()
    {
        AddFactions();
        Game().SetDifficulty(RMGame::Difficulty::Expert);
        Game().SetGamePhase(RMGame::GamePhase::SecondLeader);
        Game().SetCanBuildTriremes(true);
        Game().SetSeasonPart(3);
        Game().GetGameTime().SetDay(40.0f);
        m_city.SetScriptTag(L"capital");
        m_building.SetScriptTag(L"mill");
        AddBrigade(0x10001, "soldiers", L"caesar", VX5Vector(2.0f, 2.0f));
        AddBrigade(0x10002, "hero", L"", VX5Vector(6.0f, 2.0f)).dummy = true;
        auto well = std::make_unique<RMPressurePlateStatic>(L"well", 1.0f);
        well->SetOrigin(VX5Vector(2.0f, 2.0f));
        Game().GetPressurePlates().AddPlate(std::move(well));
        Game().GetPressurePlates().AddPlate(
            std::make_unique<RMPressurePlateDynamic>(L"escort", L"caesar", 4.0f));
        Game().AddGeneralToPool("hero", 0, 0, 0, {1, 2, 3, 4});
        AddRegion(1).discovered = true;
        AddRegion(2).scriptTag = L"north";
        AddRegion(3);
        Game().GetStrategyCamera().SetFocus(VX5Vector(3.0f, 4.0f));
        Game().GetStrategyCamera().SetAngle(0.5f);
        auto boundary = std::make_unique<VX5StaticPoly>(3u);
        boundary->SetPoints({VX5Vector(0.0f, 0.0f), VX5Vector(10.0f, 0.0f), VX5Vector(0.0f, 10.0f)});
        Game().SetLoadedBoundary(std::move(boundary));
        Game().SetCampaignFlag(RMGame::CampaignFlag::AlertTipFirstLeaderSpotted, true);
        Game().SetCampaignFlag(RMGame::CampaignFlag::AutoPauseCombat, true);
        VX5XMLTree messages(L"scenario");
        messages.AddChild(ReadText("<messages><a gototag=\"capital\">The capital</a></messages>").release());
        Game().LoadMessages(messages);
        App()->GetScriptManager().RunScriptText(L"wait 5; echo \"the wait is over\"", L"blocked");
    }

    std::unique_ptr<VX5XMLTree> Saved()
    {
        auto element = std::make_unique<VX5XMLTree>(L"scenario");
        Game().SaveState(*element);
        return element;
    }
    // As the scenario step does it: clear with all, then read.
    void Reload(const VX5XMLTree& element)
    {
        Game().ClearGame(true);
        Game().LoadState(element);
    }

    RMCity m_city;
    RMStandaloneBuilding m_building;
    RMSpatialObjectList<RMCity>::Handle m_cityEntry;
    RMSpatialObjectList<RMEntityBuilding>::Handle m_buildingEntry;
};
