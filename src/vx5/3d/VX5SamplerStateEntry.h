// VX5SamplerStateEntry: one sampler state a shader pass sets.
#pragma once

#include <cstdint>

// Sampler and type are checked when the pass loads: below 16 and 20.
struct VX5SamplerStateEntry
{
    uint32_t sampler = 0;
    uint32_t type = 0;
    uint32_t value = 0;

    bool operator==(const VX5SamplerStateEntry&) const = default;
};
