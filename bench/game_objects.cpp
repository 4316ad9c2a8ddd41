// Benchmark: 10,000 world objects registered with ids, looked up by id and by tag, and scheduled over 60 frames.
#include "game/RMLoadedGameBins.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Objects = 10000;
constexpr uint32_t Frames = 60;
constexpr float FrameMs = 1000.0f / 60.0f;
// The whole simulation's budget for one frame.
constexpr double BudgetMs = 8.0;

// An application with its running game and 10,000 brigades with ids, in the game's brigade list
// (script tags "brigade <k>"), standing on one land region.
class World
{
public:
    World()
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_type(std::make_unique<RMBrigadeType>(m_application.get(), nullptr)),
          m_region(std::make_unique<RMPathRegion>(nullptr, 1))
    {
        m_application->SetGame(m_game);
        m_region->SetFlags(RMPathRegion::FlagLand);
        m_region->SetOutline({VX5Vector(-100.0f, -100.0f), VX5Vector(100.0f, -100.0f), VX5Vector(100.0f, 100.0f),
                              VX5Vector(-100.0f, 100.0f)});
        m_lineNode = VX5ConfigNode::FromXMLText(m_application.get(), "<class>formationbox</class><type>line</type>");
        m_line = std::make_unique<RMEntityFormationBoxType>(m_application.get(), m_lineNode.get());
        for (uint32_t k = 0; k < Objects; ++k)
        {
            // Each brigade enters the game's brigade list as it is made.
            m_type->IncrementUseCount();
            m_brigades.emplace_back(m_type->CreateInstance());
            RMBrigade& brigade = *m_brigades.back();
            brigade.AssignID(0xFFFF, 0x10000);
            brigade.SetScriptTag(L"brigade " + std::to_wstring(k));
            brigade.SetRegion(m_region.get());
            // The formation every brigade in the field has, which its think narrows to the way ahead.
            brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_line->CreateFormation(1)),
                                 RMFormationManager::LocalTarget);
        }
    }
    ~World()
    {
        m_game->GetBrigades().clear();
        m_brigades.clear();
    }

    RMGame& Game() { return *m_game; }
    std::vector<std::unique_ptr<RMBrigade>>& Brigades() { return m_brigades; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<RMBrigadeType> m_type;
    std::unique_ptr<RMPathRegion> m_region;
    std::unique_ptr<VX5ConfigNode> m_lineNode;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

World& SharedWorld()
{
    static World world;
    return world;
}

void RegisterTenThousandObjects(benchmark::State& state)
{
    World& world = SharedWorld();
    RMGame& game = world.Game();
    for (auto _ : state)
    {
        game.GetBrigades().clear();
        for (const std::unique_ptr<RMBrigade>& brigade : world.Brigades())
        {
            brigade->AssignID(0xFFFF, 0x10000);
            brigade->gameListLink = RMBrigade::Link(game.GetBrigades().push_back(brigade.get()));
        }
        benchmark::DoNotOptimize(game.GetIDRegistry().size());
    }
    state.SetItemsProcessed(state.iterations() * Objects);
}
BENCHMARK(RegisterTenThousandObjects)->Unit(benchmark::kMillisecond);

// The registry's own look-up (ordered map), which the saved-game reader uses.
void GetObjectByIdAmongTenThousand(benchmark::State& state)
{
    World& world = SharedWorld();
    uint32_t k = 0;
    for (auto _ : state)
    {
        const uint32_t id = world.Brigades()[k++ % Objects]->GetID();
        benchmark::DoNotOptimize(world.Game().GetObjectById(id));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetObjectByIdAmongTenThousand);

// The command-object look-up walks the lists in order: the cost grows with the brigade's place.
void FindCmdObjectByIdAmongTenThousand(benchmark::State& state)
{
    World& world = SharedWorld();
    uint32_t k = 0;
    for (auto _ : state)
    {
        const uint32_t id = world.Brigades()[(k++ * 7919) % Objects]->GetID();
        benchmark::DoNotOptimize(world.Game().FindCmdObjectById(id).Get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindCmdObjectByIdAmongTenThousand);

void FindTaggedObjectAmongTenThousand(benchmark::State& state)
{
    World& world = SharedWorld();
    std::vector<std::wstring> tags;
    for (uint32_t k = 0; k < Objects; ++k)
        tags.push_back(L"brigade " + std::to_wstring((k * 7919) % Objects));
    uint32_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.Game().FindTaggedObject(tags[k++ % Objects]).Get());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindTaggedObjectAmongTenThousand);

// 10,000 brigades spread evenly over the five installed levels, 60 frames of 1/60 s each; the
// counters give the mean and the worst frame and their share of the 8 ms simulation budget.
void ScheduleTenThousandOverSixtyFrames(benchmark::State& state)
{
    World world;
    RMSetLoadedGameBins(world.Game());
    RMObjectScheduler<RMBrigade>& scheduler = world.Game().GetBrigadeScheduler();
    world.Game().GetGameTime().Advance(FrameMs);
    // Each brigade knows its bin, as its own level change would leave it, so that it can move on.
    for (uint32_t k = 0; k < Objects; ++k)
    {
        RMBrigade& brigade = *world.Brigades()[k];
        scheduler.Add(static_cast<int32_t>(k % 5), brigade.gameListLink);
        brigade.schedulerPriority = static_cast<int32_t>(k % 5);
    }
    double totalMs = 0.0;
    double worstMs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state)
    {
        for (uint32_t frame = 0; frame < Frames; ++frame)
        {
            const auto start = std::chrono::steady_clock::now();
            world.Game().GetGameTime().Advance(FrameMs);
            scheduler.Update();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            totalMs += ms;
            worstMs = std::max(worstMs, ms);
            ++frames;
        }
    }
    const double meanMs = frames != 0 ? totalMs / static_cast<double>(frames) : 0.0;
    state.counters["mean_frame_ms"] = meanMs;
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["share_of_8ms"] = meanMs / BudgetMs;
    state.counters["worst_share_of_8ms"] = worstMs / BudgetMs;
    state.SetItemsProcessed(static_cast<int64_t>(frames));
}
BENCHMARK(ScheduleTenThousandOverSixtyFrames)->Unit(benchmark::kMillisecond);
} // namespace
