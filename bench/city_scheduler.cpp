// Benchmark of the city scheduler: one frame of 60 walled cities held by a captor, fed and garrisoned, of which
// the rotation takes 5, 10 stand in view and 5 have turrets in combat, beside a naive loop that updates every
// city every frame. The figure to reach on one core: 1 ms a scheduler frame; the mean and the 99th
// percentile of a frame are reported for both.
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMCityScheduler.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "platform/PlatformDebugOutput.h"
#include "support/AITestWorld.h"
#include "support/TempFolder.h"
#include "game/units/RMEntityBuffType.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace
{
// Both benchmarks build the same CityField, move its clock on outside the timed region, and then
// time one frame of city updates. The first hands the game's city list and the view list to
// RMCityScheduler::Run; the second calls Update and StampUpdateTime on each city itself. Each
// frame's duration also goes into a vector, from which Report works out the mean and the
// percentile after the loop. The cities belong to the field, while the game's lists only refer to
// them, so teardown has to unlink before it destroys.
constexpr size_t CityCount = 60;
constexpr size_t InView = 10;
constexpr size_t Fighting = 5;
constexpr double TargetMilliseconds = 1.0;
constexpr float FrameMilliseconds = 16.0f;

// Members are destroyed in reverse order of declaration, so the application outlives the strings,
// cities and buff type made with it, and the folder outlives the application that was set up on
// its path. The raw game pointer is passed to SetGame, and the field never deletes it.
struct CityField
{
    CityField() : application(std::make_unique<RMApp>(nullptr))
    {
        RMSetUpLoadingApplication(*application, folder.Path());
        game = new RMGame(application.get());
        application->SetGame(game);
        AIEntities(*application);
        // The cities below name their factions by number, 0 as faction and 1 as captorFaction, so
        // keep these two entries and their order in step with those numbers.
        for (const char* name : {"natives", "holders"})
        {
            AIDefineFactionType(*application, name, "<article>Wardens</article>");
            AIAddFaction(*application, *game, name);
        }
        game->GetGameTime().SetMsecInDay(1000.0f);
        // The cities hold no brigades, so their unrest grows and they show the rebellion buff.
        const std::unique_ptr<VX5ConfigNode> buff =
            VX5ConfigNode::FromXMLText(application.get(), "<class>buff</class><type>rebellion</type>");
        rebellion = std::make_unique<RMEntityBuffType>(application.get(), buff.get());
        // These three writes go to a global table and are not undone by the destructor, so they
        // outlast the field. Both benchmarks write the same values.
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constcityrebeldelay"))] = 10.0f;
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constcityrebelhealdays"))] = 4.0f;
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constincomepercitypopperday"))] = 1.0f;
        for (size_t k = 0; k < CityCount; ++k)
        {
            auto city = std::make_unique<RMCity>(application.get());
            city->CheckIDConflict(0x40000 + static_cast<uint32_t>(k));
            // Ten cities to a row, 50 apart: k = 37 gives column 7 and row 3, so position (350,
            // 150).
            city->SetPosition(VX5Vector(static_cast<float>(k % 10) * 50.0f, static_cast<float>(k / 10) * 50.0f));
            city->faction = 0;
            city->captorFaction = 1;
            city->maxpop = 100;
            city->SetPopulation(100);
            city->SetWalls(1.0f);
            city->SetGarrison(100);
            city->cargo[RMCmdObject::CargoSupplies].amount = 1000.0f;
            city->rebellionDelay = 1.0e9f;
            // The list gets a raw pointer, and the handle is kept because the destructor needs it
            // to take the city out again.
            entries.push_back(game->GetCities().Add(city.get(), false));
            game->AddObjectToFaction(1, city.get());
            // The move leaves the local pointer empty, so each use of city.get() has to come
            // before it.
            cities.push_back(std::move(city));
        }
        // Cities 10 to 19 are in view. They get both the view state and a place in the list passed
        // to Run, and do not overlap with the fighting cities, 30 to 34.
        for (size_t k = 0; k < InView; ++k)
        {
            cities[10 + k]->viewState = 2;
            view.push_back(cities[10 + k].get());
        }
    }
    // The order matters: the factions and the game's city list let go of the cities while these
    // are still alive, then the cities are destroyed, and the buff type goes last.
    ~CityField()
    {
        game->GetFactions().clear();
        for (const auto& entry : entries)
            game->GetCities().Remove(entry);
        cities.clear();
        rebellion.reset();
    }
    // The fighting cities' turrets held a target this frame.
    void NextFrame()
    {
        // The clock moves first, so that the stamps below carry the new frame's day. They are
        // written again each frame because the previous ones are by then a frame old.
        game->GetGameTime().Advance(FrameMilliseconds);
        for (size_t k = 0; k < Fighting; ++k)
            cities[30 + k]->turretCombatStamp = game->GetGameTime().GetDay();
    }

    TempFolder folder;
    std::unique_ptr<RMApp> application;
    RMGame* game = nullptr;
    AIFactionStrings strings;
    std::vector<std::unique_ptr<RMCity>> cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> entries;
    std::vector<RMCity*> view;
    std::unique_ptr<RMEntityBuffType> rebellion;
};

// Sorts the caller's vector in place, so the order in which the frames ran is lost.
void Report(benchmark::State& state, std::vector<double>& frames)
{
    std::sort(frames.begin(), frames.end());
    double sum = 0.0;
    for (const double value : frames)
        sum += value;
    state.counters["mean_frame_ms"] = frames.empty() ? 0.0 : sum / static_cast<double>(frames.size());
    // The index is rounded down: 200 frames give 198, the second slowest, and 50 frames give 49,
    // the slowest. The empty check comes first because size() - 1 would wrap around at zero.
    state.counters["p99_frame_ms"] =
        frames.empty() ? 0.0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["target_frame_ms"] = TargetMilliseconds;
}

void BM_CitySchedulerFrame(benchmark::State& state)
{
    // Debug text is dropped from before the field is built, so that neither setup nor the timed
    // frames spend time on printing it.
    const PlatformDebugSink previous = PlatformSetDebugSink([](const std::string&) {});
    CityField field;
    RMCityScheduler scheduler(field.application.get());
    const std::vector<RMCity*> none;
    std::vector<double> frames;
    for (auto _ : state)
    {
        state.PauseTiming();
        field.NextFrame();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        scheduler.Run(field.game->GetCities(), field.view, none);
        // The end time is read before push_back runs, so a growing vector does not count in this
        // figure, though it does in the library's own.
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    Report(state, frames);
    PlatformSetDebugSink(previous);
}
BENCHMARK(BM_CitySchedulerFrame)->Unit(benchmark::kMicrosecond);

void BM_EveryCityEveryFrame(benchmark::State& state)
{
    const PlatformDebugSink previous = PlatformSetDebugSink([](const std::string&) {});
    CityField field;
    std::vector<double> frames;
    for (auto _ : state)
    {
        state.PauseTiming();
        field.NextFrame();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        // Takes the cities straight from the field, not from the game's list, so all 60 are
        // updated in each iteration.
        for (const auto& city : field.cities)
        {
            city->Update();
            city->StampUpdateTime();
        }
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    Report(state, frames);
    PlatformSetDebugSink(previous);
}
BENCHMARK(BM_EveryCityEveryFrame)->Unit(benchmark::kMicrosecond);
} // namespace
