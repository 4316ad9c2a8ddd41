// RMGroundCoverInstance: one placed patch of ground cover, as far as the map reader needs it.
#pragma once

#include <cstdint>

class VX5TerrainRecordReader;

// Stands in for the placed ground-cover patch until ground-cover drawing is built: the record the
// map file holds for it (the patch index of its type, the terrain cell of its first corner in the
// whole map, and its flags), read from the map stream.
struct RMGroundCoverInstance
{
    uint8_t patchIndex = 0;
    int32_t column = 0;
    int32_t row = 0;
    uint8_t flags = 0;

    // The patch index byte; with legacy below version 38 a text that is skipped; column and row
    // (u32 below version 38, else u16); the flags byte.
    void Read(VX5TerrainRecordReader& in, bool legacy, uint32_t version);
};
