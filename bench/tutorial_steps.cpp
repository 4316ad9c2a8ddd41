// Benchmark: one frame of 200 scripts each waiting in a tutorial step on a game of 2,000 brigades and 200
// cities, and "cameramove" over 100 tagged brigades. Targets on one core: the frame within 1 ms, the move
// within 50 microseconds.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/camera/CameraLogic.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ScriptManager.h"

#include "support/TutorialCaptionStrings.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Times two tutorial script workloads against a populated game world without a window. World
// builds the application, game, factions, cities, a farm and brigades, and its destructor takes
// them apart in a fixed order, since lists and links inside the game refer to objects World owns.
// Each benchmark builds its own World, parses its commands through that world's script manager
// before the timed loop, and then times only calls of Execute. The first expects each step to stay
// blocked; the second runs one long camera command whose brigade tags sit at the start or the end
// of the list.
constexpr uint32_t Brigades = 2000;
constexpr uint32_t Cities = 200;
constexpr uint32_t Scripts = 200;
constexpr uint32_t TaggedBrigades = 100;

// The steps the scripts wait in; each blocks in this world (nothing the player does changes it).
constexpr const wchar_t* StepLines[] = {L"tutorialpan",
                                        L"tutorialzoomrotate",
                                        L"tutorialexit",
                                        L"tutorialmerge",
                                        L"tutorialresupply",
                                        L"tutorialdravena",
                                        L"tutorialtraderoutefarm",
                                        L"tutorialtraderoutevelmar",
                                        L"tutorialconstruct city0"};

/*
 Two factions, the player's second; every brigade and city has a name, the tutorial's own last in
 their lists, so that each look-up walks the whole list. "Tarvic" stands in "Velmar"; "Wardens", the
 holding 3248 and "Dravena Farm" are the player's, and so is "Dravena". The first or the last
 hundred brigades carry the tags "b0" to "b99".
*/
class World
{
public:
    // With tagsFirst the tags go to brigades 0 to 99, otherwise to 1900 to 1999. The initialisers
    // of the game and the building type both use m_application, so it has to be declared before
    // them.
    explicit World(bool tagsFirst)
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_buildingType(m_application.get(), nullptr)
    {
        m_application->SetGame(m_game);
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        // The prototype is registered before the loop defines and creates entities of its class;
        // the brigades below follow the same order.
        entities->RegisterPrototype(&m_factionPrototype, RMEntityFactionPrototype::ClassKeyword);
        for (uint32_t k = 0; k < 2; ++k)
        {
            const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword,
                                     .typeName = "bench" + std::to_string(k)};
            entities->DefineType(spec);
            m_game->GetFactions().emplace_back(
                static_cast<RMEntityFaction*>(entities->AddEntity(spec, RMEntityFactionType::ClassId)));
            m_game->GetFactions().back()->SetIndex(k);
        }
        // "bench1" is the type name from the loop's second pass, so the player's faction has index
        // 1, the value given below to the faction field of the cities, the farm and the brigades.
        m_game->SetPlayerFaction("bench1");
        // The strings have to be in the table before the brigade loop asks it for the indices of
        // their names.
        LoadStrings();
        VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        for (uint32_t k = 0; k < Cities; ++k)
        {
            RMCity& city = *m_cities.emplace_back(std::make_unique<RMCity>(m_application.get()));
            city.AssignID(0xFFFF, 0x10000);
            city.faction = 1;
            city.SetScriptTag(L"city" + std::to_wstring(k));
            // With 200 cities, number 198 is "Velmar" and 199 is "Dravena"; the others are "Town
            // 0" to "Town 197".
            city.SetName(k == Cities - 2   ? L"Velmar"
                         : k == Cities - 1 ? L"Dravena"
                                           : L"Town " + std::to_wstring(k));
            // The list gets a plain pointer while m_cities keeps ownership, so the handle is kept
            // for taking the entry out before the city is destroyed.
            m_cityEntries.push_back(m_game->GetCities().Add(&city, false));
        }
        m_buildingType.IncrementUseCount();
        m_farm = std::make_unique<RMEntityFarm>(&m_buildingType);
        m_farm->CheckIDConflict(3248);
        m_farm->faction = 1;
        m_farm->SetName(L"Dravena Farm");
        m_buildingEntries.push_back(m_game->GetBuildings().Add(m_farm.get(), false));
        entities->RegisterPrototype(&m_brigadePrototype, RMBrigadePrototype::ClassKeyword);
        const VX5EntitySpec brigadeSpec{.className = RMBrigadePrototype::ClassKeyword, .typeName = "bench"};
        entities->DefineType(brigadeSpec);
        VX5EntityBaseType* brigadeType = entities->FindType(brigadeSpec, RMBrigadeType::ClassId);
        for (uint32_t k = 0; k < Brigades; ++k)
        {
            RMBrigade& brigade =
                *m_brigades.emplace_back(static_cast<RMBrigade*>(entities->CreateFromType(brigadeType)));
            brigade.AssignID(0xFFFF, 0x30000);
            brigade.faction = 1;
            // The brigades stand in 20 rows of 100, one unit apart: number 1998 is at x 698, y
            // 619.
            brigade.SetPosition(
                VX5Vector(600.0f + static_cast<float>(k % 100), 600.0f + static_cast<float>(k / 100)));
            // A brigade's name is an index into the language table, unlike the literal text given
            // to the cities. The filler name's text, "Tarvis", differs from "Tarvic" only in its
            // last letter.
            brigade.name = table.FindIndex(k == Brigades - 2   ? "Bench::Tarvic"
                                           : k == Brigades - 1 ? "Bench::Wardens"
                                                               : "Bench::Brigade");
            // The subtraction is unsigned: with the tags last, k = 0 wraps to a huge number and
            // fails the test below, while k = 1900 gives 0 and k = 1999 gives 99. One comparison
            // therefore covers both ends of the range.
            const uint32_t tagged = tagsFirst ? k : k - (Brigades - TaggedBrigades);
            if (tagged < TaggedBrigades)
                brigade.SetScriptTag(L"b" + std::to_wstring(tagged));
        }
        RMBrigade& tarvic = *m_brigades[Brigades - 2];
        RMCity& velmar = *m_cities[Cities - 2];
        // The link is looked up by the city's ID, so the city must already have its ID and be in
        // the game's list.
        tarvic.containerLink = m_game->FindCmdObjectById(velmar.GetID());
        m_scene = std::make_unique<RMEntityGameScene>(m_application.get());
    }
    ~World()
    {
        // The link into "Velmar" is dropped first, while both the brigade and the city still
        // exist.
        m_brigades[Brigades - 2]->containerLink = RMCmdObject::Link();
        m_scene.reset();
        m_game->GetFactions().clear();
        // The entries leave the game's lists before the objects they point to are destroyed
        // further down.
        for (const auto& entry : m_cityEntries)
            m_game->GetCities().Remove(entry);
        for (const auto& entry : m_buildingEntries)
            m_game->GetBuildings().Remove(entry);
        m_game->GetBrigades().clear();
        m_brigades.clear();
        m_farm.reset();
        m_cities.clear();
    }

    VX5ScriptManager& Manager() { return m_application->GetScriptManager(); }
    RMGame& Game() { return *m_game; }

private:
    // The captions and the brigades' names, once for the program (the table keeps them).
    static void LoadStrings()
    {
        // The table outlives any one World, and the benchmark library may run a function several
        // times, each run building a new World; the flag keeps the strings from being loaded
        // again.
        static bool loaded = false;
        if (loaded)
            return;
        loaded = true;
        std::string strings =
            "%%LANGUAGE=en\n%%NAME=TutorialCancel\n%%STRING= (click)\n"
            "%%NAME=Bench::Tarvic\n%%STRING=Tarvic\n%%NAME=Bench::Wardens\n%%STRING=Wardens\n"
            "%%NAME=Bench::Brigade\n%%STRING=Tarvis\n";
        strings += TutorialCaptionStrings();
        VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("benchtutorial.str", strings, "en");
    }

    // Both prototypes are declared before the application and so are destroyed after it, because
    // its entity manager is given their addresses.
    RMEntityFactionPrototype m_factionPrototype;
    RMBrigadePrototype m_brigadePrototype;
    std::unique_ptr<RMApp> m_application;
    // Handed to the application through SetGame; World does not delete it.
    RMGame* m_game;
    RMEntityBuildingType m_buildingType;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    std::unique_ptr<RMEntityFarm> m_farm;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_buildingEntries;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::unique_ptr<RMEntityGameScene> m_scene;
};

// One iteration executes all 200 steps once. The nine lines are dealt out in turn, so the first
// two occur 23 times and the others 22.
void TutorialFrameOf200Scripts(benchmark::State& state)
{
    World world(false);
    VX5Script script(&world.Manager(), L"bench");
    std::vector<std::unique_ptr<VX5ScriptCommand>> steps;
    for (uint32_t k = 0; k < Scripts; ++k)
        steps.push_back(world.Manager().ParseCommand(StepLines[k % std::size(StepLines)]));
    for (auto _ : state)
        for (const auto& step : steps)
            if (step->Execute(16.0f, 16.0f, script) != VX5ScriptCommand::Blocked)
            {
                // A step that no longer blocks would make the frame cheaper than the one meant to
                // be measured, so the run is reported as an error instead of a time.
                state.SkipWithError("a step stopped waiting");
                return;
            }
    // The commands go before the script and the world they were used with.
    steps.clear();
}
BENCHMARK(TutorialFrameOf200Scripts)->Unit(benchmark::kMicrosecond);

// The tagged brigades first in the list (the look-ups stop early) or last (each walks the list).
void CameraMoveOver100Brigades(benchmark::State& state)
{
    // Argument 0 puts the tagged brigades first, argument 1 puts them last.
    World world(state.range(0) == 0);
    VX5Script script(&world.Manager(), L"bench");
    std::wstring line = L"cameramove -instant";
    for (uint32_t k = 0; k < TaggedBrigades; ++k)
        line += L" -unit b" + std::to_wstring(k);
    // The command, with its hundred "-unit" options from b0 to b99, is parsed once, so parsing
    // stays out of the measured time.
    const std::unique_ptr<VX5ScriptCommand> move = world.Manager().ParseCommand(line);
    for (auto _ : state)
        benchmark::DoNotOptimize(move->Execute(16.0f, 16.0f, script));
    // Actions left in the camera are removed while the world is still whole, before its destructor
    // runs.
    world.Game().GetStrategyCamera().DeleteAllActions();
}
BENCHMARK(CameraMoveOver100Brigades)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace
