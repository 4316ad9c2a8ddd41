// Benchmarks of text rasterisation: a line of 16 px glyphs laid out (kerning and advances) and
// rasterised from the sized font's cached outlines into a page texture, against FreeType's own
// FT_Load_Glyph + FT_Render_Glyph of the same glyphs in this program, with the ratio.
#include "support/EntityTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/2d/VX5GlyphRenderer.h"
#include "vx5/VX5FontManager.h"
#include "vx5/types/VX5Colour.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

namespace
{
const std::u32string Line = U"The quick brown fox jumps over the lazy dog, 0123456789 times.";
constexpr uint32_t PixelSize = 16;

// The sample game's fonts, loaded once.
VX5SizedFont& Font()
{
    static TestApplication application(SampleGameDir().wstring());
    static VX5SizedFont* font = nullptr;
    if (font == nullptr)
    {
        application.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        font = &application.GetFontManager().GetFamily("body").GetVariant(VX5FontFamily::Regular).GetSizedFont(PixelSize);
    }
    return *font;
}

struct Page
{
    std::vector<uint8_t> bytes;
    VX5RasterRegion region;

    Page(int32_t width, int32_t height) : bytes(static_cast<size_t>(width) * height * 4, 0)
    {
        region.width = width;
        region.height = height;
        region.pitch = width * 4;
        region.format = VX5Colour::FormatA8R8G8B8;
        region.bits = bytes.data();
    }
};

// Mean processor seconds per glyph of each side, for the ratio.
struct GlyphSeconds
{
    double ours = 0;
    double freetype = 0;
};

GlyphSeconds& MeanSeconds()
{
    static GlyphSeconds seconds;
    return seconds;
}

template <class Round> void TimeGlyphs(benchmark::State& state, double& seconds, Round&& round)
{
    const std::clock_t start = std::clock();
    for (auto _ : state)
        round();
    seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(state.iterations()) /
              static_cast<double>(Line.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Line.size()));
}

// The line laid out glyph by glyph (index, kerning with the previous one, advance) and rasterised
// with a two-stop gradient, as a page layout's render pass does once the outlines are cached.
void LayOutAndRasterise(benchmark::State& state)
{
    VX5SizedFont& font = Font();
    Page page(640, 32);
    VX5ColourList colours;
    colours.Parse(std::string("0#ffffff,100#808080"));
    const int32_t ascender = font.GetAscender();
    const int32_t descender = font.GetDescender();
    TimeGlyphs(state, MeanSeconds().ours,
               [&]
               {
                   VX5GlyphRenderer renderer(page.region, 640, 32, 0, 0);
                   int32_t penX = 0;
                   uint32_t previous = 0;
                   for (const char32_t character : Line)
                   {
                       const uint32_t index = font.GetGlyphIndex(static_cast<uint32_t>(character));
                       if (previous != 0)
                           penX += font.GetKerning(previous, index);
                       VX5GlyphOutline& glyph = font.GetGlyph(index);
                       renderer.DrawGlyph(glyph, penX, ascender, ascender, descender, colours);
                       penX += glyph.GetAdvance();
                       previous = index;
                   }
                   benchmark::DoNotOptimize(page.bytes.data());
               });
}
BENCHMARK(LayOutAndRasterise);

// FreeType alone: each glyph of the line loaded and rendered into FreeType's own bitmap.
void FreeTypeLoadAndRender(benchmark::State& state)
{
    const FT_Face face = Font().GetVariant().GetFace()->GetFace();
    FT_Set_Pixel_Sizes(face, 0, PixelSize);
    std::vector<FT_UInt> indices;
    for (const char32_t character : Line)
        indices.push_back(FT_Get_Char_Index(face, character));
    TimeGlyphs(state, MeanSeconds().freetype,
               [&]
               {
                   for (const FT_UInt index : indices)
                   {
                       if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
                           FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
                           state.SkipWithError("FreeType did not render a glyph");
                       benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
                   }
               });
}
BENCHMARK(FreeTypeLoadAndRender);

// Ours against FreeType's load and render per glyph (above 1 is faster than FreeType).
void GlyphRatio(benchmark::State& state)
{
    const GlyphSeconds& mean = MeanSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(mean.ours);
    if (mean.ours <= 0 || mean.freetype <= 0)
    {
        state.SkipWithError("a side did not run");
        return;
    }
    state.counters["vs_freetype"] = mean.freetype / mean.ours;
    state.counters["ours_us_per_glyph"] = mean.ours * 1e6;
    state.counters["freetype_us_per_glyph"] = mean.freetype * 1e6;
}
BENCHMARK(GlyphRatio)->Iterations(1);
} // namespace
