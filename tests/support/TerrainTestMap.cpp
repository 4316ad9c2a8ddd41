// TerrainTestMap: the records of the small map and their reading into the engine.
#include "support/TerrainTestMap.h"

#include "support/DDSSamples.h"
#include "support/ShaderTestApplication.h"

#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5EntityTerrainPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <algorithm>
#include <cmath>

// Builds a small terrain by writing map records as bytes and passing them to the engine's own
// readers. The constructor sets the grid, reads the texture slots and then, patch by patch, a type
// record and a patch record. TypeRecord supplies heights, splat values and normals; PatchRecord
// supplies the mesh that MeshIndices lays out. The types take their grid from the engine, so the
// engine's grid has to be set first.
TerrainTestMap::TerrainTestMap(VX5App* application, VX5TerrainEngine& engine, const Options& options)
    : m_application(application), m_engine(engine), m_options(options)
{
    engine.SetGrid(options.samples, options.samples, options.spacing);
    engine.ResetExtents();
    for (uint32_t slot = 0; slot < options.textureSlots; ++slot)
    {
        // The slot number goes into the name and both integers, and the closing float is one more
        // than it: slot 2 ends with 3.0.
        const auto bytes = TerrainMapBytes()
                               .String("slot " + std::to_string(slot))
                               .UInt32(slot)
                               .UInt32(slot)
                               .String("")
                               .Float32(1.0f + static_cast<float>(slot))
                               .Buffer();
        engine.ReadTextureSlot(*bytes, Version, application);
    }
    for (uint32_t py = 0; py < options.patchesV; ++py)
    {
        for (uint32_t px = 0; px < options.patchesU; ++px)
        {
            auto type = std::make_unique<VX5EntityTerrainPatchType>(application, nullptr);
            // The type record carries no grid size, so the type is given its grid before it reads
            // the w * w heights.
            type->SetEngine(&engine);
            type->SetGrid(engine.GetGrid());
            type->Read(*TypeRecord(px, py).Buffer(), false, Version);
            // The cast is unchecked and holds only while this type's CreateEntity returns a
            // VX5EntityTerrainPatch.
            auto* patch = static_cast<VX5EntityTerrainPatch*>(type->CreateEntity());
            patch->Read(*PatchRecord().Buffer(), Version);
            engine.AddPatch(px, py, patch, false);
            m_types.push_back(std::move(type));
        }
    }
}

void TerrainTestMap::WriteEngineFiles(const ShaderTestApplication& application)
{
    application.Folder().Write("resources/images/terrain/terrainclr.dds",
                               MakeDDS(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)));
    // Each constant listed in the XML is also declared in its program's HLSL text, so a renamed
    // constant has to change in both places.
    application.Write("resources/shaders/Terrain Blend Bump.shd",
        "<shader><method><vertexstream>"
           "<vertexelement type=\"stringlist\">position, position, float3</vertexelement>"
           "<vertexelement type=\"stringlist\">normal, normal, float3</vertexelement>"
           "</vertexstream><pass>"
           "<vertexshader language=\"hlsl\" version=\"vs_2_0\">float4 TerrainPatchOffsets; "
           "float4 TerrainTextureOffsets1; float4 TerrainTextureScale; "
           "float4 VX5VertexShader(float3 p : POSITION) : POSITION { return float4(p, 1); }</vertexshader>"
           "<vertexconstant type=\"stringlist\">TerrainPatchOffsets, 4, 1</vertexconstant>"
           "<vertexconstant type=\"stringlist\">TerrainTextureOffsets1, 5, 1</vertexconstant>"
           "<vertexconstant type=\"stringlist\">TerrainTextureScale, 6, 1</vertexconstant>"
           "<pixelshader language=\"hlsl\" version=\"ps_2_0\">float4 TerrainTextureSlots; "
           "float4 VX5PixelShader() : COLOR0 { return TerrainTextureSlots; }</pixelshader>"
           "<pixelconstant type=\"stringlist\">TerrainTextureSlots, 0, 1</pixelconstant>"
           "</pass></method></shader>");
}

TerrainTestMap::~TerrainTestMap()
{
    // Members are destroyed after this body has run, so m_types still holds the types while the
    // engine lets go of its patches. The engine is held by reference and must still exist at this
    // point.
    m_engine.Release();
}

// Writes a zero byte, the heights, the packed splat values, the list of splat values in use, and
// three bytes of normal per point, in that order.
TerrainMapBytes TerrainTestMap::TypeRecord(uint32_t px, uint32_t py) const
{
    const uint32_t w = m_options.samples;
    const auto height = [&](int64_t i, int64_t j) {
        // The map's grid point of the patch's point, held inside the map for the normals.
        const int64_t last = static_cast<int64_t>(w - 1);
        // Neighbouring patches share their edge points: with five samples, column 4 of patch 0 and
        // column 0 of patch 1 are both map column 4. Two patches give an upper bound of 8, so
        // column 5 of patch 1 comes to 9 and is held at 8.
        const int64_t gi = std::clamp<int64_t>(px * last + i, 0, last * m_options.patchesU);
        const int64_t gj = std::clamp<int64_t>(py * last + j, 0, last * m_options.patchesV);
        return static_cast<float>(m_options.height(static_cast<uint32_t>(gi), static_cast<uint32_t>(gj)));
    };
    // Heights are stored as the low 16 bits of the signed value, so -1 becomes 0xFFFF.
    TerrainMapBytes bytes;
    bytes.UInt8(0);
    for (uint32_t j = 0; j < w; ++j)
        for (uint32_t i = 0; i < w; ++i)
            bytes.UInt16(static_cast<uint32_t>(static_cast<int32_t>(height(i, j))) & 0xFFFF);
    // Two splat values share a byte, and the size is rounded up for an odd count: 25 points take
    // 13 bytes, the last with an empty high half.
    std::vector<uint8_t> splat((w * w + 1) / 2, 0);
    std::vector<bool> used(16, false);
    for (uint32_t k = 0; k < w * w; ++k)
    {
        // The mask keeps the value between 0 and 15, which also keeps the index into used in
        // range. Even points fill the low half and odd points the high half, so 3 followed by 5
        // gives 0x53.
        const uint8_t value = m_options.splat(px * (w - 1) + k % w, py * (w - 1) + k / w) & 0x0F;
        used[value] = true;
        splat[k / 2] |= static_cast<uint8_t>(k % 2 == 0 ? value : value << 4);
    }
    bytes.Bytes(splat);
    // The list holds each value once, in ascending order, however many points use it. The default
    // splat function gives a count of 1 and the single value 0.
    const auto count = static_cast<uint32_t>(std::count(used.begin(), used.end(), true));
    bytes.UInt8(count);
    for (uint32_t value = 0; value < 16; ++value)
        if (used[value])
            bytes.UInt8(value);
    // Normals from the slopes along world x (v, j) and world z (u, i).
    for (uint32_t j = 0; j < w; ++j)
    {
        for (uint32_t i = 0; i < w; ++i)
        {
            const float s = m_options.spacing;
            VX5Vector3D n(-(height(i, j + 1) - height(i, j - 1)) / (2.0f * s), 1.0f,
                          -(height(i + 1, j) - height(i - 1, j)) / (2.0f * s));
            n.Normalize();
            uint8_t packed[3] = {};
            VX5EntityTerrainPatchType::EncodeNormal(n, packed);
            bytes.Bytes({packed[0], packed[1], packed[2]});
        }
    }
    return bytes;
}

// Sorts the cells into two lists and joins them, so each layer is one unbroken run of indices.
// Five samples make 16 cells, of which columns 0 and 1 go to layer 0: 16 of the 32 triangles.
// Indices are 16 bits wide, which limits samples to 256.
std::vector<uint16_t> TerrainTestMap::MeshIndices(uint32_t& layer0Triangles) const
{
    const uint32_t w = m_options.samples;
    std::vector<uint16_t> first;
    std::vector<uint16_t> second;
    for (uint32_t j = 0; j + 1 < w; ++j)
    {
        for (uint32_t i = 0; i + 1 < w; ++i)
        {
            std::vector<uint16_t>& layer = i < (w - 1) / 2 ? first : second;
            // Points are numbered row by row. With five samples, cell (0, 0) gives 5, 0, 1 and
            // then 1, 6, 5.
            const auto at = [w](uint32_t a, uint32_t b) { return static_cast<uint16_t>(b * w + a); };
            // Left, apex, right, as the tree emitter writes them.
            for (uint16_t index : {at(i, j + 1), at(i, j), at(i + 1, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)})
                layer.push_back(index);
        }
    }
    layer0Triangles = static_cast<uint32_t>(first.size() / 3);
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Takes no patch coordinates, because the mesh is the same for each patch; only the type record
// differs.
TerrainMapBytes TerrainTestMap::PatchRecord() const
{
    const uint32_t w = m_options.samples;
    uint32_t layer0 = 0;
    const std::vector<uint16_t> indices = MeshIndices(layer0);
    const auto total = static_cast<uint32_t>(indices.size() / 3);
    TerrainMapBytes bytes;
    bytes.UInt8(2);
    // Each layer ends with its first index and its triangle count, two different units. With five
    // samples layer 0 has 0 and 16, and layer 1 has 48 and 16, as 16 triangles use 48 indices.
    bytes.UInt8(0).UInt8(0).UInt8(0).UInt32(0x3).UInt16(0).UInt16(layer0);
    bytes.UInt8(1).UInt8(2).UInt8(0).UInt32(0x1 | 0x4 | 0x8).UInt16(layer0 * 3).UInt16(total - layer0);
    bytes.UInt32(static_cast<uint32_t>(indices.size()));
    for (uint16_t index : indices)
        bytes.UInt16(index);
    // With five samples, vertex 7 is column 2 of row 1 and gets the key 1 * 5 * 2 + 2 = 12: the
    // row part is doubled, the column is not.
    bytes.UInt32(w * w);
    // Vertex k is grid point (k mod W, k div W); keys count the bytes of a 16-bit height row.
    for (uint32_t k = 0; k < w * w; ++k)
        bytes.UInt16((k / w) * w * 2 + k % w);
    return bytes;
}
