// Benchmarks of the brigade's saved element: saving and loading 2,000 brigades in XML text and in Fast
// Infoset (time and bytes; the load makes each brigade's units again), and building one brigade's
// tooltip. The figures to beat: 2,000 brigades saved in 20 ms and loaded in 60 ms, a tooltip in 50 us.
#include "BenchSavedGameWorld.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMCommandHintStrings.h"
#include "game/units/RMEntityUnitPrototype.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/types/VX5XMLChildIterator.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Brigades = 2000;
constexpr uint32_t FirstId = 0x20000;
constexpr double TargetSaveMilliseconds = 20.0;
constexpr double TargetLoadMilliseconds = 60.0;
constexpr double TargetTooltipMicroseconds = 50.0;

// The saved-game world with a composition of one unit type for its brigade type, the tooltip texts
// in the game's string table, and 2,000 brigades of two factions, their values varied.
class SavedBrigades
{
public:
    SavedBrigades() : m_world("benchline", "Brigade_BenchLine", 2)
    {
        PlatformSetDebugSink([](const std::string&) {});
        static RMEntityUnitPrototype units;
        VX5EntityManager* entities = m_world.Application().GetEntityManager();
        entities->RegisterPrototype(&units, RMEntityUnitPrototype::ClassKeyword);
        const VX5EntitySpec man{.className = "unit", .typeName = "benchman"};
        entities->DefineType(man);
        RMBrigadeType& type = m_world.BrigadeType();
        type.unit.push_back({entities->FindType(man, VX5EntityBaseType::ClassId), 0, 0, 1.0f});
        type.consts[RMBrigadeType::ConstWalkSpeed] = 3.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 6.0f;
        // Each text is its own name; added beside the world's names, which keep their indices.
        for (const char* name : {"Num::2990", "Num::2168", "Formatting::BasicTooltip", "Brigade_BenchLine::TYPE"})
        {
            std::string key = name;
            VX5Language::FindTable(VX5LanguageGameTable).AddString(key, name, name + std::strlen(name), true);
        }
        // The key hints that close the tooltip.
        RMAddCommandHintStrings();
    }

    RMGame& Game() { return m_world.Game(); }
    RMApp& Application() { return m_world.Application(); }

    // The 2,000 brigades read from elements as a campaign gives them, then varied.
    void MakeBrigades()
    {
        for (uint32_t k = 0; k < Brigades; ++k)
        {
            const std::string text = "<brigade enttype=\"benchline\"><id>" + std::to_string(FirstId + k) +
                                     "</id><faction>faction" + std::to_string(k % 2) + "</faction><pos>" +
                                     std::to_string(k % 50) + " " + std::to_string(k / 50) + "</pos></brigade>";
            m_brigades.push_back(RMBrigade::CreateFromSave(&Application(), VX5XMLTree(text, false)));
            RMBrigade& brigade = *m_brigades.back();
            brigade.morale = 0.5f + static_cast<float>(k % 5) * 0.1f;
            brigade.xp = static_cast<float>(k % 7);
            brigade.skillLevels[k % 4] = k % 3;
            brigade.cargo[RMCmdObject::CargoSupplies].amount = static_cast<float>(k % 11);
        }
    }
    // The brigades go, with their scheduler entries, so that their ids may be read again.
    void DropBrigades()
    {
        for (std::unique_ptr<RMBrigade>& brigade : m_brigades)
            if (brigade->schedulerPriority != RMBrigade::NoUpdateLevel)
                Game().GetBrigadeScheduler().Remove(brigade->schedulerPriority, brigade->GetID());
        m_brigades.clear();
    }
    // Every brigade's element in one document, in that form.
    std::string Save(bool asText) const
    {
        VX5XMLTree document(L"brigades");
        for (const std::unique_ptr<RMBrigade>& brigade : m_brigades)
        {
            auto* element = new VX5XMLTree(L"brigade");
            document.AddChild(element);
            brigade->Save(*element);
        }
        return BenchEncoded(document, asText);
    }
    void Load(const std::string& bytes)
    {
        std::istringstream in(bytes);
        VX5XMLTree document;
        document.ReadStream(in);
        for (VX5XMLChildIterator child(document, L"brigade"); !child.AtEnd(); child.Next())
            m_brigades.push_back(RMBrigade::CreateFromSave(&Application(), child.Current()));
    }
    RMBrigade& First() { return *m_brigades.front(); }

    ~SavedBrigades() { DropBrigades(); }

private:
    BenchSavedGameWorld m_world;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

void SaveTwoThousandBrigades(benchmark::State& state, bool asText)
{
    SavedBrigades world;
    world.MakeBrigades();
    size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string saved = world.Save(asText);
        bytes = saved.size();
        benchmark::DoNotOptimize(saved.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["target_ms"] = TargetSaveMilliseconds;
}
BENCHMARK_CAPTURE(SaveTwoThousandBrigades, Text, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveTwoThousandBrigades, FastInfoset, false)->Unit(benchmark::kMillisecond);

void LoadTwoThousandBrigades(benchmark::State& state, bool asText)
{
    SavedBrigades world;
    world.MakeBrigades();
    const std::string saved = world.Save(asText);
    world.DropBrigades();
    for (auto _ : state)
    {
        world.Load(saved);
        benchmark::DoNotOptimize(&world.First());
        state.PauseTiming();
        world.DropBrigades();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(saved.size());
    state.counters["target_ms"] = TargetLoadMilliseconds;
}
BENCHMARK_CAPTURE(LoadTwoThousandBrigades, Text, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadTwoThousandBrigades, FastInfoset, false)->Unit(benchmark::kMillisecond);

// One brigade of the player hovered again and again: the tooltip stays keyed, only values change.
// Debug mode names the side by the object id, as the bench's factions have no article to name them.
void BuildOneBrigadeTooltip(benchmark::State& state)
{
    SavedBrigades world;
    world.MakeBrigades();
    world.Application().SetDebugMode(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(&world.First().BuildTooltip(nullptr, 0));
    world.Application().SetDebugMode(false);
    state.counters["target_us"] = TargetTooltipMicroseconds;
}
BENCHMARK(BuildOneBrigadeTooltip)->Unit(benchmark::kMicrosecond);
} // namespace
