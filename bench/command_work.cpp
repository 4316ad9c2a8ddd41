// Benchmark: the commands on an object in the game's hot paths: a later-leg trade-route preview each frame
// with the pointer at rest (no path request, no allocation; the figure to reach is 1 us a call), and 200
// besiegers issuing siege work into one holding in its update with the holding's pending-command run (the
// figure to reach is 50 us a holding update).
#include "../tests/game/objects/RMCommandTypeSetup.h"
#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/settlements/RMTradeNode.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;

constexpr uint32_t Besiegers = 200;
constexpr double TargetMicrosecondsPerPreview = 1.0;
constexpr double TargetMicrosecondsPerHoldingUpdate = 50.0;
constexpr uint32_t HomeId = 0x10001;
constexpr uint32_t StartNodeId = 0x20001;

// A holding of the player with one land trade node.
class Holding : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    explicit Holding(RMApp* application) : RMWorldObject(application), RMCmdObjectNeutralAnswers(application)
    {
    }
    RMTradeNode* GetTradeNode(const VX5Vector&, bool water) const override
    {
        return water ? nullptr : node.get();
    }
    std::unique_ptr<RMTradeNode> node;
};

// A running game with a game scene, a path finder, one land region over the map, the command types
// "siege" and "createtraderoute", and the holding. Debugger output is dropped; a failure to set up
// ends the program.
class World
{
public:
    World() : m_application(std::make_unique<RMApp>(nullptr))
    {
        PlatformSetDebugSink([](const std::string&) {});
        static const char* const names[] = {"Command_Bench"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        RMSetUpCommandEntities(*m_application, m_prototype);
        for (const char* type : {"siege", "createtraderoute"})
            if (!RMDefineCommandType(*m_application, RMCommandDefinition(type, type, "Command_Bench")))
                std::abort();
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        m_game->GetGameTime().SetMsecInDay(1000.0f);
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        RMWorldPatch* patch = m_game->AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, 0, 0));
        auto region = std::make_unique<RMPathRegion>(nullptr, 1);
        region->SetFlags(RMPathRegion::FlagLand);
        region->SetOutline({VX5Vector(0.0f, 0.0f), VX5Vector(100.0f, 0.0f), VX5Vector(100.0f, 100.0f),
                            VX5Vector(0.0f, 100.0f)});
        patch->GetPathRegions().push_back(m_game->AddPathRegion(std::move(region)));
        m_scene = std::make_unique<RMEntityGameScene>(m_application.get());
        holding = std::make_unique<Holding>(m_application.get());
        holding->CheckIDConflict(HomeId);
        holding->node =
            std::make_unique<RMTradeNode>(m_application.get(), false, VX5Vector(10.0f, 10.0f), holding.get());
        holding->node->CheckIDConflict(StartNodeId);
        holding->node->Register();
    }
    ~World()
    {
        holding.reset();
        m_scene.reset();
    }

    RMApp* App() const { return m_application.get(); }
    RMGame& Game() const { return *m_game; }
    std::unique_ptr<RMEntityCommand> Command(const std::string& type, const VX5Vector& point) const
    {
        return RMEntityCommand::CreateCommand(m_application.get(), type, nullptr, point, VX5Vector(), false);
    }

private:
    std::unique_ptr<RMApp> m_application;
    RMEntityCommandPrototype m_prototype;
    RMGame* m_game = nullptr;
    std::unique_ptr<RMEntityGameScene> m_scene;

public:
    std::unique_ptr<Holding> holding;
};

void LaterLegPreviewAtRest(benchmark::State& state)
{
    World world;
    Holding& home = *world.holding;
    std::unique_ptr<RMEntityCommand> plotted = world.Command("createtraderoute", VX5Vector(20.0f, 20.0f));
    plotted->SetVariable(Variable::VariableStartNodeId, VariableData{{StartNodeId, 0, 0}});
    home.SetCurrentCommand(plotted.release());
    std::unique_ptr<RMEntityCommand> preview = world.Command("createtraderoute", VX5Vector(40.0f, 30.0f));
    home.PreviewCommand(0, preview.get(), 1.0f);
    if (!preview->HasPathRequests(static_cast<int32_t>(HomeId)))
        std::abort();
    const size_t requests = world.Game().GetPathFinder()->GetRequests().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(home.PreviewCommand(0, preview.get(), 0.0f));
    if (preview->HasError() || world.Game().GetPathFinder()->GetRequests().size() != requests)
        std::abort(); // a preview at rest finds no fault and asks for no path
    state.counters["target_us_per_preview"] = TargetMicrosecondsPerPreview;
    state.counters["us_per_preview"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LaterLegPreviewAtRest)->Unit(benchmark::kNanosecond);

void TwoHundredBesiegersAHoldingUpdate(benchmark::State& state)
{
    World world;
    Holding& holding = *world.holding;
    std::vector<std::unique_ptr<Holding>> besiegers;
    for (uint32_t k = 0; k < Besiegers; ++k)
    {
        besiegers.push_back(std::make_unique<Holding>(world.App()));
        besiegers.back()->faction = 1;
    }
    for (auto _ : state)
    {
        world.Game().GetGameTime().Advance(10.0f);
        for (const std::unique_ptr<Holding>& besieger : besiegers)
            holding.IssueCommand(RMEntityCommandType::CommandSiege, "siege", besieger.get(), 0.01f);
        holding.RunPendingCommand();
        benchmark::DoNotOptimize(holding.pendingCommand);
    }
    state.counters["target_us_per_holding_update"] = TargetMicrosecondsPerHoldingUpdate;
    state.counters["us_per_holding_update"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TwoHundredBesiegersAHoldingUpdate)->Unit(benchmark::kMicrosecond);
} // namespace
