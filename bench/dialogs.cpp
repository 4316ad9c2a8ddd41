// Benchmarks of the in-game dialogs: opening a dialog in the row and laying the row out again, with
// the quest log and the encyclopedia already open, which should stay at or below 1 ms; showing a
// lone message, centred by its text, in a window that is open already; an encyclopedia article
// whose index lists 100 articles, built and shown at or below 5 ms; and the quest log's list of 30
// objectives rebuilt at or below 5 ms.
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMPediaWindow.h"
#include "game/frontend/RMQuestWindow.h"
#include "game/quests/RMQuestData.h"
#include "game/quests/RMQuestManager.h"
#include "game/quests/RMQuestObjective.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// The running game of the dialog tests, made once per benchmark.
// The host gives the application its headless screen, on which the pages lay their texts out.
class DialogBench : public RMLoadingFixture
{
public:
    DialogBench() : m_scene(std::make_unique<RMEntityGameScene>(App())), m_host(*App(), *m_scene)
    {
        m_scene->SetSize(1.6f, 1.0f);
        RMDialogHost::ProvideButtonRow();
    }
    void TestBody() override {}
    using RMLoadingFixture::Game;

    RMDialogManager& Dialogs() const { return m_scene->GetDialogManager(); }
    const RMDialogHost& Host() const { return m_host; }
    // A language file of the bench's own, loaded into the game's table.
    void LoadStrings(const std::string& content) const
    {
        VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("bench.str", content, "en");
    }
    // The objective files written into the bench's folder and read by the quest manager.
    void LoadObjectives(int32_t count) const
    {
        std::string quest = "<quest>";
        for (int32_t i = 0; i < count; ++i)
        {
            const std::string name = "o" + std::to_string(i);
            m_folder.Write(name + ".xml", "<objective><name>" + name + "</name><title>Bench::Title</title>"
                                              "<pos><x>" + std::to_string(i + 1) + "</x><y>1</y></pos>"
                                              "<task><name>t</name><title>Bench::Title</title></task></objective>");
            quest += "<ObjectiveFile>" + (m_folder.Path() / (name + ".xml")).string() + "</ObjectiveFile>";
        }
        Game().GetQuestManager().Load(VX5XMLTree(std::string_view(quest + "</quest>"), false));
        for (const auto& objective : Game().GetQuestManager().GetObjectives())
            objective->GetRecord()->discovered = true;
    }

private:
    ScopedLanguageTables m_tables{VX5LanguageEngineTable, VX5LanguageGameTable};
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

// The article of a category of 100 articles in the open encyclopedia: its body, title, index of
// 100 titled links and categories line, written into its page.
void BM_ShowIndexOf100Articles(benchmark::State& state)
{
    DialogBench bench;
    std::string strings = "%%LANGUAGE=en\n%%NAME=Bench\n%%STRING=<p>All of them: <span id='index'/></p>\n"
                          "%%NAME=Bench::ARTICLETITLE\n%%STRING=Everything\n";
    for (int32_t i = 0; i < 100; ++i)
    {
        const std::string name = "BenchArticle" + std::to_string(i);
        strings += "%%NAME=" + name + "\n%%CATEGORY=Bench\n%%STRING=<p>Article " + std::to_string(i) + "</p>\n%%NAME=" + name +
                   "::ARTICLETITLE\n%%STRING=Article number " + std::to_string(i) + "\n";
    }
    bench.LoadStrings(strings);
    bench.Dialogs().OpenPedia(0);
    auto& window = dynamic_cast<RMPediaWindow&>(*bench.Host().Window(RMDialogManager::PediaSlot));
    const uint32_t article = VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Bench");
    for (auto _ : state)
        window.ShowArticle(article);
    state.SetLabel("target: at or below 5 ms");
}
BENCHMARK(BM_ShowIndexOf100Articles)->Unit(benchmark::kMicrosecond);

// The quest log's list of 30 discovered objectives, one of them expanded and selected: the lines,
// the page's text and layout, the scroll and the highlight.
void BM_RebuildQuestListOf30Objectives(benchmark::State& state)
{
    DialogBench bench;
    bench.LoadStrings("%%LANGUAGE=en\n%%NAME=Bench::Title\n%%STRING=<b>A goal of the campaign</b>\n");
    bench.LoadObjectives(30);
    RMQuestObjective& selected = *bench.Game().GetQuestManager().GetObjectives()[12];
    bench.Dialogs().OpenQuestWindow(&selected, nullptr, 1);
    auto& window = dynamic_cast<RMQuestWindow&>(*bench.Host().Window(RMDialogManager::QuestSlot));
    for (auto _ : state)
        window.RebuildList();
    state.SetLabel("target: at or below 5 ms");
    RMQuestWindow::ResetSelection();
}
BENCHMARK(BM_RebuildQuestListOf30Objectives)->Unit(benchmark::kMicrosecond);
} // namespace
