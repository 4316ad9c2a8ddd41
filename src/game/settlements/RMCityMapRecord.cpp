// RMCity: the city's record of the map file, read in every layout up to version 54 and written in
// the newest, with the cluster buildings it makes.
#include "game/settlements/RMCity.h"

#include "game/app/RMApp.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMBuildingFromSpec.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMMapRecordText.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{
// Each of these is the first version whose records hold the field. Readers test with "at least",
// except for the turret's version.
constexpr uint32_t AngleVersion = 19;
constexpr uint32_t HeightVersion = 30;
constexpr uint32_t IdVersion = 31;
// The turret texts are read for exactly this version; later records go straight from the meshes to
// the wall nodes.
constexpr uint32_t TurretSpecVersion = 31;
constexpr uint32_t CommandPartVersion = 32;
constexpr uint32_t MapFlagsVersion = 36;
constexpr uint32_t ClusterFlagsVersion = 40;
constexpr uint32_t RegionVersion = 43;
constexpr uint32_t ClusterRegionVersion = 45;
constexpr uint32_t ControlLayerVersion = 54;
constexpr uint32_t FreshIdAndMask = 0xFFFF;
constexpr uint32_t FreshIdOrMask = 0x10000;
// Six mesh specs, each with a type name and a class name.
constexpr uint32_t MeshStrings = 12;
constexpr const char* DefaultClusterType = "residentialcluster1";
constexpr const char* DefaultClusterClass = "building";
constexpr const char* OutpostClass = "outpost";

// Values as they stand in the file: the offset is relative to the city's anchor, and region id 0
// means no region.
struct ClusterRecord
{
    std::optional<uint32_t> id;
    VX5Vector offset;
    float angle = 0.0f;
    float height = 0.0f;
    uint32_t regionId = 0;
    VX5Vector exit;
    VX5Vector exitFacing;
    bool flag1 = false;
    bool flag2 = false;
    VX5EntitySpec spec;
};

// The record as read, kept apart until the whole of it is there.
struct CityRecord
{
    std::string name;
    // An empty optional means that the record's version lacks the field. The city then draws a
    // fresh id, while other such fields keep the value they had.
    std::optional<uint32_t> id;
    VX5Vector anchor;
    std::optional<uint32_t> regionId;
    bool waterAccess = true;
    std::optional<std::array<bool, 2>> mapFlags;
    std::optional<uint32_t> controlLayer;
    std::vector<ClusterRecord> clusters;
    std::array<std::string, MeshStrings> meshes;
    std::optional<VX5EntitySpec> turret;
    std::vector<RMCity::WallPoint> wallPoints;
};

// A text of the record: it ends at its first zero byte when one comes before its count runs out.
std::string Text(VX5TerrainRecordReader& in)
{
    const std::string bytes = in.String();
    return std::string(bytes.c_str());
}

VX5Vector Point(VX5TerrainRecordReader& in)
{
    // Two statements fix the order. As arguments of a single call, the two reads could run in
    // either order and swap x and y.
    const float x = in.Float32();
    const float y = in.Float32();
    return VX5Vector(x, y);
}

bool Bool(VX5TerrainRecordReader& in)
{
    return in.UInt8() != 0;
}

// The fewest bytes a cluster record of that version takes: its fixed fields and two empty texts.
uint32_t LeastClusterBytes(uint32_t version)
{
    // The offset takes 8 bytes and the counts of the two texts another 8. Version 54 comes to 16 +
    // 4 + 4 + 4 + 20 + 2 = 50 bytes, and version 18 to 17.
    uint32_t bytes = 8 + 8;
    bytes += version >= IdVersion ? 4 : 1;
    bytes += version >= AngleVersion ? 4 : 0;
    bytes += version >= HeightVersion ? 4 : 0;
    // A region id of 4 bytes and two points of 8 bytes each.
    bytes += version >= ClusterRegionVersion ? 20 : 0;
    bytes += version >= ClusterFlagsVersion ? 2 : 0;
    return bytes;
}

// The order of the reads is the file's layout, so moving one shifts everything after it. A field
// added here also belongs in LeastClusterBytes, and in WriteMapRecord for the newest version.
ClusterRecord ReadCluster(VX5TerrainRecordReader& in, uint32_t version)
{
    ClusterRecord cluster;
    if (version >= IdVersion)
        cluster.id = in.UInt32();
    cluster.offset = Point(in);
    // Older records have one byte here that nothing uses. It must still be read to keep the
    // following fields in place.
    if (version < IdVersion)
        in.UInt8();
    if (version >= AngleVersion)
        cluster.angle = in.Float32();
    if (version >= HeightVersion)
        cluster.height = in.Float32();
    if (version >= ClusterRegionVersion)
    {
        cluster.regionId = in.UInt32();
        cluster.exit = Point(in);
        cluster.exitFacing = Point(in);
    }
    if (version >= ClusterFlagsVersion)
    {
        cluster.flag1 = Bool(in);
        cluster.flag2 = Bool(in);
    }
    cluster.spec = VX5EntitySpec{.className = DefaultClusterClass, .typeName = DefaultClusterType};
    cluster.spec.typeName = Text(in);
    cluster.spec.className = Text(in);
    // An outpost takes its type name from its class, whatever type text the record gave.
    if (cluster.spec.className == OutpostClass)
        cluster.spec.typeName = OutpostClass;
    return cluster;
}

// Only reads: neither the city nor the game is touched, so a record that breaks off leaves both
// unchanged.
CityRecord ReadRecord(VX5TerrainRecordReader& in, uint32_t version)
{
    CityRecord record;
    record.name = Text(in);
    // Before ids came in, a float stood in this place; it is read and dropped.
    if (version >= IdVersion)
        record.id = in.UInt32();
    else
        in.Float32();
    record.anchor = Point(in);
    if (version >= RegionVersion)
    {
        record.regionId = in.UInt32();
        record.waterAccess = Bool(in);
    }
    if (version >= MapFlagsVersion)
    {
        const bool first = Bool(in);
        const bool second = Bool(in);
        record.mapFlags = std::array<bool, 2>{first, second};
    }
    if (version >= ControlLayerVersion)
        record.controlLayer = in.UInt32();
    const uint32_t clusters = in.UInt8();
    // The count is tested before any cluster is read. In version 54, 120 bytes left allow 120 / 50
    // = 2 clusters, so a count of 3 is refused. Dividing also avoids the overflow a product could
    // have.
    if (clusters > in.BytesLeft() / LeastClusterBytes(version))
        in.Fail(VX5FormatString("The cluster count (%u) runs past the end.", clusters));
    for (uint32_t k = 0; k < clusters; ++k)
        record.clusters.push_back(ReadCluster(in, version));
    for (std::string& mesh : record.meshes)
        mesh = Text(in);
    if (version == TurretSpecVersion)
    {
        VX5EntitySpec turret;
        turret.typeName = Text(in);
        turret.className = Text(in);
        record.turret = turret;
    }
    const uint32_t nodes = in.UInt8();
    // Four floats for each node, or three in versions without the height.
    const uint32_t nodeBytes = version >= IdVersion ? 16 : 12;
    if (nodes > in.BytesLeft() / nodeBytes)
        in.Fail(VX5FormatString("The wall node count (%u) runs past the end.", nodes));
    for (uint32_t k = 0; k < nodes; ++k)
    {
        RMCity::WallPoint point;
        point.x = in.Float32();
        point.y = in.Float32();
        // The gate mark is stored as a float and anything above zero is a gate; the writer uses 1
        // and 0.
        point.gate = in.Float32() > 0.0f;
        // Nodes of older versions keep the height that a new WallPoint starts with.
        if (version >= IdVersion)
            point.height = in.Float32();
        record.wallPoints.push_back(point);
    }
    return record;
}

void WritePoint(VX5File& out, const VX5Vector& point)
{
    out.WriteFloat(point.x);
    out.WriteFloat(point.y);
}

// Ids of the record that are taken already, or given twice, are refused before any is kept.
void CheckIds(const RMGame& game, const RMCity& city, const CityRecord& record)
{
    // The registry shows ids held by other objects, and this set shows ids repeated inside the
    // record.
    std::set<uint32_t> seen;
    const auto check = [&](uint32_t id, const RMWorldObject* self) {
        const auto found = game.GetIDRegistry().find(id);
        if ((found != game.GetIDRegistry().end() && found->second != self) || !seen.insert(id).second)
            VX5_THROW(VX5Exception, L"Conflicting IDs: " + std::to_wstring(id));
    };
    // The city may keep an id that is registered to itself. A cluster passes null because its
    // building does not exist yet, so an id held by any object is a conflict.
    if (record.id.has_value())
        check(*record.id, &city);
    for (const ClusterRecord& cluster : record.clusters)
        if (cluster.id.has_value())
            check(*cluster.id, nullptr);
}
} // namespace

// The work goes in stages: read the whole record, check its ids, make the buildings, load the
// dummy brigades, and only then fill the city. New steps that can fail belong before the city's
// name is set.
bool RMCity::ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version, uint32_t)
{
    const CityRecord record = ReadRecord(in, version);
    RMGame* running = GetGame();
    if (running == nullptr)
        VX5_THROW(VX5Exception, L"Error loading city. There is no running game to hold it.");
    RMGame& game = *running;
    // The language table is searched with underscores for spaces, so "New Town" is looked up as
    // "New_Town". The city's own name keeps its spaces.
    std::string key = record.name;
    std::replace(key.begin(), key.end(), ' ', '_');
    const uint32_t foundNameIndex = VX5Language::FindTable(VX5LanguageGameTable).FindIndex(key);
    CheckIds(game, *this, record);

    // Every cluster building is made before the city keeps anything: a type the entity manager
    // refuses leaves the lists as they were.
    VX5EntityManager* entities = GetApplication() != nullptr ? GetApplication()->GetEntityManager() : nullptr;
    // One slot for each cluster, at the same position as in the record. Until a building is handed
    // to the game it is owned here, so an exception frees it.
    std::vector<std::unique_ptr<RMEntityBuilding>> made(record.clusters.size());
    for (size_t k = 0; k < record.clusters.size(); ++k)
    {
        const VX5EntitySpec& spec = record.clusters[k].spec;
        // A cluster with both texts empty makes no building. Its slot stays null and the placing
        // loop below passes over it.
        if (spec.className.empty() && spec.typeName.empty())
            continue;
        if (entities == nullptr)
            VX5_THROW(VX5Exception, L"Error loading city. There is no entity manager to make its buildings.");
        made[k] = RMMakeBuildingFromSpec(*entities, spec);
    }

    // The dummy brigades come last in the record and stand at the city: read them at the new
    // anchor before anything else is kept, and put the anchor back when they are refused.
    if (version >= CommandPartVersion)
    {
        const VX5Vector previousAnchor = anchor;
        anchor = record.anchor;
        try
        {
            // This reads on from the same stream, so ReadRecord must have consumed exactly the
            // city's part by now.
            LoadDummyBrigades(in.GetStream(), version);
        }
        catch (...)
        {
            anchor = previousAnchor;
            throw;
        }
    }

    name = VX5WidenBytes(record.name);
    SetScriptTag(name);
    nameIndex = foundNameIndex;
    if (record.id.has_value())
        CheckIDConflict(*record.id);
    else
        AssignID(FreshIdAndMask, FreshIdOrMask);
    anchor = record.anchor;
    if (record.regionId.has_value())
    {
        region = game.FindPathRegionById(*record.regionId);
        waterAccess = record.waterAccess;
    }
    if (record.mapFlags.has_value())
    {
        mapFlag1 = (*record.mapFlags)[0];
        mapFlag2 = (*record.mapFlags)[1];
    }
    // One value of the file goes into two members; WriteMapRecord writes back m_controlLayer.
    if (record.controlLayer.has_value())
    {
        mapIdentifier = *record.controlLayer;
        m_controlLayer = *record.controlLayer;
    }

    // Counted afresh from this record's clusters that have no trade node.
    totalStages = 0;
    for (size_t k = 0; k < record.clusters.size(); ++k)
    {
        if (made[k] == nullptr)
            continue;
        const ClusterRecord& cluster = record.clusters[k];
        // The plain pointer is taken now because ownership moves to the game below, after which
        // made[k] is null while the building is still being filed.
        RMEntityBuilding* building = made[k].get();
        if (cluster.id.has_value())
            building->CheckIDConflict(*cluster.id);
        else
            building->AssignID(FreshIdAndMask, FreshIdOrMask);
        building->containerLink = GetGameListLink();
        building->SetStage(0.0f);
        // Needs the city's new anchor, set above: with the anchor at (100, 50), an offset of (3,
        // -2) puts the building at (103, 48).
        building->SetPlacement(anchor.x + cluster.offset.x, anchor.y + cluster.offset.y, cluster.height, cluster.angle);
        building->transformsChanged = true;
        building->entrance = cluster.exit;
        building->entranceDir = cluster.exitFacing;
        building->SetRegion(cluster.regionId != 0 ? game.FindPathRegionById(cluster.regionId) : nullptr);
        building->mapFlag1 = cluster.flag1;
        building->mapFlag2 = cluster.flag2;
        const RMEntityBuildingType* type = building->GetBuildingType();
        game.AdoptMapObject(std::move(made[k]));
        // Clusters without a trade node are residential: they add their stages to the total and
        // join the game's residential clusters. The others join its general buildings. The city
        // keeps a link to either kind.
        if (type->tradenode == TradeNodeNone)
        {
            totalStages += static_cast<uint32_t>(type->GetStageCount());
            clusterBuildings.emplace_back(game.GetResidentialClusters().push_back(building));
        }
        else
            clusterBuildings.emplace_back(game.GetBuildings().Add(building, false));
    }

    // The order is that of the file and must match the list in WriteMapRecord.
    VX5EntitySpec* meshSpecs[] = {&shortWallSpec, &shortTowerSpec, &shortGateSpec,
                                  &tallWallSpec,  &tallTowerSpec,  &tallGateSpec};
    // Each pair holds the type name first and the class name second: for k = 2, texts 4 and 5 fill
    // shortGateSpec.
    for (size_t k = 0; k < std::size(meshSpecs); ++k)
        *meshSpecs[k] = VX5EntitySpec{.className = record.meshes[2 * k + 1], .typeName = record.meshes[2 * k]};
    if (record.turret.has_value())
        turretSpec = *record.turret;
    wallPoints.insert(wallPoints.end(), record.wallPoints.begin(), record.wallPoints.end());
    // The radius comes last, when the clusters and wall points of the record are in place.
    ComputeRadius();
    return true;
}

// Writes the fields in the order in which ReadRecord takes them for version 54. The turret spec is
// not written, since that version has no place for it.
void RMCity::WriteMapRecord(VX5File& out) const
{
    out.WriteString(RMNarrowBytes(name));
    out.WriteUInt32(GetID());
    WritePoint(out, anchor);
    // 0 stands for no region.
    out.WriteUInt32(region != nullptr ? region->GetID() : 0);
    out.WriteUInt8(waterAccess ? 1 : 0);
    out.WriteUInt8(mapFlag1 ? 1 : 0);
    out.WriteUInt8(mapFlag2 ? 1 : 0);
    out.WriteUInt32(m_controlLayer);

    // The live buildings are gathered first because their count precedes them in the file; a dead
    // link must not be counted.
    std::vector<const RMEntityBuilding*> clusters;
    for (const BuildingLink& link : clusterBuildings)
        if (const RMEntityBuilding* building = Live(link))
            clusters.push_back(building);
    // Both counts are stored in one byte, where 256 would turn into 0 and the reader would lose
    // its place.
    if (clusters.size() > 0xFF || wallPoints.size() > 0xFF)
        VX5_THROW(VX5Exception, L"Error writing city. A city record holds at most 255 clusters and 255 wall points: " +
                                    name);
    out.WriteUInt8(static_cast<uint8_t>(clusters.size()));
    for (const RMEntityBuilding* building : clusters)
    {
        out.WriteUInt32(building->GetID());
        // The reverse of the placement on reading: the anchor is taken off again, so a building at
        // (103, 48) with the anchor at (100, 50) is stored as (3, -2).
        WritePoint(out, VX5Vector(building->position.x - anchor.x, building->position.y - anchor.y));
        out.WriteFloat(building->angle);
        out.WriteFloat(building->height);
        const RMPathRegion* buildingRegion = building->GetRegion();
        out.WriteUInt32(buildingRegion != nullptr ? buildingRegion->GetID() : 0);
        WritePoint(out, building->entrance);
        WritePoint(out, building->entranceDir);
        out.WriteUInt8(building->mapFlag1 ? 1 : 0);
        out.WriteUInt8(building->mapFlag2 ? 1 : 0);
        const VX5EntitySpec& spec = building->GetBuildingType()->GetSpec();
        out.WriteString(spec.typeName);
        out.WriteString(spec.className);
    }
    // Type name before class name, in the same order of meshes as the reader's list.
    for (const VX5EntitySpec* spec :
         {&shortWallSpec, &shortTowerSpec, &shortGateSpec, &tallWallSpec, &tallTowerSpec, &tallGateSpec})
    {
        out.WriteString(spec->typeName);
        out.WriteString(spec->className);
    }
    out.WriteUInt8(static_cast<uint8_t>(wallPoints.size()));
    for (const WallPoint& point : wallPoints)
    {
        out.WriteFloat(point.x);
        out.WriteFloat(point.y);
        out.WriteFloat(point.gate ? 1.0f : 0.0f);
        out.WriteFloat(point.height);
    }
    // The command object's part: no dummy brigades (the game keeps none to write).
    out.WriteUInt8(0);
}
