// Benchmark: 150 active trade routes with 3 caravans each among 1,000 brigades, updated frame by frame (the figure to
// beat is 0.5 ms a frame, mean, with the 99th percentile reported); the grid records and the line of a 100 km curved
// path (1 ms for the line); and the marker batch of every route against its 10,000-vertex cap.
#include "../tests/game/objects/RMCommandTypeSetup.h"
#include "BenchPatchGrid.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMWorldPatchType.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5LineSegment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr double TargetMillisecondsPerFrame = 0.5;
constexpr double TargetMillisecondsPerLine = 1.0;
constexpr uint32_t Routes = 150;
constexpr uint32_t CaravansPerRoute = 3;
constexpr uint32_t Brigades = 1000;
// The map: 16 x 16 patches of 32 units, all land, on 33 x 33 terrain samples.
constexpr uint32_t Patches = 16;
constexpr float PatchSize = 32.0f;
constexpr uint32_t TerrainSamples = 33;
// A frame at 30 frames a second, with a game day of one second.
constexpr float FrameMilliseconds = 1000.0f / 30.0f;
constexpr float MillisecondsInDay = 1000.0f;
constexpr float RouteLength = 55.0f;
constexpr float CurvedLength = 100.0f;

// A holding of the player with one land trade node.
class Holding : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    explicit Holding(RMApp* application) : RMWorldObject(application), RMCmdObjectNeutralAnswers(application) {}
    std::unique_ptr<RMTradeNode> node;
};

// A running game on a flat map of land patches, with the caravan brigade type and pairs of holdings joined by routes.
// The game owns every brigade, caravans and others alike. Debugger output is dropped.
class World
{
    // The command prototype outlives the application, whose entity manager holds types of it.
    RMEntityCommandPrototype m_prototype;
    std::unique_ptr<RMApp> m_application;

public:
    World() : m_application(std::make_unique<RMApp>(nullptr)), m_patchType(nullptr, nullptr)
    {
        PlatformSetDebugSink([](const std::string&) {});
        // The entity manager that makes the caravans' brigades.
        RMSetUpCommandEntities(*m_application, m_prototype);
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        RMResetGameRules();
        m_game->GetGameTime().SetMsecInDay(MillisecondsInDay);
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        BenchAddFlatPatchGrid(*m_game, m_patchType, TerrainSamples,
                              PatchSize * static_cast<float>(Patches) / static_cast<float>(TerrainSamples - 1), Patches);
        BenchAddLandRegion(*m_game, PatchSize, Patches);
        m_cart = std::make_unique<RMEntityUnitType>(m_application.get(), nullptr);
        m_caravanType = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        m_caravanType->unit = {{m_cart.get(), 1, 0, 1.0f}};
        m_caravanType->consts[RMBrigadeType::ConstWalkSpeed] = 2.0f;
        m_caravanType->consts[RMBrigadeType::ConstRunSpeed] = 4.0f;
        g_specialBrigadeTypes[3] = m_caravanType.get();
        g_specialBrigadeTypes[4] = m_caravanType.get();
        // Every brigade enters the scheduler's bin of its level.
        for (int32_t level = 0; level <= 4; ++level)
            m_game->GetBrigadeScheduler().SetBin(level, 1u);
    }
    ~World()
    {
        // The routes go before the holdings and nodes they name, the caravans with the game's brigades.
        m_game->ClearGame(true);
        g_specialBrigadeTypes = {};
        RMResetGameRules();
    }

    void Pass(float milliseconds) { m_game->GetGameTime().Advance(milliseconds); }

    // A brigade of the caravan type standing at the point, of another faction, with its units.
    void AddBrigade(const VX5Vector& at)
    {
        m_caravanType->IncrementUseCount();
        RMBrigade* brigade = static_cast<RMBrigade*>(m_caravanType->CreateInstance());
        brigade->AssignID(0xFFFF, 0x10000);
        brigade->faction = 1;
        brigade->SetPosition(at);
        brigade->SetUpUnits(brigade->GetCapacity());
    }

    // An active route from a new holding at from to one at to along the chain.
    RMTradeRoute& AddRoute(const VX5Vector& from, const VX5Vector& to, std::unique_ptr<VX5PathSegment> chain)
    {
        Holding& start = AddHolding(from);
        Holding& end = AddHolding(to);
        std::vector<RMPathRequest*> none;
        auto made = std::make_unique<RMTradeRoute>(m_application.get(), start.node->GetID(), end.node->GetID(), none);
        RMTradeRoute& route = *made;
        m_game->AdoptTradeRoute(std::move(made));
        route.SetPath(std::move(chain));
        route.build = 1.0f;
        route.Update();
        if (route.GetState() != RMTradeRoute::StateActive)
        {
            std::fprintf(stderr, "a route did not become active\n");
            std::abort();
        }
        return route;
    }

    // Caravans spread along the route, each with its brigade.
    void AddCaravans(RMTradeRoute& route, uint32_t count)
    {
        for (uint32_t k = 0; k < count; ++k)
        {
            RMTradeCaravan caravan;
            caravan.pathpos = route.pathlength * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
            caravan.state = RMTradeCaravan::StateNormal;
            if (!route.CacheCaravan(caravan))
            {
                std::fprintf(stderr, "a caravan got no brigade\n");
                std::abort();
            }
            route.GetCaravans().push_back(caravan);
        }
    }

private:
    Holding& AddHolding(const VX5Vector& at)
    {
        m_holdings.push_back(std::make_unique<Holding>(m_application.get()));
        Holding& holding = *m_holdings.back();
        holding.AssignID(0xFFFF, 0x10000);
        holding.node = std::make_unique<RMTradeNode>(m_application.get(), false, at, &holding);
        holding.node->AssignID(0xFFFF, 0x20000);
        holding.node->Register();
        return holding;
    }

    RMGame* m_game = nullptr;
    RMWorldPatchType m_patchType;
    std::unique_ptr<RMEntityUnitType> m_cart;
    std::unique_ptr<RMBrigadeType> m_caravanType;
    std::vector<std::unique_ptr<Holding>> m_holdings;
};

std::unique_ptr<VX5PathSegment> StraightLine(const VX5Vector& from, const VX5Vector& to)
{
    auto segment = std::make_unique<VX5LineSegment>();
    segment->SetPoints(from.x, from.y, to.x, to.y);
    return segment;
}

// Half a circle of length CurvedLength about the centre, curved from end to end.
std::unique_ptr<VX5PathSegment> HalfCircle(const VX5Vector& centre)
{
    auto arc = std::make_unique<VX5ArcSegment>();
    arc->SetFromAngles(centre, CurvedLength / std::numbers::pi_v<float>, 0.0f, std::numbers::pi_v<float>, false);
    return arc;
}

// 150 routes of 55 km across the map, rows of them 3.0 apart, each with its 3 caravans, and other brigades standing
// about up to 1,000 in all; one iteration is one frame of every route's update.
void ActiveRoutesAFrame(benchmark::State& state)
{
    World world;
    std::vector<RMTradeRoute*> routes;
    for (uint32_t k = 0; k < Routes; ++k)
    {
        const float row = 20.0f + 3.0f * static_cast<float>(k);
        const float column = 40.0f + 60.0f * static_cast<float>(k % 6);
        const VX5Vector from(column, row);
        const VX5Vector to(column + RouteLength, row);
        routes.push_back(&world.AddRoute(from, to, StraightLine(from, to)));
        world.AddCaravans(*routes.back(), CaravansPerRoute);
    }
    for (uint32_t k = Routes * CaravansPerRoute; k < Brigades; ++k)
        world.AddBrigade(VX5Vector(10.0f + static_cast<float>(k % 40) * 12.0f, 10.0f + static_cast<float>(k / 40) * 18.0f));

    std::vector<double> frames;
    for (auto _ : state)
    {
        world.Pass(FrameMilliseconds);
        const auto started = std::chrono::steady_clock::now();
        for (RMTradeRoute* route : routes)
            route->Update();
        const auto took = std::chrono::steady_clock::now() - started;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        frames.push_back(std::chrono::duration<double, std::milli>(took).count());
    }
    size_t caravans = 0;
    for (const RMTradeRoute* route : routes)
        caravans += route->GetCaravans().size();
    if (caravans == 0)
        state.SkipWithError("the routes lost their caravans");
    std::sort(frames.begin(), frames.end());
    double sum = 0.0;
    for (const double frame : frames)
        sum += frame;
    state.counters["mean_ms"] = frames.empty() ? 0.0 : sum / static_cast<double>(frames.size());
    state.counters["p99_ms"] = frames.empty() ? 0.0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["target_ms"] = TargetMillisecondsPerFrame;
    state.counters["caravans"] = static_cast<double>(caravans);
}
BENCHMARK(ActiveRoutesAFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The grid records of a 100 km curved path across the patches.
void GridCellsOfACurvedPath(benchmark::State& state)
{
    World world;
    RMTradeRoute& route = world.AddRoute(VX5Vector(300.0f, 200.0f), VX5Vector(300.0f, 200.0f), HalfCircle(VX5Vector(270.0f, 200.0f)));
    for (auto _ : state)
    {
        route.RegisterGridCells();
        benchmark::DoNotOptimize(route.gridcells.data());
    }
    state.counters["cells"] = static_cast<double>(route.gridcells.size());
}
BENCHMARK(GridCellsOfACurvedPath)->Unit(benchmark::kMicrosecond);

// The line of a 100 km curved path, built again in every iteration.
void LineOfACurvedPath(benchmark::State& state)
{
    World world;
    RMTradeRoute& route = world.AddRoute(VX5Vector(300.0f, 200.0f), VX5Vector(300.0f, 200.0f), HalfCircle(VX5Vector(270.0f, 200.0f)));
    for (auto _ : state)
    {
        route.ReleaseLineGeometry();
        route.BuildLineGeometry();
        benchmark::DoNotOptimize(route.GetLineVertices().data());
    }
    if (route.GetLineTriangleCount() == 0)
        state.SkipWithError("the line has no triangles");
    state.counters["vertices"] = route.GetLineVertexCount();
    // One iteration is one line: its time (in microseconds) is the figure to hold under the target.
    state.counters["target_us_per_line"] = TargetMillisecondsPerLine * 1000.0;
}
BENCHMARK(LineOfACurvedPath)->Unit(benchmark::kMicrosecond);

// The strategic map's marker batch of all 150 routes, filled up to its cap.
void MarkerBatchOfAllRoutes(benchmark::State& state)
{
    World world;
    std::vector<RMTradeRoute*> routes;
    for (uint32_t k = 0; k < Routes; ++k)
    {
        const VX5Vector from(40.0f, 20.0f + 3.0f * static_cast<float>(k));
        const VX5Vector to(40.0f + RouteLength, from.y);
        routes.push_back(&world.AddRoute(from, to, StraightLine(from, to)));
    }
    std::vector<RMTradeRoute::MarkerVertex> batch;
    batch.reserve(RMTradeRoute::MarkerBatchLimit);
    for (auto _ : state)
    {
        batch.clear();
        for (const RMTradeRoute* route : routes)
            route->AppendMarkers(batch);
        benchmark::DoNotOptimize(batch.data());
    }
    if (batch.size() >= RMTradeRoute::MarkerBatchLimit)
        state.SkipWithError("the batch passed its cap");
    state.counters["vertices"] = static_cast<double>(batch.size());
    state.counters["cap"] = RMTradeRoute::MarkerBatchLimit;
}
BENCHMARK(MarkerBatchOfAllRoutes)->Unit(benchmark::kMicrosecond);
} // namespace
