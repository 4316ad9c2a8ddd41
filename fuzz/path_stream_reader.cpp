// Fuzz target: any bytes read as a stream-form path chain either are refused with VX5Exception or
// give a chain (or none, for the end marker) that writes out and reads back to the same bytes.
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Exception.h"
#include "FuzzBuffer.h"
#include "vx5/files/VX5Buffer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const std::unique_ptr<VX5Buffer> in = BufferOf(data, size);
    std::unique_ptr<VX5PathSegment> chain;
    try
    {
        chain = VX5PathSegment::ReadChain(*in);
    }
    catch (const VX5Exception&)
    {
        return 0; // refused as damaged
    }
    const uint32_t used = in->Tell();
    if (!chain)
        return 0;
    // Queries on whatever was read must not fault or hang.
    VX5Vector point;
    float offset = 0.0f;
    chain->ClosestPointOnChain(VX5Vector(1.0f, 2.0f), offset, &point);
    chain->PointAtDistance(3.0f, point);
    chain->GetSpeedLimit(0.0f, 10.0f, 5.0f, 1.0f, -1.0f);
    float box[4];
    GetChainBounds(box, chain.get(), 4);

    // Curved segments read back (type bytes 1, 3, 4, 5) have no stream form to write.
    for (const VX5PathSegment* s = chain.get(); s; s = s->next)
        if (s->GetType() != VX5PathSegment::VX5PathSegmentType::Line &&
            s->GetType() != VX5PathSegment::VX5PathSegmentType::Arc)
            return 0;
    VX5Buffer out(nullptr);
    chain->Write(out);
    // Booleans come back as 0 or 1, so only the length is sure to match; then a second round
    // trip must give the same bytes exactly.
    if (out.Tell() != used)
        __builtin_trap();
    const std::unique_ptr<VX5Buffer> again = BufferOf(out.GetData(), out.Tell());
    const std::unique_ptr<VX5PathSegment> second = VX5PathSegment::ReadChain(*again);
    VX5Buffer outAgain(nullptr);
    second->Write(outAgain);
    if (outAgain.Tell() != out.Tell() || std::memcmp(outAgain.GetData(), out.GetData(), out.Tell()) != 0)
        __builtin_trap();
    return 0;
}
