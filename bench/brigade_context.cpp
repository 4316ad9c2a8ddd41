// Benchmark: the context-command choice for 1 and 50 selected brigades over an enemy; to beat: 10 us at 50.
// The second adds the refresh and merge of the selection's records that come before the choice each frame.
#include "BenchBrigadeWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/world/RMGame.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

namespace
{
constexpr double TargetMicroseconds = 10.0;

// The bench world with `selected` brigades of the player (faction 1) in the selection and one
// enemy brigade (faction 0) under the pointer.
class World : public BenchBrigadeWorld
{
public:
    explicit World(uint32_t selected)
    {
        for (uint32_t k = 0; k < selected; ++k)
        {
            RMBrigade& brigade = AddBrigade(1, VX5Vector(static_cast<float>(k) * 10.0f, 0.0f), 20);
            brigade.selected = 1;
            m_game->GetSelection().push_back(m_game->FindCmdObjectById(brigade.GetID()));
            m_selected.push_back(&brigade);
        }
        RMBrigade& enemy = AddBrigade(0, VX5Vector(0.0f, 50.0f), 20);
        m_game->AddHover(m_game->FindCmdObjectById(enemy.GetID()), false);
    }
    ~World() { m_game->GetSelection().clear(); }

    // The frame's work before the choice: each record refreshed, the first copied, the rest merged.
    RMBrigade::SelectionRecord Merged() const
    {
        RMBrigade::SelectionRecord record{};
        for (size_t k = 0; k < m_selected.size(); ++k)
        {
            m_selected[k]->UpdateSelectionState();
            if (k == 0)
                record = m_selected[k]->selectionState;
            else
                RMBrigade::MergeSelectionState(record, record, m_selected[k]->selectionState);
        }
        return record;
    }
    void Choose(const RMBrigade::SelectionRecord& record) const
    {
        std::array<ContextCommandRecord, RMBrigade::ContextSlotCount> slots;
        uint32_t chosen = 0;
        RMBrigade::ChooseContextCommand(*m_game, record, slots.data(), chosen, VX5Vector(0.0f, 50.0f));
        benchmark::DoNotOptimize(chosen);
        benchmark::DoNotOptimize(slots);
    }

private:
    std::vector<RMBrigade*> m_selected;
};

void ContextChoice(benchmark::State& state)
{
    const World world(static_cast<uint32_t>(state.range(0)));
    const RMBrigade::SelectionRecord record = world.Merged();
    for (auto _ : state)
        world.Choose(record);
    state.counters["target_us"] = TargetMicroseconds;
}
BENCHMARK(ContextChoice)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

void ContextChoiceWithRecords(benchmark::State& state)
{
    const World world(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state)
        world.Choose(world.Merged());
}
BENCHMARK(ContextChoiceWithRecords)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);
} // namespace
