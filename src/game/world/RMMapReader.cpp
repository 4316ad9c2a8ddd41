// RMMapReader: the checked record counts.
#include "game/world/RMMapReader.h"

#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5StringUtils.h"

// Checks by division, as a product could overflow: with 100 bytes left and leastBytes 8, 12 passes
// and 13 fails. leastBytes must not be 0.
uint32_t RMMapReader::ReadCount(VX5TerrainRecordReader& in, uint32_t leastBytes, const char* what)
{
    const uint32_t count = in.UInt32();
    if (count > in.BytesLeft() / leastBytes)
        in.Fail(VX5FormatString("The %s count (%u) runs past the end.", what, count));
    return count;
}
