// Benchmarks of the unit services that run per unit and frame: the unit cell registration of 10,000 moving units (within 1 ms a frame, no allocation), contact clearances and turning.
#include "BenchPatchGrid.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr uint32_t UnitCount = 10000;
constexpr uint32_t Patches = 10;

// A running game on a 10 x 10 patch grid with 10,000 units of one brigade spread over it; the
// game's unit list owns the units.
class UnitWorld
{
public:
    UnitWorld() : m_application(std::make_unique<RMApp>(nullptr)), m_patchType(nullptr, nullptr)
    {
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        BenchAddFlatPatchGrid(*m_game, m_patchType, 33, 0.36f, Patches);
        m_unitType = std::make_unique<RMEntityUnitType>(m_application.get(), nullptr);
        m_brigadeType = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        m_brigadeType->IncrementUseCount();
        m_brigade.reset(m_brigadeType->CreateInstance());
        for (uint32_t k = 0; k < UnitCount; ++k)
        {
            auto* unit = new RMEntityUnit(m_unitType.get());
            unit->SetBrigade(m_brigade.get());
            unit->position = VX5Vector(0.5f + static_cast<float>(k % 100) * 1.1f, 0.5f + static_cast<float>(k / 100) * 1.1f);
            unit->UpdatePatch();
            m_units.push_back(unit);
        }
    }
    ~UnitWorld()
    {
        m_game->ClearUnits();
        m_brigade.reset();
    }

    std::vector<RMEntityUnit*>& Units() { return m_units; }

private:
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game = nullptr;
    RMWorldPatchType m_patchType;
    std::unique_ptr<RMEntityUnitType> m_unitType;
    std::unique_ptr<RMBrigadeType> m_brigadeType;
    std::unique_ptr<RMBrigade> m_brigade;
    std::vector<RMEntityUnit*> m_units;
};

// One frame: every unit steps 0.05 along its heading (about one in fifteen changes its cell) and
// registers again.
void BM_UpdatePatch10000MovingUnits(benchmark::State& state)
{
    UnitWorld world;
    float step = 0.05f;
    for (auto _ : state)
    {
        for (RMEntityUnit* unit : world.Units())
        {
            unit->position.x += step;
            unit->UpdatePatch();
        }
        step = -step;
    }
    state.SetItemsProcessed(state.iterations() * UnitCount);
}
BENCHMARK(BM_UpdatePatch10000MovingUnits)->Unit(benchmark::kMicrosecond);

void BM_ClearanceOfNeighbourPairs(benchmark::State& state)
{
    UnitWorld world;
    std::vector<RMEntityUnit*>& units = world.Units();
    float sum = 0.0f;
    for (auto _ : state)
    {
        for (size_t k = 1; k < units.size(); ++k)
            sum += units[k]->GetClearance(0, units[k]->position, units[k]->facing, *units[k - 1], 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(units.size() - 1));
}
BENCHMARK(BM_ClearanceOfNeighbourPairs)->Unit(benchmark::kMicrosecond);

void BM_TurnTowardsPerUnit(benchmark::State& state)
{
    UnitWorld world;
    const VX5Vector targets[2] = {VX5Vector(0.0f, 1.0f), VX5Vector(1.0f, 0.0f)};
    uint32_t which = 0;
    for (auto _ : state)
    {
        for (RMEntityUnit* unit : world.Units())
            unit->TurnTowards(targets[which]);
        which ^= 1u;
    }
    state.SetItemsProcessed(state.iterations() * UnitCount);
}
BENCHMARK(BM_TurnTowardsPerUnit)->Unit(benchmark::kMicrosecond);
} // namespace
