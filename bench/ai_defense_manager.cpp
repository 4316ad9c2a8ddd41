// Benchmark: the defense manager: a target pass over 200 points, one exposure measurement with 500 holdings in its square, and the relief stage's frame disbanding among 100 garrison brigades.
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMEntityFort.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
// BM_TargetPass halves this by integer division and puts one fort and one brigade at each
// position, so it must be even for the pass to hold as many points as it says.
constexpr uint32_t PassPoints = 200;
constexpr uint32_t ExposureHoldings = 500;
constexpr uint32_t ReliefBrigades = 100;
// Lies in the middle of the 2000 x 2000 region that World makes, so the grids laid out from it
// stay inside the outline.
constexpr float Centre = 1000.0f;
// The figure to reach on one core: no frame of the defense manager above a millisecond, within
// the whole AI's budget of about 5 ms in the worst frame.
constexpr double TargetFrameUs = 1000.0;

// A fort of its own plain type.
class BenchFort : private RMPlainBuildingTypeHolder, public RMEntityFort
{
public:
    // RMWorldObject is a virtual base, so this most derived class has to construct it. The type
    // holder stands before RMEntityFort in the base list, so plainType already exists when the
    // fort is given its address.
    explicit BenchFort(RMApp* application)
        : RMWorldObject(application), RMPlainBuildingTypeHolder(application), RMEntityFort(&plainType)
    {
        plainType.IncrementUseCount();
    }
};

// An application with its game, three factions (nobody, the player's, the computer's), an AI
// difficulty row and one large land region.
class World
{
public:
    // Both constants index the game's faction list and must follow the order of the names in the
    // constructor: "nobody" 0, "player" 1, "computer" 2.
    static constexpr int32_t Player = 1;
    static constexpr int32_t Own = 2;

    World() : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        entities->RegisterPrototype(&m_factions, RMEntityFactionPrototype::ClassKeyword);
        for (const char* name : {"nobody", "player", "computer"})
        {
            const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword, .typeName = name};
            entities->DefineType(spec);
            m_game->GetFactions().emplace_back(
                static_cast<RMEntityFaction*>(entities->AddEntity(spec, RMEntityFactionType::ClassId)));
            m_game->GetFactions().back()->SetIndex(static_cast<uint32_t>(m_game->GetFactions().size() - 1));
        }
        m_game->SetPlayerFaction("player");
        m_game->SetGamePhase(RMGame::GamePhase::Game);
        RMGame::AIDifficultyRow row{};
        // The settings fill row[1] onwards and row[0] stays zero. The cells are integers holding
        // the bits of a float, hence the bit_cast: a plain conversion of 1.0f would store the
        // integer 1 instead of 0x3F800000. Only i == 4, which is row[5], gets 2.0f.
        for (uint32_t i = 0; i < RMGame::AISettingCount; ++i)
            row[i + 1] = std::bit_cast<uint32_t>(i == 4 ? 2.0f : 1.0f);
        // All three difficulties get the same row, so the figures don't depend on which of them
        // the game is set to.
        for (const auto difficulty : {RMGame::Difficulty::Casual, RMGame::Difficulty::Normal, RMGame::Difficulty::Expert})
            m_game->GetAIDifficultyTable(difficulty).push_back(row);
        auto region = std::make_unique<RMPathRegion>(nullptr, 1);
        region->SetFlags(RMPathRegion::FlagLand);
        region->SetOutline({VX5Vector(0, 0), VX5Vector(2000, 0), VX5Vector(2000, 2000), VX5Vector(0, 2000)});
        m_region = m_game->AddPathRegion(std::move(region));
        // The table is reached without a game or a goal object, so the entry outlasts this world.
        // Each world writes the same value, and Brigade() gives its types this threat class.
        RMAIGoal::GetGameThreatTable()[RMBrigadeType::ThreatLightMelee] = 1.0f;
    }
    ~World()
    {
        // The order matters. The factions hold links to forts and brigades, so they go first. The
        // game's lists then let go of the objects before m_brigades and m_forts destroy them, as
        // the application, and the game with it, is still there at that point.
        m_game->GetFactions().clear();
        for (const auto& entry : m_fortEntries)
            if (entry.IsValid())
                m_game->GetBuildings().Remove(entry);
        m_game->GetBrigades().clear();
        m_brigades.clear();
    }

    RMEntityFaction& Faction(int32_t side) { return *m_game->GetFactions()[static_cast<size_t>(side)]; }
    RMGame& Game() { return *m_game; }
    RMAIGoalDefenseManager& MakeManager()
    {
        auto* manager = new RMAIGoalDefenseManager(&Faction(Own));
        Faction(Own).SetDefenseManager(manager->GetSelf());
        return *manager;
    }
    // The id is set before the fort joins the building list, because the faction's link is then
    // looked up by that id.
    BenchFort& Fort(int32_t side, const VX5Vector& position)
    {
        auto& fort = *m_forts.emplace_back(std::make_unique<BenchFort>(m_application.get()));
        fort.CheckIDConflict(m_nextId++);
        fort.faction = side;
        fort.SetStage(1.0f);
        fort.position = position;
        fort.region = m_region;
        m_fortEntries.push_back(m_game->GetBuildings().Add(&fort, true));
        Faction(side).AddObject(m_game->FindCmdObjectById(fort.GetID()));
        return fort;
    }
    RMBrigade& Brigade(int32_t side, const VX5Vector& position, float cost)
    {
        // The game's brigade list takes it as it is made.
        auto& brigade = *m_brigades.emplace_back(std::make_unique<RMSelfTypedBrigade>(m_application.get()));
        brigade.CheckIDConflict(m_nextId++);
        // Each brigade has a type of its own, so the cost and damage set here touch no other
        // brigade.
        brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        brigade.OwnType().consts[RMBrigadeType::ConstCostPerDay] = cost;
        brigade.OwnType().threatclass = RMBrigadeType::ThreatLightMelee;
        brigade.SetUnitCount(10);
        brigade.SetPosition(position);
        brigade.region = m_region;
        brigade.faction = side;
        Faction(side).AddBrigade(m_game->FindBrigadeLink(brigade.GetID()));
        return brigade;
    }
    void Hold(RMCmdObject& holding, RMBrigade& brigade)
    {
        // The two directions of the relation are set together: the brigade names its container and
        // the holding lists the brigade. Both must already be registered with the game, since the
        // links are found by id.
        brigade.containerLink = m_game->FindCmdObjectById(holding.GetID());
        holding.contents.push_back(m_game->FindCmdObjectById(brigade.GetID()));
    }

private:
    // Declared before the application so that it is destroyed after it: the entity manager was
    // given only this prototype's address.
    RMEntityFactionPrototype m_factions;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMPathRegion* m_region = nullptr;
    // Forts and brigades draw from one counter, so an id names one object in the world, whichever
    // kind it is.
    uint32_t m_nextId = 100;
    std::vector<std::unique_ptr<BenchFort>> m_forts;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_fortEntries;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
};

// The worst frame is reported beside the mean because the target holds for every frame: 400, 400
// and 1600 us average 800, yet the last is over 1000. With no frames both figures are zero.
void ReportFrames(benchmark::State& state, const std::vector<double>& framesUs)
{
    double total = 0.0;
    double worst = 0.0;
    for (const double frame : framesUs)
    {
        total += frame;
        worst = std::max(worst, frame);
    }
    state.counters["mean_frame_us"] = framesUs.empty() ? 0.0 : total / static_cast<double>(framesUs.size());
    state.counters["worst_frame_us"] = worst;
    state.counters["target_us"] = TargetFrameUs;
}

// Frames are timed here one by one because the library's own figure covers a whole iteration,
// which in BM_TargetPass is many frames.
template <class Action> double TimeUs(Action action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Half the points are the player's forts the manager targets, half the player's brigades around
// them; every frame of the pass from its start back to the wait is timed.
void BM_TargetPass(benchmark::State& state)
{
    World world;
    RMAIGoalDefenseManager& manager = world.MakeManager();
    for (uint32_t i = 0; i < PassPoints / 2; ++i)
    {
        // A 10 x 10 grid at a spacing of 30, with i / 10 an integer row: i = 37 gives column 7,
        // row 3, so (1210, 1090).
        const VX5Vector at(Centre + static_cast<float>(i % 10) * 30.0f, Centre + static_cast<float>(i / 10) * 30.0f);
        manager.AddFactionTarget(world.Game().FindCmdObjectById(world.Fort(World::Player, at).GetID()));
        manager.AddObjectPOI(world.Game().FindCmdObjectById(world.Brigade(World::Player, at, 1.0f).GetID()), false,
                             nullptr, nullptr);
    }
    // The seeding reaches the one region: the targets keep their points.
    for (int frame = 0; frame < 10 && manager.GetStage() != RMAIGoalDefenseManager::StageWait; ++frame)
        manager.Think(0.0f);
    manager.Think(0.0f);
    std::vector<double> frames;
    float day = 0.0f;
    for (auto _ : state)
    {
        // The clock moves on a day before each pass, so that the waiting manager has a new one to
        // start. The loop tests the stage after Think, since the manager is still in StageWait on
        // entry and a test up front would time nothing.
        day += 1.0f;
        world.Game().GetGameTime().SetDay(day);
        do
            frames.push_back(TimeUs([&] { manager.Think(0.0f); }));
        while (manager.GetStage() != RMAIGoalDefenseManager::StageWait);
    }
    ReportFrames(state, frames);
}
BENCHMARK(BM_TargetPass)->Unit(benchmark::kMicrosecond);

void BM_ExposureMeasurement(benchmark::State& state)
{
    World world;
    RMAIGoalDefenseManager& manager = world.MakeManager();
    // 25 columns by 20 rows around the measured point: x runs from 955 to 1045 and y from 955 to
    // 1040.5, so the holdings stay within 45 of the centre on either axis.
    for (uint32_t i = 0; i < ExposureHoldings; ++i)
        world.Fort(World::Player, VX5Vector(Centre - 45.0f + static_cast<float>(i % 25) * 3.75f,
                                            Centre - 45.0f + static_cast<float>(i / 25) * 4.5f));
    std::vector<double> frames;
    for (auto _ : state)
        frames.push_back(TimeUs([&] { benchmark::DoNotOptimize(manager.MeasureExposure(VX5Vector(Centre, Centre))); }));
    ReportFrames(state, frames);
}
BENCHMARK(BM_ExposureMeasurement)->Unit(benchmark::kMicrosecond);

// A hundred forts of one disbandable brigade each, far over the budget: the relief frame disbands
// one brigade of every fort, each disbanding counting the budget and the pools again.
void BM_ReliefFrame(benchmark::State& state)
{
    std::vector<double> frames;
    for (auto _ : state)
    {
        // A world of its own each time, so that the disbanded brigades of one do not weigh on the next.
        state.PauseTiming();
        auto world = std::make_unique<World>();
        RMEntityFaction& own = world->Faction(World::Own);
        RMAIGoalDefenseManager& manager = world->MakeManager();
        for (uint32_t f = 0; f < ReliefBrigades; ++f)
        {
            BenchFort& fort = world->Fort(World::Own, VX5Vector(Centre + static_cast<float>(f % 10) * 10.0f,
                                                                Centre + static_cast<float>(f / 10) * 10.0f));
            world->Hold(fort, world->Brigade(World::Own, fort.position, 10.0f));
            manager.AddFactionTarget(world->Game().FindCmdObjectById(fort.GetID()));
            // The fort must be a target already, as the point found by its id and its target data
            // are dereferenced at once. The brigade is put in the fort before this, so that the
            // garrison count includes it.
            manager.UpdateGarrison(*manager.FindObjectPOI(static_cast<int32_t>(fort.GetID()))->GetTargetData(true));
        }
        // The base income is 11, against 100 brigades at a daily cost of 10 each, 1000 together.
        // Income and recruits are worked out only now, when all the brigades have joined the
        // faction.
        own.AddBaseIncome(11);
        own.UpdateIncome();
        own.RecountRecruits();
        // Seeding and search are run off untimed, before the day and the phase change below.
        while (manager.NeedsSeeding() || manager.GetStage() == RMAIGoalDefenseManager::StageSearch)
            manager.Think(0.0f);
        world->Game().GetGameTime().SetDay(7.0f);
        world->Game().SetGamePhase(RMGame::GamePhase::Prelude);
        // Stops as soon as the relief stage is reached but not yet run, so that the single Think
        // timed below is the relief frame itself.
        while (manager.GetStage() != RMAIGoalDefenseManager::StageReliefBudget)
            manager.Think(0.0f);
        state.ResumeTiming();
        frames.push_back(TimeUs([&] { manager.Think(0.0f); }));
        state.PauseTiming();
        // Tearing the world down is kept out of the timing too. The references own and manager end
        // with it, so nothing may use them after this.
        world.reset();
        state.ResumeTiming();
    }
    ReportFrames(state, frames);
}
// The count is fixed because the library would otherwise choose it from the short timed part, and
// each iteration also builds a whole untimed world. The mean and the worst are thus taken over
// five frames.
BENCHMARK(BM_ReliefFrame)->Unit(benchmark::kMicrosecond)->Iterations(5);
} // namespace
