// Benchmark: reading and writing a generated 10 MB XML text document, beside libxml2's xmllint reading the
// same file.
#include "vx5/VX5Random.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr size_t DocumentBytes = 10 * 1024 * 1024;

// A saved-game-like document: many units with attributes, typed values, lists, a little free
// text with markup characters and non-ASCII letters, nested orders, in the indented form.
std::unique_ptr<VX5XMLTree> MakeDocument()
{
    VX5Random random(5);
    auto root = std::make_unique<VX5XMLTree>(L"scenario");
    root->SetAttribute(L"version", new VX5XMLInt(3));
    size_t estimate = 0;
    for (int32_t id = 1; estimate < DocumentBytes; ++id)
    {
        auto* unit = new VX5XMLTree(
            L"unit", new VX5XMLAttribute(L"id", new VX5XMLInt(id)),
            new VX5XMLAttribute(L"type", new VX5XMLCData(random.Next() % 2 ? L"archer" : L"knight")),
            new VX5XMLAttribute(L"pos",
                                new VX5XMLFloatList({random.Next() * 0.061f, random.Next() * 0.061f})),
            new VX5XMLTree(L"health", new VX5XMLFloat(random.Next() / 327.67f), nullptr),
            new VX5XMLTree(L"name", new VX5XMLCData(L"Sir \u00C9tienne & <the \"bold\">"), nullptr),
            new VX5XMLTree(
                L"orders",
                new VX5XMLTree(L"move", new VX5XMLAttribute(L"to", new VX5XMLIntList({id, id * 3})), nullptr),
                new VX5XMLTree(L"hold", new VX5XMLBool(random.Next() % 2 == 0), nullptr), nullptr),
            nullptr);
        root->AddChild(unit);
        std::ostringstream out;
        unit->WriteText(out, "\t");
        estimate += out.str().size();
    }
    return root;
}

const VX5XMLTree& Document()
{
    static const std::unique_ptr<VX5XMLTree> document = MakeDocument();
    return *document;
}

const std::string& DocumentText()
{
    static const std::string text = []
    {
        std::ostringstream out;
        Document().WriteText(out, "");
        return out.str();
    }();
    return text;
}

// The text in a file for the readers that take one; removed when the program ends.
class DocumentFile
{
public:
    DocumentFile() : m_path(std::filesystem::temp_directory_path() / "quendral-bench-xml-text.xml")
    {
        std::ofstream out(m_path, std::ios::binary);
        out.write(DocumentText().data(), static_cast<std::streamsize>(DocumentText().size()));
    }
    ~DocumentFile() { std::filesystem::remove(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

const DocumentFile& File()
{
    static const DocumentFile file;
    return file;
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(DocumentText().size()));
}

void WriteIndented(benchmark::State& state)
{
    const VX5XMLTree& document = Document();
    for (auto _ : state)
    {
        std::ostringstream out;
        document.WriteText(out, "");
        benchmark::DoNotOptimize(out.tellp());
    }
    SetBytes(state);
}

void WriteCompact(benchmark::State& state)
{
    const VX5XMLTree& document = Document();
    for (auto _ : state)
    {
        std::ostringstream out;
        document.WriteContent(out);
        benchmark::DoNotOptimize(out.tellp());
    }
    SetBytes(state);
}

void ReadFromMemory(benchmark::State& state)
{
    const std::string& text = DocumentText();
    for (auto _ : state)
    {
        const VX5XMLTree tree(text, false);
        benchmark::DoNotOptimize(tree.GetChildren().size());
    }
    SetBytes(state);
}

// The same without the time that freeing the tree takes (a large share: the tree is about a
// million small heap blocks).
void ReadFromMemoryWithoutFreeing(benchmark::State& state)
{
    const std::string& text = DocumentText();
    for (auto _ : state)
    {
        auto* tree = new VX5XMLTree(text, false);
        state.PauseTiming();
        delete tree;
        state.ResumeTiming();
    }
    SetBytes(state);
}
void ReadFromStream(benchmark::State& state)
{
    const std::string& text = DocumentText();
    for (auto _ : state)
    {
        std::istringstream in(text);
        VX5XMLTree tree;
        tree.ReadStream(in);
        benchmark::DoNotOptimize(tree.GetChildren().size());
    }
    SetBytes(state);
}

void LoadFile(benchmark::State& state)
{
    const std::wstring path = File().Path().wstring();
    for (auto _ : state)
    {
        VX5XMLTree tree;
        tree.LoadFile(path);
        benchmark::DoNotOptimize(tree.GetChildren().size());
    }
    SetBytes(state);
}

// libxml2 parsing the same file into its tree and freeing it, timed in real time with the start
// of its process (a few milliseconds).
void XmllintNoout(benchmark::State& state)
{
    const std::string command = "xmllint --noout '" + File().Path().string() + "'";
    for (auto _ : state)
    {
        if (std::system(command.c_str()) != 0)
        {
            state.SkipWithError(
                "xmllint failed or is missing (scripts/install-deps.sh installs libxml2-utils)");
            return;
        }
    }
    SetBytes(state);
}
} // namespace

BENCHMARK(WriteIndented)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteCompact)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFromMemoryWithoutFreeing)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFromStream)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(XmllintNoout)->Unit(benchmark::kMillisecond)->UseRealTime();
