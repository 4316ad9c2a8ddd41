// Benchmark: the game's update of a campaign at scale, 1,000 brigades of 10 units (10,000 units) on a map of
// 64 x 64 patches, one path region a patch: half of them in facing pairs under "attack" orders on each other,
// which close, find each other through the brigades' own think and fight; half marching to and fro under
// "move" orders that ask the path finder for their way. A frame is the path finder's step, the brigade
// scheduler thinking every brigade with its units (their actions, movement and collision) and the free units;
// the figure to reach is 8 ms of one core a frame. The game scene's part of a frame (its fog step) is timed
// apart. Beside it that game's state saved, against 100 ms, and loaded again into the same map, against
// 300 ms; and the path requests the finder serves across that map, against 2,000 a second.
#include "BenchSavedGameWorld.h"
#include "BenchUnitWorld.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "game/units/RMUnitAction.h"
#include "game/world/RMGame.h"
#include "game/world/RMObjectScheduler.h"
#include "game/world/RMUnitKeys.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint32_t PatchesPerSide = 64;
constexpr uint32_t Brigades = 1000;
constexpr uint32_t UnitsPerBrigade = 10;
constexpr uint32_t Factions = 2;
constexpr double TargetFrameMs = 8.0;
constexpr double TargetSaveMs = 100.0;
constexpr double TargetLoadMs = 300.0;
constexpr double TargetPathRequestsPerSecond = 2000.0;
// The ways asked for across the map: this many pairs of points drawn from a fixed seed.
constexpr uint32_t PathPairs = 1024;
// Hit points that outlast any run, so that every frame fights with the same units.
constexpr float LastingHitPoints = 1.0e9f;

// The battlefield: 250 facing pairs, 16 pairs a row, the pairs 12 apart and the rows 8 apart, the two of a
// pair 1 apart, closing in their first frames, faction 0 on the west facing east; no other enemy within a
// brigade's melee reach.
constexpr uint32_t PairsPerRow = 16;
constexpr float PairSpacing = 12.0f;
constexpr float PairRowSpacing = 8.0f;
constexpr float MeleeGap = 1.0f;
// The march: 500 brigades, 20 a row 12 apart, the rows 14 apart and of the factions in turn, east of the
// battlefield, each going to and fro between its start and a point 40 east of it.
constexpr uint32_t MarchersPerRow = 20;
constexpr float MarchColumnSpacing = 12.0f;
constexpr float MarchRowSpacing = 14.0f;
constexpr float MarchWest = 300.0f;
constexpr float MarchLength = 40.0f;
constexpr float WalkSpeed = 3.0f;
// How far a brigade sees through the fog of war: the player's brigades see the enemy they face.
constexpr float ViewRange = 20.0f;

std::string DefinitionsXML()
{
    return BenchSkeletonXML("scalebones", {"Idle", "IdleCombat", "Walk", "WalkCombat", "Run", "RunCombat", "Shuffle",
                                           "ShuffleCombat", "AttackMelee", "", "", "Dead"});
}

// What a unit is doing, for the counters: fighting holds a melee target, striking deals a blow now,
// walking is any walk or run.
int32_t ActionOf(const RMEntityUnit& unit)
{
    const RMUnitAction* action = unit.currentAction.Get();
    return action != nullptr ? action->type : RMUnitAction::None;
}
bool IsWalking(const RMEntityUnit& unit)
{
    return ActionOf(unit) >= RMUnitAction::Walk && ActionOf(unit) <= RMUnitAction::RunCombat;
}

// The game's units of all brigades, counted by what they do.
struct UnitCounts
{
    size_t fighting = 0;
    size_t striking = 0;
    size_t walking = 0;
    size_t total = 0;
    // Brigades going by a path the path finder gave them, or waiting for one.
    size_t onPaths = 0;
};
UnitCounts CountUnits(RMGame& game)
{
    UnitCounts counts;
    for (RMBrigade* brigade : game.GetBrigades())
    {
        counts.onPaths += brigade->path != nullptr || !brigade->pendingRequests.empty() ? 1 : 0;
        for (const RMBrigade::UnitEntry& entry : brigade->units)
            if (const RMEntityUnit* unit = entry.Live())
            {
                ++counts.total;
                counts.fighting += unit->meleeTarget.Get() != nullptr ? 1 : 0;
                counts.striking += ActionOf(*unit) == RMUnitAction::AttackMelee ? 1 : 0;
                counts.walking += IsWalking(*unit) ? 1 : 0;
            }
    }
    return counts;
}

// The map of the unit benchmarks with a region a patch, the two factions (the first the player's) and the
// "move" and "attack" orders, its brigade type of 10 units walking at 3 a game day (a second).
class Map : public BenchUnitWorld
{
public:
    Map()
        : BenchUnitWorld(PatchesPerSide, DefinitionsXML(), "scalebones", "<meleerange>0.3</meleerange>",
                         LastingHitPoints, BenchLand::RegionPerPatch)
    {
        static const char* const names[] = {"Command_Bench"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        RMSetUpCommandEntities(Application(), m_commands);
        for (const char* kind : {"move", "attack"})
            RMDefineCommandType(
                Application(), RMCommandDefinition(kind, kind, "Command_Bench", "<usespath>true</usespath>"));
        BenchAddFactions(Application(), Factions);
        RMBrigadeType& type = BrigadeType();
        type.basenumunits = static_cast<int32_t>(UnitsPerBrigade);
        type.consts[RMBrigadeType::ConstWalkSpeed] = WalkSpeed;
        type.consts[RMBrigadeType::ConstRunSpeed] = 2.0f * WalkSpeed;
        type.consts[RMBrigadeType::ConstViewRange] = ViewRange;
        // Every bin of the scheduler a pass of one frame: the most a frame can ask of the brigades.
        for (int32_t level = 0; level <= 4; ++level)
            Game().GetBrigadeScheduler().SetBin(level, 1u);
    }

    // The order of the kind at the point or on the target, handed to the brigade as a player or the computer
    // gives it.
    void Order(RMBrigade& brigade, const char* kind, const VX5Vector& point, RMBrigade* target = nullptr)
    {
        const std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateIfKnown(&Application(), kind, RMEntityCommandType::ClassId);
        if (target != nullptr)
            command->SetTarget(target->GetGameListLink());
        command->SetTargetOffset(point);
        // A refused order would leave the brigade standing, and the figure would time another campaign.
        if (!brigade.ExecuteCommand(command.get()))
            VX5_THROW(VX5Exception, std::string("The brigade refused the order: ") + kind);
    }

private:
    RMEntityCommandPrototype m_commands;
};

// The campaign: the battlefield's pairs and the marching columns, run frame by frame.
class Campaign : public Map
{
public:
    Campaign()
    {
        // Every kind of buff, as the game's data defines them: the brigades' think puts some on (crowding,
        // morale). Their table is the process's, so only this world defines them.
        std::string buffs;
        for (const char* kind : BuffKindNames)
            buffs += std::string("<entity><class>buff</class><type>") + kind + "</type></entity>";
        BenchDefineEntities(Application(), buffs);
        const VX5Vector east(1.0f, 0.0f);
        const VX5Vector west(-1.0f, 0.0f);
        for (uint32_t pair = 0; pair < Brigades / 4; ++pair)
        {
            const VX5Vector at(8.0f + PairSpacing * static_cast<float>(pair % PairsPerRow),
                               4.0f + PairRowSpacing * static_cast<float>(pair / PairsPerRow));
            RMBrigade& first = EnlistBrigade(0, at, east, UnitsPerBrigade);
            RMBrigade& second = EnlistBrigade(1, at + VX5Vector(MeleeGap, 0.0f), west, UnitsPerBrigade);
            Order(first, "attack", VX5Vector(), &second);
            Order(second, "attack", VX5Vector(), &first);
        }
        for (uint32_t k = 0; k < Brigades / 2; ++k)
        {
            const uint32_t row = k / MarchersPerRow;
            const VX5Vector start(MarchWest + MarchColumnSpacing * static_cast<float>(k % MarchersPerRow),
                                  4.0f + MarchRowSpacing * static_cast<float>(row));
            Marcher marcher{
                &EnlistBrigade(static_cast<int32_t>(row % Factions), start, east, UnitsPerBrigade), start,
                start + east * MarchLength, true};
            Order(*marcher.brigade, "move", marcher.end);
            m_marchers.push_back(marcher);
        }
        UpdateFog();
    }

    // One frame of the game's update: a marcher that has arrived is sent back the other way, then the path
    // finder's step, the brigades' think with their units and the free units.
    void Update()
    {
        AdvanceClock();
        for (Marcher& marcher : m_marchers)
            if (marcher.brigade->currentCommand == nullptr)
            {
                marcher.outward = !marcher.outward;
                Order(*marcher.brigade, "move", marcher.outward ? marcher.end : marcher.start);
            }
        Game().GetPathFinder()->UpdateRequests(FrameMilliseconds);
        Game().GetBrigadeScheduler().Update();
        Game().UpdateFreeUnits();
    }

    // What the game scene does for the frame around the update: it caches the brigades the camera sees
    // (here the marchers, so that they keep their units as the fighting keep theirs) and works out the fog.
    void ShowFrame()
    {
        for (Marcher& marcher : m_marchers)
            marcher.brigade->Cache();
        UpdateFog();
    }

private:
    struct Marcher
    {
        RMBrigade* brigade;
        VX5Vector start;
        VX5Vector end;
        bool outward;
    };
    std::vector<Marcher> m_marchers;
};

Campaign& SharedCampaign()
{
    static Campaign campaign;
    return campaign;
}

void BM_CampaignFrame(benchmark::State& state)
{
    Campaign& campaign = SharedCampaign();
    std::chrono::steady_clock::duration shown{};
    for (auto _ : state)
    {
        campaign.Update();
        // The scene's part is no part of the figure; its fog step is reported beside it.
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        campaign.ShowFrame();
        shown += std::chrono::steady_clock::now() - start;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Brigades * UnitsPerBrigade);
    state.counters["scene_ms"] =
        std::chrono::duration<double, std::milli>(shown).count() / static_cast<double>(state.iterations());
    // What the units do at the end: half of them fighting (the front ranks striking), the other half walking.
    const UnitCounts counts = CountUnits(campaign.Game());
    state.counters["units"] = static_cast<double>(counts.total);
    state.counters["units_fighting"] = static_cast<double>(counts.fighting);
    state.counters["units_striking"] = static_cast<double>(counts.striking);
    state.counters["units_walking"] = static_cast<double>(counts.walking);
    state.counters["brigades_on_paths"] = static_cast<double>(counts.onPaths);
    state.counters["target_ms"] = TargetFrameMs;
}
BENCHMARK(BM_CampaignFrame)->Unit(benchmark::kMillisecond);

void BM_CampaignSave(benchmark::State& state)
{
    Campaign& campaign = SharedCampaign();
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = BenchSavedState(campaign.Game(), false).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["target_ms"] = TargetSaveMs;
}
BENCHMARK(BM_CampaignSave)->Unit(benchmark::kMillisecond);

// The campaign's saved game loaded into a game on the same map, cleared before each load as a load clears it.
void BM_CampaignLoad(benchmark::State& state)
{
    const std::string bytes = BenchSavedState(SharedCampaign().Game(), false);
    Map map;
    for (auto _ : state)
    {
        state.PauseTiming();
        map.Game().ClearGame(true);
        state.ResumeTiming();
        BenchLoadState(map.Game(), bytes);
    }
    // A loaded brigade keeps its units as entries until something caches it.
    size_t units = 0;
    for (const RMBrigade* brigade : map.Game().GetBrigades())
        units += brigade->units.size();
    if (map.Game().GetBrigades().size() != Brigades || units != Brigades * UnitsPerBrigade)
        state.SkipWithError(("the brigades and their units did not all come back: " +
                             std::to_string(map.Game().GetBrigades().size()) + " brigades, " +
                             std::to_string(units) + " units")
                                .c_str());
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["target_ms"] = TargetLoadMs;
}
BENCHMARK(BM_CampaignLoad)->Unit(benchmark::kMillisecond);

// Path requests between points anywhere on the campaign's 64 x 64-patch map, each made, stepped by
// the finder to its end and let go; the figure is the requests served a second.
void BM_CampaignPathRequests(benchmark::State& state)
{
    Map map;
    RMPathFinder& finder = *map.Game().GetPathFinder();
    const float side = Map::PatchSize * static_cast<float>(PatchesPerSide);
    std::mt19937 random(135);
    std::uniform_real_distribution<float> coordinate(0.5f, side - 0.5f);
    std::vector<std::pair<VX5Vector, VX5Vector>> ways;
    for (uint32_t k = 0; k < PathPairs; ++k)
    {
        const VX5Vector start(coordinate(random), coordinate(random));
        ways.emplace_back(start, VX5Vector(coordinate(random), coordinate(random)));
    }
    uint32_t k = 0;
    uint32_t failed = 0;
    for (auto _ : state)
    {
        RMPathRequest* request = finder.CreatePath(ways[k].first, ways[k].second, false, 1.0f, true, true, true,
                                                   RMPathRequest::LabelMobileObject);
        finder.StepRequest(*request, Map::FrameMilliseconds);
        failed += request->HasFailed() ? 1 : 0;
        request->Release();
        finder.UpdateRequests(0.0f);
        k = (k + 1) % PathPairs;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["failed_share"] = static_cast<double>(failed) / static_cast<double>(state.iterations());
    state.counters["target_per_second"] = TargetPathRequestsPerSecond;
}
BENCHMARK(BM_CampaignPathRequests)->Unit(benchmark::kMicrosecond);
} // namespace
