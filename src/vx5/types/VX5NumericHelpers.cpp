// VX5NumericHelpers: the ratio level and the logistic falloff.
#include "vx5/types/VX5NumericHelpers.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>
#include <limits>

uint32_t VX5RatioLevel(float value, float reference, float gate)
{
    if (gate <= 0.0f || value <= 0.0f)
        return 0;
    const float q = value / reference;
    if (q < 0.1f)
        return 1;
    if (q < 0.3f)
        return 2;
    if (q < 0.8f)
        return 3;
    return 4;
}

float VX5LogisticFalloff(float x, float a, float b)
{
    const double q = (static_cast<double>(x) - static_cast<double>(b)) / (static_cast<double>(x) - static_cast<double>(a));
    const float z = static_cast<float>(q * 10.0 - 5.0);
    const float e = static_cast<float>(std::exp(static_cast<double>(z)));
    return 1.0f / (e + 1.0f);
}

int32_t VX5IRound(double value)
{
    const double rounded = std::round(value);
    if (!(rounded >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        VX5_THROW(VX5Exception, VX5FormatString("Rounding error: %g does not fit 32 bits.", value));
    return static_cast<int32_t>(rounded);
}
