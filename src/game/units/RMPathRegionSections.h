// RMPathRegionSections: reading the region and neighbour-link sections of a map file into the running game.
#pragma once

#include <cstdint>

class RMGame;
class VX5TerrainRecordReader;

/*
 The two sections of the map file that hold the navigation regions. The region section (maps of
 version 22 and later) is a u32 count and that many region records (RMPathRegion::Read); each
 region is made with the game's path finder and entered in the game's region list and id map in
 file order. The neighbour section (every version) is a u32 count and that many links: two u32
 region ids and, from version 22, a u8 edge index, applied by RMPathRegion::LinkNeighbour; a link
 whose first region has fewer than 3 corners is skipped and named in the log.

 Counts are checked against the bytes the stream has left before anything is made, so a map that
 is cut short or claims more than it holds raises VX5Exception "Error reading path regions. ..."
 instead of allocating. What was read before the failure stays in the game.
*/
class RMPathRegionSections
{
public:
    // The smallest region record of a version, and the size of a link record.
    static uint32_t MinimumRegionRecordSize(uint32_t mapVersion);
    static uint32_t LinkRecordSize(uint32_t mapVersion);

    static void ReadRegions(VX5TerrainRecordReader& stream, uint32_t mapVersion, RMGame& game);
    // Answers the number of links skipped for a region without enough corners.
    static uint32_t ReadNeighbourLinks(VX5TerrainRecordReader& stream, uint32_t mapVersion, RMGame& game);
};
