// Benchmark: the holdings of a saved game, saved and loaded: 60 cities, 500 buildings and 150 active roads with 3
// caravans each (and ten times that), as text and as Fast Infoset, beside libxml2's parse of the same text (xmllint's
// parser, in this program). Targets on one core: the load of the text within 3 times libxml2's parse of it, and ten
// times the holdings within twelve times the time (the records find their holdings by index, not by list walks).
#include "BenchSavedGameWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "vx5/2d/VX5LineSegment.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Cities = 60;
constexpr uint32_t Buildings = 500;
constexpr uint32_t Roads = 150;
constexpr uint32_t CaravansPerRoad = 3;
constexpr uint32_t Factions = 2;
// The carts' brigades take ids of their own, clear of those the game gives its roads.
constexpr uint32_t CaravanIds = 0x200000;
constexpr double LoadToParseTarget = 3.0;
constexpr double TenfoldTimeTarget = 12.0;

// A game of that many times the holdings: cities and buildings of the map (ids within the map's range, so that a
// load keeps them), roads from a city's post to a building's post of the same faction, each with its caravans.
class Holdings
{
public:
    explicit Holdings(uint32_t scale)
        : m_world("carts", "Bench_Carts", Factions), m_application(&m_world.Application()), m_game(&m_world.Game())
    {
        auto* entities = m_application->GetEntityManager();
        RMBrigadeType* carts = &m_world.BrigadeType();

        uint32_t id = 0x1000;
        for (uint32_t k = 0; k < Cities * scale; ++k)
        {
            auto city = std::make_unique<RMCity>(m_application);
            city->CheckIDConflict(id++);
            city->faction = static_cast<int32_t>(k % Factions);
            city->SetPosition(VX5Vector(static_cast<float>(k % 50) * 20.0f, static_cast<float>(k / 50) * 20.0f));
            city->maxpop = 200;
            city->totnatpop = 150 + k % 50;
            city->walls = 0.5f;
            city->unrest = static_cast<float>(k % 7);
            m_game->GetCities().Add(city.get(), false);
            m_cities.push_back(std::move(city));
        }
        m_type = std::make_unique<RMEntityBuildingType>(m_application, nullptr);
        m_type->IncrementUseCount();
        for (uint32_t k = 0; k < Buildings * scale; ++k)
        {
            std::unique_ptr<RMEntityBuilding> building(static_cast<RMEntityBuilding*>(m_type->CreateEntity()));
            building->CheckIDConflict(id++);
            building->faction = static_cast<int32_t>(k % Factions);
            building->position = VX5Vector(static_cast<float>(k % 100) * 10.0f + 5.0f, static_cast<float>(k / 100) * 10.0f);
            building->hitpoints = static_cast<float>(k % 40);
            building->activeburnlevel = k % 5 == 0 ? 0.5f : 0.0f;
            m_game->GetBuildings().Add(building.get(), false);
            m_buildings.push_back(std::move(building));
        }
        for (uint32_t k = 0; k < Roads * scale; ++k)
        {
            // City k and building k share a faction (both by k's parity).
            RMCity& city = *m_cities[k % m_cities.size()];
            RMEntityBuilding& building = *m_buildings[k];
            VX5Vector from;
            city.GetPosition(from);
            auto start = std::make_unique<RMTradeNode>(m_application, false, from, &city);
            auto end = std::make_unique<RMTradeNode>(m_application, false, building.position, &building);
            // Stored ids, as the map gives its posts, clear of the holdings' own.
            start->CheckIDConflict(0x8000 + 2 * k);
            end->CheckIDConflict(0x8001 + 2 * k);
            start->Register();
            end->Register();
            std::vector<RMPathRequest*> none;
            auto made = std::make_unique<RMTradeRoute>(m_application, start->GetID(), end->GetID(), none, true);
            RMTradeRoute& road = *made;
            m_game->AdoptTradeRoute(std::move(made));
            road.startpos = from;
            road.endpos = building.position;
            auto line = std::make_unique<VX5LineSegment>();
            line->SetPoints(from.x, from.y, building.position.x, building.position.y);
            road.SetPath(std::move(line));
            road.state = RMTradeRoute::StateActive;
            for (uint32_t c = 0; c < CaravansPerRoad; ++c)
            {
                auto* brigade = static_cast<RMBrigade*>(entities->CreateFromType(carts));
                brigade->CheckIDConflict(CaravanIds + CaravansPerRoad * k + c);
                brigade->faction = city.faction;
                RMTradeCaravan caravan;
                caravan.brigade = brigade->gameListLink;
                caravan.pathpos = caravan.trgtpathpos = road.pathlength * static_cast<float>(c + 1) / 4.0f;
                caravan.cargo = 10.0f;
                road.GetCaravans().push_back(caravan);
            }
            m_posts.push_back(std::move(start));
            m_posts.push_back(std::move(end));
        }
    }
    ~Holdings()
    {
        // The roads go before the posts they name, the cities and buildings leave the lists before they go.
        m_game->ClearGame(true);
        m_game->GetCities().Clear();
        m_game->GetBuildings().Clear();
    }

    RMGame& Game() { return *m_game; }

private:
    BenchSavedGameWorld m_world;
    RMApp* m_application;
    RMGame* m_game;
    std::unique_ptr<RMEntityBuildingType> m_type;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<std::unique_ptr<RMTradeNode>> m_posts;
};

void SaveHoldings(benchmark::State& state)
{
    Holdings holdings(static_cast<uint32_t>(state.range(0)));
    const bool asText = state.range(1) != 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = BenchSavedState(holdings.Game(), asText).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveHoldings)->ArgsProduct({{1, 10}, {0, 1}})->ArgNames({"scale", "text"})->Unit(benchmark::kMillisecond);

void LoadHoldings(benchmark::State& state)
{
    const auto scale = static_cast<uint32_t>(state.range(0));
    Holdings holdings(scale);
    const bool asText = state.range(1) != 0;
    const std::string bytes = BenchSavedState(holdings.Game(), asText);
    for (auto _ : state)
    {
        state.PauseTiming();
        holdings.Game().ClearGame(true);
        state.ResumeTiming();
        BenchLoadState(holdings.Game(), bytes);
    }
    if (holdings.Game().GetTradeRoutes().size() != Roads * scale)
        state.SkipWithError("the roads did not come back");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["load_to_parse_target"] = LoadToParseTarget;
    state.counters["tenfold_time_target"] = TenfoldTimeTarget;
}
BENCHMARK(LoadHoldings)->ArgsProduct({{1, 10}, {0, 1}})->ArgNames({"scale", "text"})->Unit(benchmark::kMillisecond);

// libxml2's tree reader, as xmllint --noout parses, on the same saved text: into its tree, then freed.
void ParseHoldingsLibXml2(benchmark::State& state)
{
    Holdings holdings(static_cast<uint32_t>(state.range(0)));
    const std::string text = BenchSavedState(holdings.Game(), true);
    for (auto _ : state)
    {
        xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "scenario.xml", nullptr,
                                           XML_PARSE_NONET | XML_PARSE_HUGE);
        if (document == nullptr)
        {
            state.SkipWithError("libxml2 refused the saved text");
            return;
        }
        benchmark::DoNotOptimize(document);
        xmlFreeDoc(document);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ParseHoldingsLibXml2)->Arg(1)->Arg(10)->ArgName("scale")->Unit(benchmark::kMillisecond);
} // namespace
