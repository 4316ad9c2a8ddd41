// TerrainTestMap: a small terrain made through the map file's terrain records, for the engine's tests.
#pragma once

#include "support/TerrainMapBytes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ShaderTestApplication;
class VX5App;
class VX5EntityTerrainPatchType;
class VX5TerrainEngine;

/*
 Writes the records a map loader reads (texture slots of version 50, the lighting table, a patch
 type record and a patch record per patch) and reads them into an engine the way the loader does:
 grid, slots, lighting, then each type and patch, added without linking. Every patch's mesh is the
 full grid, two triangles a cell, clockwise seen from above; the cells of the first half of each
 row (i below (W - 1) / 2) form layer 0 (slot 0), the others layer 1 (slots 1 and 2). Heights and
 splat values come from the functions of the whole map's grid point (i, j). The types belong to
 the map and must outlive the engine's patches: the map releases the engine first when it goes.
*/
class TerrainTestMap
{
public:
    struct Options
    {
        uint32_t samples = 5;          // W = H
        float spacing = 10.0f;
        uint32_t patchesU = 2;
        uint32_t patchesV = 2;
        uint32_t textureSlots = 3;
        std::function<int32_t(uint32_t i, uint32_t j)> height = [](uint32_t, uint32_t) { return 100; };
        std::function<uint8_t(uint32_t i, uint32_t j)> splat = [](uint32_t, uint32_t) { return 0; };
    };

    TerrainTestMap(VX5App* application, VX5TerrainEngine& engine, const Options& options);
    ~TerrainTestMap();

    // The bytes of one patch type record and one patch record of patch (px, py) (format 50).
    TerrainMapBytes TypeRecord(uint32_t px, uint32_t py) const;
    TerrainMapBytes PatchRecord() const;
    // The indices of the full-grid mesh, layer 0 first.
    std::vector<uint16_t> MeshIndices(uint32_t& layer0Triangles) const;

    static constexpr uint32_t Version = 50;

    // Writes the files an engine's Init loads into the application's folder: a white 2 x 2
    // colour map and a blend shader whose programs read the terrain constants (the headless
    // compiler keeps the uniforms it finds).
    static void WriteEngineFiles(const ShaderTestApplication& application);

private:
    VX5App* m_application;
    VX5TerrainEngine& m_engine;
    Options m_options;
    std::vector<std::unique_ptr<VX5EntityTerrainPatchType>> m_types;
};
