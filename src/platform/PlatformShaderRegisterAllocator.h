// PlatformShaderRegisterAllocator: gives a program's constants their registers in declaration order.
#pragma once

#include "platform/PlatformShaderCompiler.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

/*
 Places constants in the register files as the compilers of this layer agree to: a constant that
 names its first register keeps it; every other one takes, in the order the source declares them,
 the first run of free registers of its set that is long enough. Both the compiler's constant
 table and a backend that feeds registers to a program use this rule, so they agree on where
 every constant lives.
*/
class PlatformShaderRegisterAllocator
{
public:
    // The first register of count registers of the set for a constant; fixed when the source
    // names it. None when the registers would run past the end of the set's file
    // (PlatformShaderRegisterLimit).
    std::optional<uint32_t> Allocate(PlatformShaderRegisterSet set, uint32_t count,
                                     std::optional<uint32_t> fixed);

private:
    std::array<std::vector<bool>, 4> m_used;
};

// The registers of a set: the float4 file of a vertex program, the int4 and bool files, the samplers.
uint32_t PlatformShaderRegisterLimit(PlatformShaderRegisterSet set);

// The registers a value of the shape takes: a float, int or bool vector of up to 4 takes one; a
// matrix of rows x columns takes one a column (one a row when rowMajor); an array takes its
// elements' registers one after another.
uint32_t PlatformShaderRegisterCount(uint32_t rows, uint32_t columns, bool rowMajor, uint32_t arrayLength);
