// VectorMapLoadItem: the vector map's step, which has no map to load yet.
#include "game/world/VectorMapLoadItem.h"

#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"

int32_t VectorMapLoadItem::Step(float* progress)
{
    VX5WriteLog("Vector map: not built yet; " + VX5ToNarrow(FileName) + " is not read.");
    if (progress != nullptr)
        *progress = 1.0f;
    return 1;
}
