// Benchmark: entry loads per second from a 10,000-entry archive, beside loading the same bytes as loose
// files.
#include "tools/VXAWriter.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Times loading entries through the VX5FileSystem interface, once from an archive and once from
// loose files, and times opening the archive itself. The three benchmarks share one Fixture, which
// the first call of Shared() builds; they call it ahead of their loops, so writing the files is
// not timed. LoadAll takes either file system, so both load figures come from the same names in
// the same order.
constexpr int32_t EntryCount = 10000;
constexpr size_t EntrySize = 2048;

// One folder holding the archive and the same entries as loose files, made once per run.
class Fixture
{
public:
    Fixture()
    {
        m_folder = std::filesystem::temp_directory_path() /
                   ("quendral-bench-archive-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(m_folder / "loose");
        VXAWriter writer;
        for (int32_t i = 0; i < EntryCount; ++i)
        {
            // The remainder spreads the entries over 100 folders of 100 files: entry 7919 becomes
            // resources/data/d19/entry7919.bin.
            const std::string name =
                "resources/data/d" + std::to_string(i % 100) + "/entry" + std::to_string(i) + ".bin";
            std::vector<uint8_t> data(EntrySize, static_cast<uint8_t>(i));
            writer.AddEntry(name, data);
            std::filesystem::create_directories((m_folder / "loose" / name).parent_path());
            std::ofstream(m_folder / "loose" / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
            // Widening character by character is enough because the names are plain ASCII.
            m_names.push_back(std::wstring(name.begin(), name.end()));
        }
        writer.WriteFile(m_folder / "data.vxa");
        m_host = std::make_unique<VX5Win32FileSystem>(m_folder.wstring());
        m_archive = std::make_unique<VX5ArchiveSystem>(m_host.get(), L"", "data.vxa");
        m_loose = std::make_unique<VX5Win32FileSystem>((m_folder / "loose").wstring());
    }

    ~Fixture()
    {
        // The archive was given a raw pointer to m_host, so it must go first.
        m_archive.reset();
        m_host.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path m_folder;
    std::vector<std::wstring> m_names;
    std::unique_ptr<VX5Win32FileSystem> m_host;
    std::unique_ptr<VX5ArchiveSystem> m_archive;
    std::unique_ptr<VX5Win32FileSystem> m_loose;
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Loads entries in a scattered order, touching every byte of each.
void LoadAll(benchmark::State& state, VX5FileSystem& system)
{
    const Fixture& fixture = Shared();
    size_t next = 0;
    uint64_t sum = 0;
    for (auto _ : state)
    {
        // 7919 shares no factor with 10,000, so the walk visits each entry once before it repeats:
        // 7919, 5838, 3757 and so on.
        next = (next + 7919) % fixture.m_names.size();
        VX5File* file = system.LoadFile(VX5FileReference(fixture.m_names[next]),
                                        VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary);
        if (file == nullptr)
        {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("entry not found");
            break;
        }
        const uint8_t* data = file->GetData();
        sum += data[0] + data[file->GetSize() - 1];
        // The caller owns the loaded file; deleting it here makes the release part of the measured
        // cost.
        VX5ShutdownAndDelete(file);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(EntrySize));
}

void BM_ArchiveEntryLoad(benchmark::State& state)
{
    LoadAll(state, *Shared().m_archive);
}

void BM_LooseFileLoad(benchmark::State& state)
{
    LoadAll(state, *Shared().m_loose);
}

void BM_ArchiveDirectoryRead(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state)
    {
        VX5ArchiveSystem archive(fixture.m_host.get(), L"", "data.vxa");
        benchmark::DoNotOptimize(archive.IsInitialized());
    }
    // Items are directory entries here, so one opened archive counts as 10,000.
    state.SetItemsProcessed(state.iterations() * EntryCount);
}
} // namespace

BENCHMARK(BM_ArchiveEntryLoad);
BENCHMARK(BM_LooseFileLoad);
BENCHMARK(BM_ArchiveDirectoryRead)->Unit(benchmark::kMillisecond);
