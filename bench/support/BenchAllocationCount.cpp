// BenchAllocationCount: the global operator new and delete replaced by counting ones over malloc and free.
#include "BenchAllocationCount.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
uint64_t g_allocations = 0;
} // namespace

uint64_t BenchAllocationCount::Count()
{
    return g_allocations;
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

// Replaced too, so that every block the replaced deletes free came from malloc (the engine's entity prototypes
// allocate with nothrow new).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++g_allocations;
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
