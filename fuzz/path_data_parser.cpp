// Fuzz target: any text read as path data builds a chain of lines and Bezier segments whose path
// offsets run on without gaps, and the walks along it do not fault.
#include "vx5/2d/VX5PathData.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<VX5PathSegment> chain;
    VX5ParsePathData(text, VX5AppendPathData, &chain);
    if (!chain)
        return 0;
    for (const VX5PathSegment* s = chain.get(); s->next; s = s->next)
    {
        if (s->next->prev != s)
            __builtin_trap();
        const float expected = s->pathOffset + s->length;
        if (std::isfinite(expected) && s->next->pathOffset != expected)
            __builtin_trap();
    }
    float box[4];
    GetChainBounds(box, chain.get(), 1);
    VX5Vector point;
    chain->PointAtDistance(chain->GetChainLength() / 2.0f, point);
    chain->TruncateChainAt(1.0f);
    return 0;
}
