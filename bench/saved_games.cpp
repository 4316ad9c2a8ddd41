// Benchmark: the "scenario" document of a generated campaign (brigades in linked pairs, ten factions) saved as
// Fast Infoset and as text, and read back, at 500, 2000 and 8000 brigades; beside our parse of the 2000-brigade
// documents, libxml2's (xmllint's parser, in this program) of the text and the Java Fast Infoset peer's read of
// the Fast Infoset one.
#include "BenchSavedGameWorld.h"
#include "game/brigades/RMBrigade.h"
#include "support/FastInfosetPeer.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr uint32_t Factions = 10;
// Targets at 2000 brigades: a save within 100 ms (an autosave is one frame's hitch), a load
// within 300 ms.
constexpr double SaveBudgetMs = 100.0;
constexpr double LoadBudgetMs = 300.0;

// A running game of that many brigades of ten factions, each second brigade linked behind the one
// before it, every tenth with a quick-select slot.
class Campaign
{
public:
    explicit Campaign(uint32_t brigades)
        : m_world("soldiers", "Bench_Soldiers", Factions), m_game(&m_world.Game())
    {
        auto* entities = m_world.Application().GetEntityManager();
        RMBrigadeType* type = &m_world.BrigadeType();
        RMBrigade* previous = nullptr;
        for (uint32_t k = 0; k < brigades; ++k)
        {
            // The game's brigade list takes it as it is made.
            auto* brigade = static_cast<RMBrigade*>(entities->CreateFromType(type));
            brigade->CheckIDConflict(0x10000 + k);
            brigade->faction = static_cast<int32_t>((k / 2) % Factions);
            brigade->SetPosition(VX5Vector(static_cast<float>(k % 100), static_cast<float>(k / 100)));
            if (k % 2 == 1)
                previous->formationManager.Link(RMFormationManager::behind, 0, brigade->GetAnchorLink());
            if (k % 10 == 0)
                m_game->GetQuickSelectGroups()[k / 10 % 10].objects.push_back(brigade->GetGameListLink());
            previous = brigade;
        }
    }
    ~Campaign() { m_game->ClearGame(true); }

    RMGame& Game() { return *m_game; }

private:
    BenchSavedGameWorld m_world;
    RMGame* m_game;
};

void SaveCampaign(benchmark::State& state)
{
    Campaign campaign(static_cast<uint32_t>(state.range(0)));
    const bool asText = state.range(1) != 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = BenchSavedState(campaign.Game(), asText).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["budget_ms"] = SaveBudgetMs;
}
BENCHMARK(SaveCampaign)->ArgsProduct({{2000}, {0, 1}})->ArgNames({"brigades", "text"})->Unit(benchmark::kMillisecond);

void LoadCampaign(benchmark::State& state)
{
    Campaign campaign(static_cast<uint32_t>(state.range(0)));
    const bool asText = state.range(1) != 0;
    const std::string bytes = BenchSavedState(campaign.Game(), asText);
    for (auto _ : state)
    {
        state.PauseTiming();
        campaign.Game().ClearGame(true);
        state.ResumeTiming();
        BenchLoadState(campaign.Game(), bytes);
    }
    if (campaign.Game().GetBrigades().size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("the brigades did not come back");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["budget_ms"] = LoadBudgetMs;
}
BENCHMARK(LoadCampaign)
    ->ArgsProduct({{500, 2000, 8000}, {0, 1}})
    ->ArgNames({"brigades", "text"})
    ->Unit(benchmark::kMillisecond);

// The peers read the documents of this campaign.
constexpr uint32_t PeerBrigades = 2000;
// The rounds the Java peer times, after its own warm-up.
constexpr int PeerRounds = 5;

// The saved document of the peers' campaign in that form, made once.
const std::string& PeerDocument(bool asText)
{
    static const std::array<std::string, 2> documents = []
    {
        Campaign campaign(PeerBrigades);
        VX5XMLTree saved(L"scenario");
        campaign.Game().SaveState(saved);
        return std::array<std::string, 2>{BenchEncoded(saved, false), BenchEncoded(saved, true)};
    }();
    return documents[asText ? 1 : 0];
}

// Our reader alone on the saved document: the tree, without the game's load.
void ParseCampaign(benchmark::State& state)
{
    const std::string& bytes = PeerDocument(state.range(0) != 0);
    for (auto _ : state)
    {
        std::istringstream in(bytes);
        VX5XMLTree document;
        document.ReadStream(in);
        benchmark::DoNotOptimize(document.GetChildren().size());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(ParseCampaign)->Arg(0)->Arg(1)->ArgName("text")->Unit(benchmark::kMillisecond);

// libxml2's tree reader, as xmllint parses, on the same text: into its tree, then freed.
void ParseCampaignLibXml2(benchmark::State& state)
{
    const std::string& text = PeerDocument(true);
    for (auto _ : state)
    {
        xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), "scenario.xml", nullptr,
                                           XML_PARSE_NONET | XML_PARSE_HUGE);
        if (document == nullptr)
        {
            state.SkipWithError("libxml2 refused the saved text");
            return;
        }
        benchmark::DoNotOptimize(document);
        xmlFreeDoc(document);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(ParseCampaignLibXml2)->Unit(benchmark::kMillisecond);

// The Java peer's read of the same Fast Infoset document, timed by the peer itself (mean of its
// rounds after warm-up) and reported as the iteration's time.
void ParseCampaignFastInfosetPeer(benchmark::State& state)
{
    if (!FastInfosetPeerAvailable())
    {
        state.SkipWithError(FastInfosetPeerMissingReason());
        return;
    }
    const FastInfosetPeerScratch scratch;
    const std::filesystem::path path = scratch.Path() / "scenario.fi";
    std::ofstream(path, std::ios::binary) << PeerDocument(false);
    const FastInfosetPeerRun run = RunFastInfosetPeer({"bench", path.string(), std::to_string(PeerRounds)},
                                                      {"-Xmx2g", "-XX:TieredStopAtLevel=4"});
    double readSeconds = 0.0;
    std::istringstream report(run.output);
    std::string field;
    while (report >> field)
        if (field.rfind("read_seconds=", 0) == 0)
            readSeconds = std::stod(field.substr(field.find('=') + 1));
    if (!run.succeeded || readSeconds <= 0.0)
    {
        state.SkipWithError(("the Java peer did not report its read: " + run.output).c_str());
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(readSeconds);
    state.counters["bytes"] = static_cast<double>(PeerDocument(false).size());
}
BENCHMARK(ParseCampaignFastInfosetPeer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
} // namespace
