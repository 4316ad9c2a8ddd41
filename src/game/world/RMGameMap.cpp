// RMGame: the binary map file, stage by stage: header, regions and links, holdings, sound and map regions, props and raid nodes.
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/objects/RMCmdObject.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMRaidNode.h"
#include "game/sound/RMEnvSoundRegion.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMMissileCells.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMMapReader.h"
#include "game/world/RMMapRegion.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5Buffer.h"
#include "vx5/files/VX5FileReference.h"

#include <memory>

namespace
{
// Open flags of the map file: read, binary.
constexpr uint32_t ReadFlags = 5;
constexpr uint32_t BuildingClassId = VX5FourCC("BLDG");
constexpr uint32_t PropClassId = VX5FourCC("PROP");
constexpr const char* PropClass = "terrainprop";
constexpr float ShoreTreeMargin = 3.0f;

// The versions from which the sections and fields are in the file.
constexpr uint32_t GridVersion = 5;
constexpr uint32_t CityVersion = 9;
constexpr uint32_t PropVersion = 12;
constexpr uint32_t RegionVersion = 22;
constexpr uint32_t SoundRegionVersion = 23;
constexpr uint32_t BuildingVersion = 26;
constexpr uint32_t SpareWordVersion = 31;
constexpr uint32_t MapRegionVersion = 33;
constexpr uint32_t CompiledFlagVersion = 34;
constexpr uint32_t PropIdVersion = 46;
constexpr uint32_t RaidNodeVersion = 48;
constexpr uint32_t BaseRecordVersion = 53;
constexpr uint32_t ControlLayerVersion = 54;

// The fewest bytes a record of each kind takes, by which a count is checked against what is left.
constexpr uint32_t RegionRecordBytes = 6;
constexpr uint32_t LinkRecordBytes = 8;
constexpr uint32_t CityRecordBytes = 1;
constexpr uint32_t BuildingRecordBytes = 8;
constexpr uint32_t SoundRegionRecordBytes = 13;
constexpr uint32_t MapRegionRecordBytes = 16;
constexpr uint32_t PropRecordBytes = 36;
constexpr uint32_t RaidNodeRecordBytes = 25;

// The text of a map string: a zero byte ends it early.
std::string MapText(VX5TerrainRecordReader& in)
{
    std::string text = in.String();
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}
} // namespace

void RMGame::LoadMap(RMMapReader& reader)
{
    switch (reader.stage)
    {
    case 0:
        reader.stage = 1;
        break;
    case 1:
        ReadMapHeader(reader);
        break;
    case 2:
        ReadPathRegions(reader);
        break;
    case 3:
        ReadRegionLinks(reader);
        break;
    case 4:
        ReadCities(reader);
        break;
    case 5:
        ReadBuildings(reader);
        break;
    case 6:
        ReadEnvSoundRegions(reader);
        break;
    case 7:
        ReadMapRegions(reader);
        break;
    case 8:
        ReadTerrainProps(reader);
        break;
    case 9:
        ReadRaidNodes(reader);
        break;
    case 10:
        ReadTerrainData(reader);
        break;
    case 11:
    {
        VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
        // A type takes its id and at least a flag byte.
        reader.patchTypeCount = RMMapReader::ReadCount(in, 5, "patch type");
        reader.nextPatchType = 0;
        reader.stage = 12;
        break;
    }
    case 12:
        ReadWorldPatchType(reader);
        break;
    case 13:
    {
        VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
        // A patch takes its key, its type and its region count.
        reader.patchCount = RMMapReader::ReadCount(in, 12, "patch");
        reader.nextPatch = 0;
        reader.stage = 14;
        break;
    }
    case 14:
        ReadWorldPatch(reader);
        break;
    case 15:
        if (m_terrainEngine == nullptr || !m_terrainEngine->Init(m_app))
            VX5_THROW(VX5Exception, L"Error initialize map.");
        // Missiles find the units they strike through the units' cells of the grid just read.
        RMMissileCells::CheckAgreement(*m_terrainEngine);
        reader.stage = 16;
        break;
    case 16:
        FinishMap(reader);
        break;
    default:
        break;
    }
}

void RMGame::ReadMapHeader(RMMapReader& reader)
{
    ClearWorld();
    if (m_terrainEngine == nullptr)
        m_terrainEngine = std::make_unique<VX5TerrainEngine>();
    else
        // The engine of an earlier map would keep its patches, slots and rules.
        m_terrainEngine->Release();
    const std::string& path = reader.GetPath();
    VX5FileManager* files = m_app != nullptr ? m_app->GetFileManager() : nullptr;
    std::unique_ptr<VX5File> file(files != nullptr ? files->LoadFile(VX5FileReference(path), ReadFlags) : nullptr);
    if (file == nullptr)
        VX5_THROW(VX5Exception, "Error loading map '" + path + "'.  Could not open file.");
    // The stages read the file field by field and check every count against what is left: they
    // read it from memory, and the file itself closes at once.
    auto stream = std::make_unique<VX5Buffer>(nullptr);
    const uint32_t size = file->GetSize();
    stream->Allocate(size, 0);
    if (size > 0 && file->ReadRaw(size, stream->GetData()) != size)
        VX5_THROW(VX5Exception, "Error loading map '" + path + "'.  Could not open file.");
    file.reset();
    VX5TerrainRecordReader in(*stream, "map '" + path + "'");
    // The stream is local until the header is read, so that every header error closes it.
    if (in.BytesLeft() < 4 || in.UInt32() != RMMapReader::Magic)
        VX5_THROW(VX5Exception, "Error loading map '" + path + "'.  Invalid header.");
    const uint32_t version = in.UInt32();
    if (version < CompiledFlagVersion)
        in.UInt32();
    else if (in.UInt32() == 0)
        VX5_THROW(VX5Exception, "Quendral cannot load source map files.");
    if (version > RMMapReader::NewestVersion)
        VX5_THROW(VX5Exception, VX5FormatString("Cannot load map file. Map version (%d) is newer then expected (%d).",
                                                version, RMMapReader::NewestVersion));
    if (version >= GridVersion)
    {
        const uint32_t samplesX = in.UInt32();
        const uint32_t samplesZ = in.UInt32();
        const float spacing = in.Float32();
        const float heightScale = in.Float32();
        const int8_t bits = in.Int8();
        m_terrainEngine->SetBitsPerSample(bits);
        m_terrainEngine->SetGrid(samplesX, samplesZ, spacing);
        m_terrainEngine->SetHeightScale(heightScale);
    }
    if (version >= SpareWordVersion)
        in.UInt32();
    m_terrainEngine->ResetExtents();
    reader.version = version;
    reader.SetStream(std::unique_ptr<VX5File>(stream.release()));
    reader.stage = 2;
}

void RMGame::ReadPathRegions(RMMapReader& reader)
{
    if (reader.version >= RegionVersion)
    {
        VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
        const uint32_t count = RMMapReader::ReadCount(in, RegionRecordBytes, "region");
        for (uint32_t k = 0; k < count; ++k)
        {
            auto region = std::make_unique<RMPathRegion>();
            region->Read(in, reader.version);
            RMPathRegion* added = AddPathRegion(std::move(region));
            if (added->HasShoreVertices())
                m_secondPolygonRegions.Insert(added->GetCenter(), added->GetRadius() + ShoreTreeMargin, added);
            const uint32_t flags = added->GetFlags();
            if ((flags & (RMPathRegion::FlagCity | RMPathRegion::FlagClosed)) == 0 &&
                (flags & (RMPathRegion::FlagLand | RMPathRegion::FlagWater)) != 0)
                m_flaggedRegions.Insert(added->GetCenter(), added->GetRadius(), added);
        }
    }
    reader.stage = 3;
}

void RMGame::ReadRegionLinks(RMMapReader& reader)
{
    VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
    const bool slotted = reader.version >= RegionVersion;
    const uint32_t count = RMMapReader::ReadCount(in, slotted ? LinkRecordBytes + 1 : LinkRecordBytes, "region link");
    for (uint32_t k = 0; k < count; ++k)
    {
        const uint32_t idA = in.UInt32();
        const uint32_t idB = in.UInt32();
        if (!slotted)
            continue;
        const uint32_t slot = in.UInt8();
        RMPathRegion* a = FindPathRegionById(idA);
        RMPathRegion* b = FindPathRegionById(idB);
        // A region without corners has no edge to link.
        if (a != nullptr && b != nullptr && !a->GetEdges().empty())
            a->SetEdge(slot % static_cast<uint32_t>(a->GetEdges().size()), b);
    }
    reader.stage = 4;
}

void RMGame::ReadCities(RMMapReader& reader)
{
    if (reader.version >= CityVersion)
    {
        VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
        const uint32_t count = RMMapReader::ReadCount(in, CityRecordBytes, "city");
        // Errors inside a record name the city record.
        VX5TerrainRecordReader record(*reader.GetStream(), "city record in map '" + reader.GetPath() + "'");
        for (uint32_t k = 0; k < count; ++k)
        {
            auto* city = new RMCity(m_app);
            m_mapObjects.emplace_back(city);
            m_cities.Add(city, false);
            city->ReadMapRecord(record, reader.version);
            if (reader.version >= ControlLayerVersion)
                m_controlLayers[city->GetControlLayer()] = city->GetID();
            if (RMPathRegion* region = city->GetRegion())
            {
                region->GetCities().push_back(city);
                region->SetFlags(region->GetFlags() | RMPathRegion::FlagCity);
            }
            city->SetUp();
        }
    }
    reader.stage = 5;
}

void RMGame::ReadBuildings(RMMapReader& reader)
{
    if (reader.version >= BuildingVersion)
    {
        VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
        const uint32_t count = RMMapReader::ReadCount(in, BuildingRecordBytes, "building");
        // Errors inside a record name the building record.
        VX5TerrainRecordReader record(*reader.GetStream(), "building record in map '" + reader.GetPath() + "'");
        VX5EntityManager* entities = m_app != nullptr ? m_app->GetEntityManager() : nullptr;
        for (uint32_t k = 0; k < count; ++k)
        {
            const std::string className = MapText(record);
            const std::string typeName = MapText(record);
            VX5EntityBaseType* type =
                entities != nullptr
                    ? entities->FindType(VX5EntitySpec{.className = className, .typeName = typeName},
                                         BuildingClassId)
                    : nullptr;
            if (type == nullptr)
                VX5_THROW(VX5Exception, VX5FormatString("Building Not Found (Class: %s, Type: %s)", className.c_str(),
                                                        typeName.c_str()));
            // Read before it joins the lists, so that a record cut short leaves nothing behind.
            std::unique_ptr<RMEntityBuilding> made(static_cast<RMEntityBuilding*>(entities->CreateFromType(type)));
            RMEntityBuilding* building = made.get();
            building->ReadMapRecord(record, reader.version);
            m_mapObjects.push_back(std::move(made));
            m_buildings.Add(building, false);
            // The dummy brigades of the record were made before the building had an entry to be
            // held by.
            for (const RMCmdObject::Link& entry : building->contents)
                if (RMCmdObject* held = entry.Get(); held != nullptr && held->containerLink.Get() == nullptr)
                    held->containerLink = building->GetListLink();
            // So were a fort's trade nodes: without their holder they would stand alone, join a
            // faction of their own on the next load and keep a stage of their own in saved games.
            if (const auto* fort = dynamic_cast<const RMEntityFort*>(building))
                for (uint32_t n = 0; n < RMEntityFort::NodeCount; ++n)
                    if (RMEntityBuilding* node = fort->GetTradeNode(n);
                        node != nullptr && node->containerLink.Get() == nullptr)
                        node->containerLink = building->GetListLink();
            if (RMPathRegion* region = building->GetRegion())
                region->GetBuildings().push_back(building);
            if (!building->containerLink.IsValid())
                building->GatherEntranceRegions();
        }
    }
    reader.stage = 6;
}

void RMGame::ReadEnvSoundRegions(RMMapReader& reader)
{
    if (reader.version >= SoundRegionVersion)
    {
        VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
        const uint32_t count = RMMapReader::ReadCount(in, SoundRegionRecordBytes, "sound region");
        ClearEnvSoundRegions();
        RMSoundDesigner* designer = m_app != nullptr ? m_app->GetSoundDesigner() : nullptr;
        for (uint32_t k = 0; k < count; ++k)
        {
            auto region = std::make_unique<RMEnvSoundRegion>();
            region->Read(in, reader.version);
            RMEnvSound* sound = designer != nullptr ? designer->GetEnvSound(region->GetSoundIndex()) : nullptr;
            if (sound == nullptr)
                VX5_THROW(VX5Exception, L"Error loading environment sound region. Environment sound index not found.");
            // Into the tree first: a centre outside it is refused before the game keeps the region.
            // Records older than the circle layout are read and dropped: they have no place.
            if (reader.version >= RMEnvSoundRegion::CircleVersion)
                sound->AddRegion(region.get(), k);
            m_envSoundRegions.push_back(std::move(region));
        }
    }
    reader.stage = 7;
}

void RMGame::ReadMapRegions(RMMapReader& reader)
{
    if (reader.version >= MapRegionVersion)
    {
        VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
        in.UInt32();
        const uint32_t count = RMMapReader::ReadCount(in, MapRegionRecordBytes, "map region");
        for (uint32_t k = 0; k < count; ++k)
        {
            auto region = std::make_unique<RMMapRegion>();
            region->Read(in);
            m_mapRegions.push_back(std::move(region));
        }
    }
    reader.stage = 8;
}

void RMGame::ReadTerrainProps(RMMapReader& reader)
{
    if (reader.version >= PropVersion)
    {
        VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
        const uint32_t count = RMMapReader::ReadCount(in, PropRecordBytes, "terrain prop");
        VX5EntityManager* entities = m_app != nullptr ? m_app->GetEntityManager() : nullptr;
        for (uint32_t k = 0; k < count; ++k)
        {
            MapText(in);
            const std::string typeName = MapText(in);
            VX5EntityBaseType* type =
                entities != nullptr
                    ? entities->FindType(VX5EntitySpec{.className = PropClass, .typeName = typeName}, PropClassId)
                    : nullptr;
            std::unique_ptr<VX5EntityBase> made(type != nullptr ? entities->CreateFromType(type) : nullptr);
            auto* prop = dynamic_cast<RMEntityTerrainProp*>(made.get());
            // Refused before anything is read into it: there is no prop to read into.
            if (prop == nullptr)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Terrain prop Not Found (Class: %s, Type: %s)", PropClass, typeName.c_str()));
            made.release();
            m_mapObjects.emplace_back(prop);
            if (reader.version < PropIdVersion)
                prop->AssignID(0xFFFF, 0x80000000);
            prop->ReadMapRecord(in, reader.version);
            m_terrainProps.Add(prop, false);
        }
    }
    reader.stage = 9;
}

void RMGame::ReadRaidNodes(RMMapReader& reader)
{
    if (reader.version >= RaidNodeVersion)
    {
        VX5TerrainRecordReader in(*reader.GetStream(), "map '" + reader.GetPath() + "'");
        const uint32_t count = RMMapReader::ReadCount(in, RaidNodeRecordBytes, "raid node");
        // Errors inside a record name the raid node record.
        VX5TerrainRecordReader record(*reader.GetStream(), "raid node record in map '" + reader.GetPath() + "'");
        for (uint32_t k = 0; k < count; ++k)
        {
            // Read before it joins the lists, so that a refused record leaves nothing behind.
            auto node = std::make_unique<RMRaidNode>(m_app);
            node->ReadMapRecord(record, reader.version);
            m_raidNodes.push_back(node.get());
            m_mapObjects.push_back(std::move(node));
        }
        if (reader.version >= BaseRecordVersion)
        {
            const uint32_t bases = RMMapReader::ReadCount(in, 1, "base");
            for (uint32_t k = 0; k < bases; ++k)
                RMCmdObject::LoadBases(in, m_app);
        }
    }
    reader.stage = 10;
}
