// Benchmark: path requests stepped by the finder over generated region maps of 1,000 and 10,000 regions: one step, the 250-node worst case, and 50 requests in one frame.
#include "BenchPatchGrid.h"
#include "BenchSharedWorld.h"
#include "game/app/RMApp.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr uint32_t Samples = 33;
constexpr float Spacing = 0.36f;
constexpr float PatchSize = 11.52f;
// Four square regions a patch side, linked both ways across their edges.
constexpr uint32_t RegionsPerPatchSide = 4;
constexpr float RegionSize = PatchSize / RegionsPerPatchSide;
constexpr uint32_t Pairs = 1024;

/*
 A square map of side × side regions: most are open land, one in eight is a forest, one in
 sixteen is closed and one in thirty-two lets land and water pass, drawn from a fixed seed.
*/
class World
{
public:
    explicit World(uint32_t side)
        : m_side(side), m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_type(nullptr, nullptr)
    {
        m_application->SetGame(m_game);
        BenchAddFlatPatchGrid(*m_game, m_type, Samples, Spacing, (side + RegionsPerPatchSide - 1) / RegionsPerPatchSide);
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        std::mt19937 random(4242);
        std::vector<RMPathRegion*> regions(side * side);
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
            {
                const uint32_t draw = random() % 32;
                const uint32_t flags = draw < 4 ? 0x05 : draw < 6 ? 0x80 : draw == 6 ? 0x03 : 0x01;
                const float x0 = static_cast<float>(x) * RegionSize;
                const float y0 = static_cast<float>(y) * RegionSize;
                auto region = std::make_unique<RMPathRegion>(m_game->GetPathFinder(), y * side + x + 1);
                region->SetFlags(flags);
                region->SetOutline({VX5Vector(x0, y0), VX5Vector(x0 + RegionSize, y0),
                                    VX5Vector(x0 + RegionSize, y0 + RegionSize), VX5Vector(x0, y0 + RegionSize)});
                RMPathRegion* added = m_game->AddPathRegion(std::move(region));
                regions[y * side + x] = added;
                m_game->FindGridCell(x / RegionsPerPatchSide, y / RegionsPerPatchSide)->GetPathRegions().push_back(added);
                if (x > 0)
                    RMPathRegion::LinkEdges(*regions[y * side + x - 1], 1, *added, 3);
                if (y > 0)
                    RMPathRegion::LinkEdges(*regions[(y - 1) * side + x], 2, *added, 0);
            }
        RMPathRegion::NumberForests(m_game->GetPathRegions());
    }

    RMGame& Game() { return *m_game; }
    RMPathFinder& Finder() { return *m_game->GetPathFinder(); }
    float Size() const { return static_cast<float>(m_side) * RegionSize; }

    // Seeded pairs of points in open land, up to 12 regions apart in each direction; made once.
    struct Ways
    {
        std::vector<VX5Vector> starts;
        std::vector<VX5Vector> ends;
    };
    const Ways& GetWays()
    {
        if (!m_ways.starts.empty())
            return m_ways;
        const float reach = 12.0f * RegionSize;
        std::mt19937 random(99);
        std::uniform_real_distribution<float> position(0.1f, Size() - 0.1f);
        std::uniform_real_distribution<float> offset(-reach, reach);
        while (m_ways.starts.size() < Pairs)
        {
            const VX5Vector start(position(random), position(random));
            const VX5Vector end(start.x + offset(random), start.y + offset(random));
            const RMPathRegion* a = m_game->FindPathRegionAt(start);
            const RMPathRegion* b = m_game->FindPathRegionAt(end);
            if (a == nullptr || b == nullptr || a->GetFlags() != 0x01 || b->GetFlags() != 0x01)
                continue;
            m_ways.starts.push_back(start);
            m_ways.ends.push_back(end);
        }
        return m_ways;
    }

private:
    uint32_t m_side;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_type;
    Ways m_ways;
};

World& SharedWorld(uint32_t side)
{
    return BenchSharedWorld<World>(side);
}

// Side 32 is 1,024 regions, side 100 is 10,000.
uint32_t SideOf(const benchmark::State& state)
{
    return static_cast<uint32_t>(state.range(0));
}

// One request made and stepped to its end (search, refinement, the straight-way test), then
// let go.
void BM_StepRequest(benchmark::State& state)
{
    World& world = SharedWorld(SideOf(state));
    const World::Ways& ways = world.GetWays();
    uint32_t k = 0;
    uint32_t failed = 0;
    for (auto _ : state)
    {
        RMPathRequest* request =
            world.Finder().CreatePath(ways.starts[k], ways.ends[k], false, 1.0f, true, true, true, RMPathRequest::LabelMobileObject);
        world.Finder().StepRequest(*request, 16.0f);
        failed += request->HasFailed() ? 1 : 0;
        request->Release();
        world.Finder().UpdateRequests(0.0f);
        k = (k + 1) % Pairs;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["failed share"] = static_cast<double>(failed) / static_cast<double>(state.iterations());
}

// A request from one corner of the map to the other: the search examines its 250 nodes and
// gives up, and the straight-way test decides.
void BM_StepRequestAtTheNodeLimit(benchmark::State& state)
{
    World& world = SharedWorld(SideOf(state));
    const VX5Vector start(RegionSize * 0.5f, RegionSize * 0.5f);
    const VX5Vector end(world.Size() - RegionSize * 0.5f, world.Size() - RegionSize * 0.5f);
    for (auto _ : state)
    {
        RMPathRequest* request =
            world.Finder().CreatePath(start, end, false, 1.0f, true, true, true, RMPathRequest::LabelMobileObject);
        world.Finder().StepRequest(*request, 16.0f);
        benchmark::DoNotOptimize(request->IsFailed());
        request->Release();
        world.Finder().UpdateRequests(0.0f);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// One frame of 50 requests made in it: the finder's update steps them all; the next update
// deletes them. With stretches off (the second argument 0) the requests take no local meshes
// through forests, which shows the share of the region search, refinement and segments alone.
void BM_FiftyRequestsInOneFrame(benchmark::State& state)
{
    World& world = SharedWorld(SideOf(state));
    const bool stretches = state.range(1) != 0;
    const World::Ways& ways = world.GetWays();
    uint32_t k = 0;
    std::vector<RMPathRequest*> made;
    for (auto _ : state)
    {
        made.clear();
        for (uint32_t n = 0; n < 50; ++n, k = (k + 1) % Pairs)
            made.push_back(world.Finder().CreatePath(ways.starts[k], ways.ends[k], false, 1.0f, true, true, stretches,
                                                     RMPathRequest::LabelMobileObject));
        world.Finder().UpdateRequests(16.0f);
        for (RMPathRequest* request : made)
            request->Release();
        world.Finder().UpdateRequests(0.0f);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 50);
}
} // namespace

BENCHMARK(BM_StepRequest)->Arg(32)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRequestAtTheNodeLimit)->Arg(32)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiftyRequestsInOneFrame)
    ->Args({32, 1})
    ->Args({100, 1})
    ->Args({32, 0})
    ->Args({100, 0})
    ->Unit(benchmark::kMicrosecond);
