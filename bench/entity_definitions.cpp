// Benchmarks of entity-definition loading: a generated folder of a few thousand small definition
// files in both forms, and one definition with a few hundred children.
#include "BenchDefinitionFolder.h"

#include "vx5/files/VX5FileReference.h"

#include "platform/PlatformDebugOutput.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace
{
std::string SmallXMLDefinition(int32_t index)
{
    return "<?xml version=\"1.0\"?>\n<entity>\n\t<class>guibutton</class>\n\t<type>button" +
           std::to_string(index) +
           "</type>\n\t<var id=\"width\">0.3</var>\n\t<var id=\"height\">Vars.width 0.5 *</var>\n"
           "\t<label>Button " +
           std::to_string(index) + "</label>\n</entity>\n";
}

std::string SmallBraceDefinition(int32_t index)
{
    return "# generated\nclass = guiwindow\ntype = panel" + std::to_string(index) +
           "\nwidth = 0.5\nheight = 0.25\nlayers = back, middle, front\n";
}

// The files of the definitions folder: half XML, half brace text, in folders of a hundred.
void WriteDefinitionFolder(const BenchDefinitionFolder& folder, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        const std::string sub = "group" + std::to_string(i / 100) + "/";
        if (i % 2 == 0)
            folder.Write(sub + "button" + std::to_string(i) + ".xnt", SmallXMLDefinition(i));
        else
            folder.Write(sub + "panel" + std::to_string(i) + ".ent", SmallBraceDefinition(i));
    }
}

// Loading writes nothing to the debugger output except what the benchmark should not measure.
class QuietDebugOutput
{
public:
    QuietDebugOutput() : m_previous(PlatformSetDebugSink([](const std::string&) {})) {}
    ~QuietDebugOutput() { PlatformSetDebugSink(std::move(m_previous)); }

private:
    PlatformDebugSink m_previous;
};
} // namespace

// Every file of the folder, read into a fresh manager per iteration.
static void BM_LoadAllEntityFiles(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    const BenchDefinitionFolder folder("quendral-entity-bench-");
    WriteDefinitionFolder(folder, count);
    const QuietDebugOutput quiet;
    for (auto _ : state)
    {
        BenchDefinitionApplication application(folder.WideText());
        application.GetEntityManager()->LoadAllEntityFiles();
        if (application.GetEntityManager()->GetTypes().size() != static_cast<size_t>(count))
            state.SkipWithError("not every definition was loaded");
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["files/s"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadAllEntityFiles)->Arg(3000)->Unit(benchmark::kMillisecond);

// One definition with the given number of "var" children and as many other children, loaded
// through LoadEntityFile (reading the file, building the tree and the type).
static void BM_LoadDefinitionWithManyChildren(benchmark::State& state)
{
    const int32_t children = static_cast<int32_t>(state.range(0));
    const BenchDefinitionFolder folder("quendral-entity-bench-");
    std::string text = "<entity>\n\t<class>guiscene</class>\n\t<type>big</type>\n";
    for (int32_t i = 0; i < children; ++i)
    {
        text += "\t<var id=\"v" + std::to_string(i) + "\">" + std::to_string(i) + " 2 *</var>\n";
        text += "\t<element" + std::to_string(i) + ">text " + std::to_string(i) + "</element" +
                std::to_string(i) + ">\n";
    }
    text += "</entity>\n";
    folder.Write("big.xnt", text);
    const QuietDebugOutput quiet;
    for (auto _ : state)
    {
        BenchDefinitionApplication application(folder.WideText());
        application.GetEntityManager()->LoadEntityFile(VX5FileReference(L"big.xnt"));
        if (application.GetEntityManager()->GetTypes().size() != 1)
            state.SkipWithError("the definition was not loaded");
        benchmark::ClobberMemory();
    }
    state.counters["files/s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadDefinitionWithManyChildren)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
