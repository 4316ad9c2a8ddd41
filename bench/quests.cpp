// Benchmarks of the quests: linking objectives to their saved records and the one ConsiderAll after a load (both on cold
// caches, as the game runs them), the kill and engagement events of a battle, the tracker's rebuild (its tree alone, and with
// its page's layout, also frame by frame while a brigade that a get-cargo subtask watches is resupplied) and the marker
// pillars of a frame.
#include "BenchBrigadeWorld.h"
#include "BenchColdCaches.h"
#include "BenchHudScene.h"
#include "BenchSharedWorld.h"
#include "game/app/RMApp.h"
#include "game/objects/RMCmdObjectObservers.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestMarker.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestSubTask.h"
#include "game/quests/RMQuestSubTaskSimple.h"
#include "game/quests/RMQuestTask.h"
#include "game/quests/RMQuestTracker.h"
#include "game/world/RMGame.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int TasksPerObjective = 5;
constexpr int DefaultSubtasksPerTask = 4;

// A simple subtask whose goal is never reached, so that ConsiderAll asks every one.
class WaitingSubTask : public RMQuestSubTaskSimple
{
public:
    void Consider() override { benchmark::DoNotOptimize(GetRecord()); }
};

/*
 The given number of objective files of five tasks of four subtasks (or as many as given), each
 objective at its own place off the origin, and the "quest" element of a saved game that names them
 with a record for every objective, task and subtask, all discovered, the tasks tracked when asked.
 The first subtask of the first task may be given whole (with its record, if any); the folder goes
 with the files.
*/
class QuestFiles
{
public:
    QuestFiles(int objectives, int subtasksPerTask, bool tracked, const std::string& firstSubtask = std::string(),
               const std::string& firstSubtaskRecord = std::string())
        : m_folder(std::filesystem::temp_directory_path() /
                   ("bench-quests-" + std::to_string(::getpid()) + "-" + std::to_string(objectives) +
                    (firstSubtask.empty() ? "" : "-own")))
    {
        std::filesystem::create_directories(m_folder);
        std::string files;
        std::string records;
        std::string subtaskRecords;
        for (int o = 0; o < objectives; ++o)
        {
            const std::string name = "objective" + std::to_string(o);
            std::string text = "<o><name>" + name + "</name><pos><x>" + std::to_string(o + 1) + "</x><y>" +
                               std::to_string(2 * o + 1) + "</y></pos>";
            records += "<ObjectiveData><name>" + name + "</name><discovered>true</discovered></ObjectiveData>";
            for (int t = 0; t < TasksPerObjective; ++t)
            {
                const std::string task = "task" + std::to_string(t);
                text += "<task><name>" + task + "</name>";
                records += "<TaskData><name>" + name + "." + task + "</name><discovered>true</discovered>" +
                           (tracked ? "<tracked>true</tracked>" : "") + "</TaskData>";
                for (int s = 0; s < subtasksPerTask; ++s)
                {
                    const std::string subtask = "sub" + std::to_string(s);
                    if (o == 0 && t == 0 && s == 0 && !firstSubtask.empty())
                    {
                        text += firstSubtask;
                        subtaskRecords += firstSubtaskRecord;
                        continue;
                    }
                    text += "<waiting><name>" + subtask + "</name></waiting>";
                    subtaskRecords += "<SubTaskSimpleData><name>" + name + "." + task + "." + subtask +
                                      "</name><accomplished>false</accomplished></SubTaskSimpleData>";
                }
                text += "</task>";
            }
            text += "</o>";
            const std::filesystem::path path = m_folder / (name + ".xml");
            std::ofstream(path) << text;
            files += "<ObjectiveFile>" + path.string() + "</ObjectiveFile>";
        }
        m_element = std::make_unique<VX5XMLTree>(std::string_view("<quest>" + files + records + subtaskRecords + "</quest>"),
                                                 false);
    }
    ~QuestFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    QuestFiles(const QuestFiles&) = delete;
    QuestFiles& operator=(const QuestFiles&) = delete;

    const VX5XMLTree& Element() const { return *m_element; }

private:
    std::filesystem::path m_folder;
    std::unique_ptr<VX5XMLTree> m_element;
};

void RegisterWaitingKind()
{
    RMQuestTask::RegisterSubTaskKind(L"waiting", [] { return std::make_unique<WaitingSubTask>(); });
}

// A game of its own with the quests of the files, loaded.
class QuestWorld
{
public:
    explicit QuestWorld(int objectives, int subtasksPerTask = DefaultSubtasksPerTask)
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_files(objectives, subtasksPerTask, false)
    {
        m_application->SetGame(m_game);
        RegisterWaitingKind();
        Quests().Load(m_files.Element());
    }
    ~QuestWorld() { Quests().Clear(); }

    RMQuestManager& Quests() const { return m_game->GetQuestManager(); }

private:
    std::unique_ptr<RMApp> m_application;
    // Owned by the application.
    RMGame* m_game;
    QuestFiles m_files;
};

// One loaded world per count of objectives, kept for the whole run.
QuestWorld& SharedQuestWorld(int objectives)
{
    return BenchSharedWorld<QuestWorld>(objectives);
}

// The figures of the quest benchmarks at 200 objectives, the base of their growth.
constexpr int BaseObjectives = 200;
constexpr double GrowthTarget = 12.0;

// Runs step over the benchmark's iterations, each on cold caches (as the game runs Link and
// ConsiderAll once after a load), and gives its counters: the mean time against the target at 200
// objectives, and at any other count the growth of the mean over the one at 200 (kept from the run
// at 200, which comes first), against twelve times for ten times the objectives. The same step
// repeated on warm caches is reported beside it (warm_ms, warm_growth): at 200 objectives all of
// the quests' data stays in the caches between runs and at 2,000 it does not, so the warm growth
// shows the cache sizes more than the step.
template <class Step>
void RunAndCount(benchmark::State& state, double& baseSeconds, double& warmBaseSeconds, double targetMilliseconds,
                 const Step& step)
{
    std::chrono::steady_clock::duration cold{};
    for (auto _ : state)
    {
        state.PauseTiming();
        BenchEvictCaches();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        step();
        cold += std::chrono::steady_clock::now() - start;
    }
    const double seconds = std::chrono::duration<double>(cold).count() / static_cast<double>(state.iterations());
    // As many warm runs, after one that brings the data in.
    step();
    const auto warmStart = std::chrono::steady_clock::now();
    for (benchmark::IterationCount run = 0; run < state.iterations(); ++run)
        step();
    const double warmSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - warmStart).count() /
                               static_cast<double>(state.iterations());
    state.counters["warm_ms"] = warmSeconds * 1000.0;
    if (state.range(0) == BaseObjectives)
    {
        baseSeconds = seconds;
        warmBaseSeconds = warmSeconds;
        state.counters["target_ms"] = targetMilliseconds;
    }
    else if (baseSeconds > 0.0)
    {
        state.counters["growth"] = seconds / baseSeconds;
        state.counters["warm_growth"] = warmSeconds / warmBaseSeconds;
        state.counters["target_growth"] = GrowthTarget;
    }
}

// Link of objectives × 5 tasks × 4 subtasks to their records: within 10 ms for 200 objectives, and
// ten times the objectives within twelve times the time.
void BM_QuestLink(benchmark::State& state)
{
    static double baseSeconds = 0.0;
    static double warmBaseSeconds = 0.0;
    QuestWorld& world = SharedQuestWorld(static_cast<int>(state.range(0)));
    RunAndCount(state, baseSeconds, warmBaseSeconds, 10.0, [&]() { world.Quests().Link(); });
    state.counters["subtasks"] = static_cast<double>(world.Quests().GetRegisteredCount());
}
// Each cold run costs a write of the whole eviction buffer besides, so the runs are counted.
constexpr int ColdRuns = 100;
BENCHMARK(BM_QuestLink)
    ->Arg(BaseObjectives)
    ->Arg(10 * BaseObjectives)
    ->Iterations(ColdRuns)
    ->Unit(benchmark::kMillisecond);

// The ConsiderAll after a load over every subtask: within 2 ms for 200 objectives, and ten times
// the objectives within twelve times the time.
void BM_QuestConsiderAll(benchmark::State& state)
{
    static double baseSeconds = 0.0;
    static double warmBaseSeconds = 0.0;
    QuestWorld& world = SharedQuestWorld(static_cast<int>(state.range(0)));
    RunAndCount(state, baseSeconds, warmBaseSeconds, 2.0, [&]() { world.Quests().ConsiderAll(); });
}
BENCHMARK(BM_QuestConsiderAll)
    ->Arg(BaseObjectives)
    ->Arg(10 * BaseObjectives)
    ->Iterations(ColdRuns)
    ->Unit(benchmark::kMillisecond);

// A battle of that many brigades, every tenth holding two more, with 50 kill and 50 engage
// subtasks naming brigades by tag (each with "completeifnotfound" for the kills), discovered and
// with totals that the run never reaches.
class BattleQuests : public BenchBrigadeWorld
{
public:
    static constexpr int Subtasks = 50;

    explicit BattleQuests(int brigades)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("bench-quest-battle-" + std::to_string(::getpid()) + "-" + std::to_string(brigades)))
    {
        for (int b = 0; b < brigades; ++b)
        {
            RMBrigade& brigade = AddBrigade(b % 2, VX5Vector(static_cast<float>(b % 50), static_cast<float>(b / 50)), 10);
            brigade.scriptTag = L"brigade" + std::to_wstring(b);
            m_brigades.push_back(&brigade);
        }
        for (int b = 0; b + 2 < brigades; b += 10)
            for (int held = 1; held <= 2; ++held)
            {
                m_brigades[b + held]->containerLink = m_brigades[b]->GetGameListLink();
                m_brigades[b]->contents.push_back(m_brigades[b + held]->GetGameListLink());
            }
        std::filesystem::create_directories(m_folder);
        std::string text = "<o><name>battle</name><task><name>fight</name>";
        for (int s = 0; s < Subtasks; ++s)
        {
            const std::string tags = "<targettag>Brigade" + std::to_string(s * 7 % brigades) + "</targettag><targettag>brigade" +
                                     std::to_string((s * 13 + 3) % brigades) + "</targettag>";
            text += "<kill><name>kill" + std::to_string(s) + "</name><numtotal>2000000000</numtotal>" + tags +
                    "<allowincontainer>true</allowincontainer><completeifnotfound>true</completeifnotfound></kill>";
            text += "<engage><name>engage" + std::to_string(s) + "</name><numtotal>2000000000</numtotal>" + tags + "</engage>";
        }
        text += "</task></o>";
        const std::filesystem::path path = m_folder / "battle.xml";
        std::ofstream(path) << text;
        const VX5XMLTree element(std::string_view("<quest><ObjectiveFile>" + path.string() +
                                                  "</ObjectiveFile><ObjectiveData><name>battle</name><discovered>true</discovered>"
                                                  "</ObjectiveData><TaskData><name>battle.fight</name><discovered>true</discovered>"
                                                  "</TaskData></quest>"),
                                 false);
        Quests().Load(element);
    }
    ~BattleQuests()
    {
        Quests().Clear();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    RMQuestManager& Quests() const { return m_game->GetQuestManager(); }
    RMBrigade& Brigade(size_t index) const { return *m_brigades[index % m_brigades.size()]; }

private:
    std::vector<RMBrigade*> m_brigades;
    std::filesystem::path m_folder;
};

// One engagement reported to the 50 engage subtasks, through what the brigade holds: within 5 µs
// with 500 brigades on one core.
void BM_QuestEngageEvent(benchmark::State& state)
{
    BattleQuests battle(static_cast<int>(state.range(0)));
    size_t next = 0;
    for (auto _ : state)
        battle.Quests().ConsiderEngageSubTasks(&battle.Brigade(next++));
}
BENCHMARK(BM_QuestEngageEvent)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// One brigade gone, reported to the 50 kill subtasks: within 20 µs with 500 brigades.
void BM_QuestKillEvent(benchmark::State& state)
{
    BattleQuests battle(static_cast<int>(state.range(0)));
    size_t next = 0;
    for (auto _ : state)
        battle.Quests().ConsiderKillSubTasks(&battle.Brigade(next++));
}
BENCHMARK(BM_QuestKillEvent)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The look for targets left that a kill subtask with "completeifnotfound" makes when it is
// considered, over every brigade of the battle: it grows with brigades times tags.
void BM_QuestKillTargetsLeft(benchmark::State& state)
{
    BattleQuests battle(static_cast<int>(state.range(0)));
    for (auto _ : state)
        battle.Quests().ConsiderAll();
}
BENCHMARK(BM_QuestKillTargetsLeft)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The tracker's tree of ten tracked tasks of five subtasks each, built afresh as every tracked
// change or subtask completion builds it.
void BM_QuestTrackerRebuild(benchmark::State& state)
{
    QuestWorld world(2, 5);
    for (const auto& objective : world.Quests().GetObjectives())
        for (const auto& task : objective->GetTasks())
            task->GetRecord()->tracked = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(RMQuestTracker::BuildTree(world.Quests().GetObjectives()));
}
BENCHMARK(BM_QuestTrackerRebuild)->Unit(benchmark::kMicrosecond);

/*
 The sample HUD's tracker page ("QuestTracker" of type "gamescenesmalltext", in the sample's fonts)
 in a game scene that is the game's, with the sample's texts; two objectives of five tracked tasks of
 five subtasks, the first of them a get-cargo subtask that watches the brigade "carts" fill up to
 1000 supplies.
*/
class TrackerWorld
{
public:
    static constexpr float CargoTotal = 1000.0f;

    TrackerWorld()
        : m_hud(1.3333f, 1280, 720),
          m_files(2, 5, true, "<getcargo><name>sub0</name><scripttag>carts</scripttag><cargoamount>1000</cargoamount></getcargo>")
    {
        RMApp& application = *m_hud.application;
        application.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        application.GetEntityManager()->LoadEntityFile(VX5FileReference(L"resources\\entities\\gui\\scenes\\game scene.xnt"));
        m_panel = dynamic_cast<VX5EntityGUIPageLayout*>(application.GetEntityManager()->AddEntity(
            {.className = "guipage", .typeName = "gamescenesmalltext"}, VX5EntityBaseType::ClassId));
        if (m_panel == nullptr)
            std::abort();
        m_hud.items->AddChild(m_panel, "QuestTracker", 0.0f);
        m_panel->SetRect(1.3333f - 0.42f, 0.1f, 0.4f, 0.3f);
        m_hud.game->SetGameScene(m_hud.scene.get());

        m_type = std::make_unique<RMBrigadeType>(&application, nullptr);
        m_type->IncrementUseCount();
        m_carts = std::make_unique<BenchIdleBrigade>(&application, m_type.get());
        m_carts->AssignID(0xFFFF, 0x10000);
        m_carts->scriptTag = L"carts";
        RegisterWaitingKind();
        Quests().Load(m_files.Element());
    }
    ~TrackerWorld()
    {
        Quests().Clear();
        m_hud.game->SetGameScene(nullptr);
        m_hud.scene.reset();
        m_carts.reset();
    }

    RMQuestManager& Quests() const { return m_hud.game->GetQuestManager(); }
    VX5EntityGUIPageLayout& Panel() const { return *m_panel; }
    // One frame of a resupply: the carts gain that much food and tell those that follow them.
    void Resupply(float amount) const
    {
        float& food = m_carts->cargo[RMCmdObject::CargoSupplies].amount;
        // Emptied again once full, so that every frame fills as the first ones did.
        food = food + amount >= CargoTotal ? 0.0f : food + amount;
        RMRefreshObservers(*m_carts);
    }

private:
    ScopedSampleGameStrings m_strings;
    BenchHudScene m_hud;
    QuestFiles m_files;
    VX5EntityGUIPageLayout* m_panel = nullptr;
    std::unique_ptr<RMBrigadeType> m_type;
    std::unique_ptr<BenchIdleBrigade> m_carts;
};

// The tracker's ten tracked tasks of five subtasks built and laid out in its page, as each tracked
// change or subtask completion does.
void BM_QuestTrackerRebuildAndLayout(benchmark::State& state)
{
    TrackerWorld world;
    for (auto _ : state)
        world.Quests().UpdateTracker();
    if (world.Panel().GetTextSize().y <= 0.0f)
        state.SkipWithError("the tracker's page laid nothing out");
}
BENCHMARK(BM_QuestTrackerRebuildAndLayout)->Unit(benchmark::kMicrosecond);

// Frames of a resupply of the watched brigade at a third of a supply a frame (a day's fill at 60
// frames a second): the tracker is rebuilt only on the frames whose whole count changes.
void BM_QuestTrackerDuringResupply(benchmark::State& state)
{
    TrackerWorld world;
    constexpr float PerFrame = 1.0f / 3.0f;
    const uint32_t before = world.Quests().GetTrackerUpdateCount();
    for (auto _ : state)
        world.Resupply(PerFrame);
    const double rebuilds = world.Quests().GetTrackerUpdateCount() - before;
    state.counters["rebuilds_per_frame"] = rebuilds / static_cast<double>(state.iterations());
    state.counters["expected_per_frame"] = PerFrame;
}
BENCHMARK(BM_QuestTrackerDuringResupply)->Unit(benchmark::kMicrosecond);

// One frame of 100 objectives in view: each pillar's pieces made and each marker hit-tested. It
// should stay under 0.1 ms.
void BM_QuestMarkersOfAFrame(benchmark::State& state)
{
    QuestWorld world(100);
    const VX5Matrix viewProjection = VX5Matrix::Identity();
    for (auto _ : state)
    {
        float nearest = 1e30f;
        for (const auto& objective : world.Quests().GetObjectives())
        {
            benchmark::DoNotOptimize(RMQuestMarker::Pieces(*objective, 0.5f, true));
            float depth = 0.0f;
            if (objective->HitTestMarker(VX5Vector(10.0f, 5.0f), VX5Vector(1.0f, 0.0f), VX5Vector(0.0f, 1.0f),
                                         viewProjection, depth) &&
                depth < nearest)
                nearest = depth;
        }
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_QuestMarkersOfAFrame)->Unit(benchmark::kMicrosecond);
} // namespace
