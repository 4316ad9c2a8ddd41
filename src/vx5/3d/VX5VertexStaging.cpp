// VX5VertexStaging: growth and release of the shared staging block.
#include "vx5/3d/VX5VertexStaging.h"

#include <algorithm>
#include <memory>
#include <new>

namespace
{
// Keeps one process-wide block that Reserve replaces when it is missing or too small; the old
// contents are not carried over.
struct StagingBlock
{
    std::unique_ptr<uint8_t[]> data;
    uint32_t capacity = VX5VertexStaging::InitialCapacity;
};

StagingBlock& Block()
{
    static StagingBlock block;
    return block;
}
} // namespace

uint8_t* VX5VertexStaging::Reserve(uint32_t bytes)
{
    StagingBlock& block = Block();
    if (block.data != nullptr && block.capacity >= bytes)
        return block.data.get();
    // With capacity 20000, a first request of 15000 bytes allocates 30000. The 64-bit sum keeps
    // the doubling from wrapping, so a request of 2^31 bytes or more returns null.
    const uint64_t wanted = std::max<uint64_t>(block.capacity, 2ull * bytes);
    if (wanted > UINT32_MAX)
        return nullptr;
    std::unique_ptr<uint8_t[]> fresh(new (std::nothrow) uint8_t[wanted]);
    if (fresh == nullptr)
        return nullptr;
    // Updated only after the allocation succeeded, so a failure leaves block and capacity
    // unchanged.
    block.capacity = static_cast<uint32_t>(wanted);
    block.data = std::move(fresh);
    return block.data.get();
}

void VX5VertexStaging::Free()
{
    Block().data.reset();
}

uint32_t VX5VertexStaging::GetCapacity()
{
    return Block().capacity;
}

bool VX5VertexStaging::IsAllocated()
{
    return Block().data != nullptr;
}
