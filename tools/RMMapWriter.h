// RMMapWriter: writes a binary map file of our own making from a description of its sections.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/*
 The map file as the game's reader takes it (little-endian, texts as a u32 byte count and the
 bytes), written from a description: the header, then each section that the description's
 version has, in the file's order. Buildings are written with the record bytes they are given;
 cities field by field in the layout of the description's version (CityRecord); raid nodes field
 by field (the landing from version 49, an unused byte before it); then, from version 53, the
 bases: a block for each object that has some, its id, the entry count and each entry's id and
 value; texture rules as a count only (they have no records of ours yet). Texture
 slots are written in the record of the file's version: from version 27 the name and id, from
 version 50 the atlas cell, texture file and scale, before it the older record's six texts, a
 number and two texts (all empty or 0).
 A patch type is flat (one height for every sample, upright normals) unless it has a grid of
 heights, which its samples follow bilinearly with normals from their slopes; its texture slot is
 0 everywhere unless it has a grid of cells, each cell's slot painting the samples that fall in
 it. Each patch carries the mesh its type's samples give (the game draws only stored meshes). Counts are written from the lists unless an override is set, so that
 tests can write damaged files. Write also lists each section with its offset for Dump.
*/
class RMMapWriter
{
public:
    struct Region
    {
        uint32_t id = 0;
        uint32_t flags = 1;
        std::vector<VX5Vector> points;
        VX5Vector centre;
        float radius = 0.0f;
        uint32_t shoreVertices = 0;
    };
    struct Link
    {
        uint32_t a = 0;
        uint32_t b = 0;
        uint8_t slot = 0;
    };
    struct Building
    {
        std::string className;
        std::string typeName;
        // The building's own record after its names, as the building writes it; none when empty.
        std::vector<uint8_t> record;
    };
    // A building of a city's town: its offset from the city's anchor and its record's fields.
    struct CityCluster
    {
        uint32_t id = 0;
        VX5Vector offset;
        float angle = 0.0f;
        float height = 0.0f;
        uint32_t region = 0;
        VX5Vector exit;
        VX5Vector exitFacing;
        bool flag1 = false;
        bool flag2 = false;
        std::string typeName;
        std::string className = "building";
    };
    // A point of a city's wall line, as an offset from the anchor; a gate above 0.
    struct CityWallNode
    {
        VX5Vector offset;
        float gate = 0.0f;
        float height = 0.0f;
    };
    struct City
    {
        std::string name;
        uint32_t id = 0;
        VX5Vector anchor;
        uint32_t region = 0;
        bool waterAccess = false;
        bool flag1 = false;
        bool flag2 = false;
        uint32_t controlLayer = 0;
        std::vector<CityCluster> clusters;
        // Type name, then class name: short wall, tower and gate, then tall wall, tower and gate.
        std::array<std::string, 12> meshes{"WallWhiteShort", "loftmesh",  "WallTowerSmall", "objectmesh",
                                           "Gate01Short",    "objectmesh", "WallWhiteTall",  "loftmesh",
                                           "WallTower02",    "objectmesh", "Gate01",         "objectmesh"};
        // Written by version 31 files only.
        std::string turretType = "smalltowerturret";
        std::string turretClass = "turret";
        std::vector<CityWallNode> wallNodes;
    };
    struct SoundRegion
    {
        VX5Vector centre;
        float radius = 1.0f;
        uint8_t sound = 0;
        std::string name;
    };
    struct MapRegion
    {
        uint32_t id = 0;
        std::string name;
        std::vector<VX5Vector> outline;
        std::vector<std::array<int32_t, 3>> spans;
    };
    // A raid node: where raiders gather, the shore they land on when they come by sea (region 0
    // for none) and the holdings they go for, by id.
    struct RaidNode
    {
        uint32_t id = 0;
        std::string name;
        VX5Vector landing;
        uint32_t landingRegion = 0;
        VX5Vector position;
        uint32_t region = 0;
        std::vector<uint32_t> targets;
    };
    // The bases of one object (its owner): the holdings that a computer faction may start from
    // toward it, each an object id with a value.
    struct BaseEntry
    {
        uint32_t id = 0;
        float value = 0.0f;
    };
    struct Bases
    {
        uint32_t owner = 0;
        std::vector<BaseEntry> entries;
    };
    // A terrain prop: its type and the fields of its record (id from version 46, the two pass
    // flags from 47).
    struct Prop
    {
        std::string typeName;
        uint32_t id = 0;
        VX5Vector position;
        float scale[3] = {1.0f, 1.0f, 1.0f};
        float heading = 0.0f;
        float height = 0.0f;
        bool reflect = false;
        bool refract = false;
    };
    struct GroundCoverBlock
    {
        uint32_t type = 0;
        uint32_t instances = 0;
    };
    struct TextureSlot
    {
        std::string name;
        uint32_t id = 0;
        uint32_t atlasCell = 0;
        std::string textureFile;
        float scale = 2.0f;
    };
    struct PatchType
    {
        uint32_t id = 1;
        int32_t height = 0;
        // (n + 1) x (n + 1) heights over the patch, row after row, the first row at the patch's
        // low z edge; none for a flat patch of `height`.
        std::vector<int32_t> heights;
        // n x n texture slot numbers over the patch, row after row; none for slot 0 everywhere.
        std::vector<uint8_t> splat;
    };
    struct Patch
    {
        uint32_t column = 0;
        uint32_t row = 0;
        uint32_t type = 1;
        std::vector<uint32_t> regions;
        std::vector<GroundCoverBlock> groundCover;
        // The seasonal mask's byte for every cell; none when not set.
        int32_t seasonal = -1;
        uint32_t mapRegion = 0;
    };
    struct Section
    {
        std::string name;
        size_t offset = 0;
        uint32_t count = 0;
    };

    static constexpr uint32_t Magic = 0x50504D46;
    static constexpr int32_t NoOverride = -1;

    uint32_t magic = Magic;
    uint32_t version = 54;
    uint32_t compiled = 1;
    uint32_t samplesX = 33;
    uint32_t samplesZ = 33;
    float spacing = 0.36f;
    float heightScale = 0.05f;
    int8_t bits = 16;
    std::vector<Region> regions;
    std::vector<Link> links;
    std::vector<City> cities;
    std::vector<Building> buildings;
    std::vector<SoundRegion> soundRegions;
    std::vector<MapRegion> mapRegions;
    std::vector<Prop> props;
    std::vector<RaidNode> raidNodes;
    std::vector<Bases> bases;
    std::vector<TextureSlot> textureSlots;
    uint32_t lightBlocks = 4;
    std::vector<PatchType> patchTypes;
    std::vector<Patch> patches;
    // Written in place of the list's size when not NoOverride (for damaged files).
    int64_t regionCountOverride = NoOverride;
    int64_t patchCountOverride = NoOverride;

    // The whole file.
    std::vector<uint8_t> Write();
    // The sections of the last Write: name, offset and count, one a line.
    std::string Dump() const;
    // One city record in the layout of that map version, with no dummy brigades.
    static std::vector<uint8_t> CityRecord(const City& city, uint32_t version);

private:
    std::vector<Section> m_sections;
};
