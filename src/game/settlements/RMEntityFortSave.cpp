// RMEntityFort: the fort's part of the building's saved record.
#include "game/settlements/RMEntityFort.h"

#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"

void RMEntityFort::SaveOwnRecord(VX5XMLTree& element) const
{
    uint32_t level = supplylevel;
    VX5Serializer<uint32_t> key;
    key.SetDefault(0u);
    key.Bind(level)->SaveChild(L"supplylevel", element);
}

void RMEntityFort::LoadOwnRecord(const VX5XMLTree& element)
{
    uint32_t level = 0;
    VX5Serializer<uint32_t> key;
    key.SetDefault(0u);
    key.Bind(level)->LoadChildren(L"supplylevel", element);
    // The level indexes tables of StockpileLevels entries: a saved game beyond them is mended, and says so.
    if (level >= StockpileLevels)
    {
        VX5WriteLog(VX5FormatString("Fort %d was saved with supplylevel %u; it is loaded with %u.",
                                    static_cast<int32_t>(GetID()), level, StockpileLevels - 1));
        level = StockpileLevels - 1;
    }
    supplylevel = level;
}
