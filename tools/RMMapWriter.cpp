// RMMapWriter: the sections of a map file written in the reader's order.
#include "RMMapWriter.h"

#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainPatchGrid.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// Gives the count to write into the file, which an override can make differ from the number of
// records that follow. With 3 regions and an override of 5, the file says 5 and still holds 3
// records.
uint32_t CountOf(size_t size, int64_t override)
{
    return static_cast<uint32_t>(override != RMMapWriter::NoOverride ? override : static_cast<int64_t>(size));
}

void WritePoint(VX5Buffer& out, const VX5Vector& point)
{
    out.WriteFloat(point.x);
    out.WriteFloat(point.y);
}

// Writes one texture slot in one of three layouts. Before version 27 it has only the skipped
// fields, from 27 to 49 the name and id come ahead of them, and from 50 the atlas cell, texture
// file and scale replace them.
void WriteTextureSlot(VX5Buffer& out, uint32_t version, const RMMapWriter::TextureSlot& slot)
{
    if (version >= 27)
    {
        out.WriteString(slot.name);
        out.WriteUInt32(slot.id);
    }
    if (version >= 50)
    {
        out.WriteUInt32(slot.atlasCell);
        out.WriteString(slot.textureFile);
        out.WriteFloat(slot.scale);
        // Leaving here keeps the older fields out of the newer record; writing both would shift
        // everything after the slot.
        return;
    }
    // The older record's fields, which the reader skips.
    for (int field = 0; field < 6; ++field)
        out.WriteString("");
    out.WriteFloat(0.0f);
    out.WriteString("");
    out.WriteString("");
}

// The side of a square grid of that many values, or 0 when the count is not a square of at least
// `least` a side.
uint32_t SquareSide(size_t count, uint32_t least)
{
    // Counts up to the largest side whose square fits. A count of 9 gives 3; a count of 10 also
    // stops at 3, but 3 * 3 is not 10, so the result is 0. The products are taken in size_t so
    // they do not overflow 32 bits.
    uint32_t side = 0;
    while (static_cast<size_t>(side + 1) * (side + 1) <= count)
        ++side;
    return static_cast<size_t>(side) * side == count && side >= least ? side : 0;
}

// The type's height at sample (i, j): its flat height, or its grid's bilinear value there.
std::vector<int32_t> SampleHeights(const VX5TerrainPatchGrid& grid, const RMMapWriter::PatchType& type)
{
    // The result holds one height for each sample, row after row, in the same order in which
    // SampleNormals and SampleSplat index theirs.
    const size_t samples = static_cast<size_t>(grid.width) * grid.height;
    if (type.heights.empty())
        return std::vector<int32_t>(samples, type.height);
    // At least 2 a side, because the interpolation below reads a control value and its right and
    // lower neighbours.
    const uint32_t side = SquareSide(type.heights.size(), 2);
    if (side == 0)
        VX5_THROW(VX5Exception, "A patch type's heights are a square grid of at least 2 x 2: type " +
                                    std::to_string(type.id));
    const auto control = [&](uint32_t u, uint32_t v) { return static_cast<double>(type.heights[v * side + u]); };
    std::vector<int32_t> heights(samples);
    for (uint32_t j = 0; j < grid.height; ++j)
        for (uint32_t i = 0; i < grid.width; ++i)
        {
            // Maps the first sample to the first control value and the last sample to the last.
            // With 3 control values and 33 samples, sample 16 gives 16 * 2 / 32 = 1, the middle
            // one. The division needs a grid of at least 2 samples in each direction.
            const double u = static_cast<double>(i) * (side - 1) / (grid.width - 1);
            const double v = static_cast<double>(j) * (side - 1) / (grid.height - 1);
            // On the last sample u equals side - 1, and the cell is held one lower so that u0 + 1
            // stays inside the row. With side 3, u = 2 gives u0 = 1 and fu = 1, which takes the
            // last control value whole.
            const uint32_t u0 = std::min(static_cast<uint32_t>(u), side - 2);
            const uint32_t v0 = std::min(static_cast<uint32_t>(v), side - 2);
            const double fu = u - u0;
            const double fv = v - v0;
            // Blends along the row first, once on each of the two control rows; the line that
            // stores the height then blends those two results by fv.
            const double top = control(u0, v0) * (1.0 - fu) + control(u0 + 1, v0) * fu;
            const double bottom = control(u0, v0 + 1) * (1.0 - fu) + control(u0 + 1, v0 + 1) * fu;
            // Rounds to the nearest whole height, halves away from zero: a quarter of the way from
            // 10 to 20 is 12.5 and is stored as 13.
            heights[static_cast<size_t>(j) * grid.width + i] =
                static_cast<int32_t>(std::lround(top * (1.0 - fv) + bottom * fv));
        }
    return heights;
}

// Upright normals over flat ground; elsewhere each sample's normal from the slope between its
// neighbours (one-sided at the patch's edges).
std::vector<uint8_t> SampleNormals(const VX5TerrainPatchGrid& grid, const std::vector<int32_t>& heights)
{
    // Turns a stored whole height into a height in the map's units, so that it can be divided by
    // the spacing to give a slope.
    const auto at = [&](uint32_t i, uint32_t j) {
        return static_cast<float>(heights[static_cast<size_t>(j) * grid.width + i]) * grid.heightScale;
    };
    std::vector<uint8_t> normals(heights.size() * 3);
    for (uint32_t j = 0; j < grid.height; ++j)
        for (uint32_t i = 0; i < grid.width; ++i)
        {
            // At an edge the missing neighbour is replaced by the sample itself. The distance
            // right - left is then 1 instead of 2, so the slope is still divided by the true
            // distance.
            const uint32_t left = i > 0 ? i - 1 : i;
            const uint32_t right = i + 1 < grid.width ? i + 1 : i;
            const uint32_t low = j > 0 ? j - 1 : j;
            const uint32_t high = j + 1 < grid.height ? j + 1 : j;
            // With heightScale 0.5 and spacing 2, neighbours of 4 and 8 stand at 2 and 4, and the
            // slope is 2 / (2 * 2) = 0.5.
            const float dx = (at(right, j) - at(left, j)) / (static_cast<float>(right - left) * grid.spacing);
            const float dz = (at(i, high) - at(i, low)) / (static_cast<float>(high - low) * grid.spacing);
            // For a surface of height h over x and z, the upward normal runs along (-dh/dx, 1,
            // -dh/dz). Level ground has both slopes 0 and gives (0, 1, 0), and a slope tilts the
            // normal towards the lower side.
            VX5Vector3D normal(-dx, 1.0f, -dz);
            normal.Normalize();
            VX5EntityTerrainPatchType::EncodeNormal(normal, &normals[(static_cast<size_t>(j) * grid.width + i) * 3]);
        }
    return normals;
}

// The slot number of every sample: 0, or the slot of the grid cell the sample falls in.
std::vector<uint8_t> SampleSplat(const VX5TerrainPatchGrid& grid, const RMMapWriter::PatchType& type)
{
    // Starts with slot 0 everywhere, which is already the answer for a type without texture cells.
    std::vector<uint8_t> splat(static_cast<size_t>(grid.width) * grid.height, 0);
    if (type.splat.empty())
        return splat;
    // A single cell is allowed here, unlike for heights, since cells are looked up and not
    // blended; it covers the whole patch.
    const uint32_t side = SquareSide(type.splat.size(), 1);
    if (side == 0)
        VX5_THROW(VX5Exception, "A patch type's texture cells are a square grid: type " + std::to_string(type.id));
    for (uint32_t j = 0; j < grid.height; ++j)
        for (uint32_t i = 0; i < grid.width; ++i)
        {
            // The division rounds down, so each cell covers a run of samples. With 2 cells and 33
            // samples, sample 16 gives 32 / 33 = 0 and sample 17 gives 34 / 33 = 1.
            const uint32_t u = std::min(i * side / grid.width, side - 1);
            const uint32_t v = std::min(j * side / grid.height, side - 1);
            const uint8_t slot = type.splat[v * side + u];
            // The file keeps four bits a sample.
            if (slot > 15)
                VX5_THROW(VX5Exception, "A texture slot number is at most 15: type " + std::to_string(type.id));
            splat[static_cast<size_t>(j) * grid.width + i] = slot;
        }
    return splat;
}

// A patch type of the map's grid (see the class comment).
std::unique_ptr<VX5EntityTerrainPatchType> MakePatchType(const RMMapWriter& map, const RMMapWriter::PatchType& type)
{
    // The sampling comes from the map and not from the type, so all patch types of one map share
    // the same grid size, spacing and height scale.
    VX5TerrainPatchGrid grid;
    grid.width = map.samplesX;
    grid.height = map.samplesZ;
    grid.spacing = map.spacing;
    grid.heightScale = map.heightScale;
    grid.bitsPerSample = map.bits;
    auto record = std::make_unique<VX5EntityTerrainPatchType>(nullptr, nullptr);
    record->SetGrid(grid);
    // The heights are kept in a local because the normals are worked out from the very values the
    // record stores.
    const std::vector<int32_t> heights = SampleHeights(grid, type);
    record->SetHeights(heights, grid.width, grid.height);
    record->SetNormalMap(SampleNormals(grid, heights), grid.width, grid.height);
    record->SetSplat(SampleSplat(grid, type));
    // Runs after SetSplat, so that it works on the slot numbers just set.
    record->CollectSplatLayers();
    return record;
}

// The id stands ahead of the type's own data; it is the number by which a patch names its type.
void WritePatchType(VX5Buffer& out, const RMMapWriter& map, const RMMapWriter::PatchType& type)
{
    out.WriteUInt32(type.id);
    MakePatchType(map, type)->Write(out, false);
}

// The patch's mesh, built from its type's samples as the editing tools build it: the game draws
// only the layers, indices and vertices a map stores. A patch naming no type written here gets
// an empty mesh.
void WritePatchMesh(VX5Buffer& out, const RMMapWriter& map, const RMMapWriter::Patch& patch)
{
    // If two types share an id, the first one supplies the mesh.
    const auto named = std::find_if(map.patchTypes.begin(), map.patchTypes.end(),
                                    [&](const RMMapWriter::PatchType& type) { return type.id == patch.type; });
    if (named == map.patchTypes.end())
    {
        VX5EntityTerrainPatchType none(nullptr, nullptr);
        VX5EntityTerrainPatch(&none).Write(out);
        return;
    }
    // The type is built again for each patch. As it depends only on the map and the type's
    // description, its samples equal those WritePatchType wrote. It has to outlive the mesh, which
    // is given a plain pointer to it.
    const std::unique_ptr<VX5EntityTerrainPatchType> type = MakePatchType(map, *named);
    VX5EntityTerrainPatch mesh(type.get());
    // The mesh is built from the tessellation, so these two calls and the write must stay in this
    // order.
    mesh.Tessellate();
    mesh.BuildMesh();
    // A mesh the record cannot hold stops the whole map with an exception instead of leaving a
    // damaged record behind.
    if (!mesh.Write(out))
        VX5_THROW(VX5Exception, "A patch mesh does not fit its record.");
}

// The city record of that version; fields a version lacks are left out.
void WriteCity(VX5Buffer& out, const RMMapWriter::City& city, uint32_t version)
{
    // The record counts its clusters and wall nodes in one byte each.
    if (city.clusters.size() > 0xFF || city.wallNodes.size() > 0xFF)
        VX5_THROW(VX5Exception, "A city record holds at most 255 clusters and 255 wall nodes: " + city.name);
    out.WriteString(city.name);
    // Both branches write one field at the same place: the id from version 31, a zero before that.
    if (version >= 31)
        out.WriteUInt32(city.id);
    else
        out.WriteFloat(0.0f);
    WritePoint(out, city.anchor);
    // The version checks follow the order of the fields in the record, not the order of the
    // versions: 43 comes before 36, and 54 after both. Sorting them would move fields and break
    // the layout.
    if (version >= 43)
    {
        out.WriteUInt32(city.region);
        out.WriteUInt8(city.waterAccess ? 1 : 0);
    }
    if (version >= 36)
    {
        out.WriteUInt8(city.flag1 ? 1 : 0);
        out.WriteUInt8(city.flag2 ? 1 : 0);
    }
    if (version >= 54)
        out.WriteUInt32(city.controlLayer);
    // The narrowing loses nothing, because larger lists were refused at the top.
    out.WriteUInt8(static_cast<uint8_t>(city.clusters.size()));
    // The checks decide each cluster's layout. At version 30, for example, a cluster is its
    // offset, a zero byte, the angle, the height and the two names; from 31 the zero byte is gone
    // and an id comes first.
    for (const RMMapWriter::CityCluster& cluster : city.clusters)
    {
        if (version >= 31)
            out.WriteUInt32(cluster.id);
        WritePoint(out, cluster.offset);
        if (version < 31)
            out.WriteUInt8(0);
        if (version >= 19)
            out.WriteFloat(cluster.angle);
        if (version >= 30)
            out.WriteFloat(cluster.height);
        if (version >= 45)
        {
            out.WriteUInt32(cluster.region);
            WritePoint(out, cluster.exit);
            WritePoint(out, cluster.exitFacing);
        }
        if (version >= 40)
        {
            out.WriteUInt8(cluster.flag1 ? 1 : 0);
            out.WriteUInt8(cluster.flag2 ? 1 : 0);
        }
        out.WriteString(cluster.typeName);
        out.WriteString(cluster.className);
    }
    // No count goes ahead of these names, so the list must have exactly as many entries as the
    // reader expects.
    for (const std::string& mesh : city.meshes)
        out.WriteString(mesh);
    // An exact match, unlike the other checks: the turret names exist in version 31 alone, and
    // neither older nor newer records hold them.
    if (version == 31)
    {
        out.WriteString(city.turretType);
        out.WriteString(city.turretClass);
    }
    // Written even when there are no wall nodes, so the count is present at every version.
    out.WriteUInt8(static_cast<uint8_t>(city.wallNodes.size()));
    for (const RMMapWriter::CityWallNode& node : city.wallNodes)
    {
        WritePoint(out, node.offset);
        out.WriteFloat(node.gate);
        if (version >= 31)
            out.WriteFloat(node.height);
    }
    // The command object's part: no dummy brigades.
    if (version >= 32)
        out.WriteUInt8(0);
}
} // namespace

// Gives one city's bytes by the same function that Write uses, so for the same version they equal
// that city's part of a map. The version here is the argument, not the map's own.
std::vector<uint8_t> RMMapWriter::CityRecord(const City& city, uint32_t version)
{
    VX5Buffer out(nullptr);
    WriteCity(out, city, version);
    const uint8_t* data = out.GetData();
    // The bytes are copied out before the buffer goes away. The position after the last write is
    // the length, and a null data pointer gives an empty result.
    return data != nullptr ? std::vector<uint8_t>(data, data + out.Tell()) : std::vector<uint8_t>();
}

// Writes the whole map from the writer's fields and notes where each section starts. Nothing in
// the file labels a section, so a reader finds each one by having read all before it; the order
// and the version checks are the format.
std::vector<uint8_t> RMMapWriter::Write()
{
    // Makes a second call start afresh, so Dump describes the latest write only.
    m_sections.clear();
    VX5Buffer out(nullptr);
    // Must be called before the section's first byte, as it records the current position. The
    // count noted is the one passed in, so an override for regions or patches changes the file but
    // not this entry.
    const auto section = [&](const char* name, uint32_t count) { m_sections.push_back({name, out.Tell(), count}); };

    section("header", 0);
    out.WriteUInt32(magic);
    out.WriteUInt32(version);
    out.WriteUInt32(compiled);
    // Versions before 5 do not store the grid, yet the same fields still shape the patch types and
    // meshes written further down.
    if (version >= 5)
    {
        out.WriteUInt32(samplesX);
        out.WriteUInt32(samplesZ);
        out.WriteFloat(spacing);
        out.WriteFloat(heightScale);
        out.WriteInt8(bits);
    }
    if (version >= 31)
        out.WriteUInt32(0);

    if (version >= 22)
    {
        section("regions", static_cast<uint32_t>(regions.size()));
        out.WriteUInt32(CountOf(regions.size(), regionCountOverride));
        for (const Region& region : regions)
        {
            out.WriteUInt32(region.id);
            // The same flags shrink with older versions: 32 bits from 42, one byte from 24, and
            // before that a single yes or no taken from the bit of value 4. Flags 6 become 1
            // there, and flags 3 become 0.
            if (version >= 42)
                out.WriteUInt32(region.flags);
            else if (version >= 24)
                out.WriteInt8(static_cast<int8_t>(region.flags));
            else
                out.WriteUInt8((region.flags & 4) != 0 ? 1 : 0);
            out.WriteUInt8(static_cast<uint8_t>(region.points.size()));
            for (const VX5Vector& point : region.points)
                WritePoint(out, point);
            if (version >= 41)
            {
                WritePoint(out, region.centre);
                out.WriteFloat(region.radius);
                out.WriteUInt32(region.shoreVertices);
                // Sixteen zero bytes stand for each shore vertex, so 3 vertices take 48 bytes. The
                // number written just above must match what follows.
                for (uint32_t k = 0; k < region.shoreVertices * 16; ++k)
                    out.WriteUInt8(0);
            }
        }
    }
    // Links have no version check of their own; the section is present in every map, with a count
    // of 0 if there are none.
    section("links", static_cast<uint32_t>(links.size()));
    out.WriteUInt32(static_cast<uint32_t>(links.size()));
    for (const Link& link : links)
    {
        out.WriteUInt32(link.a);
        out.WriteUInt32(link.b);
        if (version >= 22)
            out.WriteUInt8(link.slot);
    }
    if (version >= 9)
    {
        section("cities", static_cast<uint32_t>(cities.size()));
        out.WriteUInt32(static_cast<uint32_t>(cities.size()));
        for (const City& city : cities)
            WriteCity(out, city, version);
    }
    if (version >= 26)
    {
        section("buildings", static_cast<uint32_t>(buildings.size()));
        out.WriteUInt32(static_cast<uint32_t>(buildings.size()));
        for (const Building& building : buildings)
        {
            out.WriteString(building.className);
            out.WriteString(building.typeName);
            // The building's own data goes in as given, with no length ahead of it, so it must
            // already be in the form its class reads. An empty record adds nothing.
            if (!building.record.empty())
                out.WriteRaw(static_cast<uint32_t>(building.record.size()), building.record.data());
        }
    }
    if (version >= 23)
    {
        section("sound regions", static_cast<uint32_t>(soundRegions.size()));
        out.WriteUInt32(static_cast<uint32_t>(soundRegions.size()));
        for (const SoundRegion& region : soundRegions)
        {
            WritePoint(out, region.centre);
            out.WriteFloat(region.radius);
            out.WriteUInt8(region.sound);
            out.WriteString(region.name);
        }
    }
    if (version >= 33)
    {
        section("map regions", static_cast<uint32_t>(mapRegions.size()));
        out.WriteUInt32(0);
        out.WriteUInt32(static_cast<uint32_t>(mapRegions.size()));
        for (const MapRegion& region : mapRegions)
        {
            out.WriteUInt32(region.id);
            out.WriteString(region.name);
            out.WriteUInt32(static_cast<uint32_t>(region.outline.size()));
            for (const VX5Vector& point : region.outline)
                WritePoint(out, point);
            // Counts the spans, not the numbers in them; the loops below write each span's numbers
            // one after another.
            out.WriteUInt32(static_cast<uint32_t>(region.spans.size()));
            for (const auto& span : region.spans)
                for (int32_t value : span)
                    out.WriteInt32(value);
        }
    }
    if (version >= 12)
    {
        section("terrain props", static_cast<uint32_t>(props.size()));
        out.WriteUInt32(static_cast<uint32_t>(props.size()));
        for (const Prop& prop : props)
        {
            out.WriteString("");
            out.WriteString(prop.typeName);
            if (version >= 46)
                out.WriteUInt32(prop.id);
            WritePoint(out, prop.position);
            // The three scales come first, then heading and height; the list fixes their order in
            // the file.
            for (float value : {prop.scale[0], prop.scale[1], prop.scale[2], prop.heading, prop.height})
                out.WriteFloat(value);
            if (version >= 47)
            {
                out.WriteUInt8(prop.reflect ? 1 : 0);
                out.WriteUInt8(prop.refract ? 1 : 0);
            }
        }
    }
    if (version >= 48)
    {
        section("raid nodes", static_cast<uint32_t>(raidNodes.size()));
        out.WriteUInt32(static_cast<uint32_t>(raidNodes.size()));
        for (const RaidNode& node : raidNodes)
        {
            out.WriteUInt32(node.id);
            out.WriteString(node.name);
            // Version 48 has a single zero byte where later versions hold the landing point and
            // its region.
            if (version >= 49)
            {
                WritePoint(out, node.landing);
                out.WriteUInt32(node.landingRegion);
            }
            else
                out.WriteUInt8(0);
            WritePoint(out, node.position);
            out.WriteUInt32(node.region);
            out.WriteUInt32(static_cast<uint32_t>(node.targets.size()));
            for (const uint32_t target : node.targets)
                out.WriteUInt32(target);
        }
        // The bases belong to the raid node section and have no entry of their own in the section
        // list. This check is inside the one for version 48, so they cannot appear without the
        // raid nodes.
        if (version >= 53)
        {
            out.WriteUInt32(static_cast<uint32_t>(bases.size()));
            for (const Bases& block : bases)
            {
                out.WriteUInt32(block.owner);
                out.WriteUInt32(static_cast<uint32_t>(block.entries.size()));
                for (const BaseEntry& entry : block.entries)
                {
                    out.WriteUInt32(entry.id);
                    out.WriteFloat(entry.value);
                }
            }
        }
    }
    // The count noted for this section is that of the light blocks, not of the texture slots that
    // open it.
    section("terrain", lightBlocks);
    out.WriteUInt32(static_cast<uint32_t>(textureSlots.size()));
    for (const TextureSlot& slot : textureSlots)
        WriteTextureSlot(out, version, slot);
    if (version >= 6)
        out.WriteUInt32(0);
    if (version >= 7)
    {
        // Every light block gets the same sixteen floats, four groups of four, so the number of
        // blocks changes the size of the section but not the lighting in it.
        out.WriteUInt32(lightBlocks);
        for (uint32_t block = 0; block < lightBlocks; ++block)
            // Ambient, diffuse and specular colours, then the direction towards the sun (from high up
            // on the side of low x and z), as the game's lighting of objects reads it.
            for (float value : {0.8f, 0.8f, 0.8f, 1.0f, 0.4f, 0.4f, 0.4f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, -0.5f, 1.0f,
                                -0.3f, 0.0f})
                out.WriteFloat(value);
    }
    section("patch types", static_cast<uint32_t>(patchTypes.size()));
    out.WriteUInt32(static_cast<uint32_t>(patchTypes.size()));
    for (const PatchType& type : patchTypes)
        WritePatchType(out, *this, type);
    section("patches", static_cast<uint32_t>(patches.size()));
    out.WriteUInt32(CountOf(patches.size(), patchCountOverride));
    for (const Patch& patch : patches)
    {
        // Packs the position into one number, row in the upper 16 bits and column in the lower:
        // row 2, column 3 gives 0x00020003. The mask keeps a large column from spilling into the
        // row.
        out.WriteUInt32((patch.row << 16) | (patch.column & 0xFFFFu));
        out.WriteUInt32(patch.type);
        out.WriteUInt32(static_cast<uint32_t>(patch.regions.size()));
        for (uint32_t region : patch.regions)
            out.WriteUInt32(region);
        if (version >= 38)
        {
            out.WriteUInt32(static_cast<uint32_t>(patch.groundCover.size()));
            for (const GroundCoverBlock& block : patch.groundCover)
            {
                out.WriteUInt32(block.type);
                out.WriteUInt32(block.instances);
                // The type's first patch (its largest, 8 cells a side) on a 4 x 4 grid over the terrain
                // patch, row after row, drawn in reflections and refractions.
                for (uint32_t k = 0; k < block.instances; ++k)
                {
                    out.WriteUInt8(0);
                    // The place on the 4 x 4 grid comes from k: instance 5 stands 8 cells along
                    // and 8 cells down. In the patch at column 1, row 0 that is 40 and 8. From
                    // instance 16 on the places repeat.
                    out.WriteUInt16(static_cast<uint16_t>(patch.column * 32 + (k % 4) * 8));
                    out.WriteUInt16(static_cast<uint16_t>(patch.row * 32 + (k / 4 % 4) * 8));
                    out.WriteUInt8(0x60);
                }
            }
        }
        if (version >= 51)
        {
            // A negative value means the patch has no seasonal data, and only a 0 byte is written;
            // 0 itself is a real value. Otherwise one equal byte follows for each 2 x 2 group of
            // samples, 16 * 16 = 256 of them on a grid of 33 x 33.
            out.WriteUInt8(patch.seasonal >= 0 ? 1 : 0);
            if (patch.seasonal >= 0)
                for (uint32_t k = 0; k < (samplesX / 2) * (samplesZ / 2); ++k)
                    out.WriteUInt8(static_cast<uint8_t>(patch.seasonal));
        }
        if (version >= 52)
            out.WriteUInt32(patch.mapRegion);
        // The mesh closes each patch's record. If it throws, Write returns no bytes, though the
        // section list already holds the entries noted so far.
        WritePatchMesh(out, *this, patch);
    }
    // Marks where the data ends, so that the last real section's size can be found like the
    // others, as the difference between two neighbouring offsets.
    section("end", 0);
    const uint8_t* data = out.GetData();
    return data != nullptr ? std::vector<uint8_t>(data, data + out.Tell()) : std::vector<uint8_t>();
}

// Lists the sections noted by the last Write, one a line, in the form "links at 120, 4": name,
// byte offset, count. Before the first Write the text is empty.
std::string RMMapWriter::Dump() const
{
    std::ostringstream text;
    for (const Section& section : m_sections)
        text << section.name << " at " << section.offset << ", " << section.count << "\n";
    return text.str();
}
