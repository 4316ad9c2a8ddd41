// BenchAllocationCount: the global operator new and delete of a benchmark program replaced, so that its timed loops can report the heap allocations they make. Include it in one source of the program only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace BenchAllocationCount
{
// Every allocation of the program through operator new so far (the program's benchmarks run on
// one thread).
inline uint64_t g_allocations = 0;
inline uint64_t Count()
{
    return g_allocations;
}
} // namespace BenchAllocationCount

void* operator new(std::size_t size)
{
    ++BenchAllocationCount::g_allocations;
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

// Replaced too, so that every block the replaced deletes free came from malloc (the engine's
// entity prototypes allocate with nothrow new).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++BenchAllocationCount::g_allocations;
    return std::malloc(size != 0 ? size : 1);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
