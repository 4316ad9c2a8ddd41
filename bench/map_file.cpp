// Benchmark: a generated map of 40 x 40 patches and 4000 regions through every stage of the map reader, each stage timed, against a raw read of its bytes.
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapReader.h"
#include "support/TempFolder.h"
#include "tools/RMMapWriter.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t GridSide = 40;
constexpr uint32_t FirstCell = 10;
constexpr float PatchSide = 32 * 0.36f;
// Two regions a patch and 800 small ones on the first patch: 4000 in all.
constexpr uint32_t RegionsPerPatch = 2;
constexpr uint32_t ExtraRegions = 4000 - GridSide * GridSide * RegionsPerPatch;
constexpr const char* MapPath = "resources/data/bench.map";

RMMapWriter GeneratedMap()
{
    RMMapWriter map;
    uint32_t id = 1;
    const auto region = [&](float x0, float y0, float width) {
        RMMapWriter::Region made;
        made.id = id++;
        made.flags = (made.id % 7 == 0) ? 5 : 1;
        made.points = {{x0, y0}, {x0 + width, y0}, {x0 + width, y0 + PatchSide}, {x0, y0 + PatchSide}};
        made.centre = VX5Vector(x0 + width / 2, y0 + PatchSide / 2);
        made.radius = PatchSide;
        map.regions.push_back(made);
        return made.id;
    };
    map.patchTypes = {{1, 0}};
    // The slot every patch layer draws first.
    map.textureSlots = {{"grass", 1, 0, "", 1.0f}};
    for (uint32_t row = FirstCell; row < FirstCell + GridSide; ++row)
        for (uint32_t column = FirstCell; column < FirstCell + GridSide; ++column)
        {
            RMMapWriter::Patch patch;
            patch.column = column;
            patch.row = row;
            const float x0 = static_cast<float>(column) * PatchSide;
            const float y0 = static_cast<float>(row) * PatchSide;
            const uint32_t west = region(x0, y0, PatchSide / 2);
            const uint32_t east = region(x0 + PatchSide / 2, y0, PatchSide / 2);
            map.links.push_back({west, east, 1});
            map.links.push_back({east, west, 3});
            patch.regions = {west, east};
            patch.groundCover = {{0, 0}};
            patch.seasonal = 0xFF;
            patch.mapRegion = 1;
            map.patches.push_back(patch);
        }
    for (uint32_t k = 0; k < ExtraRegions; ++k)
        region(FirstCell * PatchSide, FirstCell * PatchSide, 1.0f);
    RMMapWriter::MapRegion whole;
    whole.id = 1;
    whole.name = "Bench";
    whole.outline = {{0.0f, 0.0f}, {600.0f, 0.0f}, {600.0f, 600.0f}};
    map.mapRegions = {whole};
    return map;
}

// The application with its loose files in a folder holding the generated map and two
// ground-cover types, and its running game.
class MapBench
{
public:
    MapBench() : m_application(std::make_unique<RMApp>(nullptr))
    {
        setenv("XDG_CONFIG_HOME", m_folder.Text().c_str(), 1);
        setenv("XDG_DATA_HOME", m_folder.Text().c_str(), 1);
        setenv("XDG_CACHE_HOME", m_folder.Text().c_str(), 1);
        RMMapWriter map = GeneratedMap();
        m_bytes = map.Write();
        m_folder.Write(MapPath, m_bytes);
        m_folder.Write("resources/data/groundcover.xnt",
                       "<groundcover><gcpatch><name>grass</name><shaderstyle>basic</shaderstyle></gcpatch></groundcover>");
        RMSetUpLoadingApplication(*m_application, m_folder.Path());
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        m_game->LoadGroundCover();
    }
    RMGame& Game() const { return *m_game; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    const TempFolder& Folder() const { return m_folder; }

private:
    TempFolder m_folder;
    std::vector<uint8_t> m_bytes;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
};

MapBench& Bench()
{
    static MapBench bench;
    return bench;
}

void BM_MapFileAllStages(benchmark::State& state)
{
    MapBench& bench = Bench();
    std::array<double, RMMapReader::DoneStage> seconds{};
    for (auto _ : state)
    {
        RMMapReader reader(MapPath);
        while (!reader.IsDone())
        {
            const uint32_t stage = reader.stage;
            const auto start = std::chrono::steady_clock::now();
            bench.Game().LoadMap(reader);
            seconds[stage] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    double total = 0.0;
    for (double value : seconds)
        total += value;
    for (uint32_t stage = 0; stage < seconds.size(); ++stage)
        state.counters["stage" + std::to_string(stage) + "_ms"] =
            benchmark::Counter(seconds[stage] * 1000.0 / static_cast<double>(state.iterations()));
    state.counters["stage14_share"] = total > 0.0 ? seconds[14] / total : 0.0;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bench.Bytes().size()));
    state.counters["regions"] = static_cast<double>(bench.Game().GetPathRegions().size());
    state.counters["patches"] = static_cast<double>(bench.Game().GetWorldPatches().size());
    // The engine's tree nodes come from a process-wide pool that may go before this static
    // game: the map goes now.
    bench.Game().ClearWorld();
    bench.Game().SetTerrainEngine(nullptr);
}
BENCHMARK(BM_MapFileAllStages)->Unit(benchmark::kMillisecond);

// The reference: the same bytes read raw from the same file. The reader should reach at least a
// quarter of this rate.
void BM_MapFileRawRead(benchmark::State& state)
{
    MapBench& bench = Bench();
    std::vector<char> buffer(bench.Bytes().size());
    for (auto _ : state)
    {
        std::ifstream in(bench.Folder().Path() / MapPath, std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}
BENCHMARK(BM_MapFileRawRead)->Unit(benchmark::kMillisecond);
} // namespace
