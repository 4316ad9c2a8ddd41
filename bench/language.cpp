// Benchmark: loading a language file of 5,000 strings, and expanding tooltip-like macro strings.
#include "vx5/VX5Language.h"
#include "vx5/types/VX5MacroString.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr int32_t StringCount = 5000;

// Single names, compound names and a here-document now and then, like a game's language file.
std::string GeneratedLanguageFile()
{
    std::string text = "%%LANGUAGE=en\n";
    for (int32_t k = 0; k < StringCount; ++k)
    {
        const std::string name = "Category" + std::to_string(k % 50) + "::Member" + std::to_string(k);
        text += "%%NAME=" + name + "\n";
        if (k % 10 == 0)
            text += "%%STRING=<<END\nA longer text for " + name + "\nover two lines with %VALUE%.\nEND\n";
        else
            text += "%%STRING=The text of " + name + " with %VALUE% in it.\n";
    }
    return text;
}

void LoadLanguageFile(benchmark::State& state)
{
    const std::string content = GeneratedLanguageFile();
    for (auto _ : state)
    {
        VX5Language table;
        table.LoadLanguageContent("bench.str", content, "en");
        benchmark::DoNotOptimize(table.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * StringCount);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(content.size()));
}
BENCHMARK(LoadLanguageFile);

// A heading holding a sentence that holds a unit name, refilled and expanded every frame.
void ExpandNestedTooltip(benchmark::State& state)
{
    constexpr uint32_t id = VX5LanguageId("BNCH");
    // The benchmark runs several times in one process; the table keeps its file.
    static const bool loaded =
        (VX5Language::FindTable(id).LoadLanguageContent(
             "tooltip.str",
             "%%LANGUAGE=en\n"
             "%%NAME=Heading\n%%STRING=<<END\n%TITLE%\n%BODY%\nEND\n"
             "%%NAME=Sentence\n%%STRING=%UNIT% moves at %RATE% paces a second, %COUNT% of them.\n"
             "%%NAME=Unit\n%%STRING=The archers of %CITY%\n",
             "en"),
         true);
    benchmark::DoNotOptimize(loaded);
    VX5MacroString unit(L"unit", 3, id);
    VX5MacroString sentence(L"sentence", 2, id);
    VX5MacroString heading(L"heading", 1, id);
    int32_t frame = 0;
    for (auto _ : state)
    {
        unit.SetArgument(L"%CITY%", std::wstring(L"Tarsa"));
        sentence.SetArgument(L"%UNIT%", unit)
            .SetFloatArgument(L"%RATE%", 1.5f + static_cast<float>(frame % 7), 1)
            .SetArgument(L"%COUNT%", frame);
        heading.SetArgument(L"%TITLE%", std::wstring(L"Archers")).SetArgument(L"%BODY%", sentence);
        benchmark::DoNotOptimize(heading.Expand());
        ++frame;
    }
}
BENCHMARK(ExpandNestedTooltip);
} // namespace
