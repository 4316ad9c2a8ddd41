// RMGroundCoverDrawPlan: what the ground-cover and crop draws show at a distance and a time of year: the levels of a patch cross-faded by their fades, and the ripening and harvest of crop fields.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

/*
 A patch mesh's levels are its clumps' draw ranges, each with its own fade at the camera distance.
 Consecutive levels whose fades differ by at most 0.01 are drawn as one range with the fade of its
 first level; a range whose fade is 0 is not drawn.
*/
namespace RMGroundCoverDrawPlan
{
// Fades this close count as equal.
inline constexpr float FadeTolerance = 0.01f;

// Calls draw(first, last, alpha) for each range of the count levels to draw, nearest level first;
// fade(k) is the fade of level k.
template <class Fade, class Draw> void ForEachLevelRange(uint32_t count, Fade fade, Draw draw)
{
    if (count == 0)
        return;
    float previous = fade(0u);
    uint32_t first = 0;
    for (uint32_t k = 1; k < count; ++k)
    {
        const float f = fade(k);
        if (std::fabs(f - previous) <= FadeTolerance)
            continue;
        if (previous > 0.0f)
            draw(first, k - 1, previous);
        previous = f;
        first = k;
    }
    if (previous > 0.0f)
        draw(std::min(first, count - 1), count - 1, previous);
}

// Ripening rises over the third quarter of the year and harvest over the fourth, each 0 to 1.
struct CropSeason
{
    float ripening = 0.0f;
    float harvest = 0.0f;
};
CropSeason SeasonOfDay(float day, float daysInYear);

// Field i of a farm of m fields: how far its harvest is (0 to 0.99); the fields are harvested one
// after another through the harvest.
float HarvestProgress(float harvest, uint32_t fields, uint32_t field);

// One draw of a crop field: the crop value shown and the levels drawn.
struct CropDraw
{
    float value = 0.0f;
    uint32_t first = 0;
    uint32_t last = 0;
};
struct CropDraws
{
    std::array<CropDraw, 3> draws{};
    uint32_t count = 0;
};
// The draws of a field whose mesh has levels levels at harvest progress, with burn level burn and
// crop value crop: the unharvested levels above, the harvested ones below (value 0), and the level
// being harvested in part.
CropDraws PlanCropDraws(uint32_t levels, float progress, float burn, float crop);
} // namespace RMGroundCoverDrawPlan
