// MapLoadItem: the map's step, which has no reader yet.
#include "game/world/MapLoadItem.h"

#include "vx5/VX5Log.h"
#include "vx5/VX5UTF8Strings.h"

int32_t MapLoadItem::Step(float* progress)
{
    VX5WriteLog("Map: the map reader is not built yet; " + VX5ToNarrow(FileName) + " is not read.");
    m_workCounter = 1;
    if (progress != nullptr)
        *progress = 1.0f;
    return 1;
}
