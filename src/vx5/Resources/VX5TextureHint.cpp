// VX5TextureHint: the required settings and the level-of-detail rule.
#include "vx5/Resources/VX5TextureHint.h"

// Tests a hint's settings through their pointers and picks a size shift by quality.
bool VX5TextureHint::IsAllowed() const
{
    for (const bool* setting : requiredSettings)
        if (!*setting)
            return false;
    return true;
}

int32_t VX5TextureHint::GetLODShift(float quality) const
{
    if (quality >= 1.0f)
        return 0;
    int32_t shift = 0;
    // The last match wins: with thresholds 0.75 and 0.5 for shifts 1 and 2, quality 0.6 gives 1
    // and quality 0.4 gives 2.
    for (const LOD& lod : lods)
        if (lod.threshold >= quality)
            shift = lod.shift;
    return shift;
}
