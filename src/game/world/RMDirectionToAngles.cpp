// DirectionToAngles: heading, tripled and limited pitch, unit vector.
#include "game/world/RMDirectionToAngles.h"

#include <algorithm>
#include <cmath>

namespace
{
// 180 / pi and pi / 180 with pi in single precision.
constexpr float DegreesPerRadian = 57.2957763671875f;
constexpr float RadiansPerDegree = static_cast<float>(0.01745329238474369);
constexpr float LowestPitch = 35.0f;
constexpr float HighestPitch = 85.0f;
} // namespace

VX5Vector3D DirectionToAngles(const VX5Vector3D& direction)
{
    const float x = direction.x;
    const float y = direction.y;
    const float z = direction.z;
    const float heading = std::atan2(z, x) * DegreesPerRadian;
    const float horizontal = std::sqrt(x * x + z * z);
    // Steeper than 45 degrees (or no length) leaves the arcsine's range: held to +-1, or 0 when
    // the quotient is not a number.
    float sine = y / horizontal;
    sine = std::isnan(sine) ? 0.0f : std::clamp(sine, -1.0f, 1.0f);
    float pitch = std::asin(sine) * DegreesPerRadian * 3.0f;
    pitch = std::max(pitch, LowestPitch);
    pitch = std::min(pitch, HighestPitch);
    const float vx = std::cos(heading * RadiansPerDegree);
    const float vy = std::sin(pitch * RadiansPerDegree);
    const float vz = std::sin(heading * RadiansPerDegree);
    const float length = std::sqrt(vx * vx + vy * vy + vz * vz);
    return VX5Vector3D(vx / length, vy / length, vz / length);
}
