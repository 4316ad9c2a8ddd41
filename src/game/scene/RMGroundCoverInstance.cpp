// RMGroundCoverInstance: the map record of a placed ground-cover patch and its centre.
#include "game/scene/RMGroundCoverInstance.h"

#include "game/scene/RMGroundCoverPatch.h"
#include "game/scene/RMGroundCoverType.h"
#include "vx5/3d/VX5TerrainRecordReader.h"

// Decodes a placed patch's map record and finds the patch's centre on the ground. Fields are
// consumed strictly in stream order, so even the unused legacy text must be read or the cell and
// flags after it would be misread.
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

VX5Vector RMGroundCoverInstance::GetCentre(const std::vector<std::unique_ptr<RMGroundCoverType>>& types) const
{
    constexpr float UnknownExtent = 0.1f;
    float extent = UnknownExtent;
    // Both indices are checked before use, so a record naming an unknown type or patch still
    // yields a centre.
    if (typeIndex < types.size() && patchIndex < types[typeIndex]->patches.size())
        extent = static_cast<float>(types[typeIndex]->patches[patchIndex]->size) * RMGroundCoverPatch::CellSize;
    // The half extent moves from corner to middle: column 10 with size 8 gives 14 cells.
    return {static_cast<float>(column) * RMGroundCoverPatch::CellSize + extent * 0.5f,
            static_cast<float>(row) * RMGroundCoverPatch::CellSize + extent * 0.5f};
}
