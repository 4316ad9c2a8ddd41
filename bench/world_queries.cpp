// Benchmark: line-of-passage and height queries per second over a 64 x 64 patch world with 16 linked regions a patch.
#include "game/app/RMApp.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr uint32_t GridSize = 64;
// 33 samples span 32 intervals, and 32 * 0.36 = 11.52, so Samples, Spacing and PatchSize have to
// change together.
constexpr uint32_t Samples = 33;
constexpr float Spacing = 0.36f;
constexpr float PatchSize = 11.52f;
// Each patch holds 4 x 4 square regions, linked across their edges and across patch borders.
constexpr uint32_t RegionsPerSide = 4;
// 256 regions a side, 65,536 in all, each 2.88 units square in a world 737.28 units wide.
constexpr uint32_t RegionColumns = GridSize * RegionsPerSide;
constexpr float RegionSize = PatchSize / RegionsPerSide;
constexpr float WorldSize = GridSize * PatchSize;
// Inputs are drawn before the timed loop and reused in a cycle, which keeps the random generator
// out of the measurement.
constexpr uint32_t Queries = 4096;

class World
{
public:
    World() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())), m_type(nullptr, nullptr)
    {
        m_application->SetGame(m_game);
        auto engine = std::make_unique<VX5TerrainEngine>();
        engine->SetGrid(Samples, Samples, Spacing);
        m_game->SetTerrainEngine(std::move(engine));
        std::vector<int32_t> heights(Samples * Samples);
        // Repeatable uneven ground with heights from 0 to 199: sample 1 gets 7919 % 200 = 119,
        // sample 2 gets 38. All patches are created from this one type.
        for (uint32_t k = 0; k < heights.size(); ++k)
            heights[k] = static_cast<int32_t>((k * 7919u) % 200u);
        m_type.SetHeights(std::move(heights), Samples, Samples);
        for (uint32_t row = 0; row < GridSize; ++row)
            for (uint32_t column = 0; column < GridSize; ++column)
            {
                std::unique_ptr<RMWorldPatch> patch = m_type.CreateInstance();
                patch->SetGridPosition(static_cast<uint16_t>(column), static_cast<uint16_t>(row));
                m_game->AddWorldPatch(std::move(patch));
            }
        // Runs once the grid is filled, when the patches on both sides of every border exist.
        m_game->LinkWorldPatchNeighbours();
        std::vector<RMPathRegion*> regions(RegionColumns * RegionColumns);
        // Going row by row, a region finds its neighbours at x - 1 and z - 1 already in the array,
        // so each shared edge is linked once, by the later of its two regions.
        for (uint32_t z = 0; z < RegionColumns; ++z)
            for (uint32_t x = 0; x < RegionColumns; ++x)
            {
                const float x0 = static_cast<float>(x) * RegionSize;
                const float z0 = static_cast<float>(z) * RegionSize;
                // Ids start at 1: the region at x = 5, z = 9 gets 9 * 256 + 5 + 1 = 2310.
                auto region = std::make_unique<RMPathRegion>(nullptr, z * RegionColumns + x + 1);
                region->SetFlags(0x03);
                // The corner order fixes the edge numbers used by LinkEdges below: 0 lies at low
                // z, 1 at high x, 2 at high z and 3 at low x. Reordering the corners would link
                // the wrong sides.
                region->SetOutline({VX5Vector(x0, z0), VX5Vector(x0 + RegionSize, z0),
                                    VX5Vector(x0 + RegionSize, z0 + RegionSize), VX5Vector(x0, z0 + RegionSize)});
                RMPathRegion* added = m_game->AddPathRegion(std::move(region));
                regions[z * RegionColumns + x] = added;
                // Integer division finds the patch that contains the region: x = 5, z = 9 lies in
                // column 1, row 2.
                m_game->FindGridCell(x / RegionsPerSide, z / RegionsPerSide)->GetPathRegions().push_back(added);
                if (x > 0)
                    RMPathRegion::LinkEdges(*regions[z * RegionColumns + x - 1], 1, *added, 3);
                if (z > 0)
                    RMPathRegion::LinkEdges(*regions[(z - 1) * RegionColumns + x], 2, *added, 0);
            }
    }

    RMGame& Game() { return *m_game; }

private:
    // Members are initialised in declaration order, and the game is constructed from the
    // application's pointer, so m_application has to stay above m_game.
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_type;
};

// Built on the first call and then shared by all the benchmarks here. They call it before their
// timed loops, so the setup is not measured, and repeated runs of a benchmark do not build the
// world again.
World& SharedWorld()
{
    static World world;
    return world;
}

// Seeded start points inside the world and segments of the given length in random directions,
// kept inside the world.
struct Segments
{
    explicit Segments(float length)
    {
        std::mt19937 random(12345);
        // The margin of length + 1 on every side keeps the ends inside whatever the angle: for
        // length 200, starts run from 201 to 536.28 and ends stay between 1 and 736.28. The length
        // must stay below about 367, or the range is empty.
        std::uniform_real_distribution<float> position(length + 1.0f, WorldSize - length - 1.0f);
        std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
        for (uint32_t k = 0; k < Queries; ++k)
        {
            const VX5Vector from(position(random), position(random));
            const float a = angle(random);
            starts.push_back(from);
            ends.push_back(VX5Vector(from.x + length * std::cos(a), from.y + length * std::sin(a)));
        }
    }
    std::vector<VX5Vector> starts;
    std::vector<VX5Vector> ends;
};

// Times one passage query per iteration, cycling through the prepared segments. The blocked share
// is the fraction of queries that returned true, so a run in which everything or nothing was
// blocked shows up beside its time.
void LineBlocked(benchmark::State& state, float length)
{
    RMGame& game = SharedWorld().Game();
    const Segments segments(length);
    uint32_t k = 0;
    uint32_t blocked = 0;
    for (auto _ : state)
    {
        VX5Vector stop;
        blocked += game.IsLineBlocked(segments.starts[k], segments.ends[k], nullptr, 0x02, &stop, nullptr) ? 1 : 0;
        benchmark::DoNotOptimize(stop);
        k = (k + 1) % Queries;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["blocked share"] = static_cast<double>(blocked) / static_cast<double>(state.iterations());
}

// About 3 to 5 regions a segment.
void BM_IsLineBlocked_Short(benchmark::State& state) { LineBlocked(state, 10.0f); }
// Long enough that the walk meets its 50-region cap.
void BM_IsLineBlocked_Long(benchmark::State& state) { LineBlocked(state, 200.0f); }

void BM_FindPathRegionAt(benchmark::State& state)
{
    RMGame& game = SharedWorld().Game();
    // Only the starts are used; the length of 1 merely sets the margin, which puts the points
    // between 2 and 735.28.
    const Segments segments(1.0f);
    uint32_t k = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(game.FindPathRegionAt(segments.starts[k]));
        k = (k + 1) % Queries;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_GetTerrainHeight(benchmark::State& state)
{
    RMGame& game = SharedWorld().Game();
    const Segments segments(1.0f);
    // Taken from the benchmark's argument: the run with 0 passes false, the run with 1 passes
    // true.
    const bool cornerOnly = state.range(0) != 0;
    uint32_t k = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(game.GetTerrainHeight(segments.starts[k].x, segments.starts[k].y, cornerOnly));
        k = (k + 1) % Queries;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// A unit walking: consecutive positions 0.05 apart, mostly in the same patch.
void BM_GetTerrainHeightCached(benchmark::State& state)
{
    RMGame& game = SharedWorld().Game();
    // These three live outside the loop so that what one call leaves in them reaches the next. The
    // first call starts from column 0, row 0 and a null data pointer.
    uint32_t column = 0;
    uint32_t row = 0;
    const VX5EntityTerrainPatchType* data = nullptr;
    float x = 1.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(game.GetTerrainHeightCached(x, 300.0f, column, row, data));
        // At 0.05 a step, about 230 calls in a row fall in one 11.52-unit patch. Past the far
        // margin x returns to 1, a jump from column 63 to column 0 about once in 14,700 calls.
        x += 0.05f;
        if (x > WorldSize - 1.0f)
            x = 1.0f;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
} // namespace

BENCHMARK(BM_IsLineBlocked_Short);
BENCHMARK(BM_IsLineBlocked_Long);
BENCHMARK(BM_FindPathRegionAt);
BENCHMARK(BM_GetTerrainHeight)->Arg(0)->Arg(1);
BENCHMARK(BM_GetTerrainHeightCached);
