// Benchmarks of page layout passes: a 26-paragraph message log rendered from scratch and re-rendered for a
// hover change on a 400 x 200 page, and a 200-line console text measured and queried for the character
// under a point, in the sample game's Body font at 16 px. The renders draw into a page texture of the
// headless device, and a round whose page holds no drawn texel is refused.
#include "BenchSampleFontApplication.h"
#include "vx5/2d/VX5PageTexture.h"
#include "vx5/GUI/VX5PageLayoutTexture.h"
#include "vx5/VX5FontManager.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
TestApplication& Application()
{
    return BenchSampleFontApplication();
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

// Whether the page's texture holds a texel that a glyph drew (any alpha above 0).
bool DrewAGlyph(VX5PageLayoutTexture& texture)
{
    VX5RasterRegion region;
    if (!texture.GetTexture().Lock(region))
        return false;
    bool drawn = false;
    for (int32_t y = 0; y < region.height && !drawn; ++y)
        for (int32_t x = 0; x < region.width && !drawn; ++x)
            drawn = region.Texel(x, y, 4)[3] != 0;
    texture.GetTexture().Unlock();
    return drawn;
}

// Refuses the round, outside its timing, when it drew nothing: a render that returns before it
// draws would otherwise time nothing at all.
bool RefuseAnEmptyRound(benchmark::State& state, VX5PageLayoutTexture& texture)
{
    state.PauseTiming();
    const bool drawn = DrewAGlyph(texture);
    state.ResumeTiming();
    if (!drawn)
        state.SkipWithError("the round drew no glyph");
    return !drawn;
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
        if (RefuseAnEmptyRound(state, texture))
            break;
    }
}
BENCHMARK(RenderMessageLog)->Unit(benchmark::kMillisecond);

void RenderHoverChange(benchmark::State& state)
{
    VX5PageLayoutTexture texture(&Application());
    Prepare(texture, MessageLog(), 400, 200);
    texture.Update(0.0f);
    if (texture.GetAnchors().empty() || texture.GetAnchors().front().rects.empty())
    {
        state.SkipWithError("the render laid out no link");
        return;
    }
    const VX5IntRect link = texture.GetAnchors().front().rects.front();
    bool inside = false;
    for (auto _ : state)
    {
        inside = !inside;
        texture.UpdateHover(inside ? VX5Point(link.left + 1, link.top + 1) : VX5Point(-1000, -1000));
        texture.Update(0.0f);
        if (RefuseAnEmptyRound(state, texture))
            break;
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
