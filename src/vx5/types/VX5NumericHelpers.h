// VX5NumericHelpers: the ratio level, first-objection, logistic falloff and rounding functions of the rules.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>

// Pure functions of their arguments: no state, no allocation; only VX5IRound raises an error.

// Classifies value ÷ reference into levels 0 to 4: 0 when gate ≤ 0 or value ≤ 0, else by the
// float quotient q: 1 below 0.1, 2 below 0.3, 3 below 0.8, else 4. A quotient equal to a
// threshold belongs to the higher level. Callers without a gate pass 1.
uint32_t VX5RatioLevel(float value, float reference, float gate);

// Ends the list of codes given to VX5FirstNonZero.
inline constexpr uint32_t VX5ListEndMarker = 0xFFFFFFFFu;

// The first code that is not 0, or 0 when there is none: callers pass the codes of several
// checks (0 when a check has no objection) followed by VX5ListEndMarker. The first code is
// answered when it is not 0 even if it equals the marker; codes after the marker are not read.
template <class... Codes>
    requires(std::integral<Codes> && ...)
constexpr uint32_t VX5FirstNonZero(uint32_t first, Codes... rest)
{
    if (first != 0)
        return first;
    for (uint32_t code : std::initializer_list<uint32_t>{static_cast<uint32_t>(rest)...})
    {
        if (code == VX5ListEndMarker)
            return 0;
        if (code != 0)
            return code;
    }
    return 0;
}

// 1 ÷ (1 + e^(10 · (x − b) ÷ (x − a) − 5)): the quotient in double precision, the exponent, the
// exponential and the result each rounded to float. About 0.9933 when x = b, 0.5 when x − b is
// half of x − a, falling towards about 0.0067. x = a divides by zero by the floating-point rules.
float VX5LogisticFalloff(float x, float a, float b);

// The nearest integer, halves rounded away from zero (2.5 gives 3, -2.5 gives -3), as the rules
// round daily amounts. Raises VX5Exception ("Rounding error: %g does not fit 32 bits.") for a
// value whose rounding no 32-bit integer holds, and for a value that is no number.
int32_t VX5IRound(double value);
