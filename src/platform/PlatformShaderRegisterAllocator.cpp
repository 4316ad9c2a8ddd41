/*
 * Hands out register ranges from one taken/free bitmap per register set, first fit, growing each
 * bitmap only as far as registers are used. Results depend on the order of the Allocate calls,
 * since each success marks its range.
 */
#include "platform/PlatformShaderRegisterAllocator.h"

#include "platform/PlatformShaderStates.h"

#include <algorithm>

uint32_t PlatformShaderRegisterLimit(PlatformShaderRegisterSet set)
{
    switch (set)
    {
    case PlatformShaderRegisterSet::Float4:
        return PlatformMaxVertexShaderConstantsF;
    case PlatformShaderRegisterSet::Int4:
        return PlatformMaxShaderConstantsI;
    case PlatformShaderRegisterSet::Bool:
        return PlatformMaxShaderConstantsB;
    case PlatformShaderRegisterSet::Sampler:
        return PlatformMaxSamplers;
    }
    return 0;
}

std::optional<uint32_t> PlatformShaderRegisterAllocator::Allocate(PlatformShaderRegisterSet set,
                                                                  uint32_t count,
                                                                  std::optional<uint32_t> fixed)
{
    const uint32_t limit = PlatformShaderRegisterLimit(set);
    // Testing count first keeps limit - count from wrapping below zero.
    if (count > limit || (fixed && *fixed > limit - count))
        return std::nullopt;
    std::vector<bool>& used = m_used[static_cast<uint32_t>(set)];
    uint32_t first = 0;
    if (fixed)
        first = *fixed;
    else
    {
        // Registers past the end of used are free, so a run may start inside the bitmap and reach
        // beyond it: with 0, 1 and 3 taken, a count of 1 gets 2, a count of 2 gets 4.
        while (first < used.size() &&
               std::any_of(used.begin() + first, used.begin() + std::min<size_t>(used.size(), first + count),
                           [](bool taken) { return taken; }))
            ++first;
    }
    if (first > limit - count)
        return std::nullopt;
    if (used.size() < static_cast<size_t>(first) + count)
        used.resize(static_cast<size_t>(first) + count, false);
    std::fill(used.begin() + first, used.begin() + first + count, true);
    return first;
}

uint32_t PlatformShaderRegisterCount(uint32_t rows, uint32_t columns, bool rowMajor, uint32_t arrayLength)
{
    // A column-major 4x3 matrix takes 3 registers, a row-major one 4; an array length of 0 counts
    // as one element.
    const uint32_t perElement = columns <= 1 || rows <= 1 ? 1 : (rowMajor ? rows : columns);
    return perElement * std::max<uint32_t>(arrayLength, 1);
}
