// Benchmark: chunks of a shared vertex buffer placed and given back first fit a second, at several
// fragmentations of the free list, and chunk writes through nested locks, on the headless device.
#include "support/HeadlessApplication.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/Resources/VX5SharedVBResource.h"
#include "vx5/VX5ResourceManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr uint32_t PoolBytes = 16u * 1024 * 1024;

// A headless application with one shared vertex pool of PoolBytes for any layout, and the chunks
// of the benchmark, which are given back before they go (the pool keeps pointers to them).
struct PoolBench
{
    PoolBench()
    {
        app.Init();
        app.GetResourceManager()->CreateSharedVB(PoolBytes);
    }
    ~PoolBench()
    {
        for (const auto& chunk : chunks)
            Pool().UncacheChunk(*chunk);
    }
    VX5SharedVBResource& Pool() { return *app.GetResourceManager()->GetSharedVBs()[0]; }
    // A new chunk of that size, placed.
    VX5SharedVBChunk& Add(uint32_t bytes)
    {
        chunks.push_back(std::make_unique<VX5SharedVBChunk>());
        chunks.back()->SetSize(bytes);
        Pool().CacheChunk(*chunks.back());
        return *chunks.back();
    }
    // Fills the pool's front with count chunks of 1 KB and gives every other one back, so that
    // the free list holds about count / 2 holes of 1 KB before the large rest.
    void Fragment(int64_t count)
    {
        for (int64_t i = 0; i < count; ++i)
            Add(1024);
        for (size_t i = 0; i < chunks.size(); i += 2)
            Pool().UncacheChunk(*chunks[i]);
    }

    HeadlessApplication app;
    std::vector<std::unique_ptr<VX5SharedVBChunk>> chunks;
};

// A chunk larger than every hole: first fit walks the whole free list to the rest of the pool.
void CacheAndUncachePastTheHoles(benchmark::State& state)
{
    PoolBench bench;
    bench.Fragment(state.range(0));
    VX5SharedVBChunk& chunk = bench.Add(4096);
    for (auto _ : state)
    {
        bench.Pool().UncacheChunk(chunk);
        bench.Pool().CacheChunk(chunk);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["free blocks"] =
        static_cast<double>(bench.Pool().GetCore().GetFreeList().GetBlocks().size());
}
BENCHMARK(CacheAndUncachePastTheHoles)->Arg(1)->Arg(100)->Arg(1000)->Arg(10000);

// A chunk that fits the first hole.
void CacheAndUncacheIntoTheFirstHole(benchmark::State& state)
{
    PoolBench bench;
    bench.Fragment(state.range(0));
    VX5SharedVBChunk& chunk = bench.Add(512);
    for (auto _ : state)
    {
        bench.Pool().UncacheChunk(chunk);
        bench.Pool().CacheChunk(chunk);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(CacheAndUncacheIntoTheFirstHole)->Arg(100)->Arg(10000);

// Chunks of random sizes (16 bytes to 4 KB) placed and given back in random order, about 2,000
// placed at any time, as meshes come and go while a game runs.
void RandomChurn(benchmark::State& state)
{
    PoolBench bench;
    std::mt19937 random(1);
    std::uniform_int_distribution<uint32_t> size(16, 4096);
    for (int32_t i = 0; i < 2000; ++i)
        bench.Add(size(random));
    std::uniform_int_distribution<size_t> pick(0, bench.chunks.size() - 1);
    for (auto _ : state)
    {
        VX5SharedVBChunk& chunk = *bench.chunks[pick(random)];
        bench.Pool().UncacheChunk(chunk);
        chunk.SetSize(size(random));
        bench.Pool().CacheChunk(chunk);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["free blocks"] =
        static_cast<double>(bench.Pool().GetCore().GetFreeList().GetBlocks().size());
}
BENCHMARK(RandomChurn);

// 1,000 chunks of range(0) bytes each written through their locks inside one lock of the pool, as
// a loading pass fills them; bytes per second.
void WriteChunksInsideOneLock(benchmark::State& state)
{
    PoolBench bench;
    const auto bytes = static_cast<uint32_t>(state.range(0));
    for (int32_t i = 0; i < 1000; ++i)
        bench.Add(bytes);
    const std::vector<uint8_t> source(bytes, 0x5A);
    for (auto _ : state)
    {
        bench.app.GetResourceManager()->SetLockAllShared(true);
        for (const auto& chunk : bench.chunks)
        {
            void* data = nullptr;
            bench.Pool().LockChunk(*chunk, data);
            std::memcpy(data, source.data(), bytes);
            bench.Pool().UnlockChunk(*chunk);
        }
        bench.app.GetResourceManager()->SetLockAllShared(false);
    }
    state.SetBytesProcessed(state.iterations() * int64_t{bytes} * 1000);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(WriteChunksInsideOneLock)->Arg(256)->Arg(4096);
} // namespace
