// SoundGroupLoadItem: no groups to cache yet.
#include "game/world/SoundGroupLoadItem.h"

#include "vx5/VX5Log.h"

int32_t SoundGroupLoadItem::Step(float* progress)
{
    VX5WriteLog("Sound groups: the sound designer has none yet; nothing cached.");
    if (progress != nullptr)
        *progress = 1.0f;
    return 1;
}
