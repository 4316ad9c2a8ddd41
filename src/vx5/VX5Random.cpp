// VX5Random: the process-wide generator.
#include "vx5/VX5Random.h"

namespace
{
VX5Random& ProcessGenerator()
{
    // Built on first use with seed 1, so an unseeded VX5Rand first gives 41.
    static VX5Random generator;
    return generator;
}
} // namespace

int32_t VX5Rand()
{
    return ProcessGenerator().Next();
}

void VX5SRand(uint32_t seed)
{
    ProcessGenerator().Seed(seed);
}
