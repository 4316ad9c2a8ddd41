// Benchmark: the "scenario" document of a generated campaign (brigades in linked pairs, ten factions) saved as
// Fast Infoset and as text, and read back, at 500, 2000 and 8000 brigades.
#include "game/RMLoadedGameBins.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <cstdint>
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
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        RMSetLoadedGameBins(*m_game);
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        static RMBrigadePrototype brigadePrototype;
        static RMEntityFactionPrototype factionPrototype;
        entities->RegisterPrototype(&brigadePrototype, RMBrigadePrototype::ClassKeyword);
        entities->RegisterPrototype(&factionPrototype, RMEntityFactionPrototype::ClassKeyword);
        // A brigade type names its article in the game's string table, and its brigades the tooltip under it.
        static const char* const articles[] = {"Bench_Soldiers", "Bench_Soldiers::TOOLTIP"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(articles, {});
        VX5EntitySpec spec;
        VX5XMLTree definition(L"entity", new VX5XMLTree(L"class", new VX5XMLCData(L"brigade")),
                              new VX5XMLTree(L"type", new VX5XMLCData(L"soldiers")),
                              new VX5XMLTree(L"article", new VX5XMLCData(L"Bench_Soldiers")));
        entities->DefineTypeFromElement(definition, spec);
        auto* type = static_cast<RMBrigadeType*>(
            entities->FindType(VX5EntitySpec{.className = "brigade", .typeName = "soldiers"}, RMBrigadeType::ClassId));
        for (uint32_t k = 0; k < Factions; ++k)
        {
            const std::string name = "faction" + std::to_string(k);
            const VX5EntitySpec factionSpec{.className = "faction", .typeName = name};
            entities->DefineType(factionSpec);
            m_game->GetFactions().emplace_back(
                static_cast<RMEntityFaction*>(entities->AddEntity(factionSpec, RMEntityFactionType::ClassId)));
            m_game->GetFactions().back()->SetIndex(k);
        }
        m_game->SetPlayerFaction("faction0");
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
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
};

std::string Encoded(const VX5XMLTree& document, bool asText)
{
    std::ostringstream out;
    if (asText)
        document.WriteText(out, "");
    else
        document.WriteFastInfoset(out);
    return out.str();
}

void SaveCampaign(benchmark::State& state)
{
    Campaign campaign(static_cast<uint32_t>(state.range(0)));
    const bool asText = state.range(1) != 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        VX5XMLTree document(L"scenario");
        campaign.Game().SaveState(document);
        bytes = Encoded(document, asText).size();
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
    VX5XMLTree saved(L"scenario");
    campaign.Game().SaveState(saved);
    const std::string bytes = Encoded(saved, asText);
    for (auto _ : state)
    {
        state.PauseTiming();
        campaign.Game().ClearGame(true);
        state.ResumeTiming();
        std::istringstream in(bytes);
        VX5XMLTree document;
        document.ReadStream(in);
        campaign.Game().LoadState(document);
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
} // namespace
