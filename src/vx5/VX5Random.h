// VX5Random: the seedable pseudo-random generator that stands wherever the engine calls rand().
#pragma once

#include <cstdint>

// A linear congruential generator with the classic C runtime's constants, so that sequences are
// the same on every machine: state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF.
class VX5Random
{
public:
    static constexpr int32_t Max = 0x7FFF;

    explicit VX5Random(uint32_t seed = 1) : m_state(seed) {}
    void Seed(uint32_t seed) { m_state = seed; }
    // Next value in 0..Max.
    int32_t Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int32_t>((m_state >> 16) & 0x7FFF);
    }

private:
    uint32_t m_state;
};

// The process-wide generator behind rand() and srand() of the original runtime; main thread only.
int32_t VX5Rand();
void VX5SRand(uint32_t seed);
