// Benchmarks of the loading scene: one frame's own work while a step runs (the step itself does
// nothing), which should stay below 0.2 ms; and a whole start of 200 empty steps with its fades, which
// reports the load-time statistic "TotalLoad" and the slowest frame.
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/frontend/RMEntityLoadingSceneType.h"
#include "game/world/NullLoadItem.h"
#include "game/world/RMGame.h"
#include "platform/PlatformClock.h"
#include "platform/PlatformDebugOutput.h"
#include "support/GUITestApplication.h"
#include "support/HeadlessApplication.h"
#include "support/TempFolder.h"
#include "vx5/GUI/VX5RootWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace
{
// Times the loading scene in a headless application built from scratch. The frame benchmark holds
// the scene in one loading state with a step that never finishes, then times its Think alone and
// reports the cost as a share of this budget: a frame of 50 us gives 0.25. The whole-start
// benchmark drives the root window until the game has no loading scene left, and reads the load
// time out of the captured debug text. Both swap the process-wide debug sink and put the former
// one back.
constexpr double BudgetSeconds = 0.2e-3;

// The loading scene's layout: plain windows and two page layouts for its seven controls.
const std::string Layout =
    "<entity><class>RMLoadingScene</class><type>RMLoadingScene</type>"
    "<guielement><ent type=\"stringlist\">guiwindow, part</ent><name>AmbervaleLogo</name></guielement>"
    "<guielement><ent type=\"stringlist\">guiwindow, part</ent><name>Background</name></guielement>"
    "<guielement><ent type=\"stringlist\">guiwindow, part</ent><name>Title</name></guielement>"
    "<guielement><ent type=\"stringlist\">guiwindow, part</ent><name>LoadingShield</name></guielement>"
    "<guielement><ent type=\"stringlist\">guiwindow, part</ent><name>ProgressBar</name>"
    "<pos type=\"stringlist\">0.1, 0.9, parent.width 0.2 -, 0.04</pos></guielement>"
    "<guielement><ent type=\"stringlist\">guipage, text</ent><name>Status</name></guielement>"
    "<guielement><ent type=\"stringlist\">guipage, text</ent><name>ImportantStatus</name></guielement>"
    "</entity>"
    "<entity><class>guiwindow</class><type>part</type></entity>"
    "<entity><class>guipage</class><type>text</type></entity>";

// A step that never ends and does nothing.
class IdleItem : public LoadItem
{
public:
    IdleItem() : LoadItem(nullptr) {}
    int32_t Step(float* progress) override
    {
        *progress = 0.5f;
        return 1;
    }
    // The answer never changes, so the step cannot complete and the measured frames all find it
    // still running.
    bool IsDone() override { return false; }
};

// An application with a headless screen, the root window, the scene's types and a game.
struct LoadingApplication
{
    // The order matters: the entity types are defined last, on an application that already has its
    // game, display and Init, and Add() relies on them.
    LoadingApplication() : application(std::make_unique<RMApp>(nullptr))
    {
        RMSetUpLoadingApplication(*application, folder.Path());
        application->SetGame(new RMGame(application.get()));
        AttachHeadlessDisplay(*application, 640, 480);
        // The qualified call runs VX5App's own Init even if RMApp overrides it.
        application->VX5App::Init();
        DefineEntityTypes(*application, Layout);
        // Add() names this type as the next scene, so it must be defined before a start can run to
        // its end.
        DefineEntityTypes(*application, "<entity><class>RMGameScene</class><type>RMGameScene</type></entity>");
    }
    RMEntityLoadingScene* Add()
    {
        auto* scene = dynamic_cast<RMEntityLoadingScene*>(application->GetEntityManager()->AddEntityFromSpec(
            {.className = "RMLoadingScene", .typeName = "RMLoadingScene"}, RMEntityLoadingSceneType::ClassId));
        scene->SetNextScene("RMGameScene", "RMGameScene");
        return scene;
    }

    // Declared before the application, so the folder exists when the constructor uses its path and
    // is removed only after the application is gone.
    TempFolder folder;
    std::unique_ptr<RMApp> application;
};

void BM_LoadingSceneFrame(benchmark::State& state)
{
    const PlatformDebugSink previous = PlatformSetDebugSink([](const std::string&) {});
    LoadingApplication loading;
    RMEntityLoadingScene* scene = loading.Add();
    scene->AddItem(std::make_unique<IdleItem>());
    VX5RootWindow& root = *loading.application->GetRootWindow();
    root.AddChild(scene, std::string(), 0.0f);
    // Untimed warm-up in coarse steps of 100: it goes on while the state is not LoadWithLogo or
    // the queue still holds three or more items.
    while (scene->GetState() != RMEntityLoadingScene::LoadingState::LoadWithLogo ||
           scene->GetQueue().size() > 2)
        root.Think(100.0f);
    // Think is called on the scene itself, not through the root window, so the rest of the window
    // tree stays out of the figure.
    for (auto _ : state)
        scene->Think(16.0f);
    // The part of the 0.2 ms a frame may take: seconds per frame over the budget.
    state.counters["budget_share"] = benchmark::Counter(BudgetSeconds, benchmark::Counter::kIsIterationInvariantRate |
                                                                                 benchmark::Counter::kInvert);
    PlatformSetDebugSink(previous);
}
BENCHMARK(BM_LoadingSceneFrame)->Unit(benchmark::kMicrosecond);

// Setup and teardown of the application lie inside the timed loop, so the reported time covers
// them as well as the loading.
void BM_LoadingSceneWholeStart(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string debug;
        const PlatformDebugSink previous = PlatformSetDebugSink([&debug](const std::string& text) { debug += text; });
        LoadingApplication loading;
        RMEntityLoadingScene* scene = loading.Add();
        for (int k = 0; k < 200; ++k)
            scene->AddItem(std::make_unique<NullLoadItem>(loading.application.get()));
        VX5RootWindow& root = *loading.application->GetRootWindow();
        root.AddChild(scene, std::string(), 0.0f);
        double slowest = 0.0;
        while (loading.application->GetGame()->GetLoadingScene() != nullptr)
        {
            const auto begin = std::chrono::steady_clock::now();
            root.Think(16.0f);
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
        // The sink writes into this iteration's local string, so it must be replaced before that
        // string is destroyed.
        PlatformSetDebugSink(previous);
        const size_t at = debug.find("TotalLoad: ");
        // The label is 11 characters long, so "TotalLoad: 3.5" yields 3.5; -1 means the label was
        // not found.
        state.counters["TotalLoad_s"] = at == std::string::npos ? -1.0 : std::stod(debug.substr(at + 11));
        // Counters are assigned, not summed, so the last iteration's values are the ones reported.
        state.counters["slowest_frame_ms"] = slowest;
    }
}
BENCHMARK(BM_LoadingSceneWholeStart)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
