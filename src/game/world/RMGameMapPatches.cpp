// RMGame: the binary map file's terrain stages: terrain data, world-patch types, world patches and the after-map step.
#include "game/world/RMGame.h"

#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityFort.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMMapReader.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchPrototype.h"
#include "game/world/RMWorldPatchType.h"
#include "game/app/RMApp.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <memory>

namespace
{
// Reads the terrain part of a binary map through a shared RMMapReader and then ties the loaded
// world together. Terrain data comes first, then the patch types, which are kept by id in the
// reader, then the patches, which look their type up by that id and are linked to their neighbours
// as they arrive. The last step reads nothing more: it rebuilds lists, groups forests and places
// entrances. Sections added by later map versions are read behind version tests, so the order of
// reads must match the file exactly. Each step moves the reader's stage on when it has finished.
constexpr uint32_t RuleVersion = 6;
constexpr uint32_t LightingVersion = 7;
constexpr uint32_t GroundCoverVersion = 38;
constexpr uint32_t SeasonalMaskVersion = 51;
constexpr uint32_t PatchRegionVersion = 52;
constexpr uint32_t LightingBlockBytes = 64;
// A ground-cover instance of the map's versions from 38: index, column, row, flags.
constexpr uint32_t InstanceBytes = 6;
} // namespace

void RMGame::ReadTerrainData(RMMapReader& reader)
{
    // This reader and the engine's own Read calls take turns on one stream, so moving or skipping
    // a read shifts everything after it.
    VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
    const uint32_t slots = RMMapReader::ReadCount(in, 1, "texture slot");
    for (uint32_t k = 0; k < slots; ++k)
        m_terrainEngine->ReadTextureSlot(*reader.GetStream(), reader.version, m_app);
    if (reader.version >= RuleVersion)
    {
        const uint32_t rules = RMMapReader::ReadCount(in, 1, "texture rule");
        for (uint32_t k = 0; k < rules; ++k)
            m_terrainEngine->ReadTextureRule(*reader.GetStream(), reader.version);
    }
    if (reader.version >= LightingVersion)
    {
        // The count is checked twice before the engine sees it: against the engine's slots, then
        // against the bytes that remain.
        const uint32_t blocks = in.UInt32();
        // The engine has one light block for each of its four slots; more would overrun them.
        if (blocks > VX5TerrainEngine::SeasonCount)
            VX5_THROW(VX5Exception, "Error loading map '" + reader.GetPath() + "'.  " +
                                        VX5FormatString("Too many texture slots (%u, at most %u).", blocks,
                                                        VX5TerrainEngine::SeasonCount));
        // Dividing the remaining bytes avoids a product that could overflow. With 200 bytes left,
        // 200 / 64 gives 3, so three blocks pass and four fail.
        if (blocks > in.BytesLeft() / LightingBlockBytes)
            in.Fail("The texture slot blocks run past the end.");
        m_terrainEngine->ReadLighting(*reader.GetStream(), blocks);
    }
    reader.stage = 11;
}

void RMGame::ReadWorldPatchType(RMMapReader& reader)
{
    VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
    VX5EntityManager* entities = m_app != nullptr ? m_app->GetEntityManager() : nullptr;
    if (entities == nullptr)
        VX5_THROW(VX5Exception, L"Error loading map file. No entity manager for the patch types.");
    // The position is kept in the reader, not in a local, and moves on only after a type is fully
    // read and registered.
    while (reader.nextPatchType < reader.patchTypeCount)
    {
        const VX5EntitySpec* spec =
            entities->DefineType(VX5EntitySpec{.className = RMWorldPatchPrototype::ClassKeyword, .typeName = ""});
        // A missing spec, a failed look-up and a type of another class all end as null here, so
        // the one test below covers them.
        auto* type = spec != nullptr ? dynamic_cast<RMWorldPatchType*>(entities->FindType(*spec, RMWorldPatchType::ClassId))
                                     : nullptr;
        if (type == nullptr)
            VX5_THROW(VX5Exception, L"Error loading map file. The patch type could not be defined.");
        const uint32_t id = in.UInt32();
        type->SetTypeId(id);
        type->SetEngine(m_terrainEngine.get());
        type->SetGrid(m_terrainEngine->GetGrid());
        type->Read(*reader.GetStream(), false, reader.version);
        // Patches name their type by this id, so all types must be registered before the first
        // patch is read. A repeated id leaves the later type in the table.
        reader.patchTypes[id] = type;
        ++reader.nextPatchType;
    }
    reader.stage = 13;
}

void RMGame::ReadWorldPatch(RMMapReader& reader)
{
    VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
    const uint32_t version = reader.version;
    while (reader.nextPatch < reader.patchCount)
    {
        const uint32_t key = in.UInt32();
        // The key packs the column in the low 16 bits and the row in the high 16: 0x00030005 is
        // column 5, row 3.
        const uint32_t column = key & 0xFFFFu;
        const uint32_t row = key >> 16;
        const uint32_t typeId = in.UInt32();
        const auto found = reader.patchTypes.find(typeId);
        if (found == reader.patchTypes.end())
            VX5_THROW(VX5Exception, VX5FormatString("Error loading map file. Unknown patch ID: %d.", typeId));
        RMWorldPatchType* type = found->second;
        // The patch is owned locally until AddWorldPatch takes it, so an exception in the middle
        // of a record frees it.
        std::unique_ptr<RMWorldPatch> patch = type->CreateInstance();
        patch->SetGridPosition(static_cast<uint16_t>(column), static_cast<uint16_t>(row));

        // Regions are stored as 32-bit ids, hence the entry size of 4. The path regions must be
        // loaded already for the ids to resolve.
        const uint32_t regions = RMMapReader::ReadCount(in, 4, "patch region");
        for (uint32_t k = 0; k < regions; ++k)
            patch->GetPathRegions().push_back(FindPathRegionById(in.UInt32()));

        if (version >= GroundCoverVersion)
        {
            const uint32_t blocks = RMMapReader::ReadCount(in, 8, "ground-cover block");
            for (uint32_t k = 0; k < blocks; ++k)
            {
                RMWorldPatch::GroundCoverBlock block;
                block.type = in.UInt32();
                // The type indexes m_groundCover, which therefore has to be filled before the
                // patches are read.
                if (block.type >= m_groundCover.size())
                    VX5_THROW(VX5Exception, L"Groundcover index exceeds number of defined types. Map file will need "
                                            L"to be rebuilt.");
                const uint32_t instances = RMMapReader::ReadCount(in, InstanceBytes, "ground-cover instance");
                block.instances.resize(instances);
                for (RMGroundCoverInstance& instance : block.instances)
                {
                    // The file stores the type once per block, so it is copied into each instance
                    // here.
                    instance.typeIndex = block.type;
                    instance.Read(in, false, version);
                }
                // An empty block has still been consumed from the stream; it just isn't kept.
                if (!block.instances.empty())
                    patch->GetGroundCover().push_back(std::move(block));
            }
        }

        // The version test must come first: older maps have no flag byte, and reading one would
        // misalign the rest of the record.
        if (version >= SeasonalMaskVersion && in.UInt8() != 0)
        {
            // One byte per 2 x 2 samples: 32 x 32 samples give 16 x 16 = 256 bytes. The full size
            // is read even when the mask keeps less, so that the stream stays aligned.
            const size_t size = static_cast<size_t>(m_terrainEngine->GetSamplesU() / 2) *
                                static_cast<size_t>(m_terrainEngine->GetSamplesV() / 2);
            const std::vector<uint8_t> bytes = in.Bytes(size);
            // The mask addresses 16 x 16 cells; a grid of other sides keeps what fits.
            auto mask = std::make_unique<RMWorldPatch::SeasonalMask>();
            // A smaller grid fills only the front of the mask; the rest stays zero.
            mask->fill(0);
            std::copy_n(bytes.begin(), std::min(bytes.size(), mask->size()), mask->begin());
            patch->SetSeasonalMask(std::move(mask));
        }

        if (version >= PatchRegionVersion)
        {
            const uint32_t regionId = in.UInt32();
            const auto region = std::find_if(m_mapRegions.begin(), m_mapRegions.end(),
                                             [regionId](const std::unique_ptr<RMMapRegion>& r) { return r->id == regionId; });
            if (region == m_mapRegions.end())
                VX5_THROW(VX5Exception, VX5FormatString("Error loading patch (%d, %d). Region not found (%d).", column,
                                                        row, regionId));
            // The patch gets a plain pointer; m_mapRegions keeps ownership of the region.
            patch->SetMapRegion(region->get());
        }

        std::unique_ptr<VX5EntityBase> entity(type->CreateEntity());
        auto* terrain = dynamic_cast<VX5EntityTerrainPatch*>(entity.get());
        if (terrain == nullptr)
            VX5_THROW(VX5Exception, L"Error loading map file. The patch type made no terrain patch.");
        terrain->Read(*reader.GetStream(), version);
        m_terrainEngine->AddPatch(column, row, terrain, true);
        // Ownership is given up only after AddPatch returns, so a failure while reading or adding
        // still deletes the entity. The terrain pointer stays usable below.
        entity.release();
        patch->SetTerrainPatch(terrain);
        // The patch is added first, because linking needs the stored object that its neighbours
        // will point to.
        LinkWorldPatch(*AddWorldPatch(std::move(patch)));
        ++reader.nextPatch;
    }
    reader.CloseStream();
    reader.stage = 15;
}

// Links a patch both ways with those neighbours already present. If (4, 7) is loaded before (5,
// 7), adding the second sets its west and also the first one's east, so file order doesn't matter.
// Absent neighbours stay null until they are added themselves.
void RMGame::LinkWorldPatch(RMWorldPatch& patch)
{
    const uint32_t column = patch.GetColumn();
    const uint32_t row = patch.GetRow();
    // The grid ends at column and row 0xFFFF: a key past them would wrap onto another patch.
    RMWorldPatch* west = column > 0 ? FindGridCell(column - 1, row) : nullptr;
    RMWorldPatch* east = column < 0xFFFFu ? FindGridCell(column + 1, row) : nullptr;
    RMWorldPatch* north = row > 0 ? FindGridCell(column, row - 1) : nullptr;
    RMWorldPatch* south = row < 0xFFFFu ? FindGridCell(column, row + 1) : nullptr;
    patch.SetNeighbours(west, east, north, south);
    // SetNeighbours replaces all four links, so the neighbour's other three are passed back
    // unchanged.
    if (west != nullptr)
        west->SetNeighbours(west->GetWest(), &patch, west->GetNorth(), west->GetSouth());
    if (east != nullptr)
        east->SetNeighbours(&patch, east->GetEast(), east->GetNorth(), east->GetSouth());
    if (north != nullptr)
        north->SetNeighbours(north->GetWest(), north->GetEast(), north->GetNorth(), &patch);
    if (south != nullptr)
        south->SetNeighbours(south->GetWest(), south->GetEast(), &patch, south->GetSouth());
}

void RMGame::FinishMap(RMMapReader& reader)
{
    m_buildings.Rebuild();
    m_cities.Rebuild();
    m_terrainProps.Rebuild();
    // Numbering starts at 1 because 0 marks a forest region without a group. The number advances
    // only when a region is given one.
    uint32_t group = 1;
    for (const std::unique_ptr<RMPathRegion>& region : m_pathRegions)
        if ((region->GetFlags() & RMPathRegion::FlagForest) != 0 && region->GetForestGroup() == 0)
            region->AssignForestGroup(group++);
    for (RMCity* city : m_cities.GetList())
        city->CacheEntrances();
    // Like the cities' gates, the forts' trade-node entrances look for their regions through the
    // world patches, which the file holds after the buildings.
    for (RMEntityBuilding* building : m_buildings.GetList())
        if (auto* fort = building != nullptr && building->IsKindOf(RMWorldObject::KindFort)
                             ? dynamic_cast<RMEntityFort*>(building)
                             : nullptr)
            fort->PlaceTradeNodeEntrances();
    // Name and final stage are set last, so an exception in the steps above leaves the map
    // unmarked as done.
    m_mapName = reader.GetPath();
    reader.stage = RMMapReader::DoneStage;
}
