// RMGroundCoverDrawPlan: the crop fields' season, harvest and draws.
#include "game/scene/RMGroundCoverDrawPlan.h"

namespace RMGroundCoverDrawPlan
{
namespace
{
// Turns the day into ripening and harvest, spreads the harvest over a farm's fields, and splits a
// field's levels into draws.
constexpr float MostHarvested = 0.99f;
}

CropSeason SeasonOfDay(float day, float daysInYear)
{
    if (!(daysInYear > 0.0f))
        return {};
    const float dayOfYear = std::fmod(day, daysInYear);
    const float quarters = dayOfYear / (daysInYear * 0.25f);
    return {std::clamp(quarters - 2.0f, 0.0f, 1.0f), std::clamp(quarters - 3.0f, 0.0f, 1.0f)};
}

// With 3 fields and harvest 0.5 the product is 1.5: field 0 gets 0.99, field 1 gets 0.5 and field
// 2 gets 0.
float HarvestProgress(float harvest, uint32_t fields, uint32_t field)
{
    const float g = std::clamp(harvest * static_cast<float>(fields) - static_cast<float>(field), 0.0f, 1.0f);
    return std::min(g, MostHarvested);
}

CropDraws PlanCropDraws(uint32_t levels, float progress, float burn, float crop)
{
    CropDraws plan;
    if (levels == 0)
        return plan;
    const float x = static_cast<float>(levels) * progress;
    // The limit keeps k a valid level at progress 1. With 4 levels and progress 0.4, x is 1.6 and
    // k is 1: levels 2 to 3 stand, level 0 is cut, and level 1 shows 0.4 of the standing value.
    const auto k = std::min(static_cast<uint32_t>(std::floor(x)), levels - 1);
    const float standing = (1.0f - burn) * crop;
    if (k + 1 < levels)
        plan.draws[plan.count++] = {standing, k + 1, levels - 1};
    if (k > 0)
        plan.draws[plan.count++] = {0.0f, 0, k - 1};
    plan.draws[plan.count++] = {standing * (static_cast<float>(k) + 1.0f - x), k, k};
    return plan;
}
} // namespace RMGroundCoverDrawPlan
