// Benchmark: script lines of "brigadewalk", "movebrigade" and "select" against a game of 2,000 tagged
// brigades (each tag look-up walks the brigade list), and "addbrigade" lines that each make a brigade of ten
// units; the figures to beat are 10 us per order line and 0.2 ms per new brigade.
#include "BenchOrderWorld.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5ScriptManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Brigades = 2000;
constexpr uint32_t OrderLines = 1000;
constexpr uint32_t NewBrigades = 100;
constexpr double TargetOrderMicroseconds = 10.0;
constexpr double TargetAddMilliseconds = 0.2;

// The order world with the factions "Wanderers" (0, the player's) and "Korthenia" (1, the default of
// "addbrigade"), and brigades of the player tagged "b0" to "b1999" on a grid over the land region.
class World : public BenchOrderWorld
{
public:
    World() : m_script(&Application()->GetScriptManager(), L"bench")
    {
        PlatformSetDebugSink([](const std::string&) {});
        VX5EntityManager& entities = *Application()->GetEntityManager();
        for (const char* name : {"Wanderers", "Korthenia"})
        {
            const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword, .typeName = name};
            entities.DefineType(spec);
            Game().GetFactions().emplace_back(
                static_cast<RMEntityFaction*>(entities.AddEntity(spec, RMEntityFactionType::ClassId)));
            Game().GetFactions().back()->SetIndex(static_cast<uint32_t>(Game().GetFactions().size() - 1));
        }
        for (uint32_t k = 0; k < Brigades; ++k)
        {
            RMBrigade& brigade = Brigade(Spot(k), 0);
            brigade.faction = 0;
            brigade.SetScriptTag(L"b" + std::to_wstring(k));
        }
    }
    ~World()
    {
        AdoptNewBrigades();
        Forget();
        Game().GetFactions().clear();
    }

    // A point of the grid, 2 apart, well inside the region.
    static VX5Vector Spot(uint32_t k)
    {
        return VX5Vector(10.0f + static_cast<float>(k % 100) * 2.0f,
                         10.0f + static_cast<float>(k / 100) * 2.0f);
    }
    std::unique_ptr<VX5ScriptCommand> Parse(const std::wstring& line) const
    {
        return Application()->GetScriptManager().ParseCommand(line);
    }
    uint32_t Execute(VX5ScriptCommand& command) { return command.Execute(0.0f, 0.0f, m_script); }

private:
    VX5Script m_script;
};

// The order lines: a walk, a move and a selection in turn, each naming a brigade spread over the list.
std::vector<std::wstring> OrderLineTexts()
{
    std::vector<std::wstring> lines;
    for (uint32_t k = 0; k < OrderLines; ++k)
    {
        const uint32_t target = (k * 7919u) % Brigades;
        const std::wstring tag = L"b" + std::to_wstring(target);
        const VX5Vector at = World::Spot(target);
        switch (k % 3)
        {
        case 0:
            lines.push_back(L"brigadewalk " + tag + L" 150 150");
            break;
        case 1:
            lines.push_back(L"movebrigade " + tag + L" -pos " + std::to_wstring(at.x + 0.5f) + L" " +
                            std::to_wstring(at.y));
            break;
        default:
            lines.push_back(L"select -tag " + tag);
            break;
        }
    }
    return lines;
}

void Report(benchmark::State& state, double perItem, double target, const char* unit)
{
    state.counters[std::string("per_line_") + unit] = perItem;
    state.counters[std::string("target_") + unit] = target;
}

// Reading and running the order lines, for comparison: a script reads its lines once, when it is
// loaded, so the target is for running them (OrderLinesRun).
void OrderLinesReadAndRun(benchmark::State& state)
{
    World world;
    const std::vector<std::wstring> lines = OrderLineTexts();
    double seconds = 0.0;
    uint64_t runs = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const std::wstring& line : lines)
        {
            std::unique_ptr<VX5ScriptCommand> command = world.Parse(line);
            benchmark::DoNotOptimize(world.Execute(*command));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    state.SetItemsProcessed(static_cast<int64_t>(runs * lines.size()));
    state.counters["per_line_us"] = seconds / static_cast<double>(runs * lines.size()) * 1e6;
}
BENCHMARK(OrderLinesReadAndRun)->Unit(benchmark::kMillisecond);

// Running the order lines read beforehand, as a script runs its lines: the figure the target is for.
void OrderLinesRun(benchmark::State& state)
{
    World world;
    std::vector<std::unique_ptr<VX5ScriptCommand>> commands;
    for (const std::wstring& line : OrderLineTexts())
        commands.push_back(world.Parse(line));
    double seconds = 0.0;
    uint64_t runs = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const std::unique_ptr<VX5ScriptCommand>& command : commands)
            benchmark::DoNotOptimize(world.Execute(*command));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    state.SetItemsProcessed(static_cast<int64_t>(runs * commands.size()));
    Report(state, seconds / static_cast<double>(runs * commands.size()) * 1e6, TargetOrderMicroseconds, "us");
}
BENCHMARK(OrderLinesRun)->Unit(benchmark::kMillisecond);

// Making the brigades: each line reads, makes a brigade of ten units at its own spot and files it.
void AddBrigadeLines(benchmark::State& state)
{
    World world;
    std::vector<std::unique_ptr<VX5ScriptCommand>> commands;
    for (uint32_t k = 0; k < NewBrigades; ++k)
    {
        const VX5Vector at(20.0f + static_cast<float>(k % 10) * 15.0f,
                           80.0f + static_cast<float>(k / 10) * 10.0f);
        commands.push_back(world.Parse(L"addbrigade -pos " + std::to_wstring(at.x) + L" " +
                                       std::to_wstring(at.y) + L" benchfoot"));
    }
    double seconds = 0.0;
    uint64_t made = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (const std::unique_ptr<VX5ScriptCommand>& command : commands)
            benchmark::DoNotOptimize(world.Execute(*command));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        made += commands.size();
        state.PauseTiming();
        world.AdoptNewBrigades();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(made));
    Report(state, seconds / static_cast<double>(made) * 1e3, TargetAddMilliseconds, "ms");
}
BENCHMARK(AddBrigadeLines)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
