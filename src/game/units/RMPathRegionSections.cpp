// RMPathRegionSections: the two sections' counts, records and links.
#include "game/units/RMPathRegionSections.h"

#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"

#include <memory>

namespace
{
// Sizes of the fixed parts of a record: id, flags (a byte before version 42), corner count, and
// from version 41 the centre, radius and shore count.
constexpr uint32_t FirstVersionWithCentre = 41;
constexpr uint32_t FirstVersionWithFlagWord = 42;

// Raises unless count records of size bytes fit in what the stream has left (in 64 bits).
void CheckCount(VX5TerrainRecordReader& stream, uint32_t count, uint32_t size, const char* what)
{
    // The product is taken in 64 bits because 536870912 links of 8 bytes would wrap to 0 in 32
    // bits and pass. A count that exactly fills the rest passes, and so does 0.
    if (static_cast<uint64_t>(count) * size > stream.BytesLeft())
        stream.Fail(VX5FormatString("The map claims %u %s, more than it holds.", count, what));
}
} // namespace

// A lower bound, since the corners and shores a record goes on to list are not counted: 6 bytes at
// version 40, 22 at 41 and 25 at 42. Passing the check therefore does not prove that every record
// is complete.
uint32_t RMPathRegionSections::MinimumRegionRecordSize(uint32_t mapVersion)
{
    const uint32_t flags = mapVersion >= FirstVersionWithFlagWord ? 4 : 1;
    return 4 + flags + 1 + (mapVersion >= FirstVersionWithCentre ? 16 : 0);
}

uint32_t RMPathRegionSections::LinkRecordSize(uint32_t mapVersion)
{
    return mapVersion >= RMPathRegion::FirstVersionWithRegions ? 9 : 8;
}

void RMPathRegionSections::ReadRegions(VX5TerrainRecordReader& stream, uint32_t mapVersion, RMGame& game)
{
    // Returns before touching the stream, as these maps have no region count and reading one would
    // eat into the data that follows.
    if (mapVersion < RMPathRegion::FirstVersionWithRegions)
        return;
    const uint32_t count = stream.UInt32();
    CheckCount(stream, count, MinimumRegionRecordSize(mapVersion), "path regions");
    for (uint32_t k = 0; k < count; ++k)
    {
        auto region = std::make_unique<RMPathRegion>(game.GetPathFinder(), 0);
        // Read comes before the hand-over, so a record that raises halfway is freed here and never
        // enters the game.
        region->Read(stream, mapVersion);
        game.AddPathRegion(std::move(region));
    }
}

// Links name regions by id and are looked up in the game, so the regions must have been added
// first.
uint32_t RMPathRegionSections::ReadNeighbourLinks(VX5TerrainRecordReader& stream, uint32_t mapVersion, RMGame& game)
{
    const uint32_t count = stream.UInt32();
    CheckCount(stream, count, LinkRecordSize(mapVersion), "region links");
    uint32_t skipped = 0;
    for (uint32_t k = 0; k < count; ++k)
    {
        const uint32_t first = stream.UInt32();
        const uint32_t second = stream.UInt32();
        // Older records end after the two ids, so no byte may be read for the edge.
        const uint32_t edge = mapVersion >= RMPathRegion::FirstVersionWithRegions ? stream.UInt8() : 0;
        const RMPathRegion::LinkResult result = RMPathRegion::LinkNeighbour(
            game.FindPathRegionById(first), game.FindPathRegionById(second), edge, mapVersion);
        // Only this result is counted and logged; the loop passes over any other without a word.
        if (result == RMPathRegion::LinkResult::TooFewCorners)
        {
            ++skipped;
            VX5WriteLog(VX5FormatString("Path regions: link %u from region %u to region %u skipped: region %u has "
                                        "fewer than 3 corners.",
                                        k, first, second, first));
        }
    }
    return skipped;
}
