// Benchmarks of entity-definition loading: a generated folder of a few thousand small definition
// files in both forms, and one definition with a few hundred children.
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"

#include "platform/PlatformDebugOutput.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{
// A folder below the system's temporary folder, removed with its files at the end.
class GeneratedFolder
{
public:
    GeneratedFolder()
    {
        std::random_device seed;
        m_path = std::filesystem::temp_directory_path() / ("quendral-entity-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(m_path);
    }
    ~GeneratedFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    GeneratedFolder(const GeneratedFolder&) = delete;
    GeneratedFolder& operator=(const GeneratedFolder&) = delete;

    void Write(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::wstring WideText() const { return m_path.wstring(); }

private:
    std::filesystem::path m_path;
};

// An application whose entity file system is the folder, with the built-in prototypes.
class BenchApplication : public VX5App
{
public:
    explicit BenchApplication(const std::wstring& folder)
    {
        auto* expressions = new VX5ExpressionManager();
        expressions->Initialize(this);
        SetExpressionManager(expressions);
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        files->Mount(new VX5Win32FileSystem(folder), VX5FourCC("ENTS"));
        SetFileManager(files);
        auto* entities = new VX5EntityManager();
        entities->Init(this);
        SetEntityManager(entities);
        RegisterPrototypes();
    }
};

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
void WriteDefinitionFolder(const GeneratedFolder& folder, int32_t count)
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
    GeneratedFolder folder;
    WriteDefinitionFolder(folder, count);
    const QuietDebugOutput quiet;
    for (auto _ : state)
    {
        BenchApplication application(folder.WideText());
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
    GeneratedFolder folder;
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
        BenchApplication application(folder.WideText());
        application.GetEntityManager()->LoadEntityFile(VX5FileReference(L"big.xnt"));
        if (application.GetEntityManager()->GetTypes().size() != 1)
            state.SkipWithError("the definition was not loaded");
        benchmark::ClobberMemory();
    }
    state.counters["files/s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadDefinitionWithManyChildren)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
