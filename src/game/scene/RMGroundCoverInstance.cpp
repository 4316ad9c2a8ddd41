// RMGroundCoverInstance: the map record of a placed ground-cover patch.
#include "game/scene/RMGroundCoverInstance.h"

#include "vx5/3d/VX5TerrainRecordReader.h"

void RMGroundCoverInstance::Read(VX5TerrainRecordReader& in, bool legacy, uint32_t version)
{
    constexpr uint32_t WideCellVersion = 38;
    patchIndex = in.UInt8();
    if (legacy && version < WideCellVersion)
        in.String();
    if (version < WideCellVersion)
    {
        column = static_cast<int32_t>(in.UInt32());
        row = static_cast<int32_t>(in.UInt32());
    }
    else
    {
        column = in.UInt16();
        row = in.UInt16();
    }
    flags = in.UInt8();
}
