// Benchmark: the triangulation of 100, 200 and 500 sites alone, with qhull's qdelaunay on the same sites for reference, the whole local mesh (triangulation, outline, dropping and merging) of a forest strip with as many outline corners, and a request across the sample map's Greywood from CreatePath to its chain.
#include "game/app/RMApp.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/units/RMPathSubSearch.h"
#include "game/world/RMGame.h"
#include "game/units/RMPathSampleRegions.h"
#include "support/QDelaunay.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
std::vector<VX5Vector> RandomSites(uint32_t count)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> coordinate(0.0f, 100.0f);
    std::vector<VX5Vector> sites;
    for (uint32_t k = 0; k < count; ++k)
        sites.emplace_back(coordinate(random), coordinate(random));
    return sites;
}

void Triangulation(benchmark::State& state)
{
    const std::vector<VX5Vector> sites = RandomSites(static_cast<uint32_t>(state.range(0)));
    std::vector<RMMeshEdge> edges;
    std::vector<RMMeshTriangle> triangles;
    for (auto _ : state)
    {
        std::vector<VX5Vector> points = sites;
        RMPathFinder::Triangulate(points, edges, triangles);
        benchmark::DoNotOptimize(triangles.data());
    }
}
BENCHMARK(Triangulation)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// qdelaunay as a program: its start-up and the text round trip are in the figure.
void QDelaunayReference(benchmark::State& state)
{
    if (!QDelaunayInstalled())
    {
        state.SkipWithError("qdelaunay is not installed (scripts/install-deps.sh installs qhull-bin)");
        return;
    }
    const std::vector<VX5Vector> sites = RandomSites(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RunQDelaunay(sites).size());
}
BENCHMARK(QDelaunayReference)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// A strip of squares of irregular heights, linked both ways, every other one a forest: its
// outline has 2 * (squares + 1) corners.
class Strip
{
public:
    explicit Strip(uint32_t squares)
    {
        std::mt19937 random(99);
        std::uniform_real_distribution<float> height(3.0f, 5.0f);
        float left = height(random);
        for (uint32_t k = 0; k < squares; ++k)
        {
            const float right = height(random);
            auto region = std::make_unique<RMPathRegion>(nullptr, k + 1);
            const float x = 2.0f * static_cast<float>(k);
            region->SetOutline({VX5Vector(x, 0), VX5Vector(x + 2, 0), VX5Vector(x + 2, right), VX5Vector(x, left)});
            if (k % 2 == 1)
            {
                region->SetFlags(RMPathRegion::FlagLand | RMPathRegion::FlagForest);
                region->SetForestGroup(k);
            }
            if (!m_regions.empty())
                RMPathRegion::LinkEdges(*m_regions.back(), 1, *region, 3);
            m_regions.push_back(std::move(region));
            left = right;
        }
    }
    std::vector<RMPathRegion*> Area() const
    {
        std::vector<RMPathRegion*> area;
        for (const std::unique_ptr<RMPathRegion>& region : m_regions)
            area.push_back(region.get());
        return area;
    }

private:
    std::vector<std::unique_ptr<RMPathRegion>> m_regions;
};

void LocalMesh(benchmark::State& state)
{
    const uint32_t sites = static_cast<uint32_t>(state.range(0));
    const Strip strip(sites / 2 - 1);
    for (auto _ : state)
    {
        RMPathSubSearch stretch;
        stretch.area = strip.Area();
        stretch.Triangulate(nullptr);
        stretch.InsertOutline();
        stretch.DropOutsideCells();
        stretch.MergeConvexCells();
        stretch.KeepMapLinkDirections();
        benchmark::DoNotOptimize(stretch.cells.size());
    }
}
BENCHMARK(LocalMesh)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// The sample map's regions in a running game of their own, with its finder.
class SampleWoods
{
public:
    SampleWoods() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        m_regions = std::make_unique<RMPathSampleRegions>(*m_game, m_game->GetPathFinder());
    }
    RMPathFinder& Finder() { return *m_game->GetPathFinder(); }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<RMPathSampleRegions> m_regions;
};

// From CreatePath to the chain, from the fields north of the Greywood across it: the first frame
// searches, meshes the stretches and runs their children; the second splices, refines and builds
// the segments; the next updates delete the request and its children.
void ForestRequest(benchmark::State& state)
{
    SampleWoods woods;
    uint32_t failed = 0;
    for (auto _ : state)
    {
        RMPathRequest* request = woods.Finder().CreatePath(VX5Vector(676.0f, 686.0f), VX5Vector(678.5f, 712.0f), false,
                                                           1.0f, true, true, true, RMPathRequest::LabelMobileObject);
        while (request->GetState() != RMPathRequest::StateDone)
            woods.Finder().UpdateRequests(16.0f);
        failed += request->HasSucceeded() && request->GetSegments() != nullptr ? 0 : 1;
        request->Release();
        woods.Finder().UpdateRequests(0.0f);
        woods.Finder().UpdateRequests(0.0f);
    }
    if (failed > 0)
        state.SkipWithError("the way across the Greywood was not found");
}
BENCHMARK(ForestRequest)->Unit(benchmark::kMicrosecond);
} // namespace
