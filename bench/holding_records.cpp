// Benchmark: the map records of 500 buildings of the mine, outpost, shrine and villa kinds and of 200 raid nodes, read into
// their holdings by their own readers, beside a plain read of the same bytes (the words summed off the stream). Target on
// one core: the records read at no less than half the plain read's throughput (MB/s).
#include "game/RMMapRecordBytes.h"
#include "game/app/RMApp.h"
#include "game/settlements/RMEntityMineType.h"
#include "game/settlements/RMEntityOutpostType.h"
#include "game/settlements/RMEntityShrineType.h"
#include "game/settlements/RMEntityVillaType.h"
#include "game/settlements/RMRaidNode.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/files/VX5Buffer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Buildings = 500;
constexpr uint32_t RaidNodes = 200;
constexpr uint32_t Version = 49;
constexpr uint32_t RegionId = 1;
constexpr double ThroughputTarget = 0.5;

// A game with one open land region, the four building types, and the records: building k is of kind k % 4 (a villa's
// record carries its two obsolete records), then the raid nodes, each naming the building of its number as target.
class Records
{
public:
    Records() : m_application(std::make_unique<RMApp>(nullptr))
    {
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        auto region = std::make_unique<RMPathRegion>(nullptr, RegionId);
        region->SetFlags(RMPathRegion::FlagLand);
        region->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(1000.0f, 0.0f), VX5Vector(1000.0f, 1000.0f),
                            VX5Vector(0.0f, 1000.0f)});
        m_game->AddPathRegion(std::move(region));
        m_types.push_back(std::make_unique<RMEntityMineType>(m_application.get(), nullptr));
        m_types.push_back(std::make_unique<RMEntityOutpostType>(m_application.get(), nullptr));
        m_types.push_back(std::make_unique<RMEntityShrineType>(m_application.get(), nullptr));
        m_types.push_back(std::make_unique<RMEntityVillaType>(m_application.get(), nullptr));
        for (const auto& type : m_types)
            type->IncrementUseCount();
        RMMapBytes bytes;
        for (uint32_t k = 0; k < Buildings; ++k)
        {
            const auto x = static_cast<float>(k % 50) * 20.0f + 5.0f;
            const auto y = static_cast<float>(k / 50) * 20.0f + 5.0f;
            bytes.Text("Holding " + std::to_string(k)).U32(0x1000 + k).F32(x).F32(y);
            bytes.U32(RegionId).F32(x + 1.0f).F32(y).F32(1.0f).F32(0.0f).F32(0.5f).F32(2.0f).U8(0).U8(0).U8(0);
            if (k % 4 == 3)
                for (const float sign : {1.0f, -1.0f})
                    bytes.U32(0).F32(2.0f * sign).F32(2.0f).F32(0.0f).F32(0.0f);
        }
        for (uint32_t k = 0; k < RaidNodes; ++k)
        {
            bytes.U32(0x8000 + k).Text("Cove " + std::to_string(k)).F32(1.0f).F32(2.0f).U32(0);
            bytes.F32(static_cast<float>(k)).F32(3.0f).U32(RegionId).U32(1).U32(0x1000 + k);
        }
        m_bytes = bytes.Bytes();
    }
    ~Records()
    {
        Release();
        m_types.clear();
        m_application.reset();
    }

    size_t Size() const { return m_bytes.size(); }

    // A new holding of its kind for every record, not yet read: making the engine entities is timed apart from
    // reading the records into them.
    void Make()
    {
        for (uint32_t k = 0; k < Buildings; ++k)
        {
            m_held.emplace_back(static_cast<RMEntityBuilding*>(m_types[k % m_types.size()]->CreateEntity()));
            m_types[k % m_types.size()]->IncrementUseCount();
        }
        for (uint32_t k = 0; k < RaidNodes; ++k)
            m_nodes.push_back(std::make_unique<RMRaidNode>(m_application.get()));
    }

    // Every record read into its holding; the buildings join the game's list, so that the raid nodes find them as
    // targets. `Release` lets them all go again, outside the timed read.
    void ReadAll()
    {
        VX5Buffer buffer(nullptr);
        Fill(buffer);
        VX5TerrainRecordReader in(buffer, "holding record");
        for (const auto& building : m_held)
        {
            building->ReadMapRecord(in, Version);
            m_game->GetBuildings().Add(building.get(), false);
        }
        for (const auto& node : m_nodes)
            node->ReadMapRecord(in, Version);
        benchmark::DoNotOptimize(m_nodes.back()->nearbyObjects.size());
    }

    void Release()
    {
        m_nodes.clear();
        m_game->GetBuildings().Clear();
        m_held.clear();
    }

    // The same bytes off the same stream, as words summed.
    uint32_t ReadPlain() const
    {
        VX5Buffer buffer(nullptr);
        Fill(buffer);
        VX5TerrainRecordReader in(buffer, "holding record");
        uint32_t sum = 0;
        for (size_t k = 0; k + 4 <= m_bytes.size(); k += 4)
            sum += in.UInt32();
        return sum;
    }

private:
    void Fill(VX5Buffer& buffer) const
    {
        buffer.Allocate(static_cast<uint32_t>(m_bytes.size()), 0);
        std::memcpy(buffer.GetData(), m_bytes.data(), m_bytes.size());
    }

    std::unique_ptr<RMApp> m_application;
    RMGame* m_game = nullptr;
    std::vector<std::unique_ptr<RMEntityBuildingType>> m_types;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_held;
    std::vector<std::unique_ptr<RMRaidNode>> m_nodes;
    std::vector<uint8_t> m_bytes;
};

Records& Shared()
{
    static Records records;
    return records;
}

void BM_HoldingRecords(benchmark::State& state)
{
    Records& records = Shared();
    for (auto _ : state)
    {
        state.PauseTiming();
        records.Make();
        state.ResumeTiming();
        records.ReadAll();
        state.PauseTiming();
        records.Release();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * records.Size()));
}

void BM_PlainRead(benchmark::State& state)
{
    Records& records = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(records.ReadPlain());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * records.Size()));
}

// Both in turn, timed here by hand over all iterations, for the ratio the target names: the records read into their
// holdings, and beside it the same with the holdings' making counted in.
void BM_HoldingRecordsRatio(benchmark::State& state)
{
    Records& records = Shared();
    double makeSeconds = 0.0;
    double recordSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        records.Make();
        const auto made = std::chrono::steady_clock::now();
        records.ReadAll();
        const auto read = std::chrono::steady_clock::now();
        records.Release();
        const auto released = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(records.ReadPlain());
        const auto plain = std::chrono::steady_clock::now();
        makeSeconds += std::chrono::duration<double>(made - start).count();
        recordSeconds += std::chrono::duration<double>(read - made).count();
        plainSeconds += std::chrono::duration<double>(plain - released).count();
    }
    const double megabytes = static_cast<double>(state.iterations()) * static_cast<double>(records.Size()) / 1.0e6;
    if (recordSeconds > 0.0 && plainSeconds > 0.0)
    {
        state.counters["records_MBps"] = megabytes / recordSeconds;
        state.counters["plain_MBps"] = megabytes / plainSeconds;
        state.counters["ratio_to_plain"] = plainSeconds / recordSeconds;
        state.counters["ratio_with_making"] = plainSeconds / (recordSeconds + makeSeconds);
        state.counters["target_ratio_at_least"] = ThroughputTarget;
    }
}
} // namespace

BENCHMARK(BM_HoldingRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoldingRecordsRatio)->Unit(benchmark::kMicrosecond);
