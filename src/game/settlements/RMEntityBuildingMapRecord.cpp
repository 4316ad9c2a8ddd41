// RMEntityBuilding: the building's record of the map file, its navigation region, the placing of its
// entrance and the regions it gathers around the entrance.
#include "game/settlements/RMEntityBuilding.h"

#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMMapRecordText.h"
#include "game/units/RMPathEdge.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"

#include <cmath>
#include <optional>

namespace
{
// Reads and writes the building's part of the map file and works out where its entrance lies.
// ReadRecord takes the common fields into a MapRecord first, and ReadMapRecord copies them into
// the building once the path region is found and the dummy brigades are loaded. The version number
// decides which fields a record holds, while WriteMapRecord puts out one fixed layout that matches
// the newest branches of the reader. PlaceEntrance runs during writing unless skipped, so that the
// stored region and entrance fit the current position and angle. GatherEntranceRegions starts from
// that entrance.
constexpr uint32_t IdVersion = 31;
constexpr uint32_t HeightVersion = 30;
constexpr uint32_t CommandPartVersion = 33;
constexpr uint32_t MapFlagsVersion = 36;
constexpr uint32_t RegionVersion = 43;
constexpr uint32_t FreshIdAndMask = 0xFFFF;
constexpr uint32_t FreshIdOrMask = 0x10000;
// π/2 in single precision, added to the angle in double precision.
constexpr double QuarterTurn = 1.5707963705062866;
// How far beyond the crossed edge an entrance moved onto it lies.
constexpr double EntranceEdgeOffset = 0.2;
// Added to the building's range to give half the side of the search square.
constexpr float GatherMargin = 10.0f;
// Both the length of the result array on the stack and the limit handed to the query, so the two
// cannot drift apart.
constexpr uint32_t MaxGatheredRegions = 256;

// The record as read, kept apart until the whole of it is there.
struct MapRecord
{
    std::string name;
    // Empty for records before version 31, which makes ReadMapRecord assign a new id instead of
    // checking a stored one.
    std::optional<uint32_t> id;
    VX5Vector position;
    uint32_t regionId = 0;
    VX5Vector entrance;
    VX5Vector entranceDir = VX5Vector(1.0f, 0.0f);
    float angle = 0.0f;
    float height = 0.0f;
    bool flag1 = false;
    bool flag2 = false;
};

VX5Vector ReadPoint(VX5TerrainRecordFields& in)
{
    const float x = in.Float32();
    const float y = in.Float32();
    return VX5Vector(x, y);
}

// The bytes of the numbers between the name and the dummy brigades in a record of the version.
size_t FieldBytes(uint32_t version)
{
    // The sum must equal what ReadRecord takes for the same version. Version 43 gives 12 + 4 + 20
    // + 4 + 2 = 42 bytes, version 29 gives 12 + 1 = 13.
    size_t bytes = 8 + 4; // position, angle
    if (version >= IdVersion)
        bytes += 4;
    if (version >= RegionVersion)
        bytes += 4 + 8 + 8; // region, entrance, entrance direction
    if (version >= HeightVersion)
        bytes += 4;
    if (version >= MapFlagsVersion)
        bytes += 2;
    if (version < HeightVersion)
        bytes += 1;
    return bytes;
}

// The order of the reads is the file format. A field added here needs the same version test in
// FieldBytes, or the fixed-size piece no longer fits the reads.
MapRecord ReadRecord(VX5TerrainRecordReader& reader, uint32_t version)
{
    MapRecord record;
    record.name = reader.String();
    // The numbers after the name are taken off the stream in one piece.
    VX5TerrainRecordFields in = reader.Fields(FieldBytes(version));
    if (version >= IdVersion)
        record.id = in.UInt32();
    record.position = ReadPoint(in);
    if (version >= RegionVersion)
    {
        record.regionId = in.UInt32();
        record.entrance = ReadPoint(in);
        record.entranceDir = ReadPoint(in);
    }
    record.angle = in.Float32();
    if (version >= HeightVersion)
        record.height = in.Float32();
    if (version >= MapFlagsVersion)
    {
        record.flag1 = in.UInt8() != 0;
        record.flag2 = in.UInt8() != 0;
    }
    // Records before version 30 end their numbers with one more byte. Its value is dropped, but it
    // has to be consumed.
    if (version < HeightVersion)
        in.UInt8();
    return record;
}

// Open ground is land or water that is neither city nor closed. A point without a region does not
// count as open.
bool IsOpenGround(const RMPathRegion* region)
{
    if (region == nullptr)
        return false;
    const uint32_t flags = region->GetFlags();
    return (flags & RMPathRegion::FlagCity) == 0 && (flags & RMPathRegion::FlagClosed) == 0 &&
           (flags & (RMPathRegion::FlagLand | RMPathRegion::FlagWater)) != 0;
}

// The placing diagnostics go to the debugger output only: they are notes for the map maker.
void LogLine(const std::string& line)
{
    PlatformDebugOutput(line);
}
} // namespace

void RMEntityBuilding::ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version)
{
    MapRecord record = ReadRecord(in, version);
    RMPathRegion* found = nullptr;
    if (version >= RegionVersion)
    {
        RMGame* game = GetGame();
        // Without a game no region can be found, so a record of version 43 or later is then
        // refused as well. The throw comes before any member of the building is changed.
        found = game != nullptr ? game->FindPathRegionById(record.regionId) : nullptr;
        if (found == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error loading building. Region not found: %d, %d, (%.2f, %.2f), %s",
                                      record.regionId, record.id.value_or(0), record.position.x, record.position.y,
                                      GetBuildingType()->GetSpec().typeName.c_str()));
    }
    // The dummy brigades come last in the record and stand at the building: read them with the
    // building already in its place, and put the place back when they are refused.
    if (version >= CommandPartVersion)
    {
        const VX5Vector previousPosition = position;
        const VX5Vector previousEntrance = entrance;
        RMPathRegion* previousRegion = region;
        position = record.position;
        if (version >= RegionVersion)
        {
            entrance = record.entrance;
            region = found;
        }
        try
        {
            LoadDummyBrigades(in.GetStream(), version);
        }
        catch (...)
        {
            position = previousPosition;
            entrance = previousEntrance;
            region = previousRegion;
            throw;
        }
    }
    // A stored id is checked for a conflict. Older records carry none, so AssignID gets the two
    // masks for a fresh one.
    if (record.id.has_value())
        CheckIDConflict(*record.id);
    else
        AssignID(FreshIdAndMask, FreshIdOrMask);

    name = VX5WidenBytes(record.name);
    if (!record.name.empty())
    {
        // Widened already, the name's bytes become its text key in place. A select, not a branch:
        // the spaces of a map's names follow no pattern a predictor learns.
        std::string& key = record.name;
        for (char& c : key)
            c = c == ' ' ? '_' : c;
        const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        uint32_t entry = 0;
        // The texts are looked up only when the bare key exists: "Old Mill" is sought as
        // "Old_Mill", then as "Old_Mill::NAME" and so on. A part that is not found leaves its
        // index as it was.
        if (strings.TryFindIndex(key, entry))
        {
            uint32_t part = 0;
            if (strings.TryFindIndex(key + "::NAME", part))
                nameTextIndex = part;
            if (strings.TryFindIndex(key + "::TOOLTIP", part))
                tooltipTextIndex = part;
            // The article title serves as a test only; the index kept is that of the bare key.
            if (strings.TryFindIndex(key + "::ARTICLETITLE", part))
                nameIndex = entry;
        }
    }
    position = record.position;
    // Older records have no entrance data, so region, entrance and direction keep their former
    // values.
    if (version >= RegionVersion)
    {
        region = found;
        entrance = record.entrance;
        entranceDir = record.entranceDir;
    }
    angle = record.angle;
    height = record.height;
    mapFlag1 = record.flag1;
    mapFlag2 = record.flag2;
    // Position, angle and height were set directly, so RefreshTransforms must rebuild the matrices
    // at its next call.
    transformsChanged = true;
    ReadOwnMapRecord(in, version);
}

// The order of the writes mirrors ReadRecord for version 43 and later. With skipEntrance the
// region and entrance are written as they stand.
void RMEntityBuilding::WriteMapRecord(VX5File& out, bool skipEntrance)
{
    out.WriteString(RMNarrowBytes(name));
    out.WriteUInt32(GetID());
    out.WriteFloat(position.x);
    out.WriteFloat(position.y);
    if (!skipEntrance)
        PlaceEntrance();
    if (region == nullptr)
        LogLine(VX5FormatString("Could not find building region. ID: %d, Name: %s POs: %.2f, %.2f\n\n", GetID(),
                                RMNarrowBytes(name).c_str(), position.x, position.y));
    out.WriteUInt32(region != nullptr ? region->GetID() : 0);
    out.WriteFloat(entrance.x);
    out.WriteFloat(entrance.y);
    out.WriteFloat(entranceDir.x);
    out.WriteFloat(entranceDir.y);
    out.WriteFloat(angle);
    out.WriteFloat(height);
    out.WriteUInt8(mapFlag1 ? 1 : 0);
    out.WriteUInt8(mapFlag2 ? 1 : 0);
    // Follows the two flags, at the point where ReadMapRecord hands the stream to
    // LoadDummyBrigades.
    out.WriteUInt8(0);
    WriteOwnMapRecord(out, skipEntrance);
}

// Turns the type's offset by the angle plus a quarter turn and adds it to the position. At angle 0
// an offset of (2, 0) becomes about (0, 2), with direction (0, 1). A building that does not stand
// on open ground then gets its entrance moved to the edge of the region found there.
void RMEntityBuilding::PlaceEntrance()
{
    const RMEntityBuildingType* type = GetBuildingType();
    const float ox = type->entranceoffset[0];
    const float oy = type->entranceoffset[1];
    const double a = static_cast<double>(angle) + QuarterTurn;
    const float c = static_cast<float>(std::cos(a));
    const float s = static_cast<float>(std::sin(a));
    const VX5Vector offset(c * ox - s * oy, s * ox + c * oy);
    entrance = VX5Vector(position.x + offset.x, position.y + offset.y);
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // A zero offset has no direction; the former one is kept and the division by zero avoided.
    if (length > 0.0f)
        entranceDir = VX5Vector(offset.x / length, offset.y / length);
    RMGame* game = GetGame();
    region = game != nullptr ? game->FindPathRegionAt(entrance) : nullptr;
    if (containerLink.IsValid() && type->tradenode == TradeNodeNone)
        return;
    if (IsOpenGround(game != nullptr ? game->FindPathRegionAt(position) : nullptr))
        return;
    const std::string typeName = type->GetSpec().typeName;
    if (region == nullptr)
    {
        LogLine(VX5FormatString(
            "Could not find adjacent region to building (ID: %d, Type: %s, Entrance: %.2f, %.2f, Offset: %.2f, %.2f.)\n",
            GetID(), typeName.c_str(), entrance.x, entrance.y, ox, oy));
        return;
    }
    VX5Vector crossing;
    // One unit from the position towards the entrance, which gives the edge search its direction.
    const VX5Vector ahead(position.x + entranceDir.x, position.y + entranceDir.y);
    const RMPathEdge* edge = region->FindCrossedNeighbour(position, ahead, &crossing);
    if (edge == nullptr)
    {
        LogLine(VX5FormatString("Building (%d, %s) entrance does not intersect region edge (%.2f, %.2f - %.2f, %.2f).\n",
                                GetID(), typeName.c_str(), position.x, position.y, entrance.x, entrance.y));
        return;
    }
    // Uses the old direction, so it must come before the direction is replaced. A crossing at (10,
    // 5) with direction (0, 1) puts the entrance at (10, 5.2).
    entrance = VX5Vector(static_cast<float>(crossing.x + EntranceEdgeOffset * entranceDir.x),
                         static_cast<float>(crossing.y + EntranceEdgeOffset * entranceDir.y));
    // The new direction is the edge's turned by a quarter: (1, 0) becomes (0, 1).
    const VX5Vector& d = edge->GetDirection();
    entranceDir = VX5Vector(-d.y, d.x);
}

// Replaces the former list. A missing entrance region is only logged and the search still runs,
// but without a game the list stays empty.
void RMEntityBuilding::GatherEntranceRegions()
{
    nearRegions.clear();
    if (region == nullptr)
        LogLine(VX5FormatString("Could not find building (%d) entrance (%.2f, %.2f) region.\n", GetID(), entrance.x,
                                entrance.y));
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    // A range of 20 gives r = 30, a square 60 units wide centred on the entrance.
    const float r = GetRangeValue() + GatherMargin;
    RMPathRegion* found[MaxGatheredRegions];
    RMPathRegion** cursor = found;
    uint32_t remaining = MaxGatheredRegions;
    const VX5LooseQuadTree::Rect square{entrance.x - r, entrance.y - r, entrance.x + r, entrance.y + r};
    const uint32_t count = game->GetOpenRegionTree().QueryRect(square, cursor, remaining);
    nearRegions.assign(found, found + count);
}
