// Benchmark: the update-level moves of 2,000 brigades between the scheduler's bins, and an object's fog-patch upkeep for area radii 20 and 60; the figures to reach are 0.2 ms a frame for the 2,000 brigades' bin moves and 1 us a patch upkeep at radius 60.
#include "BenchPatchGrid.h"
#include "game/RMLoadedGameBins.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMBaseAnswersPile.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"
#include "game/world/RMWorldPatchType.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t ArmySize = 2000;
constexpr double TargetMillisecondsPerFrame = 0.2;
constexpr double TargetMicrosecondsPerPatchUpkeep = 1.0;

// A running game with the five brigade bins and 2,000 brigades, each at one of the levels 0 to 4.
class ScheduledArmy
{
public:
    ScheduledArmy() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        RMSetLoadedGameBins(*m_game);
        m_type = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        for (uint32_t k = 0; k < ArmySize; ++k)
        {
            m_type->IncrementUseCount();
            m_brigades.emplace_back(m_type->CreateInstance());
            RMBrigade& brigade = *m_brigades.back();
            brigade.AssignID(0xFFFF, 0x10000);
            // Levels 0 (in view), 1 (in contact), 3 (idle); the others come from the toggles.
            brigade.viewState = k % 5 == 0 ? 1 : 0;
            brigade.meleeTimer = k % 5 == 1 ? 0.0f : 10.0f;
            brigade.UpdateMode();
        }
    }
    ~ScheduledArmy() { m_brigades.clear(); }

    std::vector<std::unique_ptr<RMBrigade>>& Brigades() { return m_brigades; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    std::unique_ptr<RMBrigadeType> m_type;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};

// One frame's bin work: every brigade asks for its level, a fifth of them changing bins.
void UpdateModeForTwoThousandBrigades(benchmark::State& state)
{
    ScheduledArmy army;
    bool selected = false;
    for (auto _ : state)
    {
        selected = !selected;
        uint32_t k = 0;
        for (const std::unique_ptr<RMBrigade>& brigade : army.Brigades())
        {
            if (k++ % 5 == 2)
                brigade->selected = selected ? 1 : 0;
            brigade->UpdateMode();
        }
        benchmark::DoNotOptimize(army.Brigades().front()->schedulerPriority);
    }
    state.counters["target_ms_per_frame"] = TargetMillisecondsPerFrame;
    state.SetItemsProcessed(state.iterations() * ArmySize);
}
BENCHMARK(UpdateModeForTwoThousandBrigades)->Unit(benchmark::kMillisecond);

// An object of a fixed area radius.
class AreaObject : public RMBaseAnswersPile
{
public:
    AreaObject(RMApp* application, float area) : RMWorldObject(application), RMBaseAnswersPile(application), m_area(area) {}
    float GetAreaRadius() const override { return m_area; }

private:
    float m_area;
};

// An object walking across a 16 x 16 patch map one step a call, its patches kept up to date.
void UpdateWorldPatchesAtRadius(benchmark::State& state)
{
    auto application = std::make_unique<RMApp>(nullptr);
    auto* game = new RMGame(application.get());
    application->SetGame(game);
    RMWorldPatchType type(nullptr, nullptr);
    BenchAddFlatPatchGrid(*game, type, 33, 1.0f, 16);
    const bool fog = g_fogOfWar;
    g_fogOfWar = true;
    {
        AreaObject object(application.get(), static_cast<float>(state.range(0)));
        float x = 100.0f;
        uint64_t visited = 0;
        for (auto _ : state)
        {
            x = x > 400.0f ? 100.0f : x + 0.5f;
            object.UpdateWorldPatches(x, 256.0f, false);
            visited += object.worldPatches.size();
        }
        state.counters["patches_per_call"] =
            benchmark::Counter(static_cast<double>(visited) / static_cast<double>(state.iterations()));
    }
    g_fogOfWar = fog;
    state.counters["target_us_per_call_at_60"] = TargetMicrosecondsPerPatchUpkeep;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(UpdateWorldPatchesAtRadius)->Arg(20)->Arg(60)->Unit(benchmark::kNanosecond);
} // namespace
