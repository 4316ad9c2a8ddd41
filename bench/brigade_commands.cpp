// Benchmark: one update of the current command of 250 brigades, a third of them on the march, a third
// attacking and a third capturing a surrendered brigade in reach; the figure to beat is 0.2 ms for all of
// them.
#include "../tests/game/objects/RMCommandTypeSetup.h"
#include "BenchBrigadeWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Brigades = 250;
constexpr double TargetMilliseconds = 0.2;

// A running game with the command types "move", "attack" and "capture", one land region, and
// brigades of factions 0 and 1. Debugger output is dropped; a failure to set up ends the program.
class World : public BenchBrigadeWorld
{
public:
    World()
    {
        DefineCommandTypes({"move", "attack", "capture"});
    }

    RMBrigade& AddBrigade(int32_t faction, const VX5Vector& at, uint32_t units)
    {
        RMBrigade& brigade = BenchBrigadeWorld::AddBrigade(faction, at, units);
        brigade.followGroupCurrent = true;
        return brigade;
    }
    void Order(RMBrigade& brigade, const std::string& type, RMBrigade* target, const VX5Vector& point)
    {
        const RMEntityCommand::TargetLink link = target != nullptr
                                                     ? RMEntityCommand::TargetLink(target->gameListLink)
                                                     : RMEntityCommand::TargetLink();
        brigade.SetCurrentCommand(RMEntityCommand::CreateCommand(m_application.get(), type,
                                                                 target != nullptr ? &link : nullptr, point,
                                                                 VX5Vector(), true)
                                      .release());
    }
    std::vector<RMBrigade*> Orderers() const
    {
        std::vector<RMBrigade*> out;
        for (const std::unique_ptr<RMBrigade>& brigade : m_brigades)
            if (brigade->currentCommand != nullptr)
                out.push_back(brigade.get());
        return out;
    }
};

void CommandUpdates(benchmark::State& state)
{
    World world;
    for (uint32_t k = 0; k < Brigades; ++k)
    {
        const VX5Vector at(static_cast<float>(k % 16) * 30.0f, static_cast<float>(k / 16) * 30.0f);
        RMBrigade& brigade = world.AddBrigade(0, at, 20);
        switch (k % 3)
        {
        case 0:
            // Marching to a point far off: the step waits every update.
            world.Order(brigade, "move", nullptr, at + VX5Vector(100.0f, 0.0f));
            break;
        case 1:
            world.Order(brigade, "attack", &world.AddBrigade(1, at + VX5Vector(10.0f, 0.0f), 20),
                        VX5Vector());
            break;
        default:
        {
            RMBrigade& prisoner = world.AddBrigade(1, at + VX5Vector(1.0f, 0.0f), 20);
            prisoner.SetCaptiveState(RMBrigade::CaptiveSurrendered);
            world.Order(brigade, "capture", &prisoner, VX5Vector());
            break;
        }
        }
    }
    const std::vector<RMBrigade*> orderers = world.Orderers();
    for (auto _ : state)
        for (RMBrigade* brigade : orderers)
            brigade->UpdateCommandState();
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(CommandUpdates)->Unit(benchmark::kMillisecond);
} // namespace
