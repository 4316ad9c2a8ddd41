// Benchmarks of the HUD's running texts: a line entering a full message log (26 paragraphs) with the layout and
// render of its 400 x 200 page in the sample game's Body font at 16 px, and the frames in which neither the
// caption nor the season line changes. Targets: the line at or under 1.5 ms; the two unchanged frames together
// under 5 us.
#include "BenchSampleFontApplication.h"
#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMMessageLog.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5PageLayoutTexture.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
TestApplication& Application()
{
    return BenchSampleFontApplication();
}

std::unique_ptr<VX5XMLTree> Message(int32_t number)
{
    auto message = std::make_unique<VX5XMLTree>(L"line");
    message->AddChild(new VX5XMLCData(L"Day " + std::to_wstring(number) + L": the "));
    message->AddChild(new VX5XMLTree(L"b", new VX5XMLCData(L"3rd brigade")));
    auto* anchor = new VX5XMLTree(L"a", new VX5XMLCData(L"Korthen"));
    anchor->SetAttribute(L"gotoid", new VX5XMLCData(std::to_wstring(number)));
    message->AddChild(new VX5XMLCData(L" reached "));
    message->AddChild(anchor);
    message->AddChild(new VX5XMLCData(L" and made camp by the river."));
    return message;
}

void LineIntoFullLog(benchmark::State& state)
{
    VX5PageLayoutTexture texture(&Application());
    VX5FontDesc style;
    style.family = &Application().GetFontManager().GetFamily("body");
    style.emHeight = 16;
    texture.SetFont(style);
    texture.SetSize(VX5Point(400, 200));
    texture.SetDocument(VX5XMLTree());
    RMMessageLog log;
    int32_t number = 0;
    // Full: 26 paragraphs, the priming ones gone.
    for (; number < 30; ++number)
    {
        log.Add(Message(number), RMMessageLog::NoSound, false, true);
        log.EnterNext(texture.GetDocument());
    }
    texture.MarkChanged();
    texture.Update(0.0f);
    for (auto _ : state)
    {
        log.Add(Message(++number), RMMessageLog::NoSound, false, true);
        log.EnterNext(texture.GetDocument());
        texture.MarkChanged();
        texture.Update(0.0f);
    }
    if (texture.GetDocument().GetChildren().front()->AsTree()->GetChildren().size() != 26)
        state.SkipWithError("the log does not hold 26 lines");
}
BENCHMARK(LineIntoFullLog)->Unit(benchmark::kMillisecond);

// The season lines of the game's table, so that the unchanged frame finds its entry.
void AddSeasonLines()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    static const char text[] = "Early winter";
    VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
    for (const char* season : {"Num1361", "Num1359", "Num1360", "Num1355"})
        for (const char* third : {"Num1356", "Num1358", "Num1357"})
        {
            std::string name = std::string(season) + "::" + third;
            table.AddString(name, text, text + sizeof(text) - 1, true);
        }
}

void UnchangedCaptionAndSeasonFrame(benchmark::State& state)
{
    AddSeasonLines();
    auto application = std::make_unique<RMApp>(nullptr);
    application->SetGame(new RMGame(application.get()));
    auto scene = std::make_unique<RMEntityGameScene>(application.get());
    RMCaptionManager& captions = scene->GetCaptionManager();
    captions.QueueCaption(VX5XMLTree(L"b", new VX5XMLCData(L"The harvest is in")), 1.0e9);
    captions.Think(0.0, false);
    scene->UpdateSeason();
    double now = 0.0;
    for (auto _ : state)
    {
        now += 0.016;
        captions.Think(now, false);
        scene->UpdateSeason();
    }
    if (captions.GetShownId() != captions.GetLastId())
        state.SkipWithError("the caption left the screen");
    scene.reset();
}
BENCHMARK(UnchangedCaptionAndSeasonFrame)->Unit(benchmark::kMicrosecond);
} // namespace
