// Benchmarks of VX5LooseQuadTree: filling a 2000 x 2000 tree and querying rectangles of it.
#include "vx5/types/VX5LooseQuadTree.h"

#include "vx5/VX5Random.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
// Measures the tree on a fixed, seeded set of objects, so that runs with the same count work on
// the same layout. Objects are known to the tree only by an id made from their index, which lets
// the removal benchmark name any of them without keeping handles. Insertion times a new tree in
// each pass, while querying and removal start from one filled before the loop.
struct Placed
{
    VX5Vector point;
    float size;
};

// Objects spread over the map as a game's would be: mostly small, a few large.
std::vector<Placed> MakeObjects(int64_t count)
{
    VX5Random random(12345);
    auto unit = [&random] { return static_cast<float>(random.Next()) / static_cast<float>(VX5Random::Max); };
    std::vector<Placed> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
    {
        // Each draw has its own statement because the order in which function arguments are
        // evaluated is unspecified; drawn inside the constructor call, x and y could swap between
        // compilers.
        const float x = 1.0f + unit() * 1998.0f;
        const float y = 1.0f + unit() * 1998.0f;
        // One object in fifty is large: of 10,000, 200 get a size from 20 to 120 and the rest from
        // 1 to 9.
        const float size = (i % 50 == 0) ? 20.0f + unit() * 100.0f : 1.0f + unit() * 8.0f;
        objects.push_back({VX5Vector(x, y), size});
    }
    return objects;
}

void* ObjectId(size_t i)
{
    // The 1 added keeps index 0 from becoming a null pointer. The result is just a number in
    // pointer form and must not be dereferenced.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1));
}

void Fill(VX5LooseQuadTree& tree, const std::vector<Placed>& objects)
{
    for (size_t i = 0; i < objects.size(); ++i)
        tree.Insert(objects[i].point, objects[i].size, ObjectId(i));
}

void BM_InsertObjects(benchmark::State& state)
{
    const std::vector<Placed> objects = MakeObjects(state.range(0));
    for (auto _ : state)
    {
        VX5LooseQuadTree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
        Fill(tree, objects);
        benchmark::DoNotOptimize(&tree.GetRoot());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InsertObjects)->Arg(10000)->Arg(50000);

// A view-sized rectangle moved over the map, into an output of room 500 as the world scene uses.
void BM_QueryRect(benchmark::State& state)
{
    const std::vector<Placed> objects = MakeObjects(state.range(0));
    const float side = static_cast<float>(state.range(1));
    VX5LooseQuadTree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    Fill(tree, objects);
    std::vector<void*> found(500);
    VX5Random random(99);
    int64_t written = 0;
    for (auto _ : state)
    {
        // The corner is drawn from 0 to 2000 - side, so the whole rectangle stays on the map: with
        // side 200, x ends at 1800.
        const float x = static_cast<float>(random.Next()) / static_cast<float>(VX5Random::Max) * (2000.0f - side);
        const float y = static_cast<float>(random.Next()) / static_cast<float>(VX5Random::Max) * (2000.0f - side);
        // Both are set again for each query, so that nothing carries over from the one before.
        void** out = found.data();
        uint32_t remaining = static_cast<uint32_t>(found.size());
        written += tree.QueryRect(VX5LooseQuadTree::Rect{x, y, x + side, y + side}, out, remaining);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = benchmark::Counter(static_cast<double>(written), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_QueryRect)->Args({10000, 50})->Args({10000, 200})->Args({50000, 50})->Args({50000, 200});

void BM_RemoveAndClear(benchmark::State& state)
{
    const std::vector<Placed> objects = MakeObjects(state.range(0));
    VX5LooseQuadTree tree(0.0f, 0.0f, 2000.0f, 2000.0f);
    size_t next = 0;
    Fill(tree, objects);
    for (auto _ : state)
    {
        // A failed removal means that the ids have come round to one already taken out. The refill
        // is untimed, and this pass removes nothing.
        if (!tree.Remove(ObjectId(next)))
        {
            state.PauseTiming();
            tree.Clear();
            Fill(tree, objects);
            next = 0;
            state.ResumeTiming();
            continue;
        }
        // 997 shares no factor with 10,000, so the steps 0, 997, up to 9970, then 967 reach every
        // id once before returning to 0. With 9,970 objects they would repeat after ten.
        next = (next + 997) % objects.size();
    }
}
BENCHMARK(BM_RemoveAndClear)->Arg(10000);
} // namespace
