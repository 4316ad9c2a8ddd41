// Benchmark: the game scene's frame over lists at capacity. The rotating updates alone (512 cities, 1,024
// buildings, 128 cargo piles, 512 terrain props), each list with none of its objects in view and with as many
// in view as its view sets hold; and the scene's whole think with the game's own lists at capacity (those
// four, 200 trade routes and 2,000 brigades over six scheduler bins), the objects' own updates empty, with
// its trade-route, brigade-bin and rotating passes each on their own. Target: the whole think at or under
// 0.5 ms a frame.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMRotatingUpdate.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/types/VX5PtrList.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
class EmptyObject : public RMWorldObject
{
public:
    using RMWorldObject::RMWorldObject;
    void Update() override { benchmark::DoNotOptimize(this); }
};

using List = VX5PtrList<EmptyObject, VX5PtrListLinkTypes::TrackedLink<EmptyObject>>;
using Cursor = VX5PtrListIterTypes::tracked_iterator<EmptyObject>;

// One list of the given size and quota; with inView, its first view set holds every object up to
// the view capacity (the list's size) and the second none.
class RotatingList
{
public:
    RotatingList(RMApp* application, uint32_t count, uint32_t quota, bool inView) : m_list(nullptr), m_quota(quota)
    {
        for (uint32_t k = 0; k < count; ++k)
        {
            m_objects.push_back(std::make_unique<EmptyObject>(application));
            m_list.push_back(m_objects.back().get());
            if (inView)
            {
                m_objects.back()->viewState = 2;
                m_view.push_back(m_objects.back().get());
            }
        }
    }
    void Frame()
    {
        RMRotatingUpdate::Run<EmptyObject>(m_list, m_cursor, m_quota, m_view, m_none, [](EmptyObject&) { return false; },
                                           [](Cursor&) {});
    }

private:
    std::vector<std::unique_ptr<EmptyObject>> m_objects;
    List m_list;
    Cursor m_cursor;
    uint32_t m_quota;
    std::vector<EmptyObject*> m_view;
    std::vector<EmptyObject*> m_none;
};

void RotatingUpdates(benchmark::State& state)
{
    const bool inView = state.range(0) != 0;
    auto application = std::make_unique<RMApp>(nullptr);
    application->SetGame(new RMGame(application.get()));
    RotatingList cities(application.get(), 512, 5, inView);
    RotatingList buildings(application.get(), 1024, 20, inView);
    RotatingList piles(application.get(), 128, 5, inView);
    RotatingList props(application.get(), 512, 5, inView);
    for (auto _ : state)
    {
        cities.Frame();
        buildings.Frame();
        piles.Frame();
        props.Frame();
    }
    state.SetLabel(inView ? "every object in view" : "no object in view");
}
BENCHMARK(RotatingUpdates)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- The whole think with the game's own lists

constexpr uint32_t CityCount = 512;
constexpr uint32_t BuildingCount = 1024;
constexpr uint32_t PileCount = 128;
constexpr uint32_t PropCount = 512;
constexpr uint32_t RouteCount = 200;
// Routes being made are updated and animated every frame; the others wait for their days.
constexpr uint32_t RoutesBeingMade = 25;
constexpr uint32_t BrigadeCount = 2000;
constexpr int32_t BinCount = 6;
constexpr float FrameMs = 1000.0f / 60.0f;
constexpr double TargetMillisecondsPerThink = 0.5;

// The objects with their own updates empty: only the scene's walks are measured. The brigades count
// their updates.
uint64_t g_idleBrigadeUpdates = 0;

class IdleBrigade : public RMBrigade
{
public:
    IdleBrigade(RMApp* application, RMBrigadeType* type) : RMWorldObject(application), RMBrigade(type) {}
    void Update() override { ++g_idleBrigadeUpdates; }
    void Animate() override {}
};

class IdleCity : public RMCity
{
public:
    explicit IdleCity(RMApp* application) : RMWorldObject(application), RMCity(application) {}
    void Update() override { benchmark::DoNotOptimize(this); }
};

class IdleBuilding : public RMEntityBuilding
{
public:
    IdleBuilding(RMApp* application, RMEntityBuildingType* type)
        : RMWorldObject(application), RMEntityBuilding(type)
    {
    }
    void Update() override { benchmark::DoNotOptimize(this); }
};

class IdlePile : public RMEntityCargoPile
{
public:
    explicit IdlePile(RMApp* application) : RMWorldObject(application), RMEntityCargoPile(application) {}
    void Update() override { benchmark::DoNotOptimize(this); }
};

class IdleProp : public RMEntityTerrainProp
{
public:
    explicit IdleProp(RMApp* application) : RMWorldObject(application), RMEntityTerrainProp(application) {}
    void Update() override { benchmark::DoNotOptimize(this); }
};

class IdleRoute : public RMTradeRoute
{
public:
    explicit IdleRoute(RMApp* application) : RMWorldObject(application), RMTradeRoute(application) {}
    void Update() override { benchmark::DoNotOptimize(this); }
    void Animate() override {}
};

/*
 A running game (its clock going at the sample's pace) with a game scene made by code and the
 game's lists at capacity; the brigades spread evenly over six bins: every frame, every third
 frame, and passes of 0.1, 0.5, 1 and 2 game seconds. The objects leave the game's lists before
 they go, and the scene and the game after them.
*/
class FullGame
{
public:
    FullGame() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        PlatformSetDebugSink([](const std::string&) {});
        m_application->SetGame(m_game);
        m_game->GetGameTime().SetMsecInDay(9863.014f);
        m_game->SetPaused(false);
        m_scene = std::make_unique<RMEntityGameScene>(m_application.get());
        MakeBrigades();
        for (uint32_t k = 0; k < CityCount; ++k)
        {
            m_cities.push_back(std::make_unique<IdleCity>(m_application.get()));
            m_cities.back()->AssignID(0xFFFF, 0x10000);
            m_cityEntries.push_back(m_game->GetCities().Add(m_cities.back().get(), false));
        }
        m_buildingType = std::make_unique<RMEntityBuildingType>(m_application.get(), nullptr);
        for (uint32_t k = 0; k < BuildingCount; ++k)
        {
            m_buildingType->IncrementUseCount();
            m_buildings.push_back(std::make_unique<IdleBuilding>(m_application.get(), m_buildingType.get()));
            m_buildings.back()->AssignID(0xFFFF, 0x10000);
            m_buildingEntries.push_back(m_game->GetBuildings().Add(m_buildings.back().get(), false));
        }
        for (uint32_t k = 0; k < PileCount; ++k)
        {
            m_piles.push_back(std::make_unique<IdlePile>(m_application.get()));
            m_pileEntries.push_back(m_game->AddCargoPile(m_piles.back().get(), false));
        }
        for (uint32_t k = 0; k < PropCount; ++k)
        {
            m_props.push_back(std::make_unique<IdleProp>(m_application.get()));
            m_propEntries.push_back(m_game->GetTerrainProps().Add(m_props.back().get(), false));
        }
        for (uint32_t k = 0; k < RouteCount; ++k)
        {
            // A route enters the game's route list as it is made.
            auto route = std::make_unique<IdleRoute>(m_application.get());
            route->state = k < RoutesBeingMade ? RMTradeRoute::StateInitializing : RMTradeRoute::StateActive;
            route->StampUpdateTime();
            m_game->AdoptTradeRoute(std::move(route));
        }
    }
    ~FullGame()
    {
        m_scene.reset();
        m_brigades.clear();
        for (const auto& entry : m_cityEntries)
            m_game->GetCities().Remove(entry);
        m_cities.clear();
        for (const auto& entry : m_buildingEntries)
            m_game->GetBuildings().Remove(entry);
        m_buildings.clear();
        for (const auto& entry : m_pileEntries)
            m_game->GetCargoPiles().erase(entry);
        m_piles.clear();
        for (const auto& entry : m_propEntries)
            m_game->GetTerrainProps().Remove(entry);
        m_props.clear();
    }

    RMEntityGameScene& Scene() { return *m_scene; }
    RMGame& Game() { return *m_game; }
    // Whether every list still holds what it was given.
    bool IsWhole()
    {
        return m_game->GetTradeRoutes().size() == RouteCount &&
               m_game->GetCities().GetList().size() == CityCount &&
               m_game->GetBuildings().GetList().size() == BuildingCount &&
               m_game->GetCargoPiles().size() == PileCount &&
               m_game->GetTerrainProps().GetList().size() == PropCount;
    }

private:
    void MakeBrigades()
    {
        RMObjectScheduler<RMBrigade>& scheduler = m_game->GetBrigadeScheduler();
        scheduler.SetBin(0, 1u);
        scheduler.SetBin(1, 3u);
        scheduler.SetBin(2, 0.1f);
        scheduler.SetBin(3, 0.5f);
        scheduler.SetBin(4, 1.0f);
        scheduler.SetBin(5, 2.0f);
        m_brigadeType = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        for (uint32_t k = 0; k < BrigadeCount; ++k)
        {
            m_brigadeType->IncrementUseCount();
            m_brigades.push_back(std::make_unique<IdleBrigade>(m_application.get(), m_brigadeType.get()));
            RMBrigade& brigade = *m_brigades.back();
            brigade.AssignID(0xFFFF, 0x10000);
            const auto level = static_cast<int32_t>(k % BinCount);
            scheduler.Add(level, m_game->FindBrigadeLink(brigade.GetID()));
            brigade.schedulerPriority = level;
        }
    }

    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<RMEntityGameScene> m_scene;
    std::unique_ptr<RMBrigadeType> m_brigadeType;
    std::unique_ptr<RMEntityBuildingType> m_buildingType;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_buildingEntries;
    std::vector<std::unique_ptr<RMEntityCargoPile>> m_piles;
    std::vector<VX5PtrListIterTypes::tracked_iterator<RMEntityCargoPile>> m_pileEntries;
    std::vector<std::unique_ptr<RMEntityTerrainProp>> m_props;
    std::vector<RMSpatialObjectList<RMEntityTerrainProp>::Handle> m_propEntries;
};

void Finish(benchmark::State& state, FullGame& world)
{
    if (!world.IsWhole())
        state.SkipWithError("a list lost objects during the frames");
    state.counters["target_ms"] = TargetMillisecondsPerThink;
}

void WholeThinkAtCapacity(benchmark::State& state)
{
    FullGame world;
    g_idleBrigadeUpdates = 0;
    for (auto _ : state)
        world.Scene().Think(FrameMs);
    Finish(state, world);
    state.counters["brigade_updates_per_frame"] =
        static_cast<double>(g_idleBrigadeUpdates) / static_cast<double>(state.iterations());
}
BENCHMARK(WholeThinkAtCapacity)->Unit(benchmark::kMicrosecond);

// Each pass alone; the clock moves as the think moves it.
void ThinkPassAtCapacity(benchmark::State& state)
{
    FullGame world;
    RMEntityGameScene& scene = world.Scene();
    for (auto _ : state)
    {
        world.Game().GetGameTime().Advance(FrameMs);
        switch (state.range(0))
        {
        case 0:
            scene.UpdateTradeRoutes();
            break;
        case 1:
            scene.UpdateBrigades();
            break;
        default:
            scene.UpdateCities();
            scene.UpdateBuildings();
            scene.UpdateCargoPiles();
            scene.UpdateTerrainProps();
            break;
        }
    }
    Finish(state, world);
    static const char* const labels[] = {"trade routes", "brigade bins", "rotating lists"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(ThinkPassAtCapacity)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
} // namespace
