// Benchmarks of page layout passes: a 26-paragraph message log rendered from scratch and re-rendered for a
// hover change on a 400 x 200 page, and a 200-line console text measured and queried for the character
// under a point, in the sample game's Body font at 16 px.
#include "support/EntityTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/GUI/VX5PageLayoutTexture.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5FreeTypeLibrary.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
TestApplication& Application()
{
    // The library first, so that it outlives the application's fonts at exit.
    static const bool library = (VX5FreeTypeLibrary::Instance(), true);
    static TestApplication application(SampleGameDir().wstring());
    (void)library;
    static bool loaded = false;
    if (!loaded)
    {
        application.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        loaded = true;
    }
    return application;
}

// A texture of the Body font at 16 px on a page of that size showing the mark-up.
void Prepare(VX5PageLayoutTexture& texture, const std::string& markup, int32_t width, int32_t height)
{
    VX5FontDesc style;
    style.family = &Application().GetFontManager().GetFamily("body");
    style.emHeight = 16;
    texture.SetFont(style);
    texture.SetSize(VX5Point(width, height));
    texture.SetDocument(VX5XMLTree("<text>" + markup + "</text>", false));
}

std::string MessageLog()
{
    std::string log;
    for (int32_t line = 0; line < 26; ++line)
        log += "<p align='left' style='margin-bottom:0.1'>Day " + std::to_string(line) +
               ": the <b>3rd brigade</b> reached <a gotoid='" + std::to_string(line) +
               "'>Korthen</a> and made camp by the river.</p>";
    return log;
}

std::string ConsoleText()
{
    std::string text;
    for (int32_t line = 0; line < 200; ++line)
        text += "&gt; echo line " + std::to_string(line) + " of the console output<br/>";
    return text;
}

void RenderMessageLog(benchmark::State& state)
{
    VX5PageLayoutTexture texture(&Application());
    Prepare(texture, MessageLog(), 400, 200);
    texture.Update(0.0f);
    for (auto _ : state)
    {
        texture.MarkChanged();
        texture.Update(0.0f);
    }
}
BENCHMARK(RenderMessageLog)->Unit(benchmark::kMillisecond);

void RenderHoverChange(benchmark::State& state)
{
    VX5PageLayoutTexture texture(&Application());
    Prepare(texture, MessageLog(), 400, 200);
    texture.Update(0.0f);
    const VX5IntRect link = texture.GetAnchors().front().rects.front();
    bool inside = false;
    for (auto _ : state)
    {
        inside = !inside;
        texture.UpdateHover(inside ? VX5Point(link.left + 1, link.top + 1) : VX5Point(-1000, -1000));
        texture.Update(0.0f);
    }
}
BENCHMARK(RenderHoverChange)->Unit(benchmark::kMillisecond);

void MeasureConsole(benchmark::State& state)
{
    VX5PageLayoutTexture texture(&Application());
    Prepare(texture, ConsoleText(), 600, 300);
    for (auto _ : state)
        benchmark::DoNotOptimize(texture.Measure());
}
BENCHMARK(MeasureConsole)->Unit(benchmark::kMillisecond);

void FindCharAtPosInConsole(benchmark::State& state)
{
    VX5PageLayoutTexture texture(&Application());
    Prepare(texture, ConsoleText(), 600, 300);
    // The last line's text, found near the bottom of the laid-out console.
    const VX5XMLTree& document = texture.GetDocument();
    const VX5XMLCData* last = nullptr;
    for (const VX5XMLElement* child : document.GetChildren())
        if (const VX5XMLCData* data = child->AsCData())
            last = data;
    const VX5Point size = texture.Measure();
    for (auto _ : state)
        benchmark::DoNotOptimize(texture.FindCharAtPos(VX5Point(40, size.y - 8), last->text));
}
BENCHMARK(FindCharAtPosInConsole)->Unit(benchmark::kMillisecond);
} // namespace
