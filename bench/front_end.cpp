// Benchmarks of the front end on the sample game's layouts and strings: rebuilding the controls page of the
// options list with its bindings expanded, which should stay at or below 2 ms; and one frame of an open
// title scene without re-layout, which should stay below 0.1 ms.
#include "game/RMLoadingApplicationSetup.h"
#include "game/app/RMApp.h"
#include "game/frontend/RMFrontEndLayouts.h"
#include "game/frontend/RMOptionsScene.h"
#include "game/frontend/RMTitleSceneWindow.h"
#include "game/world/RMGame.h"
#include "support/HeadlessApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISceneType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
// Both budgets are in seconds, the unit in which the benchmark library measures time for its rate
// counters, so the ratio needs no conversion.
constexpr double OptionsBudgetSeconds = 2e-3;
constexpr double TitleBudgetSeconds = 0.1e-3;

// A running game on a 640 x 480 headless screen with the sample's strings, bindings and front-end
// layouts, its sound detail off.
struct FrontEnd
{
    FrontEnd() : application(std::make_unique<RMApp>(nullptr))
    {
        {
            // The inner block ends this object's life right after the tables are loaded, so it is
            // gone before the application is set up.
            const ScopedCurrentFolder sample(SampleGameDir());
            VX5LoadLanguageTables("en");
        }
        RMSetUpLoadingApplication(*application, folder.Path());
        application->SetGame(new RMGame(application.get()));
        AttachHeadlessDisplay(*application, 640, 480);
        // The qualified name calls the base class's Init directly, even if RMApp overrides it.
        application->VX5App::Init();
        application->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::Off;
        VX5XMLTree controls;
        controls.LoadFile((SampleGameDir() / "controls.xml").wstring());
        application->GetInputManager().LoadSettings(controls);
        const struct
        {
            const char* file;
            std::vector<std::string> sprites;
        } layouts[] = {{"gui elements/panels.xnt", {}},
                       {"gui elements/scroll bars.xnt", {}},
                       {"dialogs/message box.xnt", {}},
                       {"scenes/options scene.xnt", {}},
                       {"scenes/title scene window.xnt", {}}};
        for (const auto& layout : layouts)
        {
            // Each layout is written before the load below, which names the same relative path.
            // All five must be loaded before the title scene is made.
            folder.Write("resources/entities/gui/" + std::string(layout.file),
                         RMHeadlessFrontEndLayout(layout.file, layout.sprites));
            application->GetEntityManager()->LoadEntityFile(
                VX5FileReference("resources/entities/gui/" + std::string(layout.file)));
        }
        auto* made = application->GetEntityManager()->AddEntity(
            {.className = "RMTitleSceneWindow", .typeName = "RMTitleSceneWindow"}, VX5EntityGUISceneType::ClassId);
        title = dynamic_cast<RMTitleSceneWindow*>(made);
        // The width matches the headless screen's shape: 640 / 480 = 1.3333 for a height of 1.
        title->SetSize(1.3333f, 1.0f);
        title->SetStartMenu(false);
        application->GetRootWindow()->AddChild(title, std::string(), 0.0f);
    }

    // Members are destroyed in reverse order, so the application goes first, while the folder and
    // the language tables still exist. Keep it declared after them.
    ScopedLanguageTables tables;
    TempFolder folder;
    std::unique_ptr<RMApp> application;
    RMTitleSceneWindow* title = nullptr;
};

void BM_OptionsControlsPage(benchmark::State& state)
{
    FrontEnd frontEnd;
    // The options scene is looked up only after this click. The next two clicks choose the page,
    // and all of it stays outside the timed loop.
    frontEnd.title->FindPageLayout("Buttons", true)->ClickLink(L"options");
    auto* scene = dynamic_cast<RMOptionsScene*>(frontEnd.title->FindChild("RMOptionsScene", VX5FourCC("UNKN"), true));
    scene->FindPageLayout("Header", true)->ClickLink(L"gameplay");
    scene->FindPageLayout("OptionsList", true)->ClickLink(L"controls");
    for (auto _ : state)
        scene->RefreshOptionsList();
    // The rate flag gives budget x iterations / CPU time, and the invert flag turns that over,
    // leaving mean time per iteration / budget. A mean of 1 ms against 2 ms shows 0.5; above 1 is
    // over budget.
    state.counters["budget_share"] = benchmark::Counter(
        OptionsBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OptionsControlsPage)->Unit(benchmark::kMicrosecond);

void BM_TitleSceneFrame(benchmark::State& state)
{
    FrontEnd frontEnd;
    VX5RootWindow& root = *frontEnd.application->GetRootWindow();
    // Open, faded in and laid out.
    for (int frame = 0; frame < 70; ++frame)
        root.Think(16.67f);
    // The 70 untimed frames cover about 1.17 s (70 x 16.67 ms) and run through the root window.
    // Here the title alone thinks, so the root's own work is not counted.
    for (auto _ : state)
        frontEnd.title->Think(16.67f);
    state.counters["budget_share"] = benchmark::Counter(
        TitleBudgetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The unit changes only the printed times: the 0.1 ms budget reads as 100 there, while
// budget_share stays a plain ratio.
BENCHMARK(BM_TitleSceneFrame)->Unit(benchmark::kMicrosecond);
} // namespace
