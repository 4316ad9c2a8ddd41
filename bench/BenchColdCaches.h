// BenchColdCaches: puts the processor's caches back into the state a step meets when it runs once, after other work.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

/*
 A step that the game runs once after a load (linking the quests, their first look at the world)
 meets data that other work has pushed out of the caches. Timed in a loop over the same data, a
 small world stays in the caches from one run to the next and a large one does not, so the ratio of
 the two would measure the cache sizes rather than the step's growth. Writing a buffer several times
 the size of the last-level cache before each run gives every size the same start.
*/
inline void BenchEvictCaches()
{
    // Twice the 32 MB last-level cache of the machines the benchmarks run on, and more than the
    // caches of today's desktop processors.
    constexpr size_t Bytes = size_t{64} << 20;
    constexpr size_t Line = 64;
    static std::vector<uint8_t> buffer(Bytes);
    static uint8_t round = 0;
    ++round;
    for (size_t offset = 0; offset < Bytes; offset += Line)
        buffer[offset] = round;
    benchmark::ClobberMemory();
}
