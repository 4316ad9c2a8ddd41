// Benchmarks of the supply steps: one brigade's step in a dense army, sharing with 32 brigades by the LU solve (figure to reach: 20 us; its peer, the closed form of the same system), and the supply step of 200 holdings with 24 trade routes each (figure to reach: 0.5 ms for all 200).
#include "BenchBrigadeWorld.h"

#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGameRules.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Partners = 32;
constexpr double StepTargetMicroseconds = 20.0;
constexpr uint32_t Holdings = 200;
constexpr uint32_t RoutesPerHolding = 24;
constexpr double DistributionTargetMilliseconds = 0.5;

void SetRule(const char* name, float value)
{
    g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
}

// A brigade among 32 others of its side, all in reach in its one near region, each at another fill.
class DenseArmy : public BenchBrigadeWorld
{
public:
    DenseArmy()
    {
        m_game->SetGamePhase(RMGame::GamePhase::Game);
        m_game->GetGameTime().SetMsecInDay(1000.0f);
        SetRule("constunitsupplyconsumption", 0.1f);
        SetRule("constbrigadetransferrate", 1.0e6f);
        m_type->consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
        m_stepper = &AddBrigade(0, VX5Vector(0.0f, 0.0f), 20);
        m_stepper->nearRegions = {m_region.get()};
        for (uint32_t k = 0; k < Partners; ++k)
        {
            RMBrigade& partner = AddBrigade(0, VX5Vector(0.05f * static_cast<float>(k), 0.0f), 10 + k % 7);
            m_region->GetBrigades().push_back(m_game->FindWorldObjectLink(&partner));
            m_partners.push_back(&partner);
        }
        m_stepper->StampUpdateTime();
        m_game->GetGameTime().Advance(1000.0f);
    }
    ~DenseArmy() { RMResetGameRules(); }

    // Every brigade back at its first fill, so that each step has the same work.
    void Refill()
    {
        m_stepper->cargo[RMCmdObject::CargoSupplies].amount = 10.0f;
        for (uint32_t k = 0; k < Partners; ++k)
            m_partners[k]->cargo[RMCmdObject::CargoSupplies].amount = static_cast<float>(5 * (k % 11) + 1);
    }
    RMBrigade& Stepper() { return *m_stepper; }
    // The food the stepper gains by the closed form of the sharing system.
    double ClosedFormGain() const
    {
        const double own = m_stepper->cargo[RMCmdObject::CargoSupplies].amount;
        double sumBOverC = 0.0;
        double sumInverseC = 0.0;
        for (const RMBrigade* partner : m_partners)
        {
            const double c = static_cast<double>(m_stepper->GetMaxRange()) / partner->GetMaxRange();
            sumBOverC += (c * partner->cargo[RMCmdObject::CargoSupplies].amount - own) / c;
            sumInverseC += 1.0 / c;
        }
        return sumBOverC / (1.0 + sumInverseC);
    }

private:
    RMBrigade* m_stepper = nullptr;
    std::vector<RMBrigade*> m_partners;
};

void SupplyStepWith32SharedSuppliers(benchmark::State& state)
{
    DenseArmy army;
    army.Refill();
    const double expected = army.ClosedFormGain();
    const float before = army.Stepper().cargo[RMCmdObject::CargoSupplies].amount;
    army.Stepper().ShareSupplies();
    // The step's gain, with the day's food of its 20 units added back.
    const double gained = army.Stepper().cargo[RMCmdObject::CargoSupplies].amount - before + 20.0 * 0.1;
    if (std::fabs(gained - expected) > 1e-2)
        state.SkipWithError(("the supply step disagrees with the closed form: " + std::to_string(gained) + " against " +
                             std::to_string(expected))
                                .c_str());
    for (auto _ : state)
    {
        army.Refill();
        army.Stepper().ShareSupplies();
        benchmark::ClobberMemory();
    }
    state.counters["target_us"] = StepTargetMicroseconds;
    state.counters["seconds_per_step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ClosedFormOf32SharedSuppliers(benchmark::State& state)
{
    DenseArmy army;
    army.Refill();
    for (auto _ : state)
        benchmark::DoNotOptimize(army.ClosedFormGain());
    state.counters["seconds_per_solve"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A holding of the player that answers neutrally to everything but its kind.
class BenchHolding : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    explicit BenchHolding(RMApp* application) : RMWorldObject(application), RMCmdObjectNeutralAnswers(application) {}
    bool IsKindOf(uint32_t kind) const override { return kind == KindCity || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCity; }

    std::vector<RMTradeRoute*> routes;
};

// 200 holdings in a ring, each joined by a route to each of its 12 neighbours on either side, with
// their stocks, consumption and route rates spread so that every branch of the step is taken.
class SupplyNetwork : public BenchBrigadeWorld
{
public:
    SupplyNetwork()
    {
        m_game->GetGameTime().SetMsecInDay(1000.0f);
        m_game->GetGameTime().SetDay(200.0f);
        for (uint32_t k = 0; k < Holdings; ++k)
        {
            m_holdings.push_back(std::make_unique<BenchHolding>(m_application.get()));
            m_holdings.back()->AssignID(0xFFFF, 0x10000);
        }
        for (uint32_t k = 0; k < Holdings; ++k)
            for (uint32_t step = 1; step <= RoutesPerHolding / 2; ++step)
                Join(*m_holdings[k], *m_holdings[(k + step) % Holdings], k * 31 + step);
        for (uint32_t k = 0; k < Holdings; ++k)
        {
            m_holdings[k]->cargo[RMCmdObject::CargoSupplies].amount = static_cast<float>(k % 9) * 40.0f;
            m_holdings[k]->StampUpdateTime();
        }
        m_game->GetGameTime().Advance(100.0f);
    }
    ~SupplyNetwork()
    {
        m_game->ClearGame(true);
        m_nodes.clear();
        m_holdings.clear();
    }

    void Step()
    {
        for (uint32_t k = 0; k < Holdings; ++k)
        {
            BenchHolding& holding = *m_holdings[k];
            holding.DistributeSupplies(100.0f, static_cast<float>(k % 5), 0.0f, holding.routes.data(),
                                       static_cast<uint32_t>(holding.routes.size()));
        }
    }

private:
    void Join(BenchHolding& from, BenchHolding& to, uint32_t seed)
    {
        RMTradeNode& start = AddNode(from);
        RMTradeNode& end = AddNode(to);
        std::vector<RMPathRequest*> none;
        auto made = std::make_unique<RMTradeRoute>(m_application.get(), start.GetID(), end.GetID(), none, true);
        RMTradeRoute& route = *made;
        m_game->AdoptTradeRoute(std::move(made));
        route.state = RMTradeRoute::StateActive;
        route.lengthclass = seed % 4;
        route.waterroute = seed % 7 == 0;
        route.autosupply = seed % 5 != 0;
        route.requestedsupply = static_cast<float>(static_cast<int32_t>(seed % 13) - 6);
        route.transferrate = route.requestedsupply * 0.5f;
        from.routes.push_back(&route);
        to.routes.push_back(&route);
    }
    RMTradeNode& AddNode(BenchHolding& holding)
    {
        m_nodes.push_back(std::make_unique<RMTradeNode>(m_application.get(), false, VX5Vector(), &holding));
        RMTradeNode& node = *m_nodes.back();
        node.AssignID(0xFFFF, 0x10000);
        node.Register();
        return node;
    }

    std::vector<std::unique_ptr<BenchHolding>> m_holdings;
    std::vector<std::unique_ptr<RMTradeNode>> m_nodes;
};

void DistributionOf200HoldingsWith24Routes(benchmark::State& state)
{
    SupplyNetwork network;
    for (auto _ : state)
    {
        network.Step();
        benchmark::ClobberMemory();
    }
    state.counters["target_ms"] = DistributionTargetMilliseconds;
    state.counters["seconds_per_pass"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(SupplyStepWith32SharedSuppliers)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClosedFormOf32SharedSuppliers)->Unit(benchmark::kMicrosecond);
BENCHMARK(DistributionOf200HoldingsWith24Routes)->Unit(benchmark::kMillisecond);
