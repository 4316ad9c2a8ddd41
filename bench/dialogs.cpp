// Benchmarks of the in-game dialogs: opening a dialog in the row and laying the row out again, with
// the quest log and the encyclopedia already open, which should stay at or below 1 ms; and showing a
// lone message, centred by its text, in a window that is open already.
#include "game/frontend/RMDialogTestSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The running game of the dialog tests, made once per benchmark.
class DialogBench : public RMLoadingFixture
{
public:
    DialogBench() : m_scene(std::make_unique<RMEntityGameScene>(App())), m_host(*App(), *m_scene)
    {
        m_scene->SetSize(1.6f, 1.0f);
        RMDialogHost::ProvideButtonRow();
    }
    void TestBody() override {}

    RMDialogManager& Dialogs() const { return m_scene->GetDialogManager(); }
    const RMDialogHost& Host() const { return m_host; }

private:
    ScopedLanguageTables m_tables{VX5LanguageEngineTable};
    std::unique_ptr<RMEntityGameScene> m_scene;
    RMDialogHost m_host;
};

// One opening of the general pool beside the open quest log and encyclopedia: creation, set-up,
// room, layout; then its closing and removal, outside the timing.
void BM_OpenDialogInTheRow(benchmark::State& state)
{
    DialogBench bench;
    bench.Dialogs().ToggleDialog(RMDialogManager::QuestSlot);
    bench.Dialogs().ToggleDialog(RMDialogManager::PediaSlot);
    for (auto _ : state)
    {
        bench.Dialogs().ToggleDialog(RMDialogManager::GeneralPoolSlot);
        state.PauseTiming();
        bench.Dialogs().CloseDialog(RMDialogManager::GeneralPoolSlot);
        bench.Host().NextFrame();
        state.ResumeTiming();
    }
    state.SetLabel("target: at or below 1 ms");
}
BENCHMARK(BM_OpenDialogInTheRow)->Unit(benchmark::kMicrosecond);

// A second message in the open, centred message window: its texts and the layout pass that reads
// the new text height.
void BM_ShowMessageAgain(benchmark::State& state)
{
    DialogBench bench;
    bench.Dialogs().ShowMessage(L"<p>First</p>", L"Title", true);
    for (auto _ : state)
        bench.Dialogs().ShowMessage(L"<p>The council has given you the army.</p>", L"Korthen", true);
    state.SetLabel("target: at or below 1 ms");
}
BENCHMARK(BM_ShowMessageAgain)->Unit(benchmark::kMicrosecond);
} // namespace
