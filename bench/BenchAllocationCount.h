// BenchAllocationCount: the heap allocations of a benchmark program, counted by its replaced global operator new
// (bench/support/BenchAllocationCount.cpp, linked once into each program that asks), so that its timed loops can
// report the allocations they make.
#pragma once

#include <cstdint>

namespace BenchAllocationCount
{
// Every allocation of the program through operator new so far (the program's benchmarks run on one thread).
uint64_t Count();
} // namespace BenchAllocationCount
