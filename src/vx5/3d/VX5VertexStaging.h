// VX5VertexStaging: the one staging block that mesh types fill before they copy vertices into a buffer.
#pragma once

#include <cstdint>

/*
 Vertex data is laid out here before it is copied into a vertex buffer, so that uploads allocate
 nothing per call. The block only grows: a request larger than the capacity sets the capacity to
 the larger of the capacity and twice the request. It is made at the first request (20000 bytes
 at least) and freed by Free, which keeps the capacity. Process-wide; main thread only.
*/
class VX5VertexStaging
{
public:
    static constexpr uint32_t InitialCapacity = 20000;

    // The block, holding at least bytes; null when it cannot be allocated (the old block then
    // stays).
    static uint8_t* Reserve(uint32_t bytes);
    // Frees the block; the capacity stays as it was.
    static void Free();
    static uint32_t GetCapacity();
    static bool IsAllocated();
};
