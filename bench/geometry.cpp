// Benchmarks of the per-frame geometry queries: point-in-polygon on 8- and 64-gons, and walks along
// a 10-segment path (point at a distance, closest point), reported as operations per second.
#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/VX5Random.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// A regular polygon of the given number of corners, radius 100 about (100, 100).
std::vector<VX5Vector> RegularPolygon(int64_t corners)
{
    std::vector<VX5Vector> points;
    for (int64_t i = 0; i < corners; ++i)
    {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        points.emplace_back(100.0f + 100.0f * std::cos(a), 100.0f + 100.0f * std::sin(a));
    }
    return points;
}

// Query points spread over the polygon's bounding square and a little beyond.
std::vector<VX5Vector> QueryPoints(size_t count)
{
    VX5Random random(4321);
    std::vector<VX5Vector> points;
    for (size_t i = 0; i < count; ++i)
        points.emplace_back(static_cast<float>(random.Next() % 2400) / 10.0f - 20.0f,
                            static_cast<float>(random.Next() % 2400) / 10.0f - 20.0f);
    return points;
}

// Ten segments as a unit path has them: lines joined by arcs in the map's y-down frame.
std::unique_ptr<VX5PathSegment> TenSegmentPath()
{
    auto head = std::make_unique<VX5LineSegment>();
    head->SetPoints(0, 0, 50, 0);
    VX5PathSegment* last = head.get();
    VX5Vector at(50, 0);
    for (int i = 0; i < 9; ++i)
    {
        if (i % 2 == 0)
        {
            auto arc = std::make_unique<VX5ArcSegment>();
            const VX5Vector centre(at.x, at.y + 10.0f);
            const VX5Vector to(at.x + 10.0f, at.y + 10.0f);
            arc->SetFromPoints(centre, 10.0f, at, to, true);
            at = to;
            last = last->InsertAfter(std::move(arc));
        }
        else
        {
            auto line = std::make_unique<VX5LineSegment>();
            line->SetPoints(at.x, at.y, at.x, at.y + 40.0f);
            at = VX5Vector(at.x, at.y + 40.0f);
            last = last->InsertAfter(std::move(line));
        }
    }
    return head;
}

void BM_PointInPolygon(benchmark::State& state)
{
    const std::vector<VX5Vector> polygon = RegularPolygon(state.range(0));
    const std::vector<VX5Vector> queries = QueryPoints(1024);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            VX5PointInPolygon(queries[i++ & 1023], polygon.data(), static_cast<uint32_t>(polygon.size())));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointInPolygon)->Arg(8)->Arg(64);

void BM_ChainPointAtDistance(benchmark::State& state)
{
    const std::unique_ptr<VX5PathSegment> path = TenSegmentPath();
    const float length = path->GetChainLength();
    float distance = 0.0f;
    VX5Vector out;
    for (auto _ : state)
    {
        path->PointAtDistance(distance, out);
        benchmark::DoNotOptimize(out);
        distance += 1.7f;
        if (distance > length)
            distance -= length;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChainPointAtDistance);

void BM_ChainClosestPoint(benchmark::State& state)
{
    const std::unique_ptr<VX5PathSegment> path = TenSegmentPath();
    const std::vector<VX5Vector> queries = QueryPoints(1024);
    size_t i = 0;
    float offset = 0.0f;
    VX5Vector closest;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(path->ClosestPointOnChain(queries[i++ & 1023], offset, &closest));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChainClosestPoint);
} // namespace
