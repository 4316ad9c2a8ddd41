// ComposerLoadItem: no music sections to cache yet.
#include "game/world/ComposerLoadItem.h"

#include "vx5/VX5Log.h"

int32_t ComposerLoadItem::Step(float* progress)
{
    VX5WriteLog("Music: there is no music composer yet; no section cached.");
    if (progress != nullptr)
        *progress = 1.0f;
    return 1;
}
