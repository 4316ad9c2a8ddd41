// RMUnitLogistic: the logistic weight that the unit movement, push and collision thresholds share.
#pragma once

#include <cmath>

// 1 / (1 + e^(10 t - 5)): about 0.9933 at t = 0, 0.5 at t = 0.5 and about 0.0067 at t = 1.
inline float RMLogisticStep(float t)
{
    return 1.0f / (1.0f + std::exp(10.0f * t - 5.0f));
}
