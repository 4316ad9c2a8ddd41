// Benchmarks of the saved-game scenes: listing a saved-games folder of 100 and of 500 saved games into the
// list's mark-up, which should stay at or below 20 ms for 500; and one selection's work, the header read
// from its file with its 256 x 256 screenshot made into a texture, at or below 2 ms.
#include "game/frontend/RMSavedGameFrame.h"
#include "support/HeadlessApplication.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"
#include "vx5/Resources/VX5MemoryTextureResource.h"
#include "vx5/VX5App.h"
#include "vx5/VX5AppIdentity.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr double ListBudgetSeconds = 20e-3;
constexpr double SelectionBudgetSeconds = 2e-3;

// The saved games of the benchmark's own folder.
class FolderFiles : public VX5FileManager
{
public:
    FolderFiles(const VX5AppIdentity* identity, std::wstring folder) : VX5FileManager(identity), m_folder(std::move(folder)) {}
    std::wstring GetSavedGamesFolder() override { return m_folder; }

private:
    std::wstring m_folder;
};

// A saved game as the game writes it: the header with a 256 x 256 thumbnail, then a document.
void WriteSavedGame(const std::filesystem::path& path, int seconds)
{
    VX5SavedGame header;
    header.SetText(2, path.stem().wstring());
    header.SetText(3, L"Normal\nPlayed 2:10\nSaved 27 December");
    header.SetThumbnail(MakePNGFile(MakeTestPattern(256, 256)));
    {
        std::ofstream out(path, std::ios::binary);
        header.Write(out);
        out << std::string(4096, 'x');
    }
    std::filesystem::last_write_time(path, std::filesystem::file_time_type(std::chrono::seconds(1700000000 + seconds)));
}

void BM_SavedGameList(benchmark::State& state)
{
    TempFolder folder;
    for (int64_t k = 0; k < state.range(0); ++k)
        WriteSavedGame(folder.Path() / ("save " + std::to_string(k) + ".QuendralSaveGame"), static_cast<int>(k % 97));
    VX5AppIdentity identity;
    FolderFiles files(&identity, folder.Path().wstring());
    for (auto _ : state)
    {
        VX5XMLTree list(L"p");
        RMSavedGameFrame::AppendSavedGameList(list, files);
        benchmark::DoNotOptimize(list.GetChildren().size());
    }
    state.counters["budget_share"] = benchmark::Counter(
        ListBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SavedGameList)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SavedGameSelection(benchmark::State& state)
{
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "chosen.QuendralSaveGame";
    WriteSavedGame(path, 0);
    VX5App application;
    AttachHeadlessRendering(application, 64, 48);
    for (auto _ : state)
    {
        std::ifstream in(path, std::ios::binary);
        VX5SavedGame header;
        header.Read(in);
        VX5MemoryTextureResource texture;
        texture.SetData(&header.GetThumbnail());
        benchmark::DoNotOptimize(texture.Cache());
        benchmark::DoNotOptimize(RMSavedGameFrame::BuildDetails(header));
    }
    state.counters["budget_share"] = benchmark::Counter(
        SelectionBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SavedGameSelection)->Unit(benchmark::kMicrosecond);
} // namespace
